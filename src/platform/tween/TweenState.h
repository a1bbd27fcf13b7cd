#pragma once
// Internal: the state behind a Tween handle, shared by tweens and sequences.

#include <functional>
#include <memory>

#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace bagfire::platform::detail {

struct SequenceData;

struct TweenState {
    float duration = 0;
    float delay = 0;
    float delayLeft = 0;
    float elapsed = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int completedLoops = 0;
    bool realTime = false;
    bool relative = false;  // the end value is an offset from the start value
    bool started = false;
    bool paused = false;
    bool killed = false;
    bool completed = false;
    bool owned = false;  // stepped by the sequence holding it, not by the runner
    int createdFrame = 0;
    bool createdInFrame = false;
    const Object* target = nullptr;
    std::shared_ptr<LifeToken> targetLife;

    std::function<void()> begin;        // reads the start value
    std::function<void(float)> apply;   // eased progress -> property
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::shared_ptr<SequenceData> sequence;  // set on sequences only

    bool TargetGone() const { return targetLife && !targetLife->alive; }
    bool Backwards() const { return loopType == LoopType::Yoyo && (completedLoops % 2) == 1; }
    void ApplyAt(float t) {
        if (!apply) return;
        float k = Easing::Evaluate(ease, Backwards() ? 1.0f - t : t);
        // Incremental cycles carry on from where the previous one ended.
        if (loopType == LoopType::Incremental) k += static_cast<float>(completedLoops);
        apply(k);
    }
};

/// Adds a tween to the runner (stepped from the next frame when made inside one).
void AddTween(const std::shared_ptr<TweenState>& s);
/// Jumps to the value the tween ends on, reading its start value first if it never ran.
void ApplyFinal(TweenState& s);

} // namespace bagfire::platform::detail
