/*
 * Creates NPCs from templates named by the offer content and passes show and hide requests on to
 * them. Start makes both up front, and ShowNPC tries again for one that is absent, so a failed
 * creation is not final.
 */
#include "director/npc/NPCManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "data/content/ItemServiceContent.h"
#include "run/ItemService.h"

namespace bagfire {

NPCManager* NPCManager::Instance() {
    static platform::Ref<NPCManager> found;
    if (!found) found = platform::Object::FindObjectOfType<NPCManager>(true);
    return found.get();
}

void NPCManager::Start() {
    CreateNPC(NPCType::ShopNPC);
    CreateNPC(NPCType::LevelNPC);
}

NPCBase* NPCManager::CreateNPC(NPCType type) {
    if (type != NPCType::ShopNPC && type != NPCType::LevelNPC) return nullptr;
    const auto content = ItemService::ins().Content();
    std::string name;
    if (content) name = type == NPCType::ShopNPC ? content->ShopNPC : content->LevelNPC;
    // Absent content leaves the name empty, so it ends in the same logged error as an unknown
    // template.
    if (name.empty() || !platform::Templates::Has(name)) {
        platform::Log::ErrorF("NPCManager: there is no NPC template \"{}\"", name);
        return nullptr;
    }
    platform::GameObject* go = platform::Templates::Instantiate(name, transform());
    NPCBase* npc = go ? go->GetComponent<NPCBase>() : nullptr;
    if (!npc) {
        platform::Log::ErrorF("NPCManager: the template \"{}\" carries no NPC", name);
        // The instance is already in the scene, so it is removed before giving up.
        if (go) platform::Object::Destroy(go);
        return nullptr;
    }
    npc->NPCType = type;
    NPCs[type] = npc;
    return npc;
}

void NPCManager::ShowNPC(NPCType type, std::function<void()> callBack) {
    NPCBase* npc = GetNPC<NPCBase>(type);
    if (!npc) npc = CreateNPC(type);
    // If no NPC can be made, the callback is not run.
    if (npc) npc->Show(std::move(callBack));
}

void NPCManager::HideNPC(NPCType type, std::function<void()> callBack) {
    if (NPCBase* npc = GetNPC<NPCBase>(type)) npc->Hide(std::move(callBack));
}

} // namespace bagfire
