/*
 * Takes a battle from the scene's wake-up to the start of each wave. Awake makes the local player
 * and starts GameStart or GameRestart, which load the map and the screens and then show the first
 * backpack. From there ContinueStartGame leads on: the first wave goes straight to EnterLevel,
 * later ones first empty the caches and unload the cache scenes. EnterLevel waits out a pose, then
 * EnterLevelProper hands the wave to the spawner, the pools, the clock and the bots. The match
 * state and the current controller are static and outlive a scene.
 */
#include "director/battle/GameManager.h"

#include <algorithm>

#include "combat/projectiles/EffectPoolManager.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/player/PlayerController.h"
#include "combat/units/Unit.h"
#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/MissionData_SO.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/UnitStats.h"
#include "data/content/WaveData.h"
#include "data/save/SaveManager.h"
#include "director/battle/BattlePlayers.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/RunMissions.h"
#include "director/service/MainService.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/SpawnZone.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/app/AdManagerSeam.h"
#include "framework/camera/CameraController.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;
using platform::Scene;
using platform::Time;

// Static because it has to survive the change of scene: the next controller's Awake reads it to
// choose between a restart and a fresh start.
bool GameManager::GameIsRetry = false;
bool GameManager::GameIsWin = false;
float GameManager::GameCombatTime = 0;
std::function<platform::Vector3()> GameManager::HomePosition;
std::function<void(platform::GameObject&, int)> GameManager::SetMinerKind;
std::function<void()> GameManager::HideNPCs;

namespace {

struct Statics {
    platform::Ref<GameManager> instance;
    bagfire::MatchState state = bagfire::MatchState::Finish;
};

Statics& S() {
    static Statics s;
    // The reset is registered once, on first use. The public statics lie outside the struct and
    // are put back by hand, so a new one needs its own line in this lambda.
    static const bool registered = [] {
        platform::RegisterReset("GameManager", [] {
            s = Statics{};
            GameManager::GameIsRetry = false;
            GameManager::GameIsWin = false;
            GameManager::GameCombatTime = 0;
            GameManager::HomePosition = nullptr;
            GameManager::SetMinerKind = nullptr;
            GameManager::HideNPCs = nullptr;
        });
        return true;
    }();
    (void)registered;
    return s;
}

void Report(const std::string& name, const std::string& label) {
    // Without a reporting hook the event is simply dropped.
    if (auto& report = UIServices::Get().ReportEvent) report(name, label);
}

/// The character's event name and the difficulty's level, for the analytics events.
std::string CharacterEventName() {
    // The name is empty without a run or a character, and the event keeps its separators: level 3
    // then reports "StartGame__3".
    RunData* run = RunData::ins();
    return run && run->CurrentCharacter ? run->CurrentCharacter->GetReporterEventName() : std::string();
}
// 0 stands both for the lowest level and for no difficulty chosen.
int DifficultyLevel() { return RunData::Difficulty ? RunData::Difficulty->DifficultyLevel : 0; }

} // namespace

GameManager* GameManager::Instance() {
    Statics& s = S();
    // Searches the scene only when no controller is remembered, as before its Awake or after
    // ClearInstance.
    if (!s.instance) s.instance = platform::Object::FindObjectOfType<GameManager>();
    return s.instance.get();
}

void GameManager::ClearInstance(const GameManager* self) {
    // Only the current controller may clear the entry; an old one going away late must not erase
    // its successor.
    if (S().instance.get() == self) S().instance.Reset();
}

bagfire::MatchState GameManager::MatchState() { return S().state; }

void GameManager::SetMatchState(bagfire::MatchState state) {
    Statics& s = S();
    // Listeners are told before the new state is stored, so MatchState() still gives them the old
    // one. The second argument is true when a pause is being left. Setting the same state again is
    // announced too.
    EventHelper::DispatchMatchStateChange(state, s.state == bagfire::MatchState::Pause);
    s.state = state;
}

bagfire::ProjectilesPool* GameManager::Projectiles() const {
    if (bagfire::ProjectilesPool* p = ProjectilesPool.get()) return p;
    return bagfire::ProjectilesPool::Instance();
}

bagfire::EffectPoolManager* GameManager::Effects() const {
    if (bagfire::EffectPoolManager* p = EffectPoolManager.get()) return p;
    return bagfire::EffectPoolManager::Instance();
}

