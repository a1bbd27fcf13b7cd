// The battle controller during a battle: pauses and the game speed, the start of play,
// the round over at the end of a wave, the kill-all skill, the live mode's bots, the
// miners, the portal, the resume entry and the tear-down.
#include <algorithm>

#include "combat/map/TipManager.h"
#include "combat/projectiles/EffectPoolManager.h"
#include "combat/units/BattleInstance.h"
#include "combat/player/PlayerController.h"
#include "combat/units/Unit.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/RunContent.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/UnitStats.h"
#include "data/save/SaveManager.h"
#include "director/battle/BattlePlayers.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/battle/RunMissions.h"
#include "director/service/MainService.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/MapMananger.h"
#include "director/spawn/SpawnZone.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/app/AdManagerSeam.h"
#include "framework/camera/CameraController.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tween.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;
using platform::Time;

// ---- Pause and speed.

float GameManager::GameSpeed() {
    SaveManager* save = SaveManager::Instance();
    const float speed = save ? save->GameSpeed() : 1.0f;
    // A stored speed of zero or less counts as 1; otherwise the last resume in GamePause would
    // leave time standing still.
    return speed > 0 ? speed : 1.0f;
}

void GameManager::GamePause(bool pause) {
    if (pause) {
        // Only the step from 0 to 1 touches time and state. With two requests open the depth is 2:
        // the first resume brings it to 1 and returns, the second reaches 0 and restores both.
        if (m_PauseDepth++ == 0) {
            Time::SetTimeScale(0);
            // The state must be read before Pause is set, or the resume would restore Pause
            // itself.
            m_LastMatchState = MatchState();
            SetMatchState(bagfire::MatchState::Pause);
        }
        return;
    }
    if (m_PauseDepth == 0) return;  // nothing outstanding: a stray resume changes nothing
    if (--m_PauseDepth > 0) return;
    // A run that finished while paused stays finished.
    if (MatchState() != bagfire::MatchState::Finish) SetMatchState(m_LastMatchState);
    Time::SetTimeScale(GameSpeed());
}

void GameManager::ResetTimeScale() {
    // While paused, a newly chosen speed is not applied here; the last resume reads the stored
    // value afresh, so the choice still takes effect.
    if (MatchState() != bagfire::MatchState::Pause) Time::SetTimeScale(GameSpeed());
}

void GameManager::StartPlayGame() {
    SetMatchState(bagfire::MatchState::Playing);
    // Starts the stretch that GameRoundOver or GameFinish adds to GameCombatTime. A wave played
    // from 10 s to 40 s adds 30; if the next one starts at 50 s, the mark moves there and the 10 s
    // between waves are not counted.
    m_RecordTime = Time::time();
    if (bagfire::EntitySpawnerManager* spawner = EntitySpawnerManager.get()) spawner->StartStructureTimer();
}

// ---- Round over.

void GameManager::GameRoundOver() {
    // A wave end arriving after the finish must not move the state from Finish to Shoping or count
    // the play time again.
    if (m_Finished) return;
    if (Unit* player = LocalPlayer.get(); player && player->CurrentStats.health == 1)
        RunMissions::Report(RunMissions::WAVE_WITH_ONE_HEALTH, 1);
    if (RunData* run = RunData::ins(); run && run->AddWaveGameGold == 9 && run->GetInt("add_wave_gold") > 0)
        run->AddGameGold(static_cast<float>(run->GetInt("add_wave_gold")));
    if (bagfire::MainService* service = MainService.get()) service->OnWaveTimerTimeout();
    if (bagfire::EffectPoolManager* fx = Effects()) fx->SetCleanUpState(true);
    // The clock is told and the state moves on only from Playing; in another state, such as Pause,
    // both are left alone while the rest of the round over still runs.
    if (MatchState() == bagfire::MatchState::Playing) {
        if (UIMatchInfor* clock = UIMatchInfor::Instance()) clock->LevelOver();
        SetMatchState(bagfire::MatchState::Shoping);
    }
    for (Unit* bot : Bots()) DirectorHooks::Get().BotRoundOver(*bot);
    if (AdManagerSeam::PlayAD)
        AdManagerSeam::PlayAD(*this, [] {
            // The style is looked up when the callback runs, not when it is handed over; style 0
            // shows nothing.
            if (auto& show = UIServices::Get().ShowAD)
                if (int style = ClientStaticConfig::Instance().EnableEndWaveAD; style != 0) show(style, {}, {}, {});
        });
    GameCombatTime += Time::time() - m_RecordTime;
    m_RecordTime = Time::time();
}

