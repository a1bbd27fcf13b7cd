#pragma once
// A scripted account and a clock fixture for the trusted clock's tests: fixed time
// zone (UTC+8), a fixed device clock, and the network polled every frame.

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/app/AppShell.h"
#include "framework/clock/ClockAccount.h"
#include "framework/clock/NetworkTime.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/DateTime.h"
#include "framework/helpers/GameClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"

namespace bagfire::test {

constexpr int64_t TZ_OFFSET = 8 * 3600;

/// Unix seconds of a local (UTC+8) date and time.
inline int64_t Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return DateTime::FromParts(y, mo, d, h, mi, s).TotalSeconds() - TZ_OFFSET;
}

class FakeAccount : public ClockAccount {
public:
    int card1Days = 0, card2Days = 0;
    bool card1 = false, card2 = false;
    int strengthMax = 30;
    int strength = 40;
    bool levelCard = false;
    int64_t freeTime = 0;
    int exitTime = 0;
    std::vector<std::string> log;

    int MonthlyCard1Days() const override { return card1Days; }
    int MonthlyCard2Days() const override { return card2Days; }
    bool HasMonthlyCard1() const override { return card1; }
    bool HasMonthlyCard2() const override { return card2; }
    void SetHasMonthlyCard1(bool a) override { card1 = a; }
    void SetHasMonthlyCard2(bool a) override { card2 = a; }
    int StrengthMax() const override { return strengthMax; }
    void SetStrengthMax(int m) override { strengthMax = m; }
    int Strength() const override { return strength; }
    /// As the currency service does: a plain gain is capped, and below the cap the
    /// countdown starts when stopped.
    void UpdateStrength(int points, bool isRewardAdd) override {
        log.push_back("UpdateStrength " + std::to_string(points));
        strength += points;
        if (!isRewardAdd && points >= 1 && strength > strengthMax) strength = strengthMax;
        if (strength < strengthMax) NetworkTime::StartStrengthCountdownIfStopped();
    }
    bool BuyLevelCard() const override { return levelCard; }
    void ClockDailyReset() override { log.push_back("ClockDailyReset"); }
    int64_t FreeTime() const override { return freeTime; }
    void SetFreeTime(int64_t s) override { freeTime = s; }
    int GameExitTime() const override { return exitTime; }
    void SetGameExitTime(int s) override { exitTime = s; }
};

class ClockTest : public testing::Test {
protected:
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    int64_t deviceNow = Local(2026, 12, 28, 10, 0, 0);  // a Monday

    void SetUp() override {
        GameClock::SetFixedUtcOffset(TZ_OFFSET);
        GameClock::SetDeviceClock([this] { return static_cast<double>(deviceNow) * 1000.0; });
        ClockAccount::Install(account);
        platform::Http::SetClock([] { return platform::Time::realtimeSinceStartupAsDouble(); });
        m_poll = platform::Engine::AddHook(platform::EnginePhase::FrameStart, [] { platform::Http::Poll(); }, -10);
    }

    /// A clock component as the start-up scene makes it (its request starts on its first frame).
    NetworkTime* MakeClock(bool useMyServer, bool forceServer) {
        auto* go = platform::GameObject::Create("NetworkTime");
        auto* clock = go->AddComponent<NetworkTime>();
        clock->UseMyServer = useMyServer;
        clock->ForceServer = forceServer;
        return clock;
    }

    /// Steps frames until the clock has answered or failed (or `seconds` of virtual time
    /// pass). Each frame also lets a millisecond of wall time pass for the loopback server.
    void StepUntilSettled(double seconds = 30) {
        for (double t = 0; t < seconds; t += platform::Engine::headlessFrameSeconds()) {
            platform::Engine::Step();
            if (NetworkTime::isDone() || FailedDialogShown()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    bool FailedDialogShown() const { return AppShell::PendingDialog().has_value(); }

private:
    platform::Subscription m_poll;
};

} // namespace bagfire::test
