#pragma once
// The weapon rows: UIEquipItem is a row of the weapon loadout (icon of the tier its level
// reached, name in its rarity colour, debris progress and the ready mark, take-on and
// take-off buttons, the unlock condition of a locked weapon); UIEquipInfo is a weapon row
// of the timed level-up event.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Slider;
class Text;
} // namespace platform::ui

class WeaponCard;

class UIEquipItem : public platform::Component, public platform::ui::IPointerClickHandler {
public:
    using Callback = std::function<void(UIEquipItem*, bool)>;
    static constexpr platform::Color READY_FILL{0, 1, 0, 1};
    static constexpr platform::Color PROGRESS_FILL{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};

    std::string EquipClip;
    bool NoPointer = false;

    platform::ui::Image* Icon = nullptr;
    platform::ui::Text* ItemName = nullptr;
    platform::ui::Image* m_BackImage = nullptr;
    platform::ui::Text* LevelText = nullptr;
    platform::GameObject* AnimLevelUp = nullptr;
    platform::GameObject* ImgPiece = nullptr;
    platform::ui::Text* TxtPieceCount = nullptr;
    platform::ui::Slider* PieceProgress = nullptr;
    platform::ui::Image* ImgSliderFill = nullptr;
    platform::GameObject* SelectItem = nullptr;
    platform::GameObject* StateNormal = nullptr;
    platform::GameObject* StateLocked = nullptr;
    platform::ui::Text* TxtUnlockTips = nullptr;
    std::shared_ptr<WeaponCard> weapon;
    Callback m_OnClickTake;
    Callback m_OnClickItem;

    void ItemSetData(std::shared_ptr<WeaponCard> card, Callback onTake, Callback onClick);
    void InitData(const std::shared_ptr<WeaponCard>& card);
    void ChangePieceCount();
    void OnClickInfo();
    /// After an upgrade in the level-up popup: the red points and this row again.
    void OnClickUp();
    void OnClickTakeOn();
    void OnClickTakeOff();
    void SetSelectState(bool shown);
    bool IsSelected() const;
    void OnPointerClick(platform::ui::PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        v("EquipClip", EquipClip);
        v("NoPointer", NoPointer);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIEquipItem>(*this); }
    UIEquipItem() = default;
    UIEquipItem(const UIEquipItem& o) : platform::Component(o), EquipClip(o.EquipClip), NoPointer(o.NoPointer) {}

protected:
    void Awake() override;

private:
    void Take(bool on);
};

class UIEquipInfo : public platform::Component {
public:
    using Callback = std::function<void(UIEquipInfo*)>;

    platform::ui::Image* Icon = nullptr;
    platform::ui::Text* ItemName = nullptr;
    platform::ui::Image* m_BackImage = nullptr;
    platform::ui::Text* LevelText = nullptr;
    platform::GameObject* Select = nullptr;
    std::shared_ptr<WeaponCard> weapon;
    Callback CallBack;

    void InitData(std::shared_ptr<WeaponCard> card, Callback callback);
    void SetSelect(bool shown);
    void OnClickItem();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIEquipInfo>(*this); }
    UIEquipInfo() = default;
    UIEquipInfo(const UIEquipInfo& o) : platform::Component(o) {}

protected:
    void Awake() override;
};

} // namespace bagfire