// ---- Kill-all skill.

void GameManager::UseSkill(bool AddTime) { StartTask(UseSkillTask(AddTime)); }

platform::Task GameManager::UseSkillTask(bool addTime) {
    co_await platform::NextFrame();
    DirectorHooks::Get().StartSkillEffect();
    // The use is counted before the spawner is looked up, so it counts even when there is nothing
    // to kill.
    if (addTime)
        if (RunData* run = RunData::ins()) ++run->UseSkillTimes;
    bagfire::EntitySpawnerManager* spawner = EntitySpawnerManager.get();
    if (!spawner) co_return;
    // The list is refilled by later queries: kill from a copy.
    const std::vector<Unit*> enemies = spawner->GetllAllEnemies();
    // Bosses survive the skill, and units already dead are skipped so that they do not die a
    // second time.
    for (size_t i = enemies.size(); i-- > 0;) {
        Unit* u = enemies[i];
        if (u && !u->IsDead && u->GetEntityType() != EntityType::BOSS) u->Die(nullptr, {}, true);
    }
}

// ---- Bots of the live mode.

void GameManager::InitAIPlayer(int Num) {
    PlayerManager& roster = PlayerManager::ins();
    // Num adds roster entries in Live mode only. In other modes it is ignored, but entries already
    // in the roster still get a body in the loop below.
    if (ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live)
        for (int i = 0; i < Num; ++i) roster.InitPlayer();
    auto content = GameData::Instance();
    const std::string path = content ? content->AIPlayerTemplate : std::string();
    for (const auto& info : roster.players) {
        if (!info || info->AccountID == roster.AccountID) continue;
        // An account that already has a living body is skipped, so a repeated call only fills in
        // the bots that lack one.
        if (BotOf(info->AccountID)) continue;
        platform::GameObject* go = platform::Templates::Has(path) ? platform::Templates::Instantiate(path) : nullptr;
        Unit* unit = go ? go->GetComponentInChildren<Unit>(true) : nullptr;
        // A template that was instantiated but holds no Unit is destroyed again, so a failed bot
        // leaves no object in the scene. Its roster entry stays.
        if (!unit) {
            if (go) platform::Object::Destroy(go);
            Log::ErrorF("GameManager: no bot template \"{}\"; the bot {} is left out", path, info->AccountID);
            continue;
        }
        // Each bot gets its own copy of the stats, so changing one bot's values alters neither the
        // shared content nor the other bots.
        if (content && content->AIPlayerStats) unit->Stats = std::make_shared<UnitStats>(*content->AIPlayerStats);
        m_Bots.push_back({info->AccountID, unit});
        if (bagfire::EntitySpawnerManager* spawner = EntitySpawnerManager.get()) spawner->AddPlayer(unit);
        DirectorHooks::Get().InitBot(*unit, *info);
    }
    if (bagfire::MainService* service = MainService.get()) service->AddAIPlayerDead();
}

