#pragma once
// The shop keeper: its previews show the four shop offers; leaving it also hides its
// exclamation mark (the offers have been seen).

#include <vector>

#include "director/npc/NPCBase.h"
#include "run/RunData.h"

namespace bagfire {

class ShopNPC : public NPCBase {
public:
    ShopNPC() { NPCType = bagfire::NPCType::ShopNPC; }
    ShopNPC(const ShopNPC& o) : NPCBase(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ShopNPC>(*this); }

    /// Preview i shows the card of offer i (offers past the fourth are not shown).
    void SetItems(const std::vector<ShopItem>& items);
    void PlayerExit(platform::Collider2D* other) override;
};

} // namespace bagfire
