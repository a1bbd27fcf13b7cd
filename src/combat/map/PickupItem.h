#pragma once
// A crate on the arena floor holding one item card: placed by the run service between
// waves, armed, and shown to the player in the NPC panel while the player stands on
// it; the panel calls OnUsed once the card is taken or recycled.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

namespace platform {
class SpriteRenderer;
}

class PropCard;

class PickupItem : public platform::Component, public platform::ITriggerListener2D {
public:
    PickupItem() = default;
    PickupItem(const PickupItem& o) : Component(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<PickupItem>(*this); }

    /// Keeps the card and shows its icon.
    void SetData(std::shared_ptr<PropCard> card);
    /// Arms the crate: from now on it reacts to entries.
    void OpenTriggerCall() { m_TrggerEnable = true; }
    /// The card leaves the run service's crate cards and the crate is hidden.
    void OnUsed();

    bool Armed() const { return m_TrggerEnable; }
    PropCard* Item() const { return m_Item.get(); }
    /// The crate's card, shared (the NPC panel keeps it while it shows it).
    const std::shared_ptr<PropCard>& ItemCard() const { return m_Item; }

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

protected:
    void Awake() override;

private:
    platform::Ref<platform::SpriteRenderer> m_Sprite;
    bool m_TrggerEnable = false;
    std::shared_ptr<PropCard> m_Item;
};

} // namespace bagfire