platform::Transform* GameManager::LocalPlayerTransform() const {
    // The unit can sit on a child of the template, so its own transform is preferred to the
    // root's, which answers only when there is no unit.
    if (Unit* p = LocalPlayer.get()) return p->transform();
    if (platform::GameObject* go = LocalPlayerReferences.get()) return go->transform();
    return nullptr;
}

// ---- Scene start.

void GameManager::Awake() {
    UpdateHook::Awake();
    // Set before the player is built, so that code running during the build already finds this
    // controller.
    S().instance = this;
    MakeLocalPlayer();
    // The unit is made here and not by the scene builder, so this is the first moment the service
    // can be given it.
    if (bagfire::MainService* service = MainService.get()) service->Player = LocalPlayer.get();
    SetMatchState(bagfire::MatchState::Wait);
    GameIsWin = false;
    GameCombatTime = 0;
    IsGameStart = false;
    m_Finished = false;

    // The third speed needs the speed gift, monthly card 2 or a passed difficulty above 4.
    if (SaveManager* save = SaveManager::Instance(); save && save->GameSpeed() >= 3.0f) {
        const bool allowed = save->MutipleSpeedGift() == 1 || SaveManager::HasMonthlyCard2 || save->GetMaxPassLevel() > 4;
        // The lower speed is written to the save, so a stored 3 stays 2 after this battle as well.
        if (!allowed) save->GameSpeed(2.0f);
    }
    Time::SetTimeScale(GameSpeed());

    if (GameIsRetry) {
        // The run is emptied before InitWeapon, which adds the account's effects to it; the other
        // way round the reset would wipe them.
        if (SaveManager* save = SaveManager::Instance()) save->ClearTempEquipDatas();
        if (RunData* run = RunData::ins()) run->Reset(true);
        InitWeapon();
        m_StartTask = StartTask(GameRestart());
    } else {
        InitWeapon();
        m_StartTask = StartTask(GameStart());
    }
}

void GameManager::MakeLocalPlayer() {
    auto content = GameData::Instance();
    const std::string path = content ? content->LocalPlayerTemplate : std::string();
    // A missing template leaves LocalPlayer empty. The scene still starts, which is why the later
    // steps test the player before using it.
    platform::GameObject* go = platform::Templates::Has(path) ? platform::Templates::Instantiate(path) : nullptr;
    if (!go) {
        Log::ErrorF("GameManager: no local player template \"{}\"; the battle has no player", path);
        return;
    }
    go->transform()->SetPosition({0, 0, 0});
    go->transform()->SetLocalRotation(0);
    LocalPlayerReferences = go;
    Unit* player = go->GetComponentInChildren<Unit>(true);
    LocalPlayer = player;
    platform::Transform* follow = go->transform()->Find("CameraFollow");
    // The template may name a point for the camera to follow; otherwise the camera follows its
    // root.
    CameraFollow = follow ? follow : go->transform();
    if (!player) {
        Log::ErrorF("GameManager: the template \"{}\" carries no player unit", path);
        return;
    }
    if (content) player->Stats = content->PlayerStats;
    // The local account's roster record and its controller know each other.
    if (PlayerController* controller = BattlePlayers::Of(player)) {
        // The link is set in both directions, and only for a body with a player controller. The
        // roster may have no record of the account, so that side is tested.
        auto me = PlayerManager::ins().GetMyPlayer();
        controller->Info = me;
        if (me) me->PlayerController = controller;
    }
    // The unit may have registered itself while it was being instantiated; the test avoids doing
    // it twice.
    if (Unit::LocalPlayer() != player) Unit::SetLocalPlayer(player);
    if (bagfire::EntitySpawnerManager* spawner = EntitySpawnerManager.get()) spawner->AddPlayer(player);
    // The root was centred above, but a unit on a child can have an offset of its own, so the body
    // is centred as well.
    player->transform()->SetPosition({0, 0, 0});
}

void GameManager::InitWeapon() {
    RunData* run = RunData::ins();
    if (!run) return;
    run->RemoveAllWeapons();
    // A resumed run stops here: its stored state must not receive the account's effects a second
    // time, and it does not count as another entry into the game.
    if (RunData::ResumedFromState) return;
    SaveManager* save = SaveManager::Instance();
    if (save) save->EnterGameTimes(save->EnterGameTimes() + 1);
    run->ApplyAccountEffects();
    // The size test guards the third entry, which an older or shorter list may lack; any value
    // above 0 there adds 25.
    if (save && save->state.SpeedLocks.size() > 2 && save->state.SpeedLocks[2] > 0) run->AddState("stat_percent_damage", 25);
    // Read after the account's effects, which can raise this stat. It is added to the refreshes
    // already there, not put in their place.
    const int free = run->GetInt("free_refresh_times");
    if (free > 0) run->FreeRefreshTime += free;
}

