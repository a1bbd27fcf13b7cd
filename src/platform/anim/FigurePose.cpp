/*
 * Turns an animation name and a phase into the shifts, scales and fades a figure is drawn with. Of
 * starts from a neutral FigurePose and returns from the first name test that matches, so a branch
 * sets just the fields it moves and leaves the others at rest. Nothing is kept between calls: the
 * same arguments give the same pose. The order of the tests matters, because a later one accepts
 * names that merely contain "Start".
 */
#include "platform/anim/FigurePose.h"

#include <algorithm>
#include <cmath>

namespace bagfire::platform {
namespace {

constexpr float PI = 3.14159265f;

// substr stops at the end of the name, so a name shorter than the prefix compares unequal instead
// of throwing.
bool Starts(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }
bool Has(std::string_view name, std::string_view part) { return name.find(part) != std::string_view::npos; }

// Eased 0 to 1 as x goes from a to b, flat at both ends. The floor on b - a keeps equal bounds
// from dividing by zero. Smooth(0.05, 0.55, 0.3) gives 0.5.
float Smooth(float a, float b, float x) {
    float t = std::clamp((x - a) / std::max(b - a, 1e-4f), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// 0 -> 1 with a little overshoot, for things that pop in.
float Pop(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return 1 + 1.7f * std::pow(t - 1, 3.0f) + 0.7f * std::pow(t - 1, 2.0f);
}

} // namespace

FigurePose FigurePose::Of(std::string_view name, float phase, bool recoil, float seconds) {
    FigurePose p;
    const float t = std::clamp(phase, 0.0f, 1.0f);
    const float loop = 2 * PI * t;
    if (name == "Die" || Starts(name, "Failed")) {
        // A white blink as the blow lands, then it topples backwards and, for a
        // death, fades into the ground.
        const bool lying = name == "Failed_Hand";
        // The lying variant is down from its first frame, so it skips both the topple and the
        // blink.
        const float fall = lying ? 1.0f : Smooth(0.05f, 0.55f, t);
        p.flash = lying ? 0.0f : std::max(0.0f, 1 - t / 0.12f) * 0.8f;
        p.lean = -80.0f * fall;
        p.scaleY = 1 - 0.12f * fall;
        p.scaleX = 1 + 0.08f * fall;
        if (name == "Die") {
            p.alpha = 1 - Smooth(0.45f, 0.95f, t);
            p.up = -0.1f * Smooth(0.5f, 1.0f, t);
        }
        p.shadow = 1 - 0.5f * fall;
        return p;
    }
    if (Starts(name, "Walk") || name == "Charge") {
        const bool charge = name == "Charge";
        // Two steps per play, since the absolute sine peaks at t 0.25 and 0.75, while the signed
        // sine below sways once to each side.
        const float step = std::fabs(std::sin(loop));
        p.up = step * (charge ? 0.04f : 0.07f);
        p.lean = (charge ? 14.0f : 0.0f) + std::sin(loop) * (charge ? 3.0f : 6.0f);
        // Squashed as a foot lands, stretched at the top of the step.
        p.scaleY = 1 - 0.06f * (1 - step) + 0.03f * step;
        p.scaleX = 1 + 0.04f * (1 - step);
        p.shadow = 1 - 0.25f * step;
        return p;
    }
    if (Starts(name, "Shoot") || Starts(name, "StartShoot")) {
        if (name == "Shoot04") {
            // Gathering power: a tremble that grows.
            p.scaleX = p.scaleY = 1 + 0.08f * t;
            p.forward = 0.02f * std::sin(seconds * 60.0f) * t;
            p.flash = 0.25f * t;
            return p;
        }
        // Zero at both ends and 1 halfway, so the attack starts and finishes at rest. Squaring
        // softens the start of the shift: at t 0.25 kick is 0.71 and lunge 0.5.
        const float kick = std::sin(PI * t);
        const float lunge = kick * kick;
        if (recoil) {
            p.forward = -0.06f * lunge;
            p.lean = -6.0f * lunge;
        } else {
            p.forward = 0.16f * lunge;
            p.lean = 12.0f * lunge;
        }
        p.scaleX = 1 + 0.1f * kick;
        p.scaleY = 1 - 0.07f * kick;
        return p;
    }
    // Must stay ahead of the "Start" test below, which would otherwise turn Npc_Start into a hop.
    if (name == "Born" || name == "Npc_Start") {
        // Fully grown at phase 0.8, after peaking near 1.02.
        const float s = Pop(t * 1.25f);
        p.scaleX = p.scaleY = std::max(0.05f, s);
        p.alpha = std::min(1.0f, t * 3);
        p.shadow = p.scaleX;
        return p;
    }
    if (name == "Fall") {
        const float drop = 1 - Smooth(0.0f, 0.6f, t);
        // Starts 2 figure heights up and touches down at phase 0.6; at 0.3 drop is 0.5, so up is
        // 0.5. The landing squash then peaks at 0.8.
        p.up = 2.0f * drop * drop;
        const float land = t > 0.6f ? std::sin(PI * std::min(1.0f, (t - 0.6f) / 0.4f)) : 0.0f;
        p.scaleY = 1 - 0.2f * land;
        p.scaleX = 1 + 0.15f * land;
        p.shadow = 1 - 0.7f * drop;
        return p;
    }
    if (name == "Vertigo") {
        p.lean = 9.0f * std::sin(seconds * 9.0f);
        p.scaleY = 1 - 0.04f * std::fabs(std::sin(seconds * 4.5f));
        return p;
    }
    if (Starts(name, "Win") || Has(name, "Start") || Starts(name, "End")) {
        // A win hops twice per play; halving the angle gives the others a single hop.
        const float hop = std::fabs(std::sin(loop * (Starts(name, "Win") ? 1.0f : 0.5f)));
        p.up = hop * 0.18f;
        p.scaleY = 1 + 0.05f * hop;
        p.scaleX = 1 - 0.04f * hop;
        p.shadow = 1 - 0.4f * hop;
        return p;
    }
    if (name == "Sprite") {
        p.up = 0.05f * std::sin(loop);
        p.scaleX = p.scaleY = 1 + 0.05f * std::sin(2 * loop);
        return p;
    }
    // Idle and anything else: breathing.
    const float breath = std::sin(loop);
    p.scaleY = 1 + 0.035f * breath;
    p.scaleX = 1 - 0.02f * breath;
    return p;
}

} // namespace bagfire::platform
