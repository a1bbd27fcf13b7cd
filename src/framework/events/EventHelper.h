#pragma once
// The battle event hub: one static event per thing that happens in a battle (plus two
// lobby notices: a language change and a completed rewarded ad), each raised through its
// own dispatch method. Listeners add a handler and later remove the same handler; the
// hub never clears an event by itself, not on scene changes either.

#include <functional>
#include <string>

#include "framework/events/Event.h"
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
    static Event<CardBase*> onLevelUpPropertySelect;
    /// New state, and whether the state being left is Pause.
    static Event<MatchState, bool> onMatchStateChange;
    static Event<> onPlayerLevelUp;
    static Event<> onEndWaveTimeout;
    static Event<> onLanguageChanged;
    static Event<UnitStats*, platform::Vector2> onWantedToSpawnAnEnemy;
    static Event<MonsterController*> onStatsBoosted;
    static Event<MonsterController*> onHealed;
    /// Amount, and a flag that the dispatch method always passes as false.
    static Event<int, bool> onHealingEffect;
    static Event<int> onGoldChanged;
    static Event<float> onWoodChanged;
    static Event<float> onGameGoldChanged;
    static Event<RunData*, const std::string&, int> onTempStatUpdated;
    static Event<RunData*, const std::string&, int> onTempEnemyStatUpdated;
    /// Current experience, experience of the next level.
    static Event<float, float> onXPAdded;
    static Event<RunData*, const std::string&, int> onStatUpdated;
    static Event<int> onLifeSteal;
    static Event<Unit*> onSpeedRemoved;
    static Event<> onUpdateStats;
    /// Card, and whether it was applied (true) or removed (false).
    static Event<CardBase*, bool> onUpdatePlayerCards;
    /// The finishing action: called by the listener when the player is to die.
    static Event<const std::function<void()>&> onPlayerWillDie;
    static Event<> onWatchRewardAD;
    static Event<RunData*, const std::string&, int> onStatAddTips;
    /// Appear type, boss appear type.
    static Event<int, int> onBossAppear;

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
