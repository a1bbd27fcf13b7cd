#pragma once
// Resumable tasks: C++20 coroutines returning Task, started on a component with
// StartTask and stepped once per frame after Update. Inside a task:
//   co_await NextFrame();                 // resumes next frame
//   co_await WaitForEndOfFrame();         // resumes after LateUpdate and drawing
//   co_await WaitForSeconds(1.5f);        // scaled time (frozen while timeScale is 0)
//   co_await WaitForSecondsRealtime(1);   // real time
//   co_await WaitUntil([&] { return ready; });  co_await WaitWhile(...);
//   co_await SceneManager::LoadSceneAsync("Menu");  // anything with isDone()/IsDone(),
//                                                   // or a shared_ptr to one
//   co_await OtherTask(args);             // nested task, runs inline until it ends
// GCC 12 destroys braced temporaries and lambdas made inside a co_await
// expression twice: await objects with constructors (as all of these have), and
// name a lambda that owns what it captures before awaiting on it.
//   co_await someHandle;                  // a task started separately
// A task stops when its component is destroyed or its object deactivated; its
// frame (locals included) is destroyed then.
// A coroutine lambda passed straight to StartTask may capture: the engine keeps the
// lambda alive while its task runs. Anywhere else, a coroutine lambda must not
// capture (the lambda object would die before the coroutine).

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Component.h"

namespace bagfire::platform {

class Component;
class Task;
class TaskHandle;

namespace detail {

struct TaskRecord;

enum class WaitKind : uint8_t { None, NextFrame, ScaledSeconds, RealSeconds, Condition, EndOfFrame };

template <class T>
concept HasIsDoneUpper = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};
template <class T>
concept HasIsDoneLower = requires(const T& t) {
    { t.isDone() } -> std::convertible_to<bool>;
};
template <class T>
concept DoneLike = HasIsDoneUpper<T> || HasIsDoneLower<T>;
template <class T>
concept PointerToDoneLike = requires(const T& p) {
    { *p };
    { static_cast<bool>(p) } -> std::same_as<bool>;
} && DoneLike<std::remove_cvref_t<decltype(*std::declval<const T&>())>>;
template <class T>
concept Awaiter = requires(T& a) {
    { a.await_ready() } -> std::convertible_to<bool>;
    a.await_resume();
};

template <class T>
bool IsDoneOf(const T& t) {
    if constexpr (HasIsDoneUpper<T>) return t.IsDone();
    else return t.isDone();
}

/// Sets what the task waits for; the scheduler resumes `h` once it holds.
void SetWait(std::coroutine_handle<> h, TaskRecord* record, WaitKind kind, double value,
             std::function<bool()> condition);
TaskRecord* RecordOf(std::coroutine_handle<> h);
void MarkFailed(TaskRecord* record);
bool HasFailed(TaskRecord* record);
void MarkRootDone(TaskRecord* record);

/// Awaits anything through a condition polled once per frame. (It has a
/// constructor on purpose: GCC 12 destroys aggregate temporaries of a co_await
/// expression twice.)
struct ConditionAwaiter {
    explicit ConditionAwaiter(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        SetWait(h, h.promise().record, WaitKind::Condition, 0.0, std::move(condition));
    }
    void await_resume() const noexcept {}
};

} // namespace detail

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::TaskRecord* record = nullptr;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        template <class A>
        decltype(auto) await_transform(A&& a);
    };

    Task() = default;
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (m_handle) m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return m_handle && m_handle.done(); }

    /// Awaiting a Task runs it inline: it starts at once, its waits are the
    /// parent's, and the parent continues when it returns.
    struct NestedAwaiter {
        Task& task;
        bool await_ready() const noexcept { return !task.m_handle || task.m_handle.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept {
            auto& child = task.m_handle.promise();
            child.record = parent.promise().record;
            child.continuation = parent;
            return task.m_handle;
        }
        void await_resume() const noexcept {}
    };

private:
    friend class Component;
    friend struct detail::TaskRecord;
    explicit Task(Handle h) : m_handle(h) {}
    Handle Release() { return std::exchange(m_handle, {}); }
    Handle m_handle;
};

