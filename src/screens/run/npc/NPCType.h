#pragma once
// The two in-battle NPCs whose offers the NPC panel shows (the NPCs live with the director).

#include "director/npc/NPCType.h"
