/*
 * Keeps all running tweens in one process-wide list and steps them once per frame. Each factory
 * builds a shared state from two functions: one reads the start value when the tween starts, the
 * other writes the property for a given eased progress. Handles only edit that state or mark it
 * killed; the step loop drops killed entries afterwards. A tween runs through its delay, its
 * start, one or more cycles and its end, and callbacks may kill it at several of those points, so
 * the state is checked again after them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenState.h"

namespace bagfire::platform {

namespace detail {

namespace {

// Holds strong references, so a tween whose handle was thrown away still runs to its end.
struct TweenWorld {
    std::vector<std::shared_ptr<TweenState>> tweens;
    // Shakes draw from their own source: visual jitter must not shift the game's draws.
    XoshiroSource shakeRandom{0x5eed5eedULL};
};

TweenWorld*& WorldPtr() {
    static TweenWorld* w = nullptr;
    return w;
}

// The reset swaps in a fresh world and never leaves the pointer null, so the registration below
// runs once. A reference returned here dangles after a reset, so fetch it anew instead of storing
// it.
TweenWorld& TW() {
    auto*& w = WorldPtr();
    if (!w) {
        w = new TweenWorld();
        RegisterReset("tween", [] {
            auto*& p = WorldPtr();
            delete p;
            p = new TweenWorld();
        });
        EnsureTweenRunner();
    }
    return *w;
}

// The killed flag goes up before the callbacks, so a Kill from inside one returns at once and
// neither callback runs twice. OnComplete comes before OnKill.
void Finish(TweenState& s, bool runComplete) {
    if (s.killed) return;
    s.killed = true;
    if (runComplete) {
        s.completed = true;
        if (s.onComplete) s.onComplete();
    }
    if (s.onKill) s.onKill();
}

} // namespace

// A yoyo with an even cycle count ends at its start.
void ApplyFinal(TweenState& s) {
    // A tween still in its delay has not read its start value; without this, apply would blend
    // from a zero start. OnStart is not run on this path.
    if (!s.started) {
        if (s.begin) s.begin();
        s.started = true;
    }
    // An endless tween has no last cycle, so it jumps to the end of the current one; on a backward
    // yoyo cycle that is the start value.
    if (s.loops < 0) {
        s.ApplyAt(1.0f);
        return;
    }
    // ApplyAt takes direction and offset from the number of finished cycles, so it must see the
    // index of the last cycle first. With 4 yoyo loops that is 3, an odd number, so the tween
    // lands on its start; with 4 incremental loops progress is 1 + 3 = 4. The full count is stored
    // only afterwards.
    s.completedLoops = std::max(s.loops, 1) - 1;
    s.ApplyAt(1.0f);
    s.completedLoops = std::max(s.loops, 1);
}

namespace {

void StepOne(TweenState& s) {
    if (s.killed || s.paused || s.owned) return;
    if (s.TargetGone()) {
        s.killed = true;  // the object is gone: no callbacks touch it
        return;
    }
    // A tween made during this frame waits for the next one, so it is not charged for time that
    // passed before it existed.
    if (s.createdInFrame && s.createdFrame == Time::frameCount()) return;
    float dt = s.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (s.delayLeft > 0) {
        s.delayLeft -= dt;
        if (s.delayLeft > 0) return;
        // Time beyond the delay is passed on to the first cycle: 0.1 s left and a 0.25 s frame
        // give 0.15 s of play.
        dt = -s.delayLeft;
        s.delayLeft = 0;
    }
    if (!s.started) {
        s.started = true;
        if (s.begin) s.begin();
        if (s.onStart) s.onStart();
        // The start callbacks may have killed the tween or destroyed its target, and apply would
        // then write to a dead object.
        if (s.killed || s.TargetGone()) return;
    }
    s.elapsed += dt;
    // The tolerance in the test below absorbs rounding in the summed frame times, which could
    // otherwise cost a cycle one extra frame.
    const int totalLoops = s.loops < 0 ? -1 : std::max(s.loops, 1);
    // At most one cycle ends per frame, except for zero-length tweens which end at once.
    if (s.duration <= 0.0f || s.elapsed + 1e-6f >= s.duration) {
        // Applied before the count goes up, because the count decides the direction and the
        // incremental offset of the cycle that is ending.
        s.ApplyAt(1.0f);
        if (s.onUpdate) s.onUpdate();
        ++s.completedLoops;
        if (s.onStepComplete) s.onStepComplete();
        if (s.killed || s.TargetGone()) return;
        if (totalLoops >= 0 && s.completedLoops >= totalLoops) {
            Finish(s, true);
            return;
        }
        // The overshoot carries into the next cycle, so loops do not drift: 0.6 s into a 0.5 s
        // cycle leaves 0.1 s, shown at once as progress 0.2. It is capped at one duration, so a
        // very long frame cannot pile up several cycles.
        s.elapsed = s.duration > 0.0f ? std::min(std::max(0.0f, s.elapsed - s.duration), s.duration) : 0.0f;
        if (s.elapsed > 0.0f) s.ApplyAt(s.elapsed / s.duration);
        return;
    }
    s.ApplyAt(s.elapsed / s.duration);
    if (s.onUpdate) s.onUpdate();
}

/// `makeRelative`, when given, turns the end value into start + end once the
/// start has been read, for tweens set relative.
Tween Make(const Object* target, float duration, std::function<void()> begin, std::function<void(float)> apply,
           std::function<void()> makeRelative = {}) {
    auto s = std::make_shared<TweenState>();
    s->duration = std::max(0.0f, duration);
    if (makeRelative) {
        // A shared pointer here would make the state own itself and never be freed.
        TweenState* self = s.get();  // the lambda lives in the state it points to
        // The relative flag is read when the tween starts, not here, so a SetRelative chained
        // after creation still counts. The start value must be read first, since the new end is
        // built from it.
        s->begin = [self, begin = std::move(begin), makeRelative = std::move(makeRelative)] {
            if (begin) begin();
            if (self->relative) makeRelative();
        };
    } else {
        s->begin = std::move(begin);
    }
    s->apply = std::move(apply);
    s->createdFrame = Time::frameCount();
    s->createdInFrame = Engine::inFrame();
    if (target) {
        // The pointer serves to match tweens to an object; the life token tells whether that
        // object still exists without touching it.
        s->target = target;
        s->targetLife = target->lifeToken();
    }
    AddTween(s);
    return Tween(std::move(s));
}

// Not clamped: easings that overshoot and incremental cycles pass k outside 0..1. From 0 to 180
// with k = 4 gives 720.
Vector3 LerpV(Vector3 a, Vector3 b, float k) { return a + (b - a) * k; }
Color LerpC(Color a, Color b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

template <class Get, class Set>
Tween TransformTween(Transform* t, Vector3 to, float duration, Get get, Set set) {
    if (!t) return {};
    // Shared between the lambdas, because the start written by one must be seen by the others;
    // plain captures would give each its own copy.
    auto from = std::make_shared<Vector3>();
    auto end = std::make_shared<Vector3>(to);
    return Make(t, duration, [t, from, get] { *from = get(t); },
                [t, from, end, set](float k) { set(t, LerpV(*from, *end, k)); }, [from, end] { *end = *from + *end; });
}

/// A float tween over one component of something: `get` reads it, `set` writes it.
template <class Get, class Set>
Tween FloatTween(const Object* target, float to, float duration, Get get, Set set) {
    // Start and end are shared between the lambdas as in TransformTween. A relative tween to 1280
    // that starts at 100 gets 1380 as its end.
    auto from = std::make_shared<float>();
    auto end = std::make_shared<float>(to);
    return Make(target, duration, [from, get] { *from = get(); },
                [from, end, set](float k) { set(Mathf::LerpUnclamped(*from, *end, k)); },
                [from, end] { *end = *from + *end; });
}

} // namespace

RandomSource& ShakeRandom() { return TW().shakeRandom; }

void AddTween(const std::shared_ptr<TweenState>& s) { TW().tweens.push_back(s); }

void StepTweens() {
    auto& w = TW();
    // The count is fixed up front, so tweens added by callbacks wait for the next step. The loop
    // uses an index because such an addition may reallocate the vector.
    size_t n = w.tweens.size();
    for (size_t i = 0; i < n; ++i) {
        auto s = w.tweens[i];  // keep alive across callbacks
        // An exception stops only the tween that threw; the ones after it are still stepped. The
        // flag is set directly, so OnKill is not called from here.
        try {
            StepOne(*s);
        } catch (const std::exception& e) {
            Log::ErrorF("A tween callback threw: {}; the tween is stopped", e.what());
            s->killed = true;
        }
    }
    // Removal waits until the loop is over, so indices stay valid while callbacks run. A tween
    // taken over by a sequence leaves the list here too.
    std::erase_if(w.tweens, [](const std::shared_ptr<TweenState>& s) { return s->killed || s->owned; });
}

} // namespace detail

using detail::TweenState;

// An empty or dead handle skips the body but is still returned, so a chain on it is harmless. The
// body is a single macro argument: any comma in it must sit inside parentheses.
#define TWEEN_SETTER(body)                                  \
    if (m_state && !m_state->killed) {                      \
        auto& s = *m_state;                                 \
        body;                                               \
    }                                                       \
    return *this

Tween& Tween::SetEase(Ease ease) { TWEEN_SETTER(s.ease = ease); }
Tween& Tween::SetDelay(float seconds) {
    // Restarts the remaining delay only before the start; later calls just store the number.
    TWEEN_SETTER(s.delay = std::max(0.0f, seconds); if (!s.started) s.delayLeft = s.delay);
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless and is stored as -1; 0 is raised to 1.
    TWEEN_SETTER(s.loops = loops < 0 ? -1 : std::max(loops, 1); s.loopType = type);
}
Tween& Tween::SetRealTime(bool realTime) { TWEEN_SETTER(s.realTime = realTime); }
Tween& Tween::SetRelative(bool relative) { TWEEN_SETTER(s.relative = relative); }
Tween& Tween::SetTarget(Object* target) {
    // A null target also clears the token, so the tween can no longer be orphaned.
    TWEEN_SETTER(s.target = target; s.targetLife = target ? target->lifeToken() : nullptr);
}
Tween& Tween::OnStart(std::function<void()> fn) { TWEEN_SETTER(s.onStart = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { TWEEN_SETTER(s.onUpdate = std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { TWEEN_SETTER(s.onStepComplete = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { TWEEN_SETTER(s.onComplete = std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { TWEEN_SETTER(s.onKill = std::move(fn)); }
#undef TWEEN_SETTER

void Tween::Kill(bool complete) {
    if (!m_state || m_state->killed) return;
    // A callback may destroy the handle this runs on; the local copy keeps the state alive until
    // the end.
    auto keep = m_state;
    if (keep->TargetGone()) {
        keep->killed = true;
        return;
    }
    // The end value is written before Finish, so OnComplete already sees it.
    if (complete) detail::ApplyFinal(*keep);
    detail::Finish(*keep, complete);
}

void Tween::Pause() {
    // StepOne tests this flag before anything else counts down, so a pause holds the delay as
    // well.
    if (m_state) m_state->paused = true;
}
void Tween::Play() {
    if (m_state) m_state->paused = false;
}
// The target is checked here too, so an orphaned tween reads as inactive before the next step
// marks it killed.
bool Tween::IsActive() const { return m_state && !m_state->killed && !m_state->TargetGone(); }
bool Tween::IsPlaying() const { return IsActive() && !m_state->paused; }
bool Tween::IsComplete() const { return m_state && m_state->completed; }
float Tween::Duration() const { return m_state ? m_state->duration : 0.0f; }
float Tween::Elapsed() const { return m_state ? m_state->elapsed : 0.0f; }
int Tween::CompletedLoops() const { return m_state ? m_state->completedLoops : 0; }

Tween Tweens::Move(Transform* t, Vector3 to, float duration) {
    return detail::TransformTween(
        t, to, duration, [](Transform* x) { return x->position(); }, [](Transform* x, Vector3 v) { x->SetPosition(v); });
}

Tween Tweens::MoveLocal(Transform* t, Vector3 to, float duration) {
    return detail::TransformTween(
        t, to, duration, [](Transform* x) { return x->localPosition(); },
        [](Transform* x, Vector3 v) { x->SetLocalPosition(v); });
}

Tween Tweens::MoveLocalX(Transform* t, float to, float duration) {
    if (!t) return {};
    return detail::FloatTween(
        t, to, duration, [t] { return t->localPosition().x; },
        [t](float x) {
            // Reads the position afresh on each step and replaces one component, so tweens of x
            // and y can run side by side.
            Vector3 p = t->localPosition();
            p.x = x;
            t->SetLocalPosition(p);
        });
}

Tween Tweens::MoveLocalY(Transform* t, float to, float duration) {
    if (!t) return {};
    return detail::FloatTween(
        t, to, duration, [t] { return t->localPosition().y; },
        [t](float y) {
            Vector3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
        });
}

Tween Tweens::Scale(Transform* t, Vector3 to, float duration) {
    return detail::TransformTween(
        t, to, duration, [](Transform* x) { return x->localScale(); }, [](Transform* x, Vector3 v) { x->SetLocalScale(v); });
}

Tween Tweens::Scale(Transform* t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Tweens::Rotate(Transform* t, float toDegrees, float duration) {
    if (!t) return {};
    // Blends plain numbers and does not look for the shorter way: from 350 to 10 it turns back
    // through 340 degrees.
    return detail::FloatTween(
        t, toDegrees, duration, [t] { return t->localRotation(); }, [t](float deg) { t->SetLocalRotation(deg); });
}

Tween Tweens::ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut) {
    if (!t) return {};
    struct Path {
        Vector3 origin;
        std::vector<Vector2> points;  // offsets from the origin; the last is zero
    };
    auto path = std::make_shared<Path>();
    // At least one jolt and the return to the origin. A vibrato of 10 over 0.5 s gives 5 points:
    // four offsets and the closing zero.
    const int count = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    // Runs once per tween, so looped cycles repeat the same random points.
    auto begin = [t, path, count, strength, randomness, fadeOut] {
        path->origin = t->localPosition();
        path->points.clear();
        auto& rng = detail::ShakeRandom();
        float angle = rng.Range(0.0f, 360.0f);
        for (int i = 0; i < count - 1; ++i) {
            // With 5 points and a fade, the four offsets are 1, 0.75, 0.5 and 0.25 times the
            // strength.
            float s = fadeOut ? strength * (1.0f - static_cast<float>(i) / static_cast<float>(count - 1)) : strength;
            if (i > 0) angle = angle - 180.0f + rng.Range(-randomness, randomness);
            float rad = angle * Mathf::Deg2Rad;
            path->points.push_back({std::cos(rad) * s, std::sin(rad) * s});
        }
        path->points.push_back({0, 0});
    };
    auto apply = [t, path](float k) {
        auto& pts = path->points;
        if (pts.empty()) return;
        // Each leg between points gets an equal share of progress: with 5 points, k = 0.5 gives
        // 2.5, halfway from the second point to the third. At k = 1 the index is held at the last
        // point with a fraction of 1, which lands on the origin.
        float pos = Mathf::Clamp01(k) * static_cast<float>(pts.size());
        int i = std::min(static_cast<int>(pos), static_cast<int>(pts.size()) - 1);
        Vector2 from = i == 0 ? Vector2{} : pts[static_cast<size_t>(i - 1)];
        Vector2 p = Vector2::Lerp(from, pts[static_cast<size_t>(i)], pos - static_cast<float>(i));
        Vector3 o = path->origin;
        t->SetLocalPosition({o.x + p.x, o.y + p.y, o.z});
    };
    Tween tw = detail::Make(t, duration, std::move(begin), std::move(apply));
    // The state's default ease would play the legs at uneven speed; a caller can still set
    // another.
    tw.SetEase(Ease::Linear);
    return tw;
}

namespace {

// The curve between p1 (u = 0) and p2 (u = 1); p0 and p3 only shape its tangents.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

/// The curve through `points`, measured so a share of its length maps to a point.
struct CurvePath {
    static constexpr int SAMPLES = 16;  // per segment, for the length table
    std::vector<Vector3> points;
    std::vector<float> lengths;  // cumulative, at each sample

    Vector3 At(int segment, float u) const {
        int n = static_cast<int>(points.size());
        // Indices beyond either end repeat the end point, giving the first and last segments the
        // neighbour they lack.
        auto p = [&](int i) { return points[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
        return CatmullRom(p(segment - 1), p(segment), p(segment + 1), p(segment + 2), u);
    }
    // Sums straight chords between samples, so 3 points give 2 segments and 33 entries, the first
    // being 0. Needs at least one point.
    void Measure() {
        lengths.assign(1, 0.0f);
        int segments = static_cast<int>(points.size()) - 1;
        Vector3 prev = points.front();
        for (int s = 0; s < segments; ++s)
            for (int k = 1; k <= SAMPLES; ++k) {
                Vector3 q = At(s, static_cast<float>(k) / SAMPLES);
                lengths.push_back(lengths.back() + (q - prev).magnitude());
                prev = q;
            }
    }
    Vector3 Sample(float share) const {
        if (points.size() < 2 || lengths.back() <= 0) return points.empty() ? Vector3{} : points.back();
        float d = Mathf::Clamp01(share) * lengths.back();
        // Finds the first sample beyond the wanted length, then interpolates inside that step.
        // With lengths 0, 2, 6 and d = 3, i is 2, f is 0.25 and the sample index 1.25. At the full
        // length the search runs off the end, hence the clamp.
        size_t i = static_cast<size_t>(std::upper_bound(lengths.begin(), lengths.end(), d) - lengths.begin());
        i = std::clamp<size_t>(i, 1, lengths.size() - 1);
        float span = lengths[i] - lengths[i - 1];
        float f = span > 0 ? (d - lengths[i - 1]) / span : 0.0f;
        float sampleIndex = static_cast<float>(i - 1) + f;
        // Sample index 20.5 is segment 1 at u = 4.5 / 16. The cap keeps the very end in the last
        // segment with u = 1.
        int segment = std::min(static_cast<int>(sampleIndex / SAMPLES), static_cast<int>(points.size()) - 2);
        return At(segment, (sampleIndex - static_cast<float>(segment * SAMPLES)) / SAMPLES);
    }
};

} // namespace

Tween Tweens::LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration) {
    if (!t || waypoints.empty()) return {};
    auto path = std::make_shared<CurvePath>();
    auto begin = [t, path, waypoints = std::move(waypoints)] {
        path->points.clear();
        path->points.push_back(t->localPosition());
        path->points.insert(path->points.end(), waypoints.begin(), waypoints.end());
        path->Measure();
    };
    auto apply = [t, path](float k) {
        if (path->points.empty()) return;
        // Incremental cycles have nowhere further to go on a path: each runs it again.
        float share = k > 1.0f ? k - std::floor(k) + (k == std::floor(k) ? 1.0f : 0.0f) : k;
        // A k of 2.25 becomes 0.25, while exactly 2 becomes 1, so a cycle finishes on the last
        // point instead of jumping to the first.
        t->SetLocalPosition(path->Sample(share));
    };
    return detail::Make(t, duration, std::move(begin), std::move(apply));
}

Tween Tweens::Float(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration) {
    if (!setter) return {};
    // Without a getter the tween starts from 0.
    return detail::FloatTween(
        target, to, duration, [getter] { return getter ? getter() : 0.0f; }, [setter](float v) { setter(v); });
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) return {};
    // With no target, these are found by Tweens::Kill only after SetTarget, and with no relative
    // step given, SetRelative has no effect on them.
    return detail::Make(nullptr, duration, {}, [from, to, onValue](float k) { onValue(Mathf::LerpUnclamped(from, to, k)); });
}

Tween Tweens::Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> onValue) {
    if (!onValue) return {};
    return detail::Make(nullptr, duration, {}, [from, to, onValue](float k) { onValue(detail::LerpV(from, to, k)); });
}

Tween Tweens::Value(Color from, Color to, float duration, std::function<void(Color)> onValue) {
    if (!onValue) return {};
    return detail::Make(nullptr, duration, {}, [from, to, onValue](float k) { onValue(detail::LerpC(from, to, k)); });
}

int Tweens::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    // Snapshot: OnComplete/OnKill callbacks may start or kill tweens.
    auto all = detail::TW().tweens;
    int n = 0;
    for (auto& s : all)
        if (!s->killed && s->target == target && !s->TargetGone()) {
            // The flags are tested as each entry is reached, so a tween killed by an earlier
            // callback is neither ended again nor counted.
            Tween(s).Kill(complete);
            ++n;
        }
    return n;
}

bool Tweens::IsTweening(const Object* target) {
    for (auto& s : detail::TW().tweens)
        if (!s->killed && s->target == target && !s->TargetGone()) return true;
    return false;
}

void Tweens::KillAll() {
    auto all = detail::TW().tweens;
    // Properties stay where they are and OnComplete does not run, but OnKill does.
    for (auto& s : all) Tween(s).Kill(false);
}

int Tweens::activeCount() {
    int n = 0;
    // Dead entries can remain in the list until the next sweep, so they are skipped; paused tweens
    // count.
    for (auto& s : detail::TW().tweens)
        if (!s->killed && !s->TargetGone()) ++n;
    return n;
}

void Tweens::StepAll() { detail::StepTweens(); }

} // namespace bagfire::platform