platform::AssetHandle GameManager::LoadingMap() {
    std::string name = RunData::Difficulty ? RunData::Difficulty->DifficultyMapInfor.MapAssetName : DEFAULT_MAP;
    if (name.empty()) name = DEFAULT_MAP;
    // The suffix goes on whichever name was chosen, the default included: "Map" becomes "Map_1"
    // when the role can move.
    if (ServerGameConfig::ins().RoleCanMove) name += "_1";
    return ExtensionsStatic::AsyncLoadAssetByKey<platform::TextAsset>(MAP_FOLDER + name);
}

void GameManager::PlaceMap(const platform::AssetHandle& handle) {
    const platform::TextAsset* text = handle.Result<platform::TextAsset>();
    std::string key = handle.Key();
    if (!text) {
        Log::ErrorF("GameManager: the map \"{}\" could not be loaded ({}); the default map is used", key, handle.Error());
        // The fallback is the default map without the suffix, in either mode.
        key = std::string(MAP_FOLDER) + DEFAULT_MAP;
        auto fallback = ExtensionsStatic::AsyncLoadAssetByKey<platform::TextAsset>(key);
        // This function is no coroutine and the following steps need the map in place, so the load
        // is waited for on the spot.
        platform::AssetLoader::WaitForCompletion(fallback);
        text = fallback.Result<platform::TextAsset>();
        if (!text) {
            Log::Error("GameManager: the default map is missing too; a bare arena stands in");
            platform::GameObject* bare = platform::GameObject::Create("Map(Bare)", MapContainer.get());
            // A zone is the one part the battle asks for when it needs points in the arena, so
            // even the bare map gets one.
            bare->AddComponent<SpawnZone>();
            return;
        }
    }
    // The template is registered under the map's key, so playing the same map again skips the
    // parsing.
    if (!platform::Templates::Has(key)) platform::TemplateFiles::RegisterJson(key, text->text, text->file);
    platform::GameObject* map = platform::Templates::Instantiate(key, MapContainer.get());
    if (!map) Log::ErrorF("GameManager: the map \"{}\" did not build", key);
}

platform::Task GameManager::StartSteps() {
    platform::AssetHandle map = LoadingMap();
    // The map is placed before the screens are made, and each of the two gets a frame's end to
    // settle before the caller goes on.
    co_await map;
    PlaceMap(map);
    co_await platform::WaitForEndOfFrame();
    if (bagfire::MainService* service = MainService.get()) co_await service->SpawnUI();
    co_await platform::WaitForEndOfFrame();
}

void GameManager::ApplyRunSmoke() {
    if (Unit* player = LocalPlayer.get(); player && RunData::Difficulty)
        BattlePlayers::SetRunSmokeColor(*player, RunData::Difficulty->DifficultyMapInfor.MapColor);
}

platform::Task GameManager::GameStart() {
    co_await StartSteps();
    if (UIMatchInfor* clock = UIMatchInfor::Instance(); clock && RunData::Difficulty) clock->InitData(*RunData::Difficulty);
    Report("StartGame_" + CharacterEventName() + "_" + std::to_string(DifficultyLevel()), "");
    ApplyRunSmoke();
    // A resumed run keeps its wave and its temporary equipment and is not counted as a new start.
    if (!RunData::ResumedFromState) {
        RunData::GameWave = 0;
        if (SaveManager* save = SaveManager::Instance()) save->ClearTempEquipDatas();
        RunMissions::CountRunStart();
    }
    DirectorHooks& hooks = DirectorHooks::Get();
    if (Unit* player = LocalPlayer.get()) player->Init();
    hooks.ShowBackpack(true);
    if (hooks.HasTeachManager()) hooks.TeachWaitEvent("GameStart");
    RunMissions::CheckMissionGameEffect();
    hooks.StartRecord();
}

