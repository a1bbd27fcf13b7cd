#pragma once
// The trainer: its previews show the four upgrade cards of the level-up offer.

#include <array>
#include <memory>

#include "director/npc/NPCBase.h"

namespace bagfire {

class LevelUpCard;

class LevelNPC : public NPCBase {
public:
    LevelNPC() { NPCType = bagfire::NPCType::LevelNPC; }
    LevelNPC(const LevelNPC& o) : NPCBase(o) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<LevelNPC>(*this); }

    /// Preview i shows card i; an empty slot leaves its preview as it was.
    void SetItems(const std::array<std::shared_ptr<LevelUpCard>, 4>& items);
};

} // namespace bagfire
