/*
 * Draws a value as the fill of an image and turns the image white when the value drops. Init,
 * SetShowState and UpdateValue look up the view parts themselves, so an owner may call them before
 * Awake has run. UpdateValue starts a flash and FlashTime ends it, both through the shared counter
 * and white flag. UIBossLifeBar passes its calls on to such a bar through a reference it tests on
 * each use.
 */
#include "screens/run/bars/UIProgressBar.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire {

namespace ui = platform::ui;

// Part pointers and m_bound are left at their defaults, so the copy looks up its own children
// instead of drawing on the source's.
std::unique_ptr<platform::Component> UIProgressBar::Clone() const {
    auto c = std::make_unique<UIProgressBar>();
    c->ProgressColor = ProgressColor;
    c->Fill = Fill;
    return c;
}

void UIProgressBar::BindParts() {
    if (m_bound) return;
    // Set before the lookup, so a part the view lacks is not searched for again.
    m_bound = true;
    if (platform::Transform* t = ui::FindUIChild(this, Fill, false)) ProgressImage = t->GetComponent<ui::Image>();
    if (!ProgressImage) ProgressImage = gameObject()->GetComponent<ui::Image>();
    CanvasGroup = gameObject()->GetComponent<ui::CanvasGroup>();
    if (!CanvasGroup) CanvasGroup = gameObject()->AddComponent<ui::CanvasGroup>();
    if (platform::Transform* t = ui::FindUIChild(this, "Value", false)) ValueText = t->GetComponent<ui::Text>();
}

void UIProgressBar::Awake() { BindParts(); }

void UIProgressBar::Start() {
    BindParts();
    // A bar its owner showed before its first frame keeps showing.
    if (m_hasShown) return;
    Init();
    SetShowState(false);
}

void UIProgressBar::Init() {
    BindParts();
    m_FlashTime = 0;
    m_white = false;
    if (ProgressImage) ProgressImage->color = ProgressColor;
}

void UIProgressBar::SetShowState(bool show) {
    BindParts();
    // Stays true once the bar was shown, even if it is hidden again before Start.
    m_hasShown = m_hasShown || show;
    if (CanvasGroup) CanvasGroup->alpha = show ? 1.0f : 0.0f;
}

void UIProgressBar::UpdateValue(float current, float max) {
    BindParts();
    if (!ProgressImage) return;
    const float before = ProgressImage->fillAmount();
    float fill = max > 0 ? current / max : 0.0f;
    // Must come before the clamp: NaN fails both comparisons and would pass through it.
    if (!std::isfinite(fill)) fill = 0;
    fill = fill < 0 ? 0 : (fill > 1 ? 1 : fill);
    ProgressImage->SetFillAmount(fill);
    // The text uses the unclamped values cut to whole numbers: 150 of 120 reads "150/120" while
    // the fill stays at 1.
    if (ValueText)
        ValueText->SetText(fmt::format("{}/{}", static_cast<int>(std::max(0.0f, current)), static_cast<int>(std::max(0.0f, max))));
    if (fill < before && m_Initialized) {
        ProgressImage->color = platform::Color{1, 1, 1, 1};
        m_FlashTime = FLASH_SECONDS;
        m_white = true;
    } else {
        m_Initialized = true;
    }
}

void UIProgressBar::FlashTime(float deltaTime) {
    if (m_FlashTime <= 0) return;
    m_FlashTime -= deltaTime;
    if (ProgressImage) ProgressImage->color = ProgressColor;
    m_white = false;
}

float UIProgressBar::FillAmount() const { return ProgressImage ? ProgressImage->fillAmount() : 0.0f; }

bool UIProgressBar::Flashing() const { return m_white; }

bool UIProgressBar::Shown() const { return CanvasGroup && CanvasGroup->alpha > 0; }

// ---- A boss's bar.

UIBossLifeBar::UIBossLifeBar(UIProgressBar* bar) : m_bar(bar) {}

UIBossLifeBar::~UIBossLifeBar() {
    // The reference may already be empty, and then nothing is left to destroy.
    if (UIProgressBar* bar = m_bar.get()) platform::Object::Destroy(bar->gameObject());
}

bool UIBossLifeBar::IsHidden() const {
    const UIProgressBar* bar = m_bar.get();
    return !bar || !bar->Shown();
}

void UIBossLifeBar::SetShowState(bool show) {
    if (UIProgressBar* bar = m_bar.get()) bar->SetShowState(show);
}

void UIBossLifeBar::UpdateValue(float current, float maximum) {
    if (UIProgressBar* bar = m_bar.get()) bar->UpdateValue(current, maximum);
}

void UIBossLifeBar::FlashTime(float deltaTime) {
    if (UIProgressBar* bar = m_bar.get()) bar->FlashTime(deltaTime);
}

} // namespace bagfire
