#pragma once
// The screen-edge vignette that deepens as health falls. The vignette material's
// "_multiplier" follows the health share (0.3 to 0.8); the UI renderer has no vignette
// shader, so the image's alpha stands in for it: clear at 0.8 and up, `MaxAlpha` at 0.3.

#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform::ui {
class Image;
}

class DamageVignette : public platform::Component {
public:
    static constexpr float MIN_MULTIPLIER = 0.3f;
    static constexpr float MAX_MULTIPLIER = 0.8f;

    platform::ui::Image* Vignette = nullptr;
    float MaxAlpha = 0.75f;

    /// "_multiplier" := hp / maxHp clamped to 0.3..0.8 (0.3 for a maximum of 0 or less).
    void UpdateFromHp(float hp, float maxHp);
    float Multiplier() const;

    template <class V>
    void Fields(V& v) {
        v("MaxAlpha", MaxAlpha);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
};

} // namespace bagfire
