/*
 * Holds the battle's events as static objects and gives each one a Dispatch method through which
 * game code raises it. Most of these methods only hand their arguments to the event's Invoke.
 * DispatchWatchRewardAD does more: it stores progress in the player preferences and updates the
 * no-ad state before it raises its event. The events are shared by the whole process, so listeners
 * would carry over from one run to the next without ClearAll, which is registered as a global
 * reset action.
 */
#include "framework/events/EventHelper.h"

#include "framework/app/AdManagerSeam.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/core/Reset.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {

// The template arguments fix what a listener receives, and in which order. A change here has to be
// matched by the declaration, the Dispatch method and the listeners.
MulticastEvent<CardBase*> EventHelper::onLevelUpPropertySelect;
MulticastEvent<MatchState, bool> EventHelper::onMatchStateChange;
MulticastEvent<> EventHelper::onPlayerLevelUp;
MulticastEvent<> EventHelper::onEndWaveTimeout;
MulticastEvent<> EventHelper::onLanguageChanged;
MulticastEvent<UnitStats*, platform::Vector2> EventHelper::onWantedToSpawnAnEnemy;
MulticastEvent<MonsterController*> EventHelper::onStatsBoosted;
MulticastEvent<MonsterController*> EventHelper::onHealed;
MulticastEvent<int, bool> EventHelper::onHealingEffect;
MulticastEvent<int> EventHelper::onGoldChanged;
MulticastEvent<float> EventHelper::onWoodChanged;
MulticastEvent<float> EventHelper::onGameGoldChanged;
// The key travels by reference, so a listener that needs it after the call has to keep its own
// copy.
MulticastEvent<RunData*, const std::string&, int> EventHelper::onTempStatUpdated;
MulticastEvent<RunData*, const std::string&, int> EventHelper::onTempEnemyStatUpdated;
MulticastEvent<float, float> EventHelper::onXPAdded;
MulticastEvent<RunData*, const std::string&, int> EventHelper::onStatUpdated;
MulticastEvent<int> EventHelper::onLifeSteal;
MulticastEvent<Unit*> EventHelper::onSpeedRemoved;
MulticastEvent<> EventHelper::onUpdateStats;
MulticastEvent<CardBase*, bool> EventHelper::onUpdatePlayerCards;
// The argument is itself a function, handed to listeners by reference; one that wants to call it
// later must copy it.
MulticastEvent<const std::function<void()>&> EventHelper::onPlayerWillDie;
MulticastEvent<> EventHelper::onWatchRewardAD;
MulticastEvent<RunData*, const std::string&, int> EventHelper::onStatAddTips;
MulticastEvent<int, int> EventHelper::onBossAppear;

namespace {
// Runs during static initialisation, after the events above, since objects in one source file are
// constructed in order of definition. ClearAll itself is called only when a reset happens.
const bool registered = [] {
    platform::RegisterReset("EventHelper", [] { EventHelper::ClearAll(); });
    return true;
}();
} // namespace

