#pragma once
// What the in-battle NPCs need of the NPC panel above the director (UIWarehouse): the
// panel opens for an NPC's type while the local player stands at it, and closes when the
// player leaves. The battle scene's builder fills these in; the stand-ins log nothing and
// do nothing, so the NPCs work on their own in tests.

#include <functional>

#include "director/npc/NPCType.h"

namespace bagfire {

namespace platform {
class SeamList;
}

struct NPCHooks {
    /// `UIWarehouse::ShowItems`: the NPC panel opens for that NPC.
    std::function<void(NPCType type)> ShowItems;
    /// `UIWarehouse::HideItems`: the NPC panel closes.
    std::function<void()> HideItems;

    static NPCHooks& Get();
    static NPCHooks Defaults();
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
