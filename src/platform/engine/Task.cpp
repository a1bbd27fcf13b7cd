/*
 * Each started coroutine becomes a TaskRecord in the world's task list and is resumed when its
 * wait is over. A co_await reaches SetWait, which notes what to wait for; RunTasks tests those
 * notes and hands the ready records to ResumeTask, which runs the coroutine up to its next wait or
 * its end. FinishTask destroys the coroutine frame but leaves the record in the list marked dead.
 * RunTasks erases dead records only after its loop, so indexes stay valid while tasks start and
 * stop each other.
 */
#include "platform/engine/Task.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

namespace detail {

void SetWait(std::coroutine_handle<> h, TaskRecord* record, WaitKind kind, double value,
             std::function<bool()> condition) {
    if (!record) return;
    auto& w = W();
    // Inside a nested task this is the child's handle, so the scheduler resumes the innermost
    // coroutine and not the root.
    record->resumePoint = h;
    record->kind = kind;
    record->frame = w.frameCount;
    record->condition = std::move(condition);
    // Turned into an absolute time: a wait of 1.5 set at time 2.0 is over at 3.5.
    if (kind == WaitKind::ScaledSeconds) record->until = w.time + value;
    else if (kind == WaitKind::RealSeconds) record->until = w.realtime + value;
}

void MarkFailed(TaskRecord* record) {
    if (record) record->failed = true;
}
bool HasFailed(TaskRecord* record) { return record && record->failed; }
void MarkRootDone(TaskRecord* record) {
    if (record) record->rootDone = true;
}

// Runs the task up to its first wait before returning, so the record handed back may already be
// dead.
TaskRecord* World::StartTask(Component* owner, Task task) {
    auto rec = std::make_unique<TaskRecord>();
    TaskRecord* r = rec.get();
    r->owner = owner;
    r->root = TaskRecord::Take(task);
    r->root.promise().record = r;
    r->resumePoint = r->root;
    r->handle->record = r;
    ++owner->m_taskCount;
    tasks.push_back(std::move(rec));
    ResumeTask(r);
    return r;
}

void World::ResumeTask(TaskRecord* r) {
    r->running = true;
    // Cleared before resuming: if it is still None afterwards, the coroutine suspended without
    // calling SetWait.
    r->kind = WaitKind::None;
    auto point = r->resumePoint;
    point.resume();
    r->running = false;
    if (r->rootDone || r->failed || r->stopRequested) {
        FinishTask(r);
    } else if (r->kind == WaitKind::None) {
        Log::Error("A task awaited something the engine cannot wait on; it resumes next frame");
        r->kind = WaitKind::NextFrame;
        r->frame = frameCount;
    }
}

void World::StopTask(TaskRecord* r) {
    if (r->dead) return;
    // A coroutine that is executing cannot be destroyed, so the request waits until ResumeTask has
    // control back.
    if (r->running) r->stopRequested = true;
    else FinishTask(r);
}

void World::FinishTask(TaskRecord* r) {
    if (r->dead) return;
    // Set before the frame is destroyed, so a local's destructor that stops this same task returns
    // early.
    r->dead = true;
    if (r->owner) --r->owner->m_taskCount;
    r->owner = nullptr;
    r->handle->record = nullptr;
    r->condition = {};
    auto root = std::exchange(r->root, {});
    // Destroying the frame runs the locals' destructors, nested tasks included.
    if (root) root.destroy();
}

void World::StopTasksOf(Component* c) {
    if (c->m_taskCount <= 0) return;
    for (size_t i = 0; i < tasks.size(); ++i) {
        TaskRecord* r = tasks[i].get();
        if (r->owner == c) StopTask(r);
        if (c->m_taskCount <= 0) break;
    }
}

void World::RunTasks(bool endOfFramePass) {
    tasksIterating = true;
    // Tasks started during this pass are left for a later one; they have already run their first
    // stretch in StartTask.
    size_t n = tasks.size();
    for (size_t i = 0; i < n; ++i) {
        TaskRecord* r = tasks[i].get();
        if (r->dead || r->running) continue;
        if (endOfFramePass != (r->kind == WaitKind::EndOfFrame)) continue;
        bool ready = false;
        switch (r->kind) {
        case WaitKind::EndOfFrame: ready = true; break;
        case WaitKind::None:
        // A wait set in frame 10 is ready from frame 11 on.
        case WaitKind::NextFrame: ready = frameCount > r->frame; break;
        case WaitKind::ScaledSeconds: ready = time + 1e-6 >= r->until; break;
        case WaitKind::RealSeconds: ready = realtime + 1e-6 >= r->until; break;
        case WaitKind::Condition:
            try {
                ready = !r->condition || r->condition();
            } catch (const std::exception& e) {
                Log::ErrorF("A task's wait condition threw: {}; the task is stopped", e.what());
                StopTask(r);
            }
            break;
        }
        if (ready && !r->dead) ResumeTask(r);
    }
    tasksIterating = false;
    std::erase_if(tasks, [](const std::unique_ptr<TaskRecord>& r) { return r->dead && !r->running; });
}

} // namespace detail

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    // A finished nested task passes control straight to its parent. After a failure the parent is
    // not resumed; control returns to ResumeTask, which destroys the whole chain from the root.
    if (p.continuation && !detail::HasFailed(p.record)) return p.continuation;
    if (!p.continuation) detail::MarkRootDone(p.record);
    return std::noop_coroutine();
}

void Task::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::ErrorF("A task stopped on an exception: {}", e.what());
    } catch (...) {
        Log::Error("A task stopped on an exception");
    }
    // Nested tasks share the root's record, so this fails the whole task. It runs before the final
    // suspend, where FinalAwaiter reads the flag.
    detail::MarkFailed(record);
}

} // namespace bagfire::platform
