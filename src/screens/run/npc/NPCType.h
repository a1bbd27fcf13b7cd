#pragma once
// The two in-battle NPCs whose offers the NPC panel shows.

namespace bagfire {

enum class NPCType { None = -1, ShopNPC = 0, LevelNPC = 1 };

} // namespace bagfire
