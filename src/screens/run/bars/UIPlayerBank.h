#pragma once
// The player display of the head-up display: health and armour bars (twice, a second set
// kept in step with the first), the experience bar with the level, the silver and wood
// counters that pop when they change, and the low-health vignette. It is part of the
// head-up display's view, never opened on its own; the head-up display hands it to the
// run service and the local player, and the backpack moves its health group into view.
//
// View parts by name: "PlayerInfor" (a CanvasGroup), "HealthCanvas", "HealthSlider",
// "HealthValue", "DefSlider", "DefValue" (its parent is the armour row), "MoveEnd", the
// optional second set "HealthSlider1", "HealthValue1", "DefSlider1", "DefValue1",
// "LevelCanvas", "LevelSlider", "LevelText", "MaterialsValue", "BonusGoldCanvas",
// "BonusGoldLabel" and "DamageVignette".

#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Task.h"

namespace bagfire {

class DamageVignette;
struct LiveStats;
namespace platform {
class GameObject;
class Transform;
}
namespace platform::ui {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}

class UIPlayerBank : public UIMenuBase {
public:
    /// The scale a counter pops to; it shrinks back by the frame's scaled time.
    static constexpr float POP_SCALE = 1.7f;
    /// The health group's move in and out, in scaled seconds.
    static constexpr float MOVE_SECONDS = 0.3f;
    /// How far below the silver counter gold loot flies at a wave's end, in screen units.
    static constexpr float ASSETS_DROP = 120;

    platform::ui::CanvasGroup* PlayerInfor = nullptr;
    platform::ui::RectTransform* HealthCanvas = nullptr;
    platform::ui::Image* HealthSlider = nullptr;
    platform::ui::Text* HealthValue = nullptr;
    platform::ui::Image* DefSlider = nullptr;
    platform::ui::Text* DefValue = nullptr;
    platform::ui::RectTransform* MoveEnd = nullptr;
    platform::ui::Image* HealthSlider1 = nullptr;
    platform::ui::Text* HealthValue1 = nullptr;
    platform::ui::Image* DefSlider1 = nullptr;
    platform::ui::Text* DefValue1 = nullptr;
    platform::GameObject* LevelCanvas = nullptr;
    platform::ui::Image* LevelSlider = nullptr;
    platform::ui::Text* LevelText = nullptr;
    platform::ui::Text* MaterialsValue = nullptr;
    platform::GameObject* BonusGoldCanvas = nullptr;
    platform::ui::Text* BonusGoldLabel = nullptr;
    bagfire::DamageVignette* DamageVignette = nullptr;

    void Setup() override;
    /// The local player's health changed: vignette, health and armour (the shield `def`).
    void UpdateHealthUINew(float current, float max, const LiveStats& currentStats);
    /// Health only (the backpack between waves); the armour rows are hidden.
    void UpdateHealthUI(float current, float max);
    /// Moves the health group into view (to MoveEnd) or out above the screen.
    void SetHealthCanvasMove(bool show);
    /// Alpha of the player information.
    void SetPlayerPageState(float alpha);
    /// The world point 120 screen units below the silver counter.
    platform::Vector3 GetAssetsWorldPos() const;
    void UpdateXPSlider(float current, float next);
    void UpdateLevel();
    void UpdateGameGolds(float value);
    void UpdateWood(float value);
    /// Shown nowhere on this display (the account's gold and the banked gold).
    void UpdateHaveCoins(int) {}
    void SetHealthAndExSlderState(float) {}
    void UpdateNoPickCoins(int) {}

    bool MovingHealth() const { return m_Moving.isRunning(); }

    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindParts();
    void SetHealth(float current, float max);
    void SetArmour(float armour, float max);
    static void Pop(platform::ui::Text* counter, float value);
    platform::Task MoveHealth(platform::Vector3 target, bool world);

    std::vector<platform::Subscription> m_Subscriptions;
    platform::TaskHandle m_Moving;
    bool m_bound = false;
};

} // namespace bagfire
