#pragma once
// The run service of the battle scene: it applies the run's rules while a battle goes
// on. It counts kills and turns them into experience with the kill effects, handles the
// loot picked up on the map, keeps the two queues the level-up pick works through (the
// levels reached and the crate items found), reloads stats after stat changes, runs the
// in-wave timers (the 5 s stacking of temporary stats, the damage escalation from 45 s of
// play on, the live mode's harvest and circle), enters and ends waves (interest, end-of-
// wave stats, harvest, silver, clearing the arena, the rest between waves), and makes
// the revive offers and the game over.
//
// Split by topic: MainService.cpp (wiring, kills, loot, stat reloads, the frame),
// MainService_Waves.cpp (wave entry, wave end, harvest, clearing, rest),
// MainService_Revive.cpp (revive offers and the game over).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/units/CombatTypes.h"
#include "framework/audio/SoundSource.h"
#include "framework/core/UpdateHookBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Task.h"
#include "combat/projectiles/PoolQueue.h"
#include "director/service/LootTypes.h"
#include "run/EffectTable.h"

namespace bagfire {

namespace platform {
class Transform;
}

class Effect;
class EntitySpawnerManager;
class PickupLoot;
class EquipData;
class PropCard;
class RangedWeaponStats;
class RunData;
class ScreenShark;
class Unit;

class MainService : public UpdateHook<MainService> {
public:
    // ---- Set on the scene object.
    platform::Ref<platform::Transform> CameraBounds;
    platform::Ref<EntitySpawnerManager> SpawnerManager;
    platform::Ref<bagfire::ScreenShark> ScreenShark;
    std::string LevelupClipName = "audio/levelup";
    ClipRef LevelupClip;
    std::vector<ClipRef> RunWonSounds, RunLostSounds, EndWaveSounds;
    std::string ConsumableSprite = "Image/Game/Loot/Fruit";
    std::string DiamondSprite = "ui/icon_diamond";
    std::string WoodSprite = "Image/Game/Loot/Wood";
    std::string GameGoldSprite = "Image/Game/Loot/Silver";

    // ---- The run.
    platform::Ref<platform::Component> PlayerBank;
    platform::Ref<Unit> Player;
    std::vector<std::shared_ptr<PropCard>> BoxItems;
    std::vector<int> UpgradesToProcess;
    float m_HarvestingTimer = 0.66f;
    /// Kill projectiles' stats, computed once per effect and ordinal until stats change.
    std::map<std::pair<const Effect*, int>, std::shared_ptr<RangedWeaponStats>> m_ProjOnDeathStatCache;
    std::vector<std::shared_ptr<EquipData>> m_DropEquips;
    platform::Scene m_ItemScene, m_ConsumableScene, m_BoxItemsScene;
    int m_LastGoldAmountUsedToReloadStats = 0;
    int m_NbBossesKilledThisWave = 0;
    float m_FiveSecondsTimer = 5;
    bool m_IsHordeWave = false;
    bool m_UpdateStatsOnGoldChanged = false;
    bool m_Cleaningup = false;
    bool m_IsRunLost = false;
    bool m_IsRunWon = false;
    float m_UpdateManageHarvestingTime = 0;
    float m_UpdateCircleAreaTime = 0;
    /// The first difficulty was won by dying in its last wave.
    bool FirstWin = false;
    float m_StartAddDamageSecondsTimer = 40;
    float m_AddDamageSecondsTimer = 5;

    MainService() = default;
    MainService(const MainService& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MainService>(*this); }
    template <class V>
    void Fields(V& v) {
        v("LevelupClip", LevelupClipName);
        v("ConsumableSprite", ConsumableSprite);
        v("DiamondSprite", DiamondSprite);
        v("WoodSprite", WoodSprite);
        v("GameGoldSprite", GameGoldSprite);
    }

    static MainService* Instance();
    static void ClearInstance();

    /// Loads the head-up display (menu type 19), pushes it as the page and binds its player display.
    platform::Task SpawnUI();
    /// A cooldown after the run's reduction effects: never below 2 ticks.
    static float ApplyCooldownReduction(float baseCooldown, const EffectList& scalingEffects);

