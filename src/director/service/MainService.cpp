/*
 * Connects battle events to the run's rules. Start subscribes to deaths, spawns, stat changes,
 * gold and level-ups, and OnDestroy drops the subscriptions again. Spawned enemies and neutrals
 * get death listeners here; their deaths lead through the kill effects to SpawnGold, which pays
 * experience. Stat changes lead to reloads that refresh units, weapons and structures and empty
 * the cache of kill-projectile stats. OnUpdate moves loot and the screen shake in every match
 * state, but advances the in-wave timers only while the match is playing. The m_Cleaningup flag is
 * shared state that stops kills from granting anything.
 */
#include "director/service/MainService.h"

#include <cmath>

#include "director/service/MatchRuns.h"
#include "combat/map/Structure.h"
#include "combat/player/PlayerController.h"
#include "combat/units/Unit.h"
#include "combat/weapons/WeaponService.h"
#include "director/battle/BattlePlayers.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/PropCard.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponStats.h"
#include "data/save/EquipData.h"
#include "data/save/SaveManager.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/battle/RunMissions.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/MapMananger.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/audio/AudioManager.h"
#include "framework/camera/ScreenShark.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Time.h"
#include "platform/ui/ViewAssets.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"
#include "run/effects/ProjectileEffect.h"
#include "run/effects/StatEffect.h"

