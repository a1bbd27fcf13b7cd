#pragma once
// How a figure's picture moves while an animation plays. Figures have no bones:
// the whole picture breathes, bobs, lunges, falls and fades, chosen by the
// animation's name and driven by how far into it the figure is, so every
// animation of the combat code (with its frame events) looks like what it is.

#include <string_view>

namespace bagfire::platform {

struct FigurePose {
    float forward = 0;   // shift toward the facing side, in figure heights
    float up = 0;        // shift upward, in figure heights
    float scaleX = 1;    // squash and stretch about the foot
    float scaleY = 1;
    float lean = 0;      // degrees toward the facing side (falling over is 90)
    float alpha = 1;     // fades
    float flash = 0;     // 0..1 toward white, on top of the material's hit flash
    float shadow = 1;    // size of the ground shadow (shrinks while in the air)

    /// The pose of animation `name` at `phase` (0..1 of one play; past the end of a
    /// finished play it holds its last pose). `recoil` makes attacks kick back
    /// instead of lunging (figures that shoot). `seconds` is the figure's own clock,
    /// for wobbles that do not follow the play.
    static FigurePose Of(std::string_view name, float phase, bool recoil = false, float seconds = 0);
};

} // namespace bagfire::platform
