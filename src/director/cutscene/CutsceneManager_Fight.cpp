// The first visit's end: the tutorial run is prepared and the battle loads.
#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveData.h"
#include "data/save/SaveManager.h"
#include "director/cutscene/CutsceneManager.h"
#include "framework/app/AppFlow.h"
#include "framework/app/SceneMgr.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;

// The order of the tests matters: the content must exist and the index be in range before the
// entry is read. An empty entry counts as invalid, so callers may dereference the card after a
// true result.
bool CutsceneManager::WeaponIndexValid(int id) const {
    auto content = GameData::Instance();
    return content && id >= 0 && id < static_cast<int>(content->AllWeapon.size()) &&
           content->AllWeapon[static_cast<size_t>(id)];
}

void CutsceneManager::EnterFight() {
    if (m_fightEntered) return;  // one run reset, one grant, one scene load
    m_fightEntered = true;
    // A failed preparation is logged and the battle is still loaded, so the player does not get
    // stuck in the cutscene.
    if (!PrepareTutorialRun()) Log::Error("CutsceneManager: the tutorial run could not be prepared; the battle loads as it is");
    ServerGameConfig::ins().IsTeachLevel = true;
    SceneMgr* switcher = SceneMgr::ins();
    if (!switcher || !switcher->LoadLevel(AppFlow::GAME_SCENE))
        Log::ErrorF("CutsceneManager: \"{}\" could not be loaded", AppFlow::GAME_SCENE);
    // Makes IsFirstEnterGame false, so the next visit takes the second script.
    platform::PlayerPrefs::SetInt(FirstEnterCutscene, 1);
}

// Builds the run in steps that depend on each other: roster, mode, run state, character, then
// equipment. A false result does not undo the steps already taken; a missing character, for
// instance, is found after the run was reset.
bool CutsceneManager::PrepareTutorialRun() {
    SaveManager* save = SaveManager::Instance();
    auto content = GameData::Instance();
    if (!content) return false;
    // The stored flag keeps InitEquipData from running again for the same save.
    if (save && !SaveData::ins().NewPlayer()) {
        save->InitEquipData();
        SaveData::ins().NewPlayer(true);
    }
    PlayerManager& roster = PlayerManager::ins();
    roster.InitMyPlayer();
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Single, false, false);
    // The local run state is the new roster record's: taken only once the roster is made.
    RunData* run = RunData::ins();
    if (!run) return false;

    // The reset comes before the difficulty, character and equipment, so these go into the fresh
    // run.
    run->Reset(false);
    run->ApplyWeaponSelectionBack();
    if (!content->AllDifficulty.empty()) run->SetDifficulty(content->AllDifficulty.front());
    else Log::Warning("CutsceneManager: the content has no difficulty; the tutorial runs without one");

    auto character = content->GetCharacter(TUTORIAL_CHARACTER);
    if (!character) {
        Log::ErrorF("CutsceneManager: the content has no character {}", TUTORIAL_CHARACTER);
        return false;
    }
    // The roster record and the run must name the same character, so both are set from one card.
    if (auto me = roster.GetMyPlayer()) me->Card = character;
    run->CurrentCharacter = character;
    run->AddItem(character);

    if (save) {
        // The pieces are shared with the save (owned, or dropped in this run), so that the
        // run wears the very pieces the save keeps.
        auto owned = [save](EquipData* piece) -> std::shared_ptr<EquipData> {
            // Finds the shared pointer that already owns the piece by comparing addresses.
            // Wrapping the raw pointer in a new shared pointer would create a second owner and
            // delete the piece twice. A piece in neither list gives null, and the callers below
            // then add nothing.
            if (!piece) return nullptr;
            for (const auto* list : {&save->state.EquipDatas, &save->state.TempEquipDatas})
                for (const auto& p : *list)
                    if (p.get() == piece) return p;
            return nullptr;
        };
        for (EquipType slot : {EquipType::Head, EquipType::Body, EquipType::Legs, EquipType::Ring, EquipType::Arm})
            if (auto piece = owned(save->GetEquipData(character->CardNumber, slot))) run->AddEquip(piece);
        if (!Weapons.empty() && WeaponIndexValid(Weapons.front().ID)) {
            const auto& card = content->AllWeapon[static_cast<size_t>(Weapons.front().ID)];
            // The dropped piece is looked up like the others, so it is given only if one of the
            // two lists holds it.
            if (auto dropped = owned(save->DropEquip(*card))) run->AddWeapon(dropped, true);
        } else {
            Log::Warning("CutsceneManager: the first cutscene weapon is not in the content; no starting weapon is given");
        }
    }
    // These five additions come on top of the weapon given above; with no starting weapon the loop
    // is skipped.
    if (auto starting = run->StartingWeapon)
        for (int i = 0; i < 5; ++i) run->AddWeapon(starting, false);
    run->AddStartingItem();
    return true;
}

void CutsceneManager::EnterMeneu() {
    // The latch is set before the load, so a second call does nothing, even after a load that
    // failed.
    if (m_menuEntered) return;
    m_menuEntered = true;
    SceneMgr* switcher = SceneMgr::ins();
    if (!switcher || !switcher->LoadLevel(AppFlow::MENU_SCENE))
        Log::ErrorF("CutsceneManager: \"{}\" could not be loaded", AppFlow::MENU_SCENE);
}

} // namespace bagfire
