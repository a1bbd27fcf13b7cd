/*
 * Checks a set of static events and the Dispatch functions that raise them, with handlers added by
 * += and removed by -=. A raise calls the handlers in order of adding, skips those whose owner is
 * gone and stops at the first exception. The events outlive the tests, so a handler must not stay
 * attached longer than what it captures; binding it to an owner or a scoped subscription ends it
 * in time.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/AdManagerSeam.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "platform/store/PlayerPrefs.h"

using namespace bagfire;

TEST(EventHelper, RaisingWithoutListenersDoesNothing) {
    // With no handler attached there is nobody to read the arguments, so null pointers and
    // arbitrary numbers will do here.
    EXPECT_NO_THROW({
        EventHelper::DispatchSelectLevelUpProperty(nullptr);
        EventHelper::DispatchMatchStateChange(MatchState::Playing, false);
        EventHelper::DispatchLocalPlayerLevelUp();
        EventHelper::DispatchEndWaveTimeout();
        EventHelper::DispatchChangeLanguage();
        EventHelper::DispatchWantedSpawnAnEnemy(nullptr, {1, 2});
        EventHelper::DispatchOnStatsBoosted(nullptr);
        EventHelper::DispatchOnHealed(nullptr);
        EventHelper::DispatchOnHealingEffect(3);
        EventHelper::DispatchOnGoldChanged(1);
        EventHelper::DispatchOnWoodChanged(1);
        EventHelper::DispatchOnGameGoldChanged(1);
        EventHelper::DispatchOnTempStatUpdated(nullptr, "stat_armor", 1);
        EventHelper::DispatchOnTempEnemyStatUpdated(nullptr, "stat_armor", 1);
        EventHelper::DispatchOnXPAdded(1, 2);
        EventHelper::DispatchOnStatUpdated(nullptr, "stat_armor", 1);
        EventHelper::DispatchOnLifeSteal(1);
        EventHelper::DispatchOnSpeedRemoved(nullptr);
        EventHelper::DispatchUpdateStats();
        EventHelper::DispatchUpdatePlayerCards(nullptr, true);
        EventHelper::DispatchPlayerWillDie([] {});
        EventHelper::DispatchOnStatAddTips(nullptr, "stat_armor", 1);
        EventHelper::DispatchBossAppear(1, 2);
    });
}

namespace {
struct Listener : ListenerLifetime {
    std::vector<std::string> log;
    void OnHeal(int amount, bool flag) { log.push_back("heal " + std::to_string(amount) + (flag ? " t" : " f")); }
    void OnState(MatchState s, bool leavingPause) {
        log.push_back("state " + std::to_string(static_cast<int>(s)) + (leavingPause ? " t" : " f"));
    }
    void OnStat(RunData*, const std::string& key, int change) { log.push_back(key + " " + std::to_string(change)); }
    void OnDie(const std::function<void()>& finish) { finish(); }
};
} // namespace

TEST(EventHelper, DispatchMethodsPassTheirArgumentsToEveryHandlerInOrder) {
    Listener a, b;
    EventHelper::onHealingEffect += {&a, &Listener::OnHeal};
    EventHelper::onHealingEffect += {&b, &Listener::OnHeal};
    // Called with the amount alone, the handlers still get a second argument, false, which is
    // logged as f.
    EventHelper::DispatchOnHealingEffect(5);
    EXPECT_EQ(a.log, std::vector<std::string>{"heal 5 f"});
    EXPECT_EQ(b.log, std::vector<std::string>{"heal 5 f"});

    EventHelper::onMatchStateChange += {&a, &Listener::OnState};
    EventHelper::DispatchMatchStateChange(MatchState::Playing, true);
    EventHelper::onStatUpdated += {&a, &Listener::OnStat};
    EventHelper::DispatchOnStatUpdated(nullptr, "stat_max_hp", -2);
    // Playing casts to 1, which gives the text "state 1".
    EXPECT_EQ(a.log, (std::vector<std::string>{"heal 5 f", "state 1 t", "stat_max_hp -2"}));
}

TEST(EventHelper, RemovingTheSameHandlerStopsItAndDeadListenersAreSkipped) {
    Listener a;
    EventHelper::onHealingEffect += {&a, &Listener::OnHeal};
    EventHelper::onHealingEffect -= {&a, &Listener::OnHeal};
    EventHelper::DispatchOnHealingEffect(1);
    EXPECT_TRUE(a.log.empty());

    {
        Listener gone;
        EventHelper::onHealingEffect += {&gone, &Listener::OnHeal};
    }
    // gone left its scope without a -=. The raise passes over it, and the event counts as empty
    // afterwards.
    EXPECT_NO_THROW(EventHelper::DispatchOnHealingEffect(1));
    EXPECT_TRUE(EventHelper::onHealingEffect.Empty());
}

TEST(EventHelper, ScopedSubscriptionEndsWithItsScope) {
    Listener a;
    {
        auto sub = EventHelper::onHealingEffect.Subscribe({&a, &Listener::OnHeal});
        EventHelper::DispatchOnHealingEffect(2);
    }
    EventHelper::DispatchOnHealingEffect(3);
    EXPECT_EQ(a.log, std::vector<std::string>{"heal 2 f"});
}

TEST(EventHelper, PlayerWillDieHandsTheFinishingActionToTheListener) {
    Listener a;
    EventHelper::onPlayerWillDie += {&a, &Listener::OnDie};
    int finished = 0;
    EventHelper::DispatchPlayerWillDie([&] { ++finished; });
    // The count of 1 comes from the listener alone; a dispatch that also ran the action itself
    // would give 2.
    EXPECT_EQ(finished, 1);
}

TEST(EventHelper, AThrowingHandlerStopsTheRaise) {
    struct Thrower : ListenerLifetime {
        void On(int) { throw std::runtime_error("boom"); }
    };
    Thrower t;
    Listener after;
    EventHelper::onGoldChanged += {&t, &Thrower::On};
    int afterCalls = 0;
    // A lambda has no owner object of its own, so Owned ties it to one. It has to come after the
    // thrower: added first, it would have run before the exception and the count would be 1.
    EventHelper::onGoldChanged += Callback<int>::Owned(after, "count", [&](int) { ++afterCalls; });
    EXPECT_THROW(EventHelper::DispatchOnGoldChanged(4), std::runtime_error);
    EXPECT_EQ(afterCalls, 0);
}

TEST(EventHelper, WatchedRewardAdsTurnForcedAdsOffAtTheConfiguredCount) {
    // Saved progress starts at 1 and the limit is 3. The three calls raise it to 2, 3 and 4, and
    // the new count is what matters: 2 is below the limit, 3 and 4 are not, which gives false,
    // true, true.
    platform::PlayerPrefs::SetInt("WatchRewardProgress", 1);
    ClientStaticConfig config;
    config.PauseADNumber = 3;
    ClientStaticConfig::SetInstance(config);
    std::vector<bool> noAd;
    // Stands in for the ad manager and records each value it is given, so the handler below can
    // tell whether the switch came before the event.
    AdManagerSeam::SetNoAD = [&](bool v) { noAd.push_back(v); };
    int heard = 0;
    Listener owner;
    EventHelper::onWatchRewardAD += Callback<>::Owned(owner, "count", [&] {
        ++heard;
        // The switch is set before the event is raised.
        EXPECT_EQ(noAd.size(), static_cast<size_t>(heard));
    });
    EventHelper::DispatchWatchRewardAD();
    EventHelper::DispatchWatchRewardAD();
    EventHelper::DispatchWatchRewardAD();
    EXPECT_EQ(noAd, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(heard, 3);
    // Counting goes on past the limit, and the third call set the switch again although it was
    // already on.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("WatchRewardProgress"), 4);
}
