#pragma once
// A sequence plays tweens and callbacks on one timeline, and is itself a tween
// (loops, delay, real time, OnComplete, Kill). Tweens put into a sequence are
// stepped by it, no longer on their own; add them in the frame they are made.
//
//   Sequence s = Sequence::Create();
//   s.Append(Tweens::Scale(t, 1.0f, 0.25f)).Join(Tweens::Fade(...)).AppendInterval(1).AppendCallback(close);

#include <functional>

#include "platform/tween/Tween.h"

namespace bagfire::platform {

class Sequence : public Tween {
public:
    Sequence() = default;
    /// A new, empty sequence (linear, playing once).
    static Sequence Create();

    /// At the current end of the timeline.
    Sequence& Append(Tween tween);
    /// At the start of the tween appended or inserted last.
    Sequence& Join(Tween tween);
    /// At `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    explicit Sequence(std::shared_ptr<detail::TweenState> s) : Tween(std::move(s)) {}
    Sequence& Add(float at, Tween tween, std::function<void()> callback);
};

} // namespace bagfire::platform