    // ---- Kills and loot (MainService.cpp).
    void OnEntitySpawn(Unit* unit, EntityType type);
    void OnEnemyDied(Unit* enemy, Unit* killer);
    void OnNeutralDied(Unit* neutral, Unit* killer);
    /// The kill counted and turned into experience.
    void SpawnLoot(Unit* unit, EntityType type, Unit* killer);
    void SpawnGold(Unit* unit, EntityType type);
    /// In the live mode, every bot's death counts as a kill.
    void AddAIPlayerDead();
    /// What picking up loot grants.
    void OnLootPickedUp(const LootPickup& pickup);
    /// The pickup of a loot object made here: it leaves its live list, goes back to its
    /// pool, and grants what its kind grants.
    void OnLootPickedUp(PickupLoot* loot);
    void OnStructureWantedToSpawnFruit(float x, float y);
    void SpawnConsumables(Unit* unit);
    void SpawnDiamond(Unit* unit, float chance);
    void SpawnWood(Unit* unit, float chance);
    void SpawnEquip(Unit* unit);
    void SpawnDropEquip(Unit* unit, const std::vector<float>& chances);
    /// The loot placed so far this wave, as asked for.
    const std::vector<LootDrop>& Drops() const { return m_Drops; }
    /// The live loot on the map, and the idle loot objects kept for reuse.
    const std::vector<platform::Ref<PickupLoot>>& Consumables() const { return m_Consumables; }
    const std::vector<platform::Ref<PickupLoot>>& Golds() const { return m_Golds; }
    size_t PooledLoot() const { return m_ConsumablePickPool.Size() + m_GoldPickPool.Size(); }
    /// Every live loot object moves one step (consumables, then gold, each from the last).
    void MoveLoot();
    /// End of a wave: gold flies to `goldTarget`; with `attractConsumables` the local
    /// player collects what is left of the consumables.
    void GatherLoot(platform::Vector3 goldTarget, bool attractConsumables);

    // ---- Stats (MainService.cpp).
    void OnStatUpdated(RunData* runData, const std::string& stat, int value);
    void ReloadStats();
    void OnEnemyStatUpdated(RunData* runData, const std::string& stat, int value);
    void ReloadEnemyStats();
    void OnGoldChange(int gold);
    void OnLevelledUp();

    // ---- Waves (MainService_Waves.cpp).
    void OnWaveEnter();
    void OnWaveTimerTimeout();
    bool IsLastWave() const;
    void ManageHarvesting();
    void CleanUpRoom(bool isLastWave, bool isRunLost, bool isRunWon);
    void OnEndWaveTimerTimeout();
    void EnterRest();
    void ClearCache();
    void RecycleBoxItems();
    platform::Task GenerateBoxItems();
    /// One crate holding the card, placed at `from` and moved to `to` before it opens.
    void SpawnCrate(const std::shared_ptr<PropCard>& card, platform::Vector2 from, platform::Vector2 to);
    void OnValueChangeSwitchMap(int value);
    void OnGameResumed();

    // ---- Revive and game over (MainService_Revive.cpp).
    void ShowPlayerRebirthPage(const std::function<void()>& die);
    void OnPlayerDied(Unit* dead, Unit* killer);
    platform::Task GameOver();
    bool ReviveOfferOpen() const { return m_ReviveOpen; }
    /// The share component's callback (a platform share hook, absent in this build): a
    /// revive of the dead local player paid with one ad revive (never below none left).
    void ShareRevive();

    void OnUpdate() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    platform::Task HarvestGrowth();
    platform::Task ReviveAtEndOfFrame();
    void KillProjectiles(Unit& enemy);
    void KillExplosion(Unit& enemy);
    void Drop(LootDrop drop, platform::Vector2 start, int minPush, int maxPush);
    /// A loot object from the pool, or made from the pickup template into this wave's
    /// consumables scene with its pickup bound; none without a template.
    PickupLoot* TakeLoot(LootKind kind);
    void PlaceLoot(const LootDrop& drop);
    void ForgetLoot();
    void OnReviveAdWatched();
    void CloseReviveOffer();

    std::vector<LootDrop> m_Drops;
    std::vector<platform::Ref<PickupLoot>> m_Consumables, m_Golds;
    PoolQueue<PickupLoot> m_GoldPickPool, m_ConsumablePickPool;
    std::vector<platform::Subscription> m_Subscriptions;
    platform::Subscription m_SpawnSubscription;
    std::function<void()> m_ReviveDie;
    std::string m_ReviveAdEventId;
    int m_ReviveAdsNeeded = 1;
    bool m_ReviveOpen = false;
    bool m_ReviveAdPending = false;
};

} // namespace bagfire
