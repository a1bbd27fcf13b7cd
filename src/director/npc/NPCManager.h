#pragma once
// Makes the battle scene's two NPCs when it starts (the shop keeper, then the trainer,
// from the offer service's templates), records them by type, and shows, hides and hands
// them out. Found by type on first use.

#include <functional>
#include <map>

#include "director/npc/NPCBase.h"
#include "director/npc/NPCType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class NPCManager : public platform::Component {
public:
    static constexpr const char* NPCSTART = "Npc_Start";

    std::map<NPCType, platform::Ref<NPCBase>> NPCs;

    /// The battle scene's manager; null when none.
    static NPCManager* Instance();

    /// Makes the NPC of that type under the manager and records it; none for another type
    /// or a missing template (logged).
    NPCBase* CreateNPC(NPCType type);
    /// Shows the NPC of that type, made first when missing.
    void ShowNPC(NPCType type, std::function<void()> callBack = {});
    /// Hides the recorded NPC of that type; nothing when none is recorded.
    void HideNPC(NPCType type, std::function<void()> callBack = {});
    template <class T>
    T* GetNPC(NPCType type) const {
        auto it = NPCs.find(type);
        return it == NPCs.end() ? nullptr : dynamic_cast<T*>(it->second.get());
    }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<NPCManager>(); }

protected:
    void Start() override;
};

} // namespace bagfire
