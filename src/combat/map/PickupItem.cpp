/*
 * Links a crate's trigger to the card panel through MapHooks, so it needs no knowledge of the
 * panel.
 */
#include "combat/map/PickupItem.h"

#include "combat/map/MapHooks.h"
#include "data/content/PropCard.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

void PickupItem::Awake() { m_Sprite = GetComponentInChildren<platform::SpriteRenderer>(true); }

void PickupItem::SetData(std::shared_ptr<PropCard> card) {
    m_Item = std::move(card);
    // Needs the renderer found in Awake. Without it, a card or an icon path, the crate keeps its
    // present picture.
    if (platform::SpriteRenderer* s = m_Sprite.get(); s && m_Item && !m_Item->IconPath.empty())
        s->SetSprite(platform::Pictures::Get(m_Item->IconPath + ".png"));
}

void PickupItem::OnUsed() {
    MapHooks::Get().RemoveBoxItem(m_Item.get());
    // Hides the crate without destroying it or dropping m_Item, so Item() still returns the card
    // afterwards.
    gameObject()->SetActive(false);
}

void PickupItem::OnTriggerEnter2D(platform::Collider2D* other) {
    if (!m_TrggerEnable || !other) return;
    MapHooks::Get().ShowCardInfor(m_Item.get(), 0, this);
}

void PickupItem::OnTriggerExit2D(platform::Collider2D* other) {
    if (!m_TrggerEnable || !other) return;
    MapHooks::Get().HideCardInfor(m_Item.get());
}

} // namespace bagfire
