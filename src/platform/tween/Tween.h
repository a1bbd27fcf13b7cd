#pragma once
// Tweens: a value driven from its start to an end over a duration, with an ease,
// a delay, loops (restart or yoyo), scaled or real time and callbacks. They are
// stepped once per frame after the resumable tasks; a tween tied to a target
// object dies, silently, with it.
//
//   Tweens::Move(transform, {0, 150, 0}, 2.0f).SetEase(Ease::InQuad).OnComplete([] { ... });
//   Tweens::Float(group, getAlpha, setAlpha, 0.0f, 0.15f).SetLoops(4, LoopType::Yoyo).SetRealTime(true);

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/tween/Ease.h"

namespace bagfire::platform {

class Object;
class Transform;

/// Restart jumps back to the start each cycle, Yoyo runs every second cycle
/// backwards, Incremental adds the change again each cycle (0 -> 180 four times ends at 720).
enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
struct TweenState;
}

/// Handle to a tween; copies name the same tween. Setters return the handle so
/// they chain; on a dead tween they do nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    /// Seconds before the first loop starts (its start value is read when it starts).
    Tween& SetDelay(float seconds);
    /// Total cycles: 1 plays once, -1 forever; with Yoyo every second cycle runs backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Real time keeps running while timeScale is 0.
    Tween& SetRealTime(bool realTime = true);
    /// The end value is added to the start value when the tween starts (a move
    /// "by" 1280 instead of "to" 1280). For the transform tweens and Float; set it
    /// before the tween starts.
    Tween& SetRelative(bool relative = true);
    /// Ties the tween to an object: it is killed (no callbacks) when the object dies.
    Tween& SetTarget(Object* target);
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    /// After each finished cycle (also the last).
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    /// When the tween ends for any reason but its target's death.
    Tween& OnKill(std::function<void()> fn);

    /// Stops the tween; with `complete` it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    /// Jumps to the end value, runs OnComplete, and kills the tween.
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    /// Running or paused, not yet finished, killed or orphaned.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;
    /// Seconds played in the current cycle (not counting the delay).
    float Elapsed() const;
    int CompletedLoops() const;
    explicit operator bool() const { return IsActive(); }
    /// Finished, killed or orphaned; lets a task `co_await tween;` until it ends.
    bool IsDone() const { return !IsActive(); }

    /// Made by Tweens; the state is internal.
    explicit Tween(std::shared_ptr<detail::TweenState> s) : m_state(std::move(s)) {}

protected:
    static const std::shared_ptr<detail::TweenState>& StateOf(const Tween& t) { return t.m_state; }
    std::shared_ptr<detail::TweenState> m_state;
};

class Tweens {
public:
    /// World position of a transform.
    static Tween Move(Transform* t, Vector3 to, float duration);
    static Tween MoveLocal(Transform* t, Vector3 to, float duration);
    static Tween MoveLocalX(Transform* t, float to, float duration);
    static Tween MoveLocalY(Transform* t, float to, float duration);
    static Tween Scale(Transform* t, Vector3 to, float duration);
    static Tween Scale(Transform* t, float to, float duration);
    /// Local rotation about z, in degrees (no wrapping: 0 to 360 turns once).
    static Tween Rotate(Transform* t, float toDegrees, float duration);
    /// Shakes the local position about where it was when the shake starts, and ends
    /// there: `vibrato` moves per second, each turning by 180 degrees plus up to
    /// `randomness` degrees either way, shrinking to nothing when `fadeOut`.
    static Tween ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    /// Moves the local position along a Catmull-Rom curve from where the object
    /// is when the tween starts through `waypoints` (ends held: the curve leaves
    /// the start and arrives at the last point along their neighbouring
    /// chords), at an even speed along the curve: a linear ease covers equal
    /// lengths in equal times. Restart loops jump back to the start.
    static Tween LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration);
    /// Any float property of `target` (alpha of a canvas group, fill amount...).
    /// The getter is read when the tween starts. Target may be null (never orphaned).
    static Tween Float(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                       float duration);
    /// A fade is a float tween of an alpha.
    static Tween Fade(Object* target, std::function<float()> getAlpha, std::function<void(float)> setAlpha, float to,
                      float duration) {
        return Float(target, std::move(getAlpha), std::move(setAlpha), to, duration);
    }
    static Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
    static Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue);
    static Tween Value(Color from, Color to, float duration, std::function<void(Color)> onValue);

    /// Kills every tween of `target`; returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Completes every tween of `target` (to their end values, OnComplete run).
    static int Complete(const Object* target) { return Kill(target, true); }
    static bool IsTweening(const Object* target);
    static void KillAll();
    static int activeCount();

    /// Steps every tween (the engine does this once per frame).
    static void StepAll();
};

} // namespace bagfire::platform