void GameManager::DestroyAIPlayer() {
    PlayerManager& roster = PlayerManager::ins();
    // Walks from the back because entries are removed on the way: taking out index 3 leaves 0 to 2
    // where they were. The local account's entry is skipped and stays in the roster.
    for (size_t i = roster.players.size(); i-- > 0;) {
        auto info = roster.players[i];
        if (!info || info->AccountID == roster.AccountID) continue;
        if (Unit* unit = BotOf(info->AccountID)) {
            // The spawner drops the unit before it is destroyed, so that its player list does not
            // keep a body that is going away.
            if (bagfire::EntitySpawnerManager* spawner = EntitySpawnerManager.get()) spawner->RemovePlayer(unit);
            platform::Object::Destroy(unit->gameObject());
        }
        std::erase_if(m_Bots, [&](const Bot& b) { return b.AccountID == info->AccountID; });
        roster.RemovePlayer(info->AccountID);
    }
}

std::vector<Unit*> GameManager::Bots() const {
    std::vector<Unit*> out;
    // Bodies that are gone or marked destroyed are left out, so the result can be shorter than
    // m_Bots.
    for (const Bot& b : m_Bots)
        if (Unit* u = b.Body.get(); u && !u->IsDestroyed()) out.push_back(u);
    return out;
}

Unit* GameManager::BotOf(int64_t accountId) const {
    for (const Bot& b : m_Bots)
        if (b.AccountID == accountId) return b.Body.get();
    return nullptr;
}

// ---- Miners of the home base.

void GameManager::AddMiner(int num1, int num2) { StartTask(AddMinerTask(num1, num2)); }

platform::Task GameManager::AddMinerTask(int num1, int num2) {
    // The miners appear a frame after the request; InitMiner calls MakeMiners directly and gets
    // them at once.
    co_await platform::NextFrame();
    MakeMiners(num1, 0);
    MakeMiners(num2, 1);
}

void GameManager::MakeMiners(int count, int kind) {
    if (count <= 0) return;
    // Tested once before the loop, so a missing template logs one error rather than one per miner.
    if (!platform::Templates::Has(NPCGold)) {
        Log::ErrorF("GameManager: no miner template \"{}\"", NPCGold);
        return;
    }
    // Read once, so the whole batch starts at the same point; without the hook that is the default
    // vector.
    const platform::Vector3 home = HomePosition ? HomePosition() : platform::Vector3{};
    for (int i = 0; i < count; ++i) {
        platform::GameObject* miner = platform::Templates::Instantiate(NPCGold);
        if (!miner) continue;
        miner->transform()->SetPosition(home);
        if (SetMinerKind) SetMinerKind(*miner, kind);
    }
}

void GameManager::InitMiner() {
    auto content = GameData::Instance();
    if (!content || content->MinerConfigs.empty()) return;
    auto at = [&content](int level) {
        // Levels outside the table use its nearest end: with five configs, level 7 reads index 4
        // and level -1 reads index 0. The empty table has to be turned away above, since the upper
        // bound would then be -1, below the lower one.
        const int i = std::clamp(level, 0, static_cast<int>(content->MinerConfigs.size()) - 1);
        return content->MinerConfigs[static_cast<size_t>(i)];
    };
    // Gold and wood have separate levels, so the two counts can come from different configs:
    // MinerNum from the gold level's, WoodNum from the wood level's.
    auto gold = at(content->GetMinerLevel(MinerProp::Miner, 0));
    auto wood = at(content->GetMinerLevel(MinerProp::Wood, 0));
    MakeMiners(gold ? gold->MinerNum : 0, 0);
    MakeMiners(wood ? wood->WoodNum : 0, 1);
}

// ---- The portal.

