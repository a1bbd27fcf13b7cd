#pragma once
// The battle controller of the scene "GameLevel": it sets a run up when the scene starts
// (the local player, the match state Wait, the game speed, the run-start effects, the
// start task that loads the map, opens the head-up display, sets up the wave clock and
// opens the backpack), owns the match state, enters each wave (the backpack's start
// button), pauses and resumes with the game speed, ends the wave (round over), runs the
// kill-all skill, the live mode's bots, the miners and the portal, finishes the run
// with its records, and clears the battle's static instances when the scene goes.
//
// Pauses nest: each pause request is counted and the battle resumes only when the last
// one ends, so a level-up pick with a tutorial dialog over it resumes once both close.
//
// Split by topic: GameManager.cpp (scene start, match state, wave entry, cache scenes),
// GameManager_Play.cpp (pause, speed, round over, skill, bots, miners, portal,
// tear-down), GameManager_Finish.cpp (the run's finish and its records).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/units/CombatTypes.h"
#include "framework/core/UpdateHookBase.h"
#include "framework/events/MatchState.h"
#include "platform/assets/AssetHandle.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Task.h"
#include "platform/tween/Timer.h"

namespace bagfire {

namespace platform {
class Camera;
class GameObject;
class Transform;
} // namespace platform

class EffectPoolManager;
class EntitySpawnerManager;
class MainService;
class ProjectilesPool;
class Unit;
class UserInfo;
class WaveData;

class GameManager : public UpdateHook<GameManager> {
public:
    /// Where the loaded map's template lives: "maps/" + the difficulty's map name.
    static constexpr const char* MAP_FOLDER = "maps/";
    static constexpr const char* DEFAULT_MAP = "Map_Base";
    /// The scaled time the one-shot wave entry waits when no animation says otherwise.
    static constexpr float IDLE_ENTRY_SECONDS = 0.6f;

    // ---- Scene references (set by the scene builder).
    platform::Ref<bagfire::EntitySpawnerManager> EntitySpawnerManager;
    platform::Ref<bagfire::EffectPoolManager> EffectPoolManager;
    platform::Ref<bagfire::ProjectilesPool> ProjectilesPool;
    platform::Ref<bagfire::MainService> MainService;
    platform::Ref<platform::Transform> MapContainer;
    /// The miner template.
    std::string NPCGold = "units/Miner";
    platform::Ref<platform::Camera> MainRenderCamera;

    // ---- The local player made at scene start.
    platform::Ref<platform::GameObject> LocalPlayerReferences;
    platform::Ref<Unit> LocalPlayer;
    /// The player's camera-follow node ("CameraFollow" below it, else its own transform).
    platform::Ref<platform::Transform> CameraFollow;

    /// Set by the pause menu's new game and the result panel's retry before "GameLevel" reloads.
    static bool GameIsRetry;
    /// Whether the last finished run was won.
    static bool GameIsWin;
    /// Scaled seconds of play in the run (wave ends and the finish add to it).
    static float GameCombatTime;
    bool IsGameStart = false;
    float m_RecordTime = 0;
    std::map<std::string, platform::Scene> m_CacheScenes;
    bagfire::MatchState m_LastMatchState = bagfire::MatchState::Wait;
    platform::TimerHandle m_Timer;

    /// The miners' home position and their kind (0 gold, 1 wood), which the home base sets.
    static std::function<platform::Vector3()> HomePosition;
    static std::function<void(platform::GameObject& miner, int kind)> SetMinerKind;
    /// `NPCManager::HideNPC` for both kinds (the in-battle NPCs).
    static std::function<void()> HideNPCs;

    GameManager() = default;
    GameManager(const GameManager& o) : UpdateHook(o), NPCGold(o.NPCGold) { isRegister = false; }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<GameManager>(*this); }

    /// The controller of the loaded battle scene (found by type on first use); none outside one.
    static GameManager* Instance();
    /// Forgets the instance when it is `self` (the tear-down).
    static void ClearInstance(const GameManager* self);
    /// The match state: Finish before any battle scene has started.
    static bagfire::MatchState MatchState();
    /// Raises onMatchStateChange (new state, whether the old one is Pause), then stores it.
    static void SetMatchState(bagfire::MatchState state);

    // ---- Run start and waves (GameManager.cpp).
    /// The backpack's start button: the first wave at once, later ones after the unloading.
    void ContinueStartGame();
    /// Best wave, skill button, unloading of the previous wave, then the next wave's entry.
    void CompleteWork();
    /// The player's arrival (or idle) animation, then the entry proper on a one-shot timer.
    void EnterLevel();
    /// An empty additive scene of that name, recorded for unloading; a name already
    /// recorded gives its scene again.
    platform::Scene CreateCacheScene(const std::string& name);
    /// The recorded scene of that name, created and recorded when missing.
    platform::Scene GetScene(const std::string& name);
    /// Starts the keyed load of the difficulty's map.
    platform::AssetHandle LoadingMap();
    /// Run-start effects: talents, weapon cards, the speed unlock and free refreshes.
    void InitWeapon();
    /// The wave list's entry for the current wave (past the end: cycling from entry 10),
    /// kept inside the list; none for an empty list.
    static std::shared_ptr<WaveData> PickWaveData();
    /// The index the pick uses for wave `w` in a list of `n` entries (-1 when n is 0).
    static int WaveDataIndex(int w, int n);

    // ---- Play (GameManager_Play.cpp).
    /// Counted pauses: the first stops time and remembers the state; the last resume
    /// restores it with the game speed. A resume with none outstanding changes nothing.
    void GamePause(bool pause);
    int PauseDepth() const { return m_PauseDepth; }
    /// The time scale becomes the stored game speed, unless the battle is paused.
    void ResetTimeScale();
    /// The stored game speed ("GameSpeed", default 1).
    static float GameSpeed();
    void StartPlayGame();
    void GameRoundOver();
    /// The kill-all skill (a task acting on the next frame).
    void UseSkill(bool AddTime);
    void InitAIPlayer(int Num);
    void DestroyAIPlayer();
    /// The bots' units, in roster order.
    std::vector<Unit*> Bots() const;
    /// The unit of the bot with that account id; none for another id.
    Unit* BotOf(int64_t accountId) const;
    void AddMiner(int num1, int num2);
    void InitMiner();
    void GoNextLevel(std::function<void()> callBack);
    void ReadEnterNextLevel();
    void ResetPlayerPos();
    void GameResumed();

    // ---- Finish (GameManager_Finish.cpp).
    /// The run's end with its records, once per run (a second call is logged and ignored).
    void GameFinish(bool win);
    bool Finished() const { return m_Finished; }

    /// The local player's transform (the spawner measures spawn points from it).
    platform::Transform* LocalPlayerTransform() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Task GameStart();
    platform::Task GameRestart();
    platform::Task StartSteps();
    platform::Task UnloadAllCacheScene();
    platform::Task UseSkillTask(bool addTime);
    platform::Task AddMinerTask(int num1, int num2);
    void MakeLocalPlayer();
    void PlaceMap(const platform::AssetHandle& handle);
    void EnterLevelProper();
    void ApplyRunSmoke();
    void MakeMiners(int count, int kind);
    void TearDown();
    bagfire::ProjectilesPool* Projectiles() const;
    bagfire::EffectPoolManager* Effects() const;

    int m_PauseDepth = 0;
    bool m_Finished = false;
    struct Bot {
        int64_t AccountID = 0;
        platform::Ref<bagfire::Unit> Body;
    };
    std::vector<Bot> m_Bots;
    platform::TaskHandle m_StartTask;
};

} // namespace bagfire
