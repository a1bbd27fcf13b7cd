#pragma once
// The two in-battle NPCs: the shop keeper and the trainer.

namespace bagfire {

enum class NPCType { None = -1, ShopNPC = 0, LevelNPC = 1 };

} // namespace bagfire
