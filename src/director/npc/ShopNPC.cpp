/*
 * Pairs offers with previews up to the shorter list, and clears the tip mark once the local
 * player's body leaves.
 */
#include "director/npc/ShopNPC.h"

namespace bagfire {

void ShopNPC::SetItems(const std::vector<ShopItem>& items) {
    for (size_t i = 0; i < ItemVFXes.size() && i < items.size(); ++i) ItemVFXes[i].SetData(items[i].Card);
}

void ShopNPC::PlayerExit(platform::Collider2D* other) {
    if (!IsLocalPlayerBody(other)) return;
    NPCBase::PlayerExit(other);
    SetTipPointState(false);
}

} // namespace bagfire
