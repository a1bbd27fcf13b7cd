#pragma once
// Easing curves: each maps progress 0..1 to 0..1 (back and elastic overshoot in between).

namespace bagfire::platform {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
};

namespace Easing {
/// The eased value of `t` (clamped to 0..1); exactly 0 at 0 and 1 at 1 for every curve.
float Evaluate(Ease ease, float t);
} // namespace Easing

} // namespace bagfire::platform