namespace bagfire {

using platform::Log;
using platform::Random;
using platform::Vector2;

namespace {

// The one holder of the current service. The reset is registered on first use, so a global reset
// also empties the slot and no service from an earlier session stays reachable.
platform::Ref<MainService>& Slot() {
    static platform::Ref<MainService> slot;
    static const bool registered = [] {
        platform::RegisterReset("MainService", [] { Slot().Reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}

enum ListenerTag : uintptr_t { KILL = 1, NEUTRAL_KILL = 2, PLAYER_DEATH = 3, SHAKE = 4, BOT_KILL = 5 };

using MatchRuns::LiveMode;

using MatchRuns::ForEachRun;

// Called when an enemy or boss spawns and at each death that reaches OnEnemyDied, so linked values
// are not kept across a change in the number of enemies. Runs without a linked layer are skipped.
void ResetLinkedLayers() {
    ForEachRun([](RunData& run) {
        if (run.mLinkedStats) run.mLinkedStats->Reset();
    });
}

Vector2 PositionOf(const Unit& u) {
    const platform::Vector3 p = u.transform()->position();
    return {p.x, p.y};
}

} // namespace

// Copies only the asset names and sounds. Scene references, queues, timers and subscriptions start
// at their defaults, and LevelupClip is loaded again from its name in Awake. isRegister is cleared
// whatever the source held, so the copy does not pass for an already registered one.
MainService::MainService(const MainService& o)
    : UpdateHook(o), LevelupClipName(o.LevelupClipName), RunWonSounds(o.RunWonSounds), RunLostSounds(o.RunLostSounds),
      EndWaveSounds(o.EndWaveSounds), ConsumableSprite(o.ConsumableSprite), DiamondSprite(o.DiamondSprite),
      WoodSprite(o.WoodSprite), GameGoldSprite(o.GameGoldSprite) {
    isRegister = false;
}

// Searches the scene only while the slot is empty, which covers callers that run before Awake; the
// result may still be null.
MainService* MainService::Instance() {
    auto& slot = Slot();
    if (!slot) slot = platform::Object::FindObjectOfType<MainService>();
    return slot.get();
}

void MainService::ClearInstance() { Slot().Reset(); }

void MainService::Awake() {
    UpdateHook::Awake();
    // The service that woke last takes the slot, even if another one held it.
    Slot() = this;
    if (!LevelupClip && !LevelupClipName.empty()) LevelupClip = platform::AudioClip::TryLoad(LevelupClipName);
}

void MainService::Start() {
    if (Unit* player = Player.get()) {
        // Listens across all lives because the player can be revived and die again in the same
        // battle. Player must be set before Start, since this wiring is done once.
        player->AddUnitDead(CombatCallback<Unit*, Unit*>::Bind<&MainService::OnPlayerDied>(this), ListenerScope::AllLives);
        player->OnTookDamage.Add(CombatCallback<const TookDamageInfo&>::Owned(*this, SHAKE, [this](const TookDamageInfo& i) {
            if (bagfire::ScreenShark* shake = ScreenShark.get())
                shake->OnPlayerTookDamage(i.value, 0, i.is_crit, static_cast<int>(i.hitType));
        }));
    }
    if (EntitySpawnerManager* spawner = SpawnerManager.get())
        m_SpawnSubscription = spawner->OnEntitySpawn.Subscribe([this](Unit* u, EntityType t) { OnEntitySpawn(u, t); });
    using StatCallback = Callback<RunData*, const std::string&, int>;
    // Temporary and permanent stat changes share one handler: both end in the same full reload.
    m_Subscriptions.push_back(EventHelper::onTempStatUpdated.Subscribe(StatCallback(this, &MainService::OnStatUpdated)));
    m_Subscriptions.push_back(EventHelper::onStatUpdated.Subscribe(StatCallback(this, &MainService::OnStatUpdated)));
    m_Subscriptions.push_back(
        EventHelper::onTempEnemyStatUpdated.Subscribe(StatCallback(this, &MainService::OnEnemyStatUpdated)));
    m_Subscriptions.push_back(EventHelper::onEndWaveTimeout.Subscribe(Callback<>(this, &MainService::OnEndWaveTimerTimeout)));
    m_Subscriptions.push_back(EventHelper::onGoldChanged.Subscribe(Callback<int>(this, &MainService::OnGoldChange)));
    m_Subscriptions.push_back(EventHelper::onPlayerLevelUp.Subscribe(Callback<>(this, &MainService::OnLevelledUp)));
    m_Subscriptions.push_back(EventHelper::onPlayerWillDie.Subscribe(
        Callback<const std::function<void()>&>(this, &MainService::ShowPlayerRebirthPage)));
}

void MainService::OnDestroy() {
    UpdateHook::OnDestroy();
    // The callbacks hold this object's pointer, so their subscriptions must go before the object
    // does.
    m_Subscriptions.clear();
    m_SpawnSubscription.Reset();
    // Empties the slot only if it still points here; a newer service that has taken it over stays
    // registered.
    if (Slot().get() == this) Slot().Reset();
}

platform::Task MainService::SpawnUI() {
    UIManagers* menus = UIManagers::Instance();
    if (!menus) {
        Log::Warning("MainService: no menu manager; the battle has no head-up display");
        co_return;
    }
    // Checked before loading, so a missing display costs a warning and the battle goes on without
    // it.
    if (!platform::ui::ViewAssets::Exists(MenuTypeName(MenuType::MenuGame))) {
        Log::Warning("MainService: the head-up display (MenuGame) is not there; the battle runs without it");
        co_return;
    }
    // Lives in the coroutine's frame, so the load callback can still write to it while the task is
    // suspended.
    platform::Ref<UIMenuBase> hud;
    platform::AssetHandle handle = menus->Load<UIMenuBase>(MenuType::MenuGame, [&hud](UIMenuBase* m) { hud = m; });
    co_await handle;
    UIMenuBase* menu = hud.get();
    if (!menu) co_return;
    // The manager is fetched again because the one found before the wait may be gone by now. The
    // display is pushed first, then bound, and the resulting bank is handed to the player.
    if (UIManagers* now = UIManagers::Instance()) now->PushMenu(menu, true);
    PlayerBank = DirectorHooks::Get().BindHud(*menu);
    if (Unit* player = Player.get()) BattlePlayers::SetPlayerBank(*player, PlayerBank.get());
}

// Reductions have diminishing returns, while penalties grow linearly. A sum of 50 gives a = 0.5,
// so a base of 45 becomes 45 / 1.5 = 30; a sum of -50 gives the factor 1.5, so 40 becomes 60. The
// floor of 2 is applied before truncation, so a base of 3 with a sum of 100 gives 1.5 and ends as
// 2. Without a run the sum is 0 and only the floor and the truncation act.
float MainService::ApplyCooldownReduction(float baseCooldown, const EffectList& scalingEffects) {
    float sum = 0;
    if (RunData* run = RunData::ins())
        for (const auto& e : scalingEffects)
            if (e) sum += RunHooks::Get().ScalingStatsValue(*run, e->Key, e->value * 0.01f);
    const float a = sum / 100.0f;
    const float factor = a > 0 ? 1.0f / (1.0f + a) : 1.0f + std::fabs(a);
    return std::trunc(std::max(baseCooldown * factor, 2.0f));
}

// ---- Kills.

void MainService::OnEntitySpawn(Unit* unit, EntityType type) {
    if (!unit) return;
    auto shake = CombatCallback<const TookDamageInfo&>::Owned(*this, SHAKE, [this](const TookDamageInfo& i) {
        if (bagfire::ScreenShark* s = ScreenShark.get()) s->OnUnitTookDamage(i.value, 0, i.is_crit, static_cast<int>(i.hitType));
    });
    // Enemies and bosses share a death handler, and their arrival also resets the linked layers.
    // Neutrals get their own handler, which only pays loot. Other entity types get no listener
    // here.
    if (type == EntityType::ENEMY || type == EntityType::BOSS) {
        unit->AddUnitDead(CombatCallback<Unit*, Unit*>::Bind<&MainService::OnEnemyDied>(this), ListenerScope::AllLives);
        unit->OnTookDamage.Add(shake);
        ResetLinkedLayers();
    } else if (type == EntityType::NEUTRAL) {
        unit->AddUnitDead(CombatCallback<Unit*, Unit*>::Bind<&MainService::OnNeutralDied>(this), ListenerScope::AllLives);
        unit->OnTookDamage.Add(shake);
    }
}

void MainService::AddAIPlayerDead() {
    if (!LiveMode()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (Unit* bot : gm->Bots()) {
        auto kill = CombatCallback<Unit*, Unit*>::Bind<&MainService::OnEnemyDied>(this);
        // The Contains test makes repeated calls harmless: without it a bot would be bound twice
        // and one death would pay twice.
        if (!bot->DeathListeners().Contains(kill)) bot->AddUnitDead(kill, ListenerScope::AllLives);
    }
}

// The steps run from the linked-layer reset, through the kill rewards, to the check for a
// live-mode win. Rewards are skipped while the arena is being cleared, but the win check is not.
void MainService::OnEnemyDied(Unit* enemy, Unit* killer) {
    ResetLinkedLayers();
    RunData* run = RunData::ins();
    if (!enemy || !run) return;
    if (!m_Cleaningup) {
        if (enemy->GetEntityType() == EntityType::BOSS) {
            bool counts = true;
            // With double_boss active the first boss of the wave does not count as the wave's end;
            // the second one does.
            if (run->GetInt("double_boss") >= 1) {
                ++m_NbBossesKilledThisWave;
                counts = m_NbBossesKilledThisWave >= 2;
            }
            // GameWave counts from 0, so with 20 waves this holds at GameWave 19.
            if (counts && RunData::NumberofWaves == RunData::GameWave + 1) {
                UIMatchInfor* clock = UIMatchInfor::Instance();
                if (RunData::IsEndLessRun) {
                    auto content = GameData::Instance();
                    // An endless run goes on with extra groups instead of ending the clock. At
                    // GameWave 19 this gives 20 / 10 * 3 = 6 as the number asked for.
                    const int n = static_cast<int>(std::trunc((RunData::GameWave + 1) / 10.0f * 3.0f));
                    std::vector<WaveGroupData> groups = content ? content->GetAdditionalGroups(n, 60) : std::vector<WaveGroupData>{};
                    const int now = clock ? clock->GetCurrentTime() : 0;
                    // Timings are made relative to the clock and staggered by one: at time 40 the
                    // groups get 40, 41, 42 and so on. Left unshifted, they would not be tied to
                    // the moment the boss died.
                    for (size_t k = 0; k < groups.size(); ++k) groups[k].spawn_timing = static_cast<int>(k) + now;
                    if (clock) clock->AddGroups(groups);
                } else if (clock) {
                    clock->SetGameTimeDownToOver();
                }
            }
            RunMissions::Report(RunMissions::BOSSES_KILLED, 1);
        }
        if (Unit* player = Player.get()) BattlePlayers::HandleStatDamages(*player, "dmg_when_death_from_luck");
        KillProjectiles(*enemy);
        KillExplosion(*enemy);
        SpawnLoot(enemy, EntityType::ENEMY, killer);
        RunMissions::Report(RunMissions::MONSTERS_KILLED, 1);
    }
    // Bots reach this handler through AddAIPlayerDead. The run is won when the last living bot
    // falls in the last wave. This relies on IsDead being already set on the dying bot when its
    // listeners run; otherwise it would count itself as alive.
    if (GameManager* gm = GameManager::Instance(); gm && enemy->GetEntityType() == EntityType::PLAYER) {
        const std::vector<Unit*> bots = gm->Bots();
        const bool isBot = std::find(bots.begin(), bots.end(), enemy) != bots.end();
        const bool anyAlive = std::any_of(bots.begin(), bots.end(), [](Unit* b) { return !b->IsDead; });
        if (isBot && !anyAlive && IsLastWave()) {
            m_IsRunLost = false;
            m_IsRunWon = true;
            CleanUpRoom(false, false, true);
        }
    }
}

void MainService::OnNeutralDied(Unit* neutral, Unit* killer) {
    if (!m_Cleaningup) SpawnLoot(neutral, EntityType::NEUTRAL, killer);
}

// Each effect fires as many shots as its value: a value of 3 uses ordinals 0, 1 and 2, each with
// its own cached stats. Stats are built at the first kill that needs them and reused until
// ReloadStats empties the cache; a failed build leaves the entry empty and is tried again at the
// next kill.
void MainService::KillProjectiles(Unit& enemy) {
    RunData* run = RunData::ins();
    Unit* player = Player.get();
    if (!run || !player) return;
    PlayerController* owner = BattlePlayers::Of(player);
    for (ProjectileEffect* effect : run->GetEffects().GetListOf<ProjectileEffect>("projectiles_on_death")) {
        if (!effect->WeaponStats) continue;
        for (int k = 0; k < effect->value; ++k) {
            // Keyed by the effect too: two kill effects never share their stats.
            auto& stats = m_ProjOnDeathStatCache[{effect, k}];
            if (!stats)
                stats = WeaponService::InitRangedStats(*run, effect->WeaponStats.get(), -1, 0, 0, nullptr, nullptr,
                                                       false, nullptr);
            // From the dead enemy, as the player's shot.
            if (stats) WeaponService::ManageSpecialSpawnProjectile(owner, enemy, *stats, effect->AutoTargetEnemy, 0);
        }
    }
}

// All explosion effects share one roll and one blast. Chances of 0.3 and 0.2 give a 0.5 chance of
// a single explosion carrying the damage of both, and a sum above 1 is certain. The first effect
// in the list is the one passed on with the summed damage.
void MainService::KillExplosion(Unit& enemy) {
    RunData* run = RunData::ins();
    if (!run) return;
    std::vector<ItemExplodingEffect*> list = run->GetEffects().GetListOf<ItemExplodingEffect>("explode_on_death");
    if (list.empty()) return;
    float chance = 0;
    for (ItemExplodingEffect* e : list) chance += e->Chance;
    if (chance < Random::value()) return;
    const EffectList extra{std::make_shared<ExplodingEffect>()};
    int damage = 0;
    for (ItemExplodingEffect* e : list) damage += RunHooks::Get().ItemExplosionDamage(*run, *e, extra);
    RunHooks::Get().Explode(*run, *list.front(), damage, PositionOf(enemy));
}

void MainService::SpawnLoot(Unit* unit, EntityType type, Unit*) { SpawnGold(unit, type); }

// No gold object is placed: the coin value goes straight into experience. A unit without stats is
// worth 0 but still counts as a kill. The percentage becomes a whole number before it multiplies,
// so the bonus is a whole multiple: 4 coins with enemy_gold_drops at 100 give 4 * 2 = 8, and the
// live mode makes that 24.
void MainService::SpawnGold(Unit* unit, EntityType type) {
    RunData* run = RunData::ins();
    if (!run || !unit) return;
    ++run->KillEnemy;
    int value = unit->Stats ? unit->Stats->CoinsDropped : 0;
    if (type == EntityType::ENEMY) {
        const int rule = run->GetInt("enemy_gold_drops");
        if (rule >= 2) value *= ExtensionsStatic::FloatToInt(rule / 100.0f) + 1;
    } else if (type == EntityType::NEUTRAL) {
        value += value * ExtensionsStatic::FloatToInt(run->GetInt("neutral_gold_drops") / 100.0f);
    }
    if (LiveMode()) value *= 3;
    run->AddXP(value);
}

// ---- Stats.

void MainService::OnStatUpdated(RunData* runData, const std::string&, int) {
    if (!runData) return;
    if (runData == RunData::ins()) {
        ReloadStats();
        return;
    }
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    for (const auto& info : PlayerManager::ins().players) {
        if (!info || info->RunData.get() != runData) continue;
        Unit* bot = gm->BotOf(info->AccountID);
        if (!bot) continue;
        BattlePlayers::UpdateStats(*bot);
        // Reset between the unit's stats and its weapons, so the weapon reload does not read old
        // linked values. ReloadStats keeps the same order.
        if (runData->mLinkedStats) runData->mLinkedStats->Reset();
        BattlePlayers::ReloadWeaponStats(*bot);
    }
}

void MainService::ReloadStats() {
    if (Unit* player = Player.get()) BattlePlayers::UpdateStats(*player);
    if (RunData* run = RunData::ins(); run && run->mLinkedStats) run->mLinkedStats->Reset();
    if (Unit* player = Player.get()) BattlePlayers::ReloadWeaponStats(*player);
    if (EntitySpawnerManager* spawner = SpawnerManager.get())
        for (size_t i = 0; i < spawner->StructuresList.Slots(); ++i)
            if (auto* s = dynamic_cast<Structure*>(spawner->StructuresList.At(i)); s && !s->IsDead) s->ReloadData();
    // Cached shots were computed from the old stats and must be built anew.
    m_ProjOnDeathStatCache.clear();
}

void MainService::OnEnemyStatUpdated(RunData* runData, const std::string&, int) {
    if (runData && runData == RunData::ins()) ReloadEnemyStats();
}

void MainService::ReloadEnemyStats() {
    EntitySpawnerManager* spawner = SpawnerManager.get();
    if (!spawner) return;
    const std::vector<Unit*>& all = spawner->GetllAllEnemies();
    // Counting down keeps the units still to be visited in place if the current one leaves the
    // list, and the form of the test handles an empty list without wrapping.
    for (size_t i = all.size(); i-- > 0;)
        if (Unit* u = all[i]; u && !u->IsDead) u->UpdateStats(0, 0, 0);
}

void MainService::OnGoldChange(int gold) {
    if (!m_UpdateStatsOnGoldChanged) return;
    // Reloads happen only when gold crosses a multiple of 30: going from 59 to 60 moves the step
    // from 1 to 2 and reloads, while 60 to 89 does nothing. This spares a full reload on each
    // coin.
    const int g = gold / 30;
    if (g == m_LastGoldAmountUsedToReloadStats) return;
    m_LastGoldAmountUsedToReloadStats = g;
    ReloadStats();
}

void MainService::OnLevelledUp() {
    if (AudioManager* audio = AudioManager::Instance(); audio && LevelupClip) audio->Play2D(LevelupClip, 0, 0, true);
    // One entry per event, so several level-ups in a row each keep their place in the queue.
    if (RunData* run = RunData::ins()) UpgradesToProcess.push_back(run->CurrentLevel);
}

// ---- The frame.

void MainService::OnUpdate() {
    MoveLoot();
    const float dt = platform::Time::deltaTime();
    if (bagfire::ScreenShark* shake = ScreenShark.get()) shake->OnUpdate(dt);
    // Loot and shake are handled above this line so that they keep moving outside play; the timers
    // below stand still.
    if (GameManager::MatchState() != MatchState::Playing) return;

    m_FiveSecondsTimer -= dt;
    if (m_FiveSecondsTimer <= 0) {
        ForEachRun([](RunData& run) {
            if (!run.mTempStats) return;
            for (StatEffect* e : run.GetEffects().GetListOf<StatEffect>("temp_stats_stacking"))
                run.mTempStats->AddStat(e->Key, e->value, false);
        });
        // Set back to 5 rather than increased by 5, so a long frame gives one stack and the
        // overshoot is dropped.
        m_FiveSecondsTimer = 5;
    }
    m_StartAddDamageSecondsTimer -= dt;
    // The first timer is a delay and stays below zero once spent; the second then repeats. With
    // the defaults the first step comes after about 40 + 5 = 45 s and the next at about 50 s, each
    // adding 30 to both stats in every run that has temporary stats.
    if (m_StartAddDamageSecondsTimer < 0) {
        m_AddDamageSecondsTimer -= dt;
        if (m_AddDamageSecondsTimer <= 0) {
            ForEachRun([](RunData& run) {
                if (!run.mTempStats) return;
                run.mTempStats->AddStat("stat_percent_damage", 30, false);
                run.mTempStats->AddStat("enemy_damage", 30, true);
            });
            m_AddDamageSecondsTimer = 5;
        }
    }
    if (LiveMode()) {
        m_UpdateManageHarvestingTime += dt;
        // Every 30 s of live play the harvest is paid first, then each bot gets its data effects.
        if (m_UpdateManageHarvestingTime >= 30) {
            m_UpdateManageHarvestingTime = 0;
            ManageHarvesting();
            if (GameManager* gm = GameManager::Instance())
                for (Unit* bot : gm->Bots()) DirectorHooks::Get().AddBotDataEffects(*bot);
        }
        m_UpdateCircleAreaTime += dt;
        // The size falls linearly with live play time: 1 at the start, 0.5 after 90 s and 0 after
        // 180 s.
        if (MapMananger* map = MapMananger::Instance()) map->SetLiveModeCircleSize((180.0f - m_UpdateCircleAreaTime) / 180.0f);
    }
}

} // namespace bagfire
