#pragma once
// Names the animation and effect components for template and view files:
// "ArmatureComponent", "Animator", "ParticleSystem", "LineRenderer", "UIDissolve",
// "UIShadow", "UITransitionEffect", "UIGrayscale". Run at start-up and after each reset.

namespace bagfire::platform {

class Effects {
public:
    static void RegisterComponentTypes();
};

} // namespace bagfire::platform
