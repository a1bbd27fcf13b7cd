// The run service at the edges of a wave: the entry (crate items sold, cache scenes,
// layers reset, timers, map scale, interest), the end (end-of-wave stats, harvest and
// silver, the clearing of the arena that may finish the run), the rest between waves,
// and the entry points of the crate presentation, the map switch and the resume.
#include <cmath>

#include "director/service/MatchRuns.h"
#include "combat/map/PickupItem.h"
#include "data/content/ItemServiceContent.h"
#include "combat/map/TipManager.h"
#include "combat/units/Unit.h"
#include "director/battle/BattlePlayers.h"
#include "data/content/ContentServices.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/PropCard.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/EquipData.h"
#include "data/save/SaveData.h"
#include "data/save/SaveManager.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/service/RunStatConversion.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/MapMananger.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/audio/AudioManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Tween.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/StatEffect.h"

namespace bagfire {

using platform::Log;

namespace {

using MatchRuns::LiveMode;
// OnWaveEnter resets what a wave accumulates and records whether it is a horde wave, which
// ManageHarvesting reads at the end. OnWaveTimerTimeout then applies end-of-wave stats, pays the
// harvest and calls CleanUpRoom, which either finishes the run or clears the arena for the rest
// opened by OnEndWaveTimerTimeout. A resumed game rebuilds its lists and joins at that rest.
// RunData::GameWave counts from 0 throughout, so many tests compare GameWave + 1 with the number
// of waves.
bool SingleMode() { return ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Single; }

using MatchRuns::ForEachRun;

// Only the temporary layer is reset; the linked layer is left for OnWaveEnter.
void ZeroTempLayers() {
    ForEachRun([](RunData& run) {
        if (run.mTempStats) run.mTempStats->Reset();
    });
}

void PlayRandom(const std::vector<ClipRef>& clips, float volume, bool always) {
    // An empty list leaves no index to draw, so it plays nothing.
    if (clips.empty()) return;
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    const ClipRef& clip = clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
    if (clip) audio->Play2D(clip, volume, 0, always);
}

} // namespace

// ---- Entry.

void MainService::RecycleBoxItems() {
    // Crate items left unclaimed are turned into gold at the current wave's recycling value; null
    // cards are skipped.
    if (RunData* run = RunData::ins())
        for (const auto& card : BoxItems)
            if (card) run->AddGold(ItemService::ins().GetRecyclingValue(RunData::GameWave, card->CardPrice(), false, true));
    // Emptied even without a run, so no item can be sold twice or carried into the next wave.
    BoxItems.clear();
}

// Crates are sold before anything else, so their gold already counts when interest is worked out
// at the end of this function.
void MainService::OnWaveEnter() {
    RecycleBoxItems();
    if (GameManager* gm = GameManager::Instance()) {
        // Loot and crates made during the wave are moved into these scenes; TakeLoot and
        // SpawnCrate skip the move while the handle is invalid.
        m_ItemScene = gm->CreateCacheScene("ItemesScene");
        m_ConsumableScene = gm->CreateCacheScene("ConsumablesScene");
        m_BoxItemsScene = gm->CreateCacheScene("BoxItemsScene");
    }
    DirectorHooks::Get().SetPlayerPageState(1);
    RunData* run = RunData::ins();
    m_IsHordeWave = run && run->IsEliteWave(static_cast<int>(ElitesSpawn::EliteType::HORDE));
    if (run) run->IsEliteWave(static_cast<int>(ElitesSpawn::EliteType::ELITE));
    // The resets cover each run ForEachRun visits, while the steps after the null check concern
    // only the local run.
    ForEachRun([](RunData& r) {
        if (r.mTempStats) r.mTempStats->Reset();
        if (r.mLinkedStats) r.mLinkedStats->Reset();
        r.ResetCache();
    });
    m_DropEquips.clear();
    m_Drops.clear();
    m_Cleaningup = false;
    m_NbBossesKilledThisWave = 0;
    m_FiveSecondsTimer = 5;
    m_StartAddDamageSecondsTimer = 40;
    m_AddDamageSecondsTimer = 5;
    m_UpdateManageHarvestingTime = 0;
    m_UpdateCircleAreaTime = 0;
    if (!run) return;
    // The flag is raised for a link scaled by gold and is not lowered here, so it outlasts the
    // wave.
    for (GainStatForEveryStatEffect* link : run->GetEffects().GetListOf<GainStatForEveryStatEffect>("stat_links"))
        if (link->StatScaled == "materials") m_UpdateStatsOnGoldChanged = true;

    // The stat is in percent points: map_size 20 gives a scale of 1.2, or 5.2 in live mode.
    const float scale = (LiveMode() ? 5.0f : 1.0f) + run->GetInt("map_size") / 100.0f;
    if (MapMananger* map = MapMananger::Instance()) map->SetMapSize(scale);
    if (platform::Transform* bounds = CameraBounds.get()) {
        // The camera bounds never shrink below their base size: map_size -30 makes the map 0.7 but
        // keeps the bounds at 1.
        const float b = std::max(scale, 1.0f);
        bounds->SetLocalScale({b, b, 0});
    }
    // Interest is cut to whole gold: 20 percent of 57 is 11.4 and pays 11. The last regular wave
    // still pays, since GameWave 19 is below 20; endless waves past that number do not.
    const int interest = run->GetInt("gain_pct_gold_start_wave");
    if (interest > 0 && RunData::GameWave < RunData::NumberofWaves)
        run->AddGold(static_cast<int>(std::trunc(interest * run->Gold / 100.0f)));
}

// ---- End of the wave.

bool MainService::IsLastWave() const {
    // Live mode ends with its third wave, whatever the wave count says, and this test comes before
    // the endless one. Otherwise a run of 20 waves ends at GameWave 19, and an endless run has no
    // last wave.
    if (LiveMode() && RunData::GameWave == 2) return true;
    return !RunData::IsEndLessRun && RunData::NumberofWaves == RunData::GameWave + 1;
}

void MainService::OnWaveTimerTimeout() {
    // Temporary bonuses go first, so the permanent gains and conversions below do not build on
    // them.
    ZeroTempLayers();
    const bool last = IsLastWave();
    ForEachRun([](RunData& run) {
        // The flat gains are added before the conversion, which therefore works on the raised
        // stats.
        for (StatEffect* e : run.GetEffects().GetListOf<StatEffect>("stats_end_of_wave")) run.AddState(e->Key, e->value);
        RunStatConversion::Apply(run, "convert_stats_end_of_wave", true);
    });
    // Must come before CleanUpRoom, because the harvest counts the enemies the spawner still
    // lists.
    ManageHarvesting();
    CleanUpRoom(last, false, false);
    if (last) PlayRandom(RunWonSounds, -0.05f, true);
    // A second reset drops whatever the steps above may have written to the temporary layer.
    ZeroTempLayers();
}

void MainService::ManageHarvesting() {
    RunData* run = RunData::ins();
    if (!run) return;
    const float h = run->GetAllStat("stat_harvesting");
    const int p = run->GetInt("pacifist");
    if (h != 0 || p != 0) {
        int listed = 0;
        int removed = 0;
        if (EntitySpawnerManager* spawner = SpawnerManager.get()) {
            listed = static_cast<int>(spawner->GetllAllEnemies().size());
            // Enemies taken away for performance are counted too, so thinning the crowd does not
            // lower the pacifist bonus.
            removed = spawner->EnemiesRemovedForPerf;
        }
        // With pacifist 50 and 30 listed plus 10 removed enemies, a is 20; a harvesting of 8 makes
        // the payment 28. A horde wave halves only the enemy part, giving 18.
        int a = ExtensionsStatic::FloatToInt(p * static_cast<float>(listed + removed) / 100.0f);
        if (m_IsHordeWave) a /= 2;
        // Harvesting can be negative, and then g can be too: -5 with no pacifist bonus passes -5
        // to AddGold.
        const int g = static_cast<int>(std::trunc(h + static_cast<float>(a)));
        run->AddGold(g);
        if (Unit* player = Player.get()) {
            const platform::Vector3 at = player->transform()->position();
            if (TipManager* tips = TipManager::Instance()) tips->ShowTip(TipType::Harvest, g, {at.x, at.y}, player);
        }
        if (h != 0) StartTask(HarvestGrowth());
    }
    // Silver is paid even when there is no harvest, with a base of 10 on top of the stat.
    run->AddGameGold(run->GetAllStat("stat_silver") + 10.0f);
}

platform::Task MainService::HarvestGrowth() {
    co_await platform::WaitForSeconds(m_HarvestingTimer);
    RunData* run = RunData::ins();
    if (!run) co_return;
    // Run and stat are read again after the wait, as either may have changed meanwhile.
    const float h = run->GetAllStat("stat_harvesting");
    if (RunData::GameWave < RunData::NumberofWaves) {
        // Rounding up makes small values grow: 12 harvesting at 5 percent is 0.6 and adds 1. A
        // negative harvesting yields no positive growth and is left as it is.
        const int growth = static_cast<int>(std::ceil(h * run->GetInt("harvesting_growth") / 100.0f));
        if (growth > 0) run->AddState("stat_harvesting", growth);
    } else {
        // Past the regular waves harvesting decays by a tenth, rounded up: 12 loses 2.
        run->RemoveState("stat_harvesting", static_cast<int>(std::ceil(h * 0.1f)));
    }
}

void MainService::CleanUpRoom(bool isLastWave, bool isRunLost, bool isRunWon) {
    GameManager* gm = GameManager::Instance();
    // A run finishes once: a second clearing (a death in the last wave's end wait, an exit
    // after a death) would write its records and open its result page twice.
    if (gm && gm->Finished()) return;
    SaveManager* save = SaveManager::Instance();
    // Dropped equipment is stored before the outcome is looked at, so a lost run keeps it too.
    for (const auto& piece : m_DropEquips) {
        if (!piece) continue;
        auto card = piece->Card();
        Log::MessageF("获得装备：{} {}", card ? TranslateText(card->ItemName) : std::string(),
                      RunHooks::Get().LevelText(piece->Level));
        if (save) save->AddDropEquip(*piece);
    }
    // Emptied once stored, so a later clearing does not add the same pieces again.
    m_DropEquips.clear();
    bool finished = false;
    // A loss takes precedence: if the last-wave flag is set as well, the run still finishes as
    // lost.
    if (isRunLost) {
        if (gm) gm->GameFinish(false);
        PlayRandom(RunLostSounds, -0.05f, true);
        finished = true;
    } else if (isLastWave || isRunWon) {
        if (gm) gm->GameFinish(true);
        finished = true;
    }
    // Despite its name, the record holds the number of waves cleared on a difficulty: finishing
    // GameWave 4 stores 5. It only rises, and a lost run leaves it alone.
    if (SingleMode() && !isRunLost && RunData::Difficulty) {
        const int level = RunData::Difficulty->DifficultyLevel;
        if (SaveData::ins().GetDifficultyMaxLevel(level) < RunData::GameWave + 1)
            SaveData::ins().SetDifficultyMaxLevel(level, RunData::GameWave + 1);
    }
    // Endless runs get new elite waves every tenth wave once the regular ones are done. With 20
    // regular waves, GameWave 9 is too early, while 19 and 29 both qualify.
    if (RunData::IsEndLessRun && (RunData::GameWave + 1) % 10 == 0 && RunData::GameWave + 1 >= RunData::NumberofWaves)
        if (RunData* run = RunData::ins()) run->InitElitesSpawn(RunData::GameWave, 0);
    PlayRandom(EndWaveSounds, 0, false);
    m_Cleaningup = true;
    if (Unit* player = Player.get()) BattlePlayers::CleanUp(*player);
    if (gm)
        for (Unit* bot : gm->Bots()) BattlePlayers::CleanUp(*bot);
    if (UIMatchInfor* clock = UIMatchInfor::Instance()) clock->CleaupRoom();
    // The spawner is cleared only when the run goes on.
    if (!finished)
        if (EntitySpawnerManager* spawner = SpawnerManager.get()) spawner->CleanUpRoom();
    // Gold flies to the given target. The other loot is drawn to the player, except in live mode,
    // where it stays where it lies.
    GatherLoot(DirectorHooks::Get().AssetsWorldPos(), !LiveMode());
}

// ---- The rest between waves.

void MainService::OnEndWaveTimerTimeout() {
    // The outcome flags cover the half second between a death and GameOver, when the game manager
    // is not yet finished; without them a rest could open over a lost run.
    if (m_IsRunLost || m_IsRunWon || IsLastWave()) return;
    if (GameManager* gm = GameManager::Instance(); gm && gm->Finished()) return;
    EnterRest();
    if (Unit* player = Player.get()) player->CanMove = true;
}

void MainService::EnterRest() {
    RunData::ResumedFromState = false;
    DirectorHooks& hooks = DirectorHooks::Get();
    hooks.ShowBackpack(false);
    if (hooks.HasTeachManager()) hooks.TeachWaitEvent("PassLevel");
}

// The equipment list is dropped without being stored, so this must not run before CleanUpRoom has
// saved it. The loot pools are emptied too, so no later drop reuses an object from the old scenes.
void MainService::ClearCache() {
    ForgetLoot();
    m_Drops.clear();
    m_DropEquips.clear();
}

// ---- Entry points reached by nothing in a normal run.

platform::Task MainService::GenerateBoxItems() {
    // The loop pauses for a frame after each crate, and BoxItems may be emptied meanwhile, so it
    // walks a copy.
    const std::vector<std::shared_ptr<PropCard>> cards = BoxItems;
    for (const auto& card : cards) {
        const platform::Vector2 from{30, 150};
        const platform::Vector2 u = [] {
            const float angle = platform::Random::Range(0.0f, 2.0f * platform::Mathf::PI);
            // The square root spreads the points evenly over the disc: a draw of 0.25 gives radius
            // 0.5, so a quarter of the points fall in the inner quarter of the area. Without it
            // they would crowd the centre.
            const float r = std::sqrt(platform::Random::value());
            return platform::Vector2{std::cos(angle) * r, std::sin(angle) * r};
        }();
        SpawnCrate(card, from, from + u * 100.0f);
        co_await platform::NextFrame();
    }
}

void MainService::SpawnCrate(const std::shared_ptr<PropCard>& card, platform::Vector2 from, platform::Vector2 to) {
    auto items = ItemService::ins().Content();
    const std::string path = items ? items->PickupItem : std::string();
    platform::GameObject* go = platform::Templates::Has(path) ? platform::Templates::Instantiate(path) : nullptr;
    PickupItem* crate = go ? go->GetComponent<PickupItem>() : nullptr;
    if (!crate) {
        // An instance lacking the PickupItem component is destroyed, so a wrong template leaves no
        // stray object on the map.
        if (go) platform::Object::Destroy(go);
        Log::ErrorF("MainService: no crate template \"{}\"; the crate item is not placed", path);
        return;
    }
    crate->SetData(card);
    if (m_BoxItemsScene.IsValid()) platform::SceneManager::MoveGameObjectToScene(go, m_BoxItemsScene);
    go->transform()->SetPosition({from.x, from.y, 0});
    // The crate may be gone before the half-second flight ends, so the completion callback checks
    // a Ref.
    platform::Ref<PickupItem> ref(crate);
    platform::Tweens::Move(go->transform(), {to.x, to.y, 0}, 0.5f)
        .SetEase(platform::Ease::OutCubic)
        .SetTarget(crate)
        .OnComplete([ref] {
            if (PickupItem* c = ref.get()) c->OpenTriggerCall();
        });
}

void MainService::OnValueChangeSwitchMap(int value) {
    static const char* const MAPS[] = {"Map_Base", "Map_01", "Map_02", "Map_03", "Map_04", "Map_05"};
    // Checked before MAPS is indexed; both -1 and 6 fall back to entry 0.
    if (value < 0 || value >= static_cast<int>(std::size(MAPS))) {
        Log::WarningF("MainService: there is no map {}; the default map is loaded", value);
        value = 0;
    }
    if (MapMananger* map = MapMananger::Instance()) platform::Object::Destroy(map->gameObject());
    // The instance is cleared at once, so the old map is not handed out while the new one loads.
    MapMananger::ClearInstance();
    const std::string key = std::string(GameManager::MAP_FOLDER) + MAPS[value];
    platform::AssetHandle handle = ExtensionsStatic::AsyncLoadAssetByKey<platform::TextAsset>(key);
    StartTask([handle, key]() -> platform::Task {
        co_await handle;
        const platform::TextAsset* text = handle.Result<platform::TextAsset>();
        GameManager* gm = GameManager::Instance();
        if (!text || !gm) {
            Log::ErrorF("MainService: the map \"{}\" could not be loaded", key);
            co_return;
        }
        // A map chosen again is already registered under its key and is only instantiated anew.
        if (!platform::Templates::Has(key)) platform::TemplateFiles::RegisterJson(key, text->text, text->file);
        platform::Templates::Instantiate(key, gm->MapContainer.get());
        // The new map gets one frame before the portal is shown, and that happens only while the
        // match is in its shop state.
        co_await platform::NextFrame();
        if (GameManager::MatchState() == MatchState::Shoping) DirectorHooks::Get().ShowPortal();
    });
}

void MainService::OnGameResumed() {
    // Only the crate scene is needed here, because a resumed game continues in the rest; the next
    // OnWaveEnter creates all three.
    if (GameManager* gm = GameManager::Instance()) m_BoxItemsScene = gm->CreateCacheScene("BoxItemsScene");
    if (Unit* player = Player.get()) BattlePlayers::ResumedGameSetStats(*player);
    SaveManager* save = SaveManager::Instance();
    auto content = GameData::Instance();
    if (save && save->GameSaveData && content) {
        const GameSave& snapshot = *save->GameSaveData;
        BoxItems.clear();
        // The snapshot is read back to front: stored 4, 7, 9 becomes 9, 7, 4.
        for (auto it = snapshot.BoxItems.rbegin(); it != snapshot.BoxItems.rend(); ++it) {
            // A stored index outside the content (an older or damaged snapshot) is skipped.
            if (*it < 0 || *it >= static_cast<int>(content->AllProp.size()) || !content->AllProp[static_cast<size_t>(*it)]) {
                Log::WarningF("MainService: the snapshot names crate item {}, which the content does not hold", *it);
                continue;
            }
            BoxItems.push_back(content->AllProp[static_cast<size_t>(*it)]);
        }
        // Emptied first, so a snapshot without upgrades leaves none pending from before.
        UpgradesToProcess.clear();
        if (snapshot.UpgradesToProcess)
            UpgradesToProcess.assign(snapshot.UpgradesToProcess->rbegin(), snapshot.UpgradesToProcess->rend());
    }
    // Comes last, so the rest opens with the crates and upgrades already restored.
    OnEndWaveTimerTimeout();
}

} // namespace bagfire