platform::Task GameManager::GameRestart() {
    RunData::GameWave = 0;
    co_await StartSteps();
    // Lowered once the map and the screens are up. Left raised, the next scene would restart again
    // instead of starting fresh.
    GameIsRetry = false;
    if (UIMatchInfor* clock = UIMatchInfor::Instance(); clock && RunData::Difficulty) clock->InitData(*RunData::Difficulty);
    Report("RestartGame", CharacterEventName() + "_" + std::to_string(DifficultyLevel()));
    ApplyRunSmoke();
    // A restarted run needs the same player set-up and first backpack as a new one, or it
    // would never reach its first wave.
    DirectorHooks& hooks = DirectorHooks::Get();
    if (Unit* player = LocalPlayer.get()) player->Init();
    hooks.ShowBackpack(true);
    hooks.StartRecord();
}

// ---- Waves.

void GameManager::ContinueStartGame() {
    // For the level 0 only, the event names level and wave index: "Enter_0_3" at the fourth wave.
    if (DifficultyLevel() == 0)
        Report("Enter_" + std::to_string(DifficultyLevel()) + "_" + std::to_string(RunData::GameWave), "");
    // EnterLevelProper raises this flag, so the first call finds it down and has no earlier wave
    // to clear away.
    if (!IsGameStart) {
        EnterLevel();
        return;
    }
    CompleteWork();
}

void GameManager::CompleteWork() {
    if (SaveManager* save = SaveManager::Instance(); save && RunData::GameWave > save->MaxWave())
        save->MaxWave(RunData::GameWave);
    // GameWave counts from 0, so the skill button first appears at the third wave.
    if (RunData::GameWave > 1) DirectorHooks::Get().ShowSkillBtn();
    StartTask(UnloadAllCacheScene());
}

platform::Task GameManager::UnloadAllCacheScene() {
    // The pools let go of their objects before the scenes that hold them are unloaded. The next
    // wave starts at the end of this task, so nothing new is spawned into a scene that is about to
    // go.
    if (bagfire::ProjectilesPool* pool = Projectiles()) pool->ClearCache();
    if (bagfire::EffectPoolManager* fx = Effects()) fx->ClearCache();
    if (bagfire::MainService* service = MainService.get()) service->ClearCache();
    if (bagfire::EntitySpawnerManager* spawner = EntitySpawnerManager.get()) spawner->ClearCache();
    if (auto content = GameData::Instance()) content->ClearCache();
    // Copied: the scenes are forgotten below while their unloads are awaited.
    std::vector<Scene> scenes;
    for (auto& [name, scene] : m_CacheScenes) scenes.push_back(scene);
    for (const Scene& scene : scenes) {
        if (!scene.IsValid()) continue;
        platform::AsyncOperationPtr op = platform::SceneManager::UnloadSceneAsync(scene);
        co_await op;
    }
    m_CacheScenes.clear();
    // Comes after the unloads, when the assets used only by those scenes are no longer held by
    // them.
    platform::Engine::UnloadUnusedAssets();
    EnterLevel();
}

Scene GameManager::CreateCacheScene(const std::string& name) {
    if (auto it = m_CacheScenes.find(name); it != m_CacheScenes.end()) {
        // A remembered scene may have been unloaded elsewhere; its entry is then dropped and a new
        // scene made under the same name.
        if (it->second.IsValid()) return it->second;
        m_CacheScenes.erase(it);
    }
    Scene scene = platform::SceneManager::CreateScene(name);
    m_CacheScenes[name] = scene;
    return scene;
}

Scene GameManager::GetScene(const std::string& name) { return CreateCacheScene(name); }

// Maps a wave number from 0 to an entry of the list. Past the end the list repeats without its
// first ten entries: with 30 waves, 30 gives 0 and so 10, 34 gives 14, 42 gives 12. With 15 waves,
// 22 gives 7, then 17, and is held at 14. An empty list gives -1.
int GameManager::WaveDataIndex(int w, int n) {
    if (n <= 0) return -1;
    int index = w;
    if (w >= n) {
        index = w % n;
        if (index < 10) index += 10;
    }
    // A list of fewer than 20 entries would cycle past its own end.
    return std::clamp(index, 0, n - 1);
}

