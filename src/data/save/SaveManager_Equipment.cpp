// The store of owned equipment: ids, creation, wearing, recycling and the roll.
#include "data/save/SaveManager.h"

namespace bagfire {

void SaveManager::InitEquipEffect() {}

} // namespace bagfire