void EventHelper::DispatchSelectLevelUpProperty(CardBase* card) { onLevelUpPropertySelect.Invoke(card); }
void EventHelper::DispatchMatchStateChange(MatchState state, bool leavingPause) {
    onMatchStateChange.Invoke(state, leavingPause);
}
void EventHelper::DispatchLocalPlayerLevelUp() { onPlayerLevelUp.Invoke(); }
void EventHelper::DispatchEndWaveTimeout() { onEndWaveTimeout.Invoke(); }
void EventHelper::DispatchChangeLanguage() { onLanguageChanged.Invoke(); }
void EventHelper::DispatchWantedSpawnAnEnemy(UnitStats* stats, platform::Vector2 position) {
    onWantedToSpawnAnEnemy.Invoke(stats, position);
}
void EventHelper::DispatchOnStatsBoosted(MonsterController* monster) { onStatsBoosted.Invoke(monster); }
void EventHelper::DispatchOnHealed(MonsterController* monster) { onHealed.Invoke(monster); }
// The event takes a second, bool argument that callers of this method cannot choose: it is always
// false from here.
void EventHelper::DispatchOnHealingEffect(int amount) { onHealingEffect.Invoke(amount, false); }
void EventHelper::DispatchOnGoldChanged(int gold) { onGoldChanged.Invoke(gold); }
void EventHelper::DispatchOnWoodChanged(float wood) { onWoodChanged.Invoke(wood); }
// The value named silver goes out on onGameGoldChanged as a float. It is separate from the int
// sent by DispatchOnGoldChanged, so a listener to one does not hear the other.
void EventHelper::DispatchOnGameGoldChanged(float silver) { onGameGoldChanged.Invoke(silver); }
void EventHelper::DispatchOnTempStatUpdated(RunData* run, const std::string& key, int value) {
    onTempStatUpdated.Invoke(run, key, value);
}
void EventHelper::DispatchOnTempEnemyStatUpdated(RunData* run, const std::string& key, int value) {
    onTempEnemyStatUpdated.Invoke(run, key, value);
}
// Both arguments are floats, so the compiler will not notice a swap: the xp value comes first,
// then the next level's.
void EventHelper::DispatchOnXPAdded(float xp, float nextLevelXp) { onXPAdded.Invoke(xp, nextLevelXp); }
// Passes the change, whereas the two temp-stat methods above pass a parameter called value in the
// same position.
void EventHelper::DispatchOnStatUpdated(RunData* run, const std::string& key, int change) {
    onStatUpdated.Invoke(run, key, change);
}
void EventHelper::DispatchOnLifeSteal(int amount) { onLifeSteal.Invoke(amount); }
void EventHelper::DispatchOnSpeedRemoved(Unit* unit) { onSpeedRemoved.Invoke(unit); }
void EventHelper::DispatchUpdateStats() { onUpdateStats.Invoke(); }
void EventHelper::DispatchUpdatePlayerCards(CardBase* card, bool applied) { onUpdatePlayerCards.Invoke(card, applied); }
// Nothing here calls finish; whether and when it runs is up to the listeners.
void EventHelper::DispatchPlayerWillDie(const std::function<void()>& finish) { onPlayerWillDie.Invoke(finish); }

void EventHelper::DispatchWatchRewardAD() {
    using platform::PlayerPrefs;
    // A missing key counts as 0, so the first call stores 1. The total is kept in the preferences
    // and carries on across sessions.
    PlayerPrefs::SetInt("WatchRewardProgress", PlayerPrefs::GetInt("WatchRewardProgress", 0) + 1);
    PlayerPrefs::Save();
    // Compares the total just stored, including this call. With PauseADNumber at 3, a stored 1
    // becomes 2 and gives false; the next call reaches 3 and gives true, as do later ones while
    // the limit stays the same.
    bool noAd = PlayerPrefs::GetInt("WatchRewardProgress", 0) >= ClientStaticConfig::Instance().PauseADNumber;
    // The hook is optional and is skipped when unset. It runs before the event, so listeners
    // already find the new no-ad state.
    if (AdManagerSeam::SetNoAD) AdManagerSeam::SetNoAD(noAd);
    onWatchRewardAD.Invoke();
}

void EventHelper::DispatchOnStatAddTips(RunData* run, const std::string& key, int change) {
    onStatAddTips.Invoke(run, key, change);
}
// Two ints in a row: appearType must stay first, because listeners tell them apart only by
// position.
void EventHelper::DispatchBossAppear(int appearType, int bossAppearType) {
    onBossAppear.Invoke(appearType, bossAppearType);
}

// Covers every event defined above, one by one. A new event needs its own line here, or its
// listeners survive the reset.
void EventHelper::ClearAll() {
    onLevelUpPropertySelect.Clear();
    onMatchStateChange.Clear();
    onPlayerLevelUp.Clear();
    onEndWaveTimeout.Clear();
    onLanguageChanged.Clear();
    onWantedToSpawnAnEnemy.Clear();
    onStatsBoosted.Clear();
    onHealed.Clear();
    onHealingEffect.Clear();
    onGoldChanged.Clear();
    onWoodChanged.Clear();
    onGameGoldChanged.Clear();
    onTempStatUpdated.Clear();
    onTempEnemyStatUpdated.Clear();
    onXPAdded.Clear();
    onStatUpdated.Clear();
    onLifeSteal.Clear();
    onSpeedRemoved.Clear();
    onUpdateStats.Clear();
    onUpdatePlayerCards.Clear();
    onPlayerWillDie.Clear();
    onWatchRewardAD.Clear();
    onStatAddTips.Clear();
    onBossAppear.Clear();
}

} // namespace bagfire
