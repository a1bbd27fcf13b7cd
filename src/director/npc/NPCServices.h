#pragma once
// Start-up of the in-battle NPCs and the portal: their templates ("npc/ShopNPC",
// "npc/LevelNPC"), their component names for template files, the director's hooks they
// answer (the portal's show, the NPCs' hide between waves), and their part of the battle
// scene (the NPC manager).

namespace bagfire {

class NPCServices {
public:
    static constexpr const char* SHOP_NPC = "npc/ShopNPC";
    static constexpr const char* LEVEL_NPC = "npc/LevelNPC";
    /// Where the NPCs stand when shown, either side of the arena's upper half.
    static constexpr float SHOP_X = -220, LEVEL_X = 220, STAND_Y = 160;
    /// The "Body" displays of the figure: the merchant and the sage.
    static constexpr int SHOP_SKIN = 4, LEVEL_SKIN = 5;

    static void RegisterTemplates();
    /// DirectorHooks::ShowPortal and GameManager::HideNPCs.
    static void Install();
    /// The NPC manager of the battle scene being built.
    static void AddToScene();
};

} // namespace bagfire
