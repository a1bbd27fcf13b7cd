#pragma once
// The side list of the NPC panel: one card cell per weapon slot of the run, showing the
// run's weapons, then the empty slots it may still fill, then closed slots. A tap on a
// weapon opens it in the panel, to be recycled or combined.
//
// The cells are the card cells (a card cell widget each) below "Items", in order.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire {

class CardBase;
class RunCardCell;
namespace platform {
class GameObject;
}

class UIWeaponList : public platform::Component {
public:
    std::vector<platform::GameObject*> Items;
    /// Runs with the tapped weapon's card.
    std::function<void(const std::shared_ptr<CardBase>& card)> OnWeaponClick;

    /// The cells from the run's weapons and its "weapon_slot" rule; nothing when it is 0 or less.
    void UpdateWeaponList();
    /// A cell that is no slot of this run: a cross, no taps.
    void DisableSlot(RunCardCell& cell);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIWeaponList>(); }

protected:
    void Awake() override;

private:
    void Bind();
    bool m_bound = false;
    bool m_loggedMissingWidget = false;
};

} // namespace bagfire
