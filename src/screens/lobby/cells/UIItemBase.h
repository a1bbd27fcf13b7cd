#pragma once
// The selectable card cell of the run screens, the wave display, the NPC panel and the
// character choice: an icon on a level frame, an optional lock mark and level text; a
// character card is drawn as its animated figure instead of an icon.

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Selectable.h"
#include "screens/run/RunItemCells.h"

namespace bagfire {

namespace platform {
class ArmatureComponent;
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class CardBase;

class UIItemBase : public platform::ui::Selectable, public platform::ui::IPointerClickHandler, public RunCardCell {
public:
    using ClickCallback = std::function<void(UIItemBase*)>;
    using PointCallback = std::function<void(UIItemBase*, platform::ui::PointerEventData&, bool pressed)>;

    int ScaleFactor = 13;
    platform::ui::Image* Icon = nullptr;
    platform::GameObject* LockSprite = nullptr;
    platform::ui::Text* CountText = nullptr;
    platform::ui::Text* LevelUpText = nullptr;
    platform::ArmatureComponent* ArmatureAnimation = nullptr;
    std::shared_ptr<CardBase> propertyBase;
    ClickCallback m_OnClickCallBack;
    PointCallback m_OnPointCallBack;
    platform::ui::Image* m_BackImage = nullptr;

    /// Shows the cell with a card. A new card is drawn at once (also the cell's first).
    void ItemSetData(std::shared_ptr<CardBase> card, ClickCallback onClick);
    void InitData(const std::shared_ptr<CardBase>& card);
    void SetBackImage(int levelIndex);
    void SetLevelUp();
    void SetLockState();
    void SetOnPointCallBack(PointCallback callback) { m_OnPointCallBack = std::move(callback); }
    /// Bound to the cell's toggle: a random animation when on, "Idle" when off.
    void OnToggleValueChange(bool on);

    // The cell as the in-run screens see it.
    void ShowCard(std::shared_ptr<CardBase> card, std::function<void()> onClick) override;
    void ClearCard() override;
    std::shared_ptr<CardBase> ShownCard() const override { return propertyBase; }
    void SetPressAction(std::function<void(bool pressed)> onPress) override;
    void SetFrame(int levelIndex) override { SetBackImage(levelIndex); }
    platform::ui::Image* IconImage() const override { return Icon; }
    platform::ui::Text* CountLabel() const override { return CountText; }
    platform::ui::Text* LevelLabel() const override { return LevelUpText; }

    void OnPointerClick(platform::ui::PointerEventData& e) override;
    void OnPointerDown(platform::ui::PointerEventData& e) override;
    /// The press ends when the pointer lifts (touch screens have no leaving without lifting).
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
        v("ScaleFactor", ScaleFactor);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIItemBase>(*this); }
    UIItemBase() = default;
    UIItemBase(const UIItemBase& o) : platform::ui::Selectable(o), ScaleFactor(o.ScaleFactor) {}

protected:
    void Awake() override;
    void Start() override;

private:
    /// Puts the icon back on a cell that showed a character's figure.
    void DropArmature();
};

} // namespace bagfire
