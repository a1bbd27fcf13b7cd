#pragma once
// The timer service: one-shot and repeating timers on scaled or real time, with
// per-frame progress callbacks and handles that cancel them. Stepped once per
// frame after the resumable tasks, before the tweens.

#include <functional>
#include <memory>

namespace bagfire::platform {

class Object;

namespace detail {
struct TimerState;
}

/// Names one timer; copies name the same timer. Empty handles answer as done.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<detail::TimerState> s) : m_state(std::move(s)) {}

    void Cancel();
    void Pause();
    void Resume();
    /// Completed (one-shot), cancelled, or its owner is gone.
    bool isDone() const;
    bool IsDone() const { return isDone(); }
    bool isCompleted() const;
    bool isCancelled() const;
    bool isPaused() const;
    bool isLooped() const;
    float duration() const;
    /// Seconds run in the current cycle.
    float GetTimeElapsed() const;
    float GetTimeRemaining() const;
    /// Elapsed / duration, 0..1.
    float GetRatioComplete() const;
    float GetRatioRemaining() const { return 1.0f - GetRatioComplete(); }
    explicit operator bool() const { return static_cast<bool>(m_state); }

private:
    std::shared_ptr<detail::TimerState> m_state;
};

class Timers {
public:
    /// Starts a timer of `duration` seconds. onUpdate gets the seconds elapsed in
    /// the current cycle every frame; onComplete runs when a cycle ends (each cycle
    /// when looped). With an owner the timer is cancelled, silently, when the owner dies.
    static TimerHandle Register(float duration, std::function<void()> onComplete,
                                std::function<void(float elapsed)> onUpdate = {}, bool isLooped = false,
                                bool useRealTime = false, Object* owner = nullptr);
    static void CancelAll();
    static void PauseAll();
    static void ResumeAll();
    static int activeCount();
    /// Steps every timer (the engine does this once per frame).
    static void StepAll();
};

} // namespace bagfire::platform