/// Names a started task; empty when the start was refused. Copies name the same task.
class TaskHandle {
public:
    TaskHandle() = default;
    bool isRunning() const;
    bool IsDone() const { return !isRunning(); }
    explicit operator bool() const { return static_cast<bool>(m_state); }

    struct State {
        detail::TaskRecord* record = nullptr;
    };

private:
    friend class Component;
    friend struct detail::TaskRecord;
    explicit TaskHandle(std::shared_ptr<State> s) : m_state(std::move(s)) {}
    std::shared_ptr<State> m_state;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetWait(h, h.promise().record, detail::WaitKind::NextFrame, 0.0, {});
    }
    void await_resume() const noexcept {}
};

/// Resumes late in this frame, after LateUpdate and drawing, before destruction.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetWait(h, h.promise().record, detail::WaitKind::EndOfFrame, 0.0, {});
    }
    void await_resume() const noexcept {}
};

/// Scaled seconds; resumes on the first frame at or past the target time.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetWait(h, h.promise().record, detail::WaitKind::ScaledSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

/// Real seconds, not affected by timeScale.
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::SetWait(h, h.promise().record, detail::WaitKind::RealSeconds, seconds, {});
    }
    void await_resume() const noexcept {}
};

namespace detail {
// GCC 12 destroys a lambda made inside a co_await expression twice, so a lambda
// that owns something (a shared_ptr, a string) would be released twice. Such a
// lambda must be named before the co_await; lambdas capturing only references,
// pointers and plain values are safe inline.
template <class F>
constexpr bool SafeInlinePredicate =
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>>;
} // namespace detail

/// Resumes once the predicate is true (checked once per frame, after Update).
template <class F>
detail::ConditionAwaiter WaitUntil(F&& predicate) {
    static_assert(detail::SafeInlinePredicate<F>,
                  "this lambda owns what it captures: name it first (auto ready = [..] { .. }; "
                  "co_await WaitUntil(ready);) - GCC 12 destroys lambdas made inside co_await twice");
    return detail::ConditionAwaiter(std::function<bool()>(std::forward<F>(predicate)));
}
template <class F>
detail::ConditionAwaiter WaitWhile(F&& predicate) {
    static_assert(detail::SafeInlinePredicate<F>,
                  "this lambda owns what it captures: name it first (auto busy = [..] { .. }; "
                  "co_await WaitWhile(busy);) - GCC 12 destroys lambdas made inside co_await twice");
    std::function<bool()> p(std::forward<F>(predicate));
    return detail::ConditionAwaiter([p = std::move(p)] { return !p(); });
}

template <class A>
decltype(auto) Task::promise_type::await_transform(A&& a) {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, Task>) {
        return NestedAwaiter{a};
    } else if constexpr (std::is_same_v<T, TaskHandle>) {
        return detail::ConditionAwaiter([h = T(a)] { return h.IsDone(); });
    } else if constexpr (detail::Awaiter<T>) {
        return static_cast<A&&>(a);  // awaited in place, never copied
    } else if constexpr (detail::DoneLike<T>) {
        // The awaited object is kept alive by the co_await expression itself.
        const T* p = &a;
        return detail::ConditionAwaiter([p] { return detail::IsDoneOf(*p); });
    } else if constexpr (detail::PointerToDoneLike<T>) {
        return detail::ConditionAwaiter([p = T(a)] { return !p || detail::IsDoneOf(*p); });
    } else {
        static_assert(detail::Awaiter<T>, "a task can await Task, TaskHandle, NextFrame, WaitFor..., "
                                          "or anything with isDone()/IsDone() (or a pointer to one)");
        return static_cast<A&&>(a);
    }
}

namespace detail {
// The callable is a parameter, so it lives in this coroutine's frame for as long
// as the task it made runs.
template <class F>
Task RunCallable(F fn) {
    co_await fn();
}
} // namespace detail

template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Task> && std::is_invocable_v<F&>)
TaskHandle Component::StartTask(F fn) {
    return StartTask(detail::RunCallable(std::move(fn)));
}

} // namespace bagfire::platform
