#include "framework/camera/transformFace.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RawImage.h"

namespace bagfire {

namespace {
// Far from the origin a float loses the fraction that is the visible offset; whole turns
// of a repeating picture look the same, so they are taken off there.
constexpr float WRAP_AT = 1024.0f;

void Move(float& value, float by) {
    value += by;
    if (std::fabs(value) > WRAP_AT) value -= std::floor(value);
}
} // namespace

void transformFace::Start() {
    m_image = platform::Ref<platform::ui::RawImage>(gameObject()->GetComponent<platform::ui::RawImage>());
    if (!m_image) platform::Log::WarningF("transformFace on {} has no raw image to scroll", gameObject()->name());
}

platform::Rect transformFace::uvRect() const { return m_image ? m_image->uvRect : m_ownRect; }

void transformFace::Update() {
    const float dt = platform::Time::deltaTime();
    platform::Rect& rect = m_image ? m_image->uvRect : m_ownRect;
    Move(rect.x, ValueX * dt);
    Move(rect.y, ValueY * dt);
}

} // namespace bagfire
