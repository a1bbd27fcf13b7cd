/*
 * Passes each card to the preview of the same index; null cards are ignored there.
 */
#include "director/npc/LevelNPC.h"

#include "data/content/PropCard.h"

namespace bagfire {

void LevelNPC::SetItems(const std::array<std::shared_ptr<LevelUpCard>, 4>& items) {
    for (size_t i = 0; i < ItemVFXes.size(); ++i) ItemVFXes[i].SetData(items[i]);
}

} // namespace bagfire
