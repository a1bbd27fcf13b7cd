#pragma once
// The battle event hub: one static event per thing that happens in a battle (plus two
// lobby notices: a language change and a completed rewarded ad), each raised through its
// own dispatch method. Listeners add a handler and later remove the same handler; the
// hub never clears an event by itself, not on scene changes either.

#include <functional>
#include <string>

#include "framework/events/MulticastEvent.h"
#include "framework/events/MatchState.h"
#include "platform/core/Math.h"

namespace bagfire {

class CardBase;
class UnitStats;
class MonsterController;
class RunData;
class Unit;

class EventHelper {
public:
    static MulticastEvent<CardBase*> onLevelUpPropertySelect;
    /// New state, and whether the state being left is Pause.
    static MulticastEvent<MatchState, bool> onMatchStateChange;
    static MulticastEvent<> onPlayerLevelUp;
    static MulticastEvent<> onEndWaveTimeout;
    static MulticastEvent<> onLanguageChanged;
    static MulticastEvent<UnitStats*, platform::Vector2> onWantedToSpawnAnEnemy;
    static MulticastEvent<MonsterController*> onStatsBoosted;
    static MulticastEvent<MonsterController*> onHealed;
    /// Amount, and a flag that the dispatch method always passes as false.
    static MulticastEvent<int, bool> onHealingEffect;
    static MulticastEvent<int> onGoldChanged;
    static MulticastEvent<float> onWoodChanged;
    static MulticastEvent<float> onGameGoldChanged;
    static MulticastEvent<RunData*, const std::string&, int> onTempStatUpdated;
    static MulticastEvent<RunData*, const std::string&, int> onTempEnemyStatUpdated;
    /// Current experience, experience of the next level.
    static MulticastEvent<float, float> onXPAdded;
    static MulticastEvent<RunData*, const std::string&, int> onStatUpdated;
    static MulticastEvent<int> onLifeSteal;
    static MulticastEvent<Unit*> onSpeedRemoved;
    static MulticastEvent<> onUpdateStats;
    /// Card, and whether it was applied (true) or removed (false).
    static MulticastEvent<CardBase*, bool> onUpdatePlayerCards;
    /// The finishing action: called by the listener when the player is to die.
    static MulticastEvent<const std::function<void()>&> onPlayerWillDie;
    static MulticastEvent<> onWatchRewardAD;
    static MulticastEvent<RunData*, const std::string&, int> onStatAddTips;
    /// Appear type, boss appear type.
    static MulticastEvent<int, int> onBossAppear;

    static void DispatchSelectLevelUpProperty(CardBase* card);
    static void DispatchMatchStateChange(MatchState state, bool leavingPause);
    static void DispatchLocalPlayerLevelUp();
    static void DispatchEndWaveTimeout();
    static void DispatchChangeLanguage();
    static void DispatchWantedSpawnAnEnemy(UnitStats* stats, platform::Vector2 position);
    static void DispatchOnStatsBoosted(MonsterController* monster);
    static void DispatchOnHealed(MonsterController* monster);
    static void DispatchOnHealingEffect(int amount);
    static void DispatchOnGoldChanged(int gold);
    static void DispatchOnWoodChanged(float wood);
    static void DispatchOnGameGoldChanged(float silver);
    static void DispatchOnTempStatUpdated(RunData* run, const std::string& key, int value);
    static void DispatchOnTempEnemyStatUpdated(RunData* run, const std::string& key, int value);
    static void DispatchOnXPAdded(float xp, float nextLevelXp);
    static void DispatchOnStatUpdated(RunData* run, const std::string& key, int change);
    static void DispatchOnLifeSteal(int amount);
    static void DispatchOnSpeedRemoved(Unit* unit);
    static void DispatchUpdateStats();
    static void DispatchUpdatePlayerCards(CardBase* card, bool applied);
    static void DispatchPlayerWillDie(const std::function<void()>& finish);
    /// After a completed rewarded ad: counts it in "WatchRewardProgress", turns forced ads off
    /// once the count reaches the configured `PauseADNumber`, then raises onWatchRewardAD.
    static void DispatchWatchRewardAD();
    static void DispatchOnStatAddTips(RunData* run, const std::string& key, int change);
    static void DispatchBossAppear(int appearType, int bossAppearType);

    /// Empties every event (part of the global reset, never done during play).
    static void ClearAll();
};

} // namespace bagfire
