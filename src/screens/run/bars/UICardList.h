#pragma once
// A list of what the player holds in a run: the props, one cell per card with a count
// from the second copy on, the character among them (never counted), and the weapons,
// the newest first. No screen drives it: whichever view places it, it fills itself from
// the run state when it first runs (one card a frame, after the frame it started in) and
// then follows every card the run gains or gives up.
//
// View parts by name: the card-cell template "ItemTemplate" (a card cell widget, hidden
// and cleared at start), "PropItemParent" and "WeaponItemParent".

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace bagfire {

class CardBase;
namespace platform {
class GameObject;
class Transform;
}

class UICardList : public platform::Component {
public:
    platform::GameObject* ItemTemplate = nullptr;
    platform::Transform* PropItemParent = nullptr;
    platform::Transform* WeaponItemParent = nullptr;
    /// Prop cells by card number, and the copies each stands for.
    std::map<int, platform::Ref<platform::GameObject>> m_PropItemList;
    std::map<int, int> m_PropItemCount;
    /// Weapon cells in the order they were gained.
    std::vector<platform::Ref<platform::GameObject>> m_WeaponItemList;
    /// Handed to every cell: runs with the cell's card when it is clicked (empty: no action).
    std::function<void(const std::shared_ptr<CardBase>& card)> OnItemClick;

    /// A card the run gained (`equip`) or gave up: props stack, weapons get a cell of their
    /// own, the character gets one cell; a weapon given up takes its first cell with it.
    void UpdateCardList(CardBase* card, bool equip);

    /// The count shown for a prop's card number (0 when it is not listed).
    int PropCount(int cardNumber) const;
    /// The card of each weapon cell, in the order the cells stand (newest first).
    std::vector<std::shared_ptr<CardBase>> ShownWeapons() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UICardList>(); }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Bind();
    platform::Task FirstFill();
    platform::GameObject* MakeCell(const std::shared_ptr<CardBase>& card, platform::Transform* parent);
    void RemoveProp(int cardNumber);
    void RemoveWeapon(int cardNumber);

    platform::Subscription m_cardsSubscription;
    bool m_bound = false;
    bool m_loggedMissingWidget = false;
};

} // namespace bagfire
