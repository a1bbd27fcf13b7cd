// The forced-ad gate: shut by the day's count of rewarded ads and by "ForverNOAD",
// read when it starts, and never calling back in the frame it was started in.
#include <gtest/gtest.h>

#include "bridges/BridgeServices.h"
#include "bridges/ads/Advertisement.h"
#include "framework/app/AdManagerSeam.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/store/PlayerPrefs.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

/// Starts the gate from its Update when asked, as the battle controller does.
class GateCaller : public Component {
public:
    bool startInUpdate = false;
    int startedFrame = -1;
    std::vector<int> calledFrames;

    void Begin(bool viaSeam = true) {
        startedFrame = Time::frameCount();
        auto callback = [this] { calledFrames.push_back(Time::frameCount()); };
        if (viaSeam) AdManagerSeam::PlayAD(*this, callback);
        else StartTask(Advertisement::PlayAD(callback));
    }

protected:
    void Update() override {
        if (!startInUpdate) return;
        startInUpdate = false;
        Begin();
    }
};

class ForcedAdGate : public testing::Test {
protected:
    GateCaller* caller = nullptr;
    void SetUp() override {
        BridgeServices::InstallSeams();
        caller = GameObject::Create("Battle")->AddComponent<GateCaller>();
        ClientStaticConfig config;
        config.PauseADNumber = 3;
        ClientStaticConfig::SetInstance(config);
    }
    /// Whether a gate started now calls back within a few frames.
    bool GateOpens() {
        caller->calledFrames.clear();
        caller->Begin();
        Engine::StepFrames(3);
        return caller->calledFrames.size() == 1;
    }
};

TEST_F(ForcedAdGate, TheDaysRewardedAdsShutItAtTheConfiguredNumber) {
    for (int watched = 1; watched <= 3; ++watched) {
        EXPECT_TRUE(GateOpens()) << "after " << watched - 1 << " ads";
        EventHelper::DispatchWatchRewardAD();
    }
    EXPECT_TRUE(Advertisement::NOAD);
    EXPECT_FALSE(GateOpens());
    // The next start of the app on the same day: open until the next counted ad.
    Advertisement::NOAD = false;
    EXPECT_TRUE(GateOpens());
    EventHelper::DispatchWatchRewardAD();
    EXPECT_FALSE(GateOpens());
}

TEST_F(ForcedAdGate, AStoredForeverSwitchOfOneKeepsItShut) {
    for (auto [stored, opens] : {std::pair{0, true}, {1, false}, {2, true}}) {
        PlayerPrefs::SetInt(Advertisement::FOREVER_KEY, stored);
        EXPECT_EQ(GateOpens(), opens) << stored;
    }
}

TEST_F(ForcedAdGate, TheSwitchesAreReadWhenItStarts) {
    caller->Begin();
    Advertisement::NOAD = true;  // shut after the start: this one still calls back
    Engine::StepFrames(3);
    EXPECT_EQ(caller->calledFrames.size(), 1u);
}

TEST_F(ForcedAdGate, ItNeverCallsBackInTheFrameItStartedIn) {
    caller->startInUpdate = true;  // started inside a frame
    Engine::StepFrames(3);
    ASSERT_EQ(caller->calledFrames.size(), 1u);
    EXPECT_EQ(caller->calledFrames[0], caller->startedFrame + 1);

    caller->calledFrames.clear();
    caller->Begin(false);  // started between frames
    EXPECT_TRUE(caller->calledFrames.empty());
    Engine::StepFrames(3);
    ASSERT_EQ(caller->calledFrames.size(), 1u);
    EXPECT_GT(caller->calledFrames[0], caller->startedFrame);
}

} // namespace
