/*
 * Holds the one shared set of panel callbacks that NPCBase calls. Both defaults are real
 * functions, so an unfilled hook can still be called.
 */
#include "director/npc/NPCHooks.h"

#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"

namespace bagfire {

namespace {
void ShowNothing(NPCType) {}
void HideNothing() {}
} // namespace

NPCHooks NPCHooks::Defaults() {
    NPCHooks h;
    h.ShowItems = ShowNothing;
    h.HideItems = HideNothing;
    return h;
}

NPCHooks& NPCHooks::Get() {
    static NPCHooks hooks = [] {
        // Registered once, on first use. The reset assigns into the same object, so references
        // from Get stay valid.
        platform::RegisterReset("NPCHooks", [] { NPCHooks::Get() = NPCHooks::Defaults(); });
        return Defaults();
    }();
    return hooks;
}

void NPCHooks::ListSeams(platform::SeamList& list) {
    const NPCHooks& now = Get();
    static const NPCHooks standIn = Defaults();
    list.Hook("NPCHooks::ShowItems", now.ShowItems, standIn.ShowItems);
    list.Hook("NPCHooks::HideItems", now.HideItems, standIn.HideItems);
}

} // namespace bagfire