std::shared_ptr<WaveData> GameManager::PickWaveData() {
    if (!RunData::Difficulty) return nullptr;
    const auto& list = RunData::Difficulty->AllWaveData;
    const int n = static_cast<int>(list.size());
    const int index = WaveDataIndex(RunData::GameWave, n);
    if (index < 0) {
        Log::ErrorF("GameManager: the difficulty \"{}\" has no waves", RunData::Difficulty->ItemName);
        return nullptr;
    }
    // Repeats the cycle without the clamp, to warn only where the clamp changes the result. The
    // division is sound because an empty list has already returned above.
    const int m = RunData::GameWave % n;
    if (RunData::GameWave >= n && (m < 10 ? m + 10 : m) > n - 1)
        Log::WarningF("GameManager: wave {} cycles past a list of {} waves; its last wave is used",
                      RunData::GameWave + 1, n);
    return list[static_cast<size_t>(index)];
}

void GameManager::EnterLevel() {
    // The pose's length is the wait before the wave: the end pose for the first wave, idle for the
    // later ones, and the standard length without a player.
    const float duration =
        BattlePlayers::PlayCutscene(LocalPlayer.get(), RunData::GameWave == 0 ? MoveState::CutsceneEnd : MoveState::Idle);
    // A second call during the wait replaces the first, so the wave is not entered twice.
    m_Timer.Cancel();
    m_Timer = platform::Timers::Register(duration, [this] { EnterLevelProper(); }, {}, false, false, this);
}

void GameManager::EnterLevelProper() {
    IsGameStart = true;
    if (platform::Transform* follow = CameraFollow.get()) {
        // When the camera follows the player's own transform, setting its position to zero would
        // move the player, so only a separate follow point is centred.
        if (follow != LocalPlayerTransform()) follow->SetLocalPosition({0, 0, 0});
        if (CameraController* camera = CameraController::Instance()) camera->SetFollow(follow);
    }
    // From the second wave on the bots are made anew, before the loop below sets them up. The
    // number passed grows by 5 a wave: 20 for GameWave 1, 25 for 2.
    if (ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live && RunData::GameWave > 0) {
        DestroyAIPlayer();
        InitAIPlayer(RunData::GameWave * 5 + 15);
    }
    RunData::ShopBuyAssetCount = ClientStaticConfig::Instance().ShopBuyAssetCount;

    std::shared_ptr<WaveData> picked = PickWaveData();
    // The wave works on a copy, since the difficulty's list is used again when waves cycle. With
    // no data an empty wave stands in, so the steps below still run.
    std::shared_ptr<WaveData> wave = picked ? picked->Copy() : std::make_shared<WaveData>();
    DirectorHooks& hooks = DirectorHooks::Get();
    if (bagfire::EntitySpawnerManager* spawner = EntitySpawnerManager.get()) spawner->EnterWave(*wave);
    if (Unit* player = LocalPlayer.get()) player->Init();
    if (bagfire::MainService* service = MainService.get()) service->OnWaveEnter();
    // The pools' objects of this wave live in cache scenes unloaded before the next one.
    if (bagfire::ProjectilesPool* pool = Projectiles()) pool->SetCacheScene(CreateCacheScene("ProjectilesScene"));
    if (bagfire::EffectPoolManager* fx = Effects()) {
        fx->SetCleanUpState(false);
        // This scene is not made through CreateCacheScene, so it is looked up by name and noted
        // here; otherwise it would not be unloaded with the others before the next wave.
        if (platform::Scene made = platform::SceneManager::GetSceneByName("EffectScene"); made.IsValid())
            m_CacheScenes["EffectScene"] = made;
    }
    if (UIMatchInfor* clock = UIMatchInfor::Instance()) clock->EnterLevel(*wave);
    for (const Bot& bot : m_Bots) {
        Unit* unit = bot.Body.get();
        auto info = PlayerManager::ins().GetPlayer(bot.AccountID);
        // A bot whose body is gone or whose account has left the roster is passed over.
        if (!unit || !info) continue;
        hooks.InitBot(*unit, *info);
        if (SpawnZone* zone = SpawnZone::Instance()) {
            // Placed after its set-up, at a random point at least 64 from the arena's edge;
            // without a zone it stays where it is.
            const platform::Vector2 at = zone->GetRandomPointDistanceEdge(64);
            unit->transform()->SetPosition({at.x, at.y, 0});
        }
    }
    if (AdManagerSeam::PlayAD)
        AdManagerSeam::PlayAD(*this, [] {
            // The hook and the style are read when the callback runs, not when it is handed over;
            // style 0 shows no ad.
            if (auto& show = UIServices::Get().ShowAD)
                if (int style = ClientStaticConfig::Instance().EnableStartWaveAD; style != 0) show(style, {}, {}, {});
        });
}

} // namespace bagfire
