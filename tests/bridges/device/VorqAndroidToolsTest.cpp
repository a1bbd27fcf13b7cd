/*
 * Runs VorqAndroidTools against simulated Java classes, so its startup, permission requests and
 * bridge calls can be checked without a phone. The fixture registers the bridge simulator, and
 * Make builds the helper on a scene object and steps the engine once; the tests then read recorded
 * calls, permission requests and log lines. The Java classes, grants and requests sit behind
 * AndroidBridge's static functions and are shared by everything in a test. A failure or grant that
 * should affect startup therefore has to be set before Make, and a test with several cases calls
 * ResetAll and then SetUp between them.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridges/desktop/OaidBridgeSimulator.h"
#include "bridges/device/VorqAndroidTools.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/android/JavaClassSimulator.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

/// A UnityPlayer whose activity cannot be had: reading it throws.
class BrokenPlayer : public JavaClassSimulator {
public:
    // Takes the player's own class name, so registering it puts it in the place of the usual
    // player.
    BrokenPlayer() : JavaClassSimulator(AndroidBridge::UNITY_PLAYER_CLASS) {}
    // The field name is ignored: reading any static field fails, not just the activity.
    JavaValue GetStatic(std::string_view) override { throw AndroidJavaException("activity unavailable"); }
};

class DeviceHelper : public testing::Test {
protected:
    void SetUp() override {
        SceneManager::RegisterScene("Start", 1, [](Scene) {});
        SceneManager::LoadScene("Start");
        OaidBridgeSimulator::Register();
    }

    // Builds a helper that has been through its startup by the time it is returned. The pointer
    // belongs to the game object, so it dangles once that object is destroyed, as happens to a
    // second copy.
    static VorqAndroidTools* Make(std::vector<std::string> permissions = {}, const char* name = "VorqAndroidTools") {
        auto* go = GameObject::Create(name);
        go->SetActive(false);  // fields first, as a scene object gets them
        auto* tools = go->AddComponent<VorqAndroidTools>();
        tools->permissions = std::move(permissions);
        // Activation comes after the permissions are set; the other way round, startup would see
        // an empty list.
        go->SetActive(true);
        Engine::Step();
        return tools;
    }
    // Looks the class up on each call, so it finds the new simulator after a reset. The tests use
    // the result unchecked, so it must not be called while the class is unregistered.
    static std::shared_ptr<JavaClassSimulator> Bridge() { return AndroidBridge::FindClass(VorqAndroidTools::BRIDGE_CLASS); }
};

} // namespace

TEST_F(DeviceHelper, BindsTheBridgeToTheActivityWithItsObjectsName) {
    VorqAndroidTools* tools = Make({}, "DeviceTools");
    ASSERT_TRUE(tools->HasBridge());
    auto bind = Bridge()->LastArgs("bind");
    ASSERT_TRUE(bind.has_value());
    EXPECT_TRUE((*bind)[0].IsObject());
    EXPECT_EQ((*bind)[1].As<std::string>(), "DeviceTools");
    EXPECT_EQ(VorqAndroidTools::ins(), tools);
}

TEST_F(DeviceHelper, AsksForMissingPermissionsOnlyAboveLevelTwentyTwo) {
    const std::string phone = VorqAndroidTools::READ_PHONE_STATE;
    const std::string audio = VorqAndroidTools::RECORD_AUDIO;
    struct Case {
        const char* name;
        int level;
        std::vector<std::string> permissions;
        std::vector<std::string> granted;
        bool bridge;
        bool asks;
    };
    // In the level 23 row only the phone permission is granted, so audio is missing and one
    // request is expected.
    const std::vector<Case> cases = {
        {"nothing listed", 30, {}, {}, true, false},
        {"level 22", 22, {phone}, {}, true, false},
        {"level 23, missing", 23, {phone, audio}, {phone}, true, true},
        {"all granted", 30, {phone, audio}, {phone, audio}, true, false},
        {"no bridge: level unknown", 30, {phone}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Grants and recorded requests would carry over from the previous row and spoil the count.
        ResetAll();
        SetUp();
        // Has to follow SetUp, which registers the bridge, and precede Make, which binds to it.
        if (!c.bridge) AndroidBridge::UnregisterClass(VorqAndroidTools::BRIDGE_CLASS);
        AndroidBridge::SetSdkInt(c.level);
        for (const auto& p : c.granted) AndroidBridge::SetPermissionGranted(p, true);
        VorqAndroidTools* tools = Make(c.permissions);
        // Without the bridge the level reads 0 although 30 was set, which is not above 22, so
        // nothing is asked for.
        EXPECT_EQ(tools->getAndroidSDKInt(), c.bridge ? c.level : 0);
        ASSERT_EQ(AndroidBridge::PermissionRequests().size(), c.asks ? 1u : 0u);
        if (c.asks) {
            // The request carries the whole configured list, including permissions already
            // granted.
            EXPECT_EQ(AndroidBridge::PermissionRequests()[0], c.permissions);
        }
    }
}

TEST_F(DeviceHelper, APermissionCheckThatFailsCountsAsNotGranted) {
    AndroidBridge::SetPermissionGranted(VorqAndroidTools::RECORD_AUDIO, true);
    // Set before Make because the startup check already has to run into it.
    AndroidBridge::FindClass(AndroidBridge::ACTIVITY_CLASS)->ThrowOn("checkSelfPermission", "binder died");
    LogCapture log;
    VorqAndroidTools* tools = Make({VorqAndroidTools::RECORD_AUDIO});
    EXPECT_FALSE(tools->CheckPermission(std::string(VorqAndroidTools::RECORD_AUDIO)));
    EXPECT_TRUE(log.Contains("DataPersist error : binder died"));
    EXPECT_EQ(AndroidBridge::PermissionRequests().size(), 1u) << "an unknown answer is asked for";
    // The throw is still in force here, so an empty list must be answered without asking the
    // activity.
    EXPECT_TRUE(tools->CheckPermission(std::vector<std::string>{})) << "nothing to check is all granted";

    // The failure is not remembered: the same helper sees the earlier grant as soon as the check
    // works again.
    AndroidBridge::FindClass(AndroidBridge::ACTIVITY_CLASS)->ClearThrow("checkSelfPermission");
    LogCapture later;
    EXPECT_TRUE(tools->CheckPermission(std::string(VorqAndroidTools::RECORD_AUDIO)));
    EXPECT_TRUE(later.Contains("==============> result :0"));
}

TEST_F(DeviceHelper, AFailureGettingTheActivityIsCaught) {
    AndroidBridge::RegisterClass(std::make_shared<BrokenPlayer>());
    LogCapture log;
    VorqAndroidTools* tools = Make({VorqAndroidTools::READ_PHONE_STATE});
    EXPECT_FALSE(tools->HasBridge());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[OaidSDKBridge] init sdk fail: activity unavailable"));
    // The activity is read before bind is called, so the bridge never hears of the failed start.
    EXPECT_EQ(Bridge()->CallCount("bind"), 0);
    EXPECT_FALSE(tools->CheckPermission(std::string(VorqAndroidTools::READ_PHONE_STATE)));
    tools->RequestPermissions({VorqAndroidTools::READ_PHONE_STATE});  // logged, not thrown
    EXPECT_TRUE(AndroidBridge::PermissionRequests().empty());
}

TEST_F(DeviceHelper, BridgeFailuresAreLoggedAndAnsweredSafely) {
    {
        // Three failures in turn: the class is absent, bind throws, and the calls after a good
        // bind throw. The first logs an error at startup, the second only a warning.
        AndroidBridge::UnregisterClass(VorqAndroidTools::BRIDGE_CLASS);
        LogCapture log;
        VorqAndroidTools* tools = Make();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "[OaidSDKBridge] init sdk fail."));
        EXPECT_EQ(tools->getDeviceId(), AndroidBridge::DeviceUniqueIdentifier());
        tools->EnableDebug();  // nothing without a bridge
    }
    ResetAll();
    SetUp();
    Bridge()->ThrowOn("bind", "no such method");
    {
        LogCapture log;
        Make();
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "[OaidSDKBridge] init sdk fail: no such method"));
    }
    ResetAll();
    SetUp();
    VorqAndroidTools* tools = Make();
    // Set after Make, so startup succeeds and only the later calls fail.
    Bridge()->ThrowOn("getAndroidSDKInt", "gone");
    Bridge()->ThrowOn("getDeviceId", "gone");
    Bridge()->ThrowOn("enableDebug", "gone");
    LogCapture log;
    EXPECT_EQ(tools->getAndroidSDKInt(), 0);
    EXPECT_EQ(tools->getDeviceId(), AndroidBridge::DeviceUniqueIdentifier());
    tools->EnableDebug();
    // One error for each of the three failed calls above.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "VorqAndroidTools gone"));
}

TEST_F(DeviceHelper, TheDeviceIdFallsBackToTheEnginesIdentifier) {
    VorqAndroidTools* tools = Make();
    EXPECT_EQ(tools->getDeviceId(), AndroidBridge::DeviceUniqueIdentifier()) << "the bridge answers an empty id";
    OaidBridgeSimulator::SetDeviceId("oaid-1234");
    // The helper was made before the id was set, so the id is asked for on each call and not kept
    // from startup.
    EXPECT_EQ(tools->getDeviceId(), "oaid-1234");
    tools->EnableDebug();
    auto debug = Bridge()->LastArgs("enableDebug");
    ASSERT_TRUE(debug.has_value());
    EXPECT_EQ(*debug, (JavaArgs{JavaValue(true), JavaValue(true)}));
}

TEST_F(DeviceHelper, ALaterCopyRemovesItselfAndBindsNothing) {
    VorqAndroidTools* first = Make({VorqAndroidTools::READ_PHONE_STATE});
    // The copy's object is already gone when Make returns, so this pointer must not be followed.
    VorqAndroidTools* copy = Make({VorqAndroidTools::READ_PHONE_STATE}, "VorqAndroidTools (2)");
    EXPECT_EQ(VorqAndroidTools::ins(), first);
    EXPECT_EQ(Bridge()->CallCount("bind"), 1);
    EXPECT_EQ(AndroidBridge::PermissionRequests().size(), 1u) << "asked once, by the kept helper";
    EXPECT_EQ(GameObject::Find("VorqAndroidTools (2)"), nullptr);
    (void)copy;
    Object::Destroy(first->gameObject());
    // The step lets the destruction finish before the instance is checked.
    Engine::Step();
    EXPECT_EQ(VorqAndroidTools::ins(), nullptr);
}
