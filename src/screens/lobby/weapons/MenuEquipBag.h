#pragma once
// The weapon loadout page: which unlocked tier-1 weapons are carried into runs. Three
// lists of weapon rows: the carry slots, the unlocked weapons not carried and the locked
// weapons (by their unlock condition). MenuEquipmentWeapons is its older twin with a
// fixed maximum of eight, no lock covers and no tutorial hooks.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Event.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

class UIEquipItem;
class WeaponCard;

class EquipBagLists : public UIMenuBase {
public:
    static constexpr int SLOT_COUNT = 8;
    static constexpr float LIST_WIDTH = 640;
    static constexpr float LINE_HEIGHT = 210;
    static constexpr int ROWS_PER_LINE = 4;

    std::vector<UIEquipItem*> TakeItems;
    platform::ui::Text* TakeCount = nullptr;
    UIEquipItem* ItemTemplate = nullptr;
    platform::GameObject* UnlockParent = nullptr;
    platform::GameObject* LockedParent = nullptr;
    std::vector<UIEquipItem*> EquipItems;
    std::vector<UIEquipItem*> LockedEquipItems;
    int takeCount = 0;
    int maxTakeCount = 6;

    static std::vector<std::string> BoundNames();
    /// Height of a list of n rows: four to a line, 210 a line, one line when empty.
    static float ListHeight(int rows) { return static_cast<float>((rows - 1) / ROWS_PER_LINE) * LINE_HEIGHT + LINE_HEIGHT; }

    void Setup() override;
    void Init() override;
    void OnClickItem(UIEquipItem* row, bool select);
    void OnClickItemTake(UIEquipItem* row, bool takeOn);
    virtual void InitEquipData();
    void ChangeItemState(UIEquipItem* row, bool carried);

protected:
    EquipBagLists() = default;
    EquipBagLists(const EquipBagLists& o) : UIMenuBase(o) {}
    /// Whether one more weapon may be carried now.
    virtual bool CanTakeMore() const = 0;
    virtual std::string TakeCountText() const = 0;
    /// Sizes the unlocked list (and, on the page, shows it only when it holds rows).
    virtual void ResizeUnlockList();
    void SetListSize(platform::GameObject* list, int rows) const;
    /// The rows of the unlocked list that are shown.
    int ShownRows() const;

private:
    UIEquipItem* NextRow(std::vector<UIEquipItem*>& rows, size_t& used, platform::GameObject* parent);
    void FillRow(UIEquipItem* row, const std::shared_ptr<WeaponCard>& card, bool withCallbacks);
    UIEquipItem* FirstHiddenSlot() const;
};

class MenuEquipBag : public EquipBagLists {
public:
    std::vector<platform::GameObject*> LockedTakePos;

    void Setup() override;
    void Init() override;
    void InitEquipData() override;
    /// Tutorial hooks, called by name.
    void SetTeachScrollViewPos();
    void SetEquipClipTeachPos();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MenuEquipBag>(*this); }
    MenuEquipBag() = default;
    MenuEquipBag(const MenuEquipBag& o) : EquipBagLists(o) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool CanTakeMore() const override { return takeCount < maxTakeCount; }
    std::string TakeCountText() const override;
    void ResizeUnlockList() override;

private:
    platform::Subscription m_languageSub;
};

class MenuEquipmentWeapons : public EquipBagLists {
public:
    static constexpr int MAX_CARRIED = 8;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MenuEquipmentWeapons>(*this); }
    MenuEquipmentWeapons() { maxTakeCount = MAX_CARRIED; }
    MenuEquipmentWeapons(const MenuEquipmentWeapons& o) : EquipBagLists(o) { maxTakeCount = MAX_CARRIED; }

protected:
    bool CanTakeMore() const override { return takeCount <= MAX_CARRIED - 1; }
    std::string TakeCountText() const override { return std::to_string(takeCount) + "/8"; }
};

} // namespace bagfire
