/*
 * Draws a two-part bar from a dark back shape and a green fill shape laid over it. Build makes the
 * two children and then adds the component, which finds them by name in Awake. UpdateValue stores
 * the new fill and whitens it on a drop, and FlashTime, called with the frame time, puts the
 * colour back.
 */
#include "combat/player/PlayerLifeBar.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

PlayerLifeBar* PlayerLifeBar::Build(platform::GameObject& root) {
    for (const char* name : {"Back", "Fill"}) {
        platform::GameObject* part = platform::GameObject::Create(name, &root);
        auto* shape = part->AddComponent<platform::ShapeRenderer2D>();
        shape->size = {WIDTH, HEIGHT};
        shape->color = std::string_view(name) == "Back" ? platform::Color{0.1f, 0.1f, 0.1f, 0.8f}
                                                       : platform::Color{0.3f, 0.85f, 0.3f, 1};
        // The higher order keeps the fill in front of the back.
        shape->SetSortingOrder(std::string_view(name) == "Back" ? 50 : 51);
    }
    // Added after both children exist, because Awake looks them up.
    return root.AddComponent<PlayerLifeBar>();
}

void PlayerLifeBar::Awake() {
    if (platform::Transform* back = transform()->Find("Back")) m_Back = back->GetComponent<platform::ShapeRenderer2D>();
    if (platform::Transform* bar = transform()->Find("Fill")) m_Bar = bar->GetComponent<platform::ShapeRenderer2D>();
    if (platform::ShapeRenderer2D* bar = m_Bar.get()) m_Color = bar->color;
    Layout();
}

void PlayerLifeBar::SetShowState(bool show) {
    m_Shown = show;
    if (platform::ShapeRenderer2D* back = m_Back.get()) back->SetEnabled(show);
    if (platform::ShapeRenderer2D* bar = m_Bar.get()) bar->SetEnabled(show);
}

void PlayerLifeBar::UpdateValue(float current, float maximum) {
    // A maximum of zero or less reads as empty, which avoids the division; 30 of 40 gives 0.75.
    const float fill = maximum > 0 ? std::clamp(current / maximum, 0.0f, 1.0f) : 0.0f;
    // A drop shows white until the next frame's flash step (not on the first value).
    if (!m_First && fill < m_Fill) {
        if (platform::ShapeRenderer2D* bar = m_Bar.get()) bar->color = platform::Color::white();
        m_FlashTime = FLASH_SECONDS;
    }
    m_First = false;
    m_Fill = fill;
    Layout();
}

void PlayerLifeBar::FlashTime(float deltaTime) {
    if (m_FlashTime <= 0) return;
    m_FlashTime -= deltaTime;
    // The colour returns on the first step, while Flashing stays true until the 0.1 seconds have
    // run out.
    if (platform::ShapeRenderer2D* bar = m_Bar.get()) bar->color = m_Color;
}

void PlayerLifeBar::Layout() {
    platform::ShapeRenderer2D* bar = m_Bar.get();
    if (!bar) return;
    bar->size = {WIDTH * m_Fill, HEIGHT};
    // The shape shrinks about its centre, so it moves left by half the lost width: at fill 0.5 it
    // is 30 wide at x -15, and its left edge stays at -30.
    bar->transform()->SetLocalPosition({-0.5f * WIDTH * (1 - m_Fill), 0, 0});
}

} // namespace bagfire
