/*
 * Turns the health share into a material value and an image alpha, finding the image on its own
 * object if none is set yet.
 */
#include "screens/run/bars/DamageVignette.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace bagfire {

std::unique_ptr<platform::Component> DamageVignette::Clone() const {
    auto c = std::make_unique<DamageVignette>();
    c->MaxAlpha = MaxAlpha;
    return c;
}

void DamageVignette::Awake() {
    if (!Vignette) Vignette = gameObject()->GetComponent<platform::ui::Image>();
}

void DamageVignette::UpdateFromHp(float hp, float maxHp) {
    if (!Vignette) Awake();
    float share = maxHp > 0 ? hp / maxHp : 0.0f;
    if (!std::isfinite(share)) share = 0;
    const float m = std::clamp(share, MIN_MULTIPLIER, MAX_MULTIPLIER);
    if (!Vignette) return;
    Vignette->material()->SetFloat("_multiplier", m);
    // Maps the range backwards onto the alpha. At 55 of 100 health m is 0.55, halfway, so the
    // default MaxAlpha of 0.75 gives 0.375.
    Vignette->color.a = MaxAlpha * (MAX_MULTIPLIER - m) / (MAX_MULTIPLIER - MIN_MULTIPLIER);
    Vignette->raycastTarget = false;
}

float DamageVignette::Multiplier() const {
    return Vignette ? Vignette->material()->GetFloat("_multiplier", MAX_MULTIPLIER) : MAX_MULTIPLIER;
}

} // namespace bagfire
