#pragma once
// A fill bar that turns white for a moment when its value drops: the life bars of the
// bosses (and of any view that places one). Its owner calls FlashTime every frame; the
// white lasts until that call after the drop. The first value a bar gets never flashes.
//
// View parts: the fill image is the child named by `Fill` ("Fill"), the bar's own
// CanvasGroup shows or hides it. A second, optional text child "Value" shows the value
// ("current/max") when the view has one.

#include <memory>
#include <string>

#include "combat/monsters/MonsterHooks.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class Text;
}

class UIProgressBar : public platform::Component {
public:
    /// The flash's length, in seconds of the owner's frame time.
    static constexpr float FLASH_SECONDS = 0.1f;

    platform::Color ProgressColor{0.86f, 0.2f, 0.2f, 1};
    std::string Fill = "Fill";
    platform::ui::Image* ProgressImage = nullptr;
    platform::ui::CanvasGroup* CanvasGroup = nullptr;
    platform::ui::Text* ValueText = nullptr;
    bool m_Initialized = false;
    float m_FlashTime = FLASH_SECONDS;

    /// Flash cleared, the normal colour back.
    void Init();
    /// Alpha 1 or 0 of the bar's group.
    void SetShowState(bool show);
    /// Fill := current / max, kept in 0..1 (0 for a maximum of 0 or less); a drop after
    /// the first value turns the bar white.
    void UpdateValue(float current, float max);
    /// Counts the flash down by the frame time and sets the normal colour again.
    void FlashTime(float deltaTime);

    float FillAmount() const;
    bool Flashing() const;
    bool Shown() const;

    template <class V>
    void Fields(V& v) {
        auto c = std::tie(ProgressColor.r, ProgressColor.g, ProgressColor.b, ProgressColor.a);
        v("ProgressColor", c);
        v("Fill", Fill);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;

private:
    void BindParts();
    bool m_bound = false;
    bool m_hasShown = false;
    bool m_white = false;
};

/// A boss's life bar on the head-up display: a copy of the display's bar template,
/// destroyed with the boss.
class UIBossLifeBar : public BossLifeBar {
public:
    explicit UIBossLifeBar(UIProgressBar* bar);
    ~UIBossLifeBar() override;
    UIBossLifeBar(const UIBossLifeBar&) = delete;
    UIBossLifeBar& operator=(const UIBossLifeBar&) = delete;

    bool IsHidden() const override;
    void SetShowState(bool show) override;
    void UpdateValue(float current, float maximum) override;
    void FlashTime(float deltaTime) override;

    UIProgressBar* Bar() const { return m_bar.get(); }

private:
    platform::Ref<UIProgressBar> m_bar;
};

} // namespace bagfire
