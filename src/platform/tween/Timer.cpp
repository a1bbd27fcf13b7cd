/*
 * Counts timers forward once per StepAll call and runs their callbacks. Register puts a shared
 * state into a global list and returns a handle to the same state, so a handle can still be
 * queried after the list has dropped the timer. Cancelling and pausing only set flags; StepTimers
 * acts on them and removes finished timers after its loop, so callbacks may use them while the
 * list is being walked.
 */
#include "platform/tween/Timer.h"

#include <algorithm>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenRunner.h"

namespace bagfire::platform {

namespace detail {

struct TimerState {
    float duration = 0;
    float elapsed = 0;
    bool looped = false;
    bool realTime = false;
    bool completed = false;
    bool cancelled = false;
    bool paused = false;
    int createdFrame = 0;
    bool createdInFrame = false;
    std::shared_ptr<LifeToken> ownerLife;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;

    bool OwnerGone() const { return ownerLife && !ownerLife->alive; }
    // A looped timer never sets `completed`, so it ends only by being cancelled or by losing its
    // owner.
    bool Done() const { return completed || cancelled || OwnerGone(); }
};

namespace {
struct TimerWorld {
    std::vector<std::shared_ptr<TimerState>> timers;
};

TimerWorld*& WorldPtr() {
    static TimerWorld* w = nullptr;
    return w;
}

TimerWorld& TMW() {
    auto*& w = WorldPtr();
    if (!w) {
        w = new TimerWorld();
        RegisterReset("timers", [] {
            auto*& p = WorldPtr();
            delete p;
            // A fresh world rather than null keeps TMW from registering this reset a second time.
            p = new TimerWorld();
        });
        EnsureTweenRunner();
    }
    return *w;
}

void StepOne(TimerState& s) {
    if (s.Done() || s.paused) return;
    // A timer made during a frame starts counting in the next one, so it is not charged for time
    // that passed before it existed.
    if (s.createdInFrame && s.createdFrame == Time::frameCount()) return;
    s.elapsed += s.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (s.onUpdate) s.onUpdate(std::min(s.elapsed, s.duration));
    // onUpdate may have cancelled the timer or ended its owner; then onComplete must not run.
    if (s.Done()) return;
    if (s.elapsed + 1e-6f < s.duration) return;
    if (s.looped) {
        // One tick per frame at most; the overshoot carries into the next cycle.
        s.elapsed = s.duration > 0 ? std::min(s.elapsed - s.duration, s.duration) : 0.0f;
        // The tolerance above can let a cycle end slightly early, which would leave a tiny
        // negative rest.
        if (s.elapsed < 0) s.elapsed = 0;
    } else {
        s.elapsed = s.duration;
        // Set before onComplete runs, so inside that callback the handle already reports done and
        // Cancel has no effect.
        s.completed = true;
    }
    // Called in place, not copied (a repeating timer fires many times): the state is
    // kept alive by the caller, and a callback that cancels or re-registers changes
    // flags or adds a new timer, never this function.
    if (s.onComplete) s.onComplete();
}
} // namespace

void StepTimers() {
    auto& w = TMW();
    // The count is fixed up front: timers registered by callbacks wait for the next call. Indexing
    // is needed because such a registration can reallocate the list.
    size_t n = w.timers.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = w.timers[i];  // keep alive across callbacks
        try {
            StepOne(*s);
        } catch (const std::exception& e) {
            Log::ErrorF("A timer callback threw: {}; the timer is stopped", e.what());
            s->cancelled = true;
        }
    }
    std::erase_if(w.timers, [](const std::shared_ptr<TimerState>& s) { return s->Done(); });
}

} // namespace detail

TimerHandle Timers::Register(float duration, std::function<void()> onComplete, std::function<void(float)> onUpdate,
                             bool isLooped, bool useRealTime, Object* owner) {
    auto s = std::make_shared<detail::TimerState>();
    // A negative duration becomes zero, which completes on the first step that counts.
    s->duration = std::max(0.0f, duration);
    s->looped = isLooped;
    s->realTime = useRealTime;
    s->onComplete = std::move(onComplete);
    s->onUpdate = std::move(onUpdate);
    s->createdFrame = Time::frameCount();
    s->createdInFrame = Engine::inFrame();
    if (owner) s->ownerLife = owner->lifeToken();
    detail::TMW().timers.push_back(s);
    return TimerHandle(std::move(s));
}

void Timers::CancelAll() {
    for (auto& s : detail::TMW().timers) s->cancelled = true;
}
void Timers::PauseAll() {
    // Touches the timers present now; those registered later start unpaused.
    for (auto& s : detail::TMW().timers) s->paused = true;
}
void Timers::ResumeAll() {
    for (auto& s : detail::TMW().timers) s->paused = false;
}
int Timers::activeCount() {
    int n = 0;
    for (auto& s : detail::TMW().timers)
        if (!s->Done()) ++n;
    return n;
}
void Timers::StepAll() { detail::StepTimers(); }

void TimerHandle::Cancel() {
    if (m_state && !m_state->completed) m_state->cancelled = true;
}
void TimerHandle::Pause() {
    if (m_state) m_state->paused = true;
}
void TimerHandle::Resume() {
    if (m_state) m_state->paused = false;
}
// An empty handle is done, yet neither completed nor cancelled.
bool TimerHandle::isDone() const { return !m_state || m_state->Done(); }
bool TimerHandle::isCompleted() const { return m_state && m_state->completed; }
// A lost owner counts as cancelled even after the timer completed, so both queries can be true.
bool TimerHandle::isCancelled() const { return m_state && (m_state->cancelled || m_state->OwnerGone()); }
bool TimerHandle::isPaused() const { return m_state && m_state->paused; }
bool TimerHandle::isLooped() const { return m_state && m_state->looped; }
float TimerHandle::duration() const { return m_state ? m_state->duration : 0.0f; }
// Capped because `elapsed` may exceed the duration while onUpdate runs. For a looped timer this is
// the time within the current cycle.
float TimerHandle::GetTimeElapsed() const { return m_state ? std::min(m_state->elapsed, m_state->duration) : 0.0f; }
float TimerHandle::GetTimeRemaining() const { return m_state ? m_state->duration - GetTimeElapsed() : 0.0f; }
float TimerHandle::GetRatioComplete() const {
    if (!m_state) return 1.0f;
    // Avoids dividing by zero; a timer without length counts as fully elapsed.
    if (m_state->duration <= 0.0f) return 1.0f;
    return GetTimeElapsed() / m_state->duration;
}

} // namespace bagfire::platform