void GameManager::GoNextLevel(std::function<void()> callBack) {
    SetMatchState(bagfire::MatchState::Wait);
    // The camera lets go first, so it does not follow the player on the 100-unit rise below.
    if (CameraController* camera = CameraController::Instance()) camera->SetFollow(nullptr);
    Unit* player = LocalPlayer.get();
    float duration = IDLE_ENTRY_SECONDS;
    if (player) {
        duration = BattlePlayers::PlayCutscene(player, MoveState::CutsceneStart);
        const platform::Vector3 p = player->transform()->position();
        platform::Tweens::Move(player->transform(), {p.x, p.y + 100, p.z}, duration)
            .SetEase(platform::Ease::InOutQuint)
            .SetTarget(player);
    }
    // The portal and the resume share this one timer, so a callback still waiting is dropped
    // before a new one is registered.
    m_Timer.Cancel();
    // The callback comes at nine tenths of the rise, when the InOutQuint curve has covered about
    // 99.98 of the 100 units. With no player the wait is 0.6 * 0.9 = 0.54 s.
    m_Timer = platform::Timers::Register(duration * 0.9f, [cb = std::move(callBack)] {
        if (cb) cb();
    }, {}, false, false, this);
}

void GameManager::ReadEnterNextLevel() {
    DirectorHooks::Get().SetPlayerPageState(0);
    if (HideNPCs) HideNPCs();
    ResetPlayerPos();
    if (CameraController* camera = CameraController::Instance()) camera->ResetPosiont();
}

void GameManager::ResetPlayerPos() {
    if (platform::Transform* t = LocalPlayerTransform())
        t->SetPosition({0, static_cast<float>(platform::Screen::width()) + 30.0f, 0});
}

void GameManager::GameResumed() {
    // The saved time replaces the static value instead of adding to it, since that value may still
    // hold an earlier run's total.
    if (SaveManager* save = SaveManager::Instance(); save && save->GameSaveData)
        GameCombatTime = save->GameSaveData->GameCombatTime;
    Unit* player = LocalPlayer.get();
    const float duration = BattlePlayers::PlayCutscene(player, MoveState::CutsceneEnd);
    m_Timer.Cancel();
    m_Timer = platform::Timers::Register(duration, [this] {
        // A resumed run comes back between waves, in Shoping; StartPlayGame is what sets Playing
        // and the time mark.
        SetMatchState(bagfire::MatchState::Shoping);
        if (bagfire::MainService* service = MainService.get()) service->OnGameResumed();
        if (platform::Transform* follow = CameraFollow.get()) {
            // When CameraFollow is the player's own transform, zeroing its local position would
            // move the player, so only a separate node is recentred.
            if (follow != LocalPlayerTransform()) follow->SetLocalPosition({0, 0, 0});
            if (CameraController* camera = CameraController::Instance()) camera->SetFollow(follow);
        }
        if (Unit* p = LocalPlayer.get()) BattlePlayers::PlayIdle(*p);
    }, {}, false, false, this);
}

// ---- Tear-down.

void GameManager::OnDestroy() {
    UpdateHook::OnDestroy();
    TearDown();
}

void GameManager::TearDown() {
    // Cancelled first because the waiting callback may hold this controller, which is about to go.
    m_Timer.Cancel();
    // The static player is cleared only while it is still this scene's own, so one set by another
    // scene is left in place. The roster entry below follows the same rule.
    if (Unit* player = LocalPlayer.get(); player && Unit::LocalPlayer() == player) Unit::SetLocalPlayer(nullptr);
    if (auto me = PlayerManager::ins().GetMyPlayer();
        me && me->PlayerController && static_cast<Unit*>(me->PlayerController) == LocalPlayer.get())
        me->PlayerController = nullptr;
    // The next battle scene finds its own single instances.
    UIMatchInfor::ClearInstance();
    MainService::ClearInstance();
    MapMananger::ClearInstance();
    SpawnZone::ClearInstance();
    // The floating texts' single instance goes with the scene.
    if (TipManager* tips = TipManager::Instance()) BattleInstance<TipManager>::Release(tips);
    if (auto content = GameData::Instance()) content->ClearCache();
    MapMananger::ResetStatics();
    // The time scale outlives the scene: leaving during a pause would otherwise carry a scale of 0
    // into the next one.
    Time::SetTimeScale(1);
    m_PauseDepth = 0;
    ClearInstance(this);
}

} // namespace bagfire
