/*
 * Exercises the Java bridge against simulated classes, so no device is needed. A simulator is
 * given lambdas for its methods and registered by class name; bridge objects look it up by that
 * name, pass arguments as boxed values and unbox the answer. Missing classes, methods and fields
 * answer null with a warning in the log where the tests look for one, while a simulated exception
 * reaches the caller. Callbacks travel the other way, as messages to a named scene object on a
 * later frame. The last tests cover the boxes themselves.
 */
#include <gtest/gtest.h>

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidJavaException.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

using namespace bagfire::platform;

namespace {

constexpr const char* OAID = "com.zdq.oaidsdk.OaidSDKBridge";

// Builds the simulator, registers it and returns it as well. The bridge and the test share one
// instance, so the test can ask it for call counts and last arguments.
std::shared_ptr<JavaClassSimulator> OaidSimulator() {
    auto sim = std::make_shared<JavaClassSimulator>(OAID);
    // The level is read when the call is made, not when the method is defined, so a later
    // SetSdkInt shows in the answer.
    sim->DefineStatic("getAndroidSDKInt", [](const JavaArgs&) { return JavaValue(AndroidBridge::SdkInt()); });
    sim->DefineStatic("getDeviceId", [](const JavaArgs&) { return JavaValue("oaid-123"); });
    // Answers its binding the way the Android side does: a message to the named object.
    sim->DefineStatic("bind", [](const JavaArgs& args) {
        // Argument 0 is the activity and argument 1 the name of the receiving object. With fewer
        // arguments, at() throws instead of reading past the end.
        AndroidBridge::SendCallback(args.at(1).As<std::string>(), "OnBound", "ok");
        return JavaValue();
    });
    AndroidBridge::RegisterClass(sim);
    return sim;
}

TEST(AndroidBridge, StaticCallsTakeAndAnswerBoxes) {
    auto sim = OaidSimulator();
    AndroidJavaClass bridge(OAID);
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge.ClassName(), OAID);
    // 30 is the level a fresh bridge starts with; after the change below the same call answers 22.
    EXPECT_EQ(bridge.CallStatic<int>("getAndroidSDKInt"), 30);
    AndroidBridge::SetSdkInt(22);
    EXPECT_EQ(bridge.CallStatic<int>("getAndroidSDKInt"), 22);
    EXPECT_EQ(bridge.CallStatic<std::string>("getDeviceId"), "oaid-123");

    bridge.CallStatic("enableDebug", true, true);  // not defined: logged, null box
    EXPECT_EQ(sim->CallCount("getAndroidSDKInt"), 2);
    // The simulator records calls even to methods it does not define, with their arguments, so a
    // test can check what was sent without defining an answer.
    ASSERT_TRUE(sim->LastArgs("enableDebug"));
    EXPECT_EQ(*sim->LastArgs("enableDebug"), (JavaArgs{true, true}));
}

TEST(AndroidBridge, MissingClassesAndMethodsAreLoggedAndAnswerNull) {
    LogCapture log;
    AndroidJavaClass missing("com.zdq.nothing.Here");
    EXPECT_FALSE(missing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.zdq.nothing.Here"));
    // Calls on a class that was not found can still be made. They answer a null box, which the
    // next line reads as false.
    EXPECT_TRUE(missing.CallStatic("loadAd", "pos", 2, "user").IsNull());
    EXPECT_FALSE(missing.CallStatic<bool>("hasCachedFinished"));

    auto sim = OaidSimulator();
    AndroidJavaClass bridge(OAID);
    log.Clear();
    EXPECT_TRUE(bridge.CallStatic("noSuchMethod", 1).IsNull());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no static method noSuchMethod"));
    EXPECT_TRUE(bridge.GetStatic("noSuchField").IsNull());

    // A default object refers to nothing, and calling it gives null as well.
    AndroidJavaObject none;
    EXPECT_TRUE(none.Call("checkSelfPermission", "x").IsNull());
}

TEST(AndroidBridge, SimulatorCanRaiseABridgeExceptionForTheCallerToCatch) {
    auto sim = OaidSimulator();
    sim->ThrowOn("getAndroidSDKInt", "java.lang.NoSuchMethodError: getAndroidSDKInt");
    AndroidJavaClass bridge(OAID);
    // A value no call would answer. If it is still there afterwards, the exception came before the
    // assignment.
    int level = -5;
    std::string caught;
    try {
        level = bridge.CallStatic<int>("getAndroidSDKInt");
    } catch (const AndroidJavaException& e) {
        caught = e.what();
    }
    EXPECT_EQ(level, -5);
    EXPECT_EQ(caught, "java.lang.NoSuchMethodError: getAndroidSDKInt");
    EXPECT_EQ(sim->CallCount("getAndroidSDKInt"), 1) << "a failed call is still recorded";

    // Taking the exception away brings back the defined answer, since ThrowOn does not replace the
    // method.
    sim->ClearThrow("getAndroidSDKInt");
    EXPECT_EQ(bridge.CallStatic<int>("getAndroidSDKInt"), 30);
}

TEST(AndroidBridge, ObjectsHaveConstructorsMethodsAndState) {
    auto sim = std::make_shared<JavaClassSimulator>("com.zdq.taptapaccount.TapAccount");
    // State belongs to the instance, not the class, so two objects count separately. A missing
    // argument starts the count at 0.
    sim->DefineConstructor([](JavaInstance& self, const JavaArgs& args) {
        self.state.emplace_back("count", std::make_shared<int>(args.empty() ? 0 : args[0].As<int>()));
    });
    sim->DefineMethod("increment", [](JavaInstance& self, const JavaArgs&) {
        // The state is held without its type, so the cast must name the type the constructor
        // stored, and index 0 relies on the count being its first entry.
        int& count = *std::static_pointer_cast<int>(self.state[0].second);
        return JavaValue(++count);
    });
    AndroidBridge::RegisterClass(sim);

    // Starting from 10, a answers 11 and then 12; b was made without an argument and answers 1,
    // untouched by the calls on a.
    AndroidJavaObject a = AndroidJavaObject::New("com.zdq.taptapaccount.TapAccount", 10);
    AndroidJavaObject b = AndroidJavaObject::New("com.zdq.taptapaccount.TapAccount");
    ASSERT_TRUE(a);
    EXPECT_EQ(a.ClassName(), "com.zdq.taptapaccount.TapAccount");
    EXPECT_EQ(a.Call<int>("increment"), 11);
    EXPECT_EQ(a.Call<int>("increment"), 12);
    EXPECT_EQ(b.Call<int>("increment"), 1);
    EXPECT_FALSE(a == b);

    LogCapture log;
    EXPECT_FALSE(AndroidJavaObject::New("com.unknown.Thing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "com.unknown.Thing"));
}

TEST(AndroidBridge, ActivityAnswersPermissionChecksFromTheDeviceSettings) {
    AndroidJavaObject activity = AndroidBridge::CurrentActivity();
    ASSERT_TRUE(activity);
    EXPECT_EQ(AndroidJavaClass(AndroidBridge::UNITY_PLAYER_CLASS).GetStatic<AndroidJavaObject>("currentActivity"),
              activity);
    // -1 means denied and 0 granted, as in Android's permission check. A permission starts out
    // denied.
    EXPECT_EQ(activity.Call<int>("checkSelfPermission", "android.permission.READ_PHONE_STATE"), -1);
    AndroidBridge::SetPermissionGranted("android.permission.READ_PHONE_STATE", true);
    EXPECT_EQ(activity.Call<int>("checkSelfPermission", "android.permission.READ_PHONE_STATE"), 0);

    JavaValue::Strings wanted{"android.permission.RECORD_AUDIO", "android.permission.ACCESS_FINE_LOCATION"};
    // The list travels as one String[] argument, and the simulated activity logs it as a single
    // request.
    activity.Call("requestPermissions", wanted, 0);
    ASSERT_EQ(AndroidBridge::PermissionRequests().size(), 1u);
    EXPECT_EQ(AndroidBridge::PermissionRequests()[0], wanted);
    EXPECT_FALSE(AndroidBridge::IsPermissionGranted("android.permission.RECORD_AUDIO")) << "asking grants nothing";

    // Switches the device to granting whatever is requested. The earlier request is not granted
    // after the fact, so it has to be made again.
    AndroidBridge::SetGrantOnRequest(true);
    activity.Call("requestPermissions", wanted, 0);
    EXPECT_TRUE(AndroidBridge::IsPermissionGranted("android.permission.RECORD_AUDIO"));

    // Without an activity both ways of reaching it, the direct call and the static field, come
    // back empty.
    AndroidBridge::SetActivityAvailable(false);
    EXPECT_FALSE(AndroidBridge::CurrentActivity());
    EXPECT_TRUE(AndroidJavaClass(AndroidBridge::UNITY_PLAYER_CLASS).GetStatic("currentActivity").IsNull());
}

TEST(AndroidBridge, CallbacksReachSceneObjectsOnTheNextFrame) {
    OaidSimulator();
    auto* go = GameObject::Create("VorqAndroidTools");
    std::vector<std::string> received;
    // A plain component is enough to receive messages, because the handler is registered on it by
    // name. It captures the local list, which outlives the step that fills it.
    go->AddComponent<Component>()->RegisterMessageHandler("OnBound",
                                                          [&](const std::string& text) { received.push_back(text); });

    // The simulator answers during this call, yet the message is queued and arrives with the next
    // step.
    AndroidJavaClass(OAID).CallStatic("bind", AndroidBridge::CurrentActivity(), go->name());
    EXPECT_TRUE(received.empty()) << "the Android side answers later, on the main thread";
    Engine::Step();
    EXPECT_EQ(received, (std::vector<std::string>{"ok"}));

    LogCapture log;
    // The receiver is looked up on delivery, so a wrong name goes unnoticed by the sender and
    // shows up as a warning a frame later.
    AndroidBridge::SendCallback("NoSuchObject", "OnBound", "lost");
    Engine::Step();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchObject"));
}

TEST(AndroidBridge, ResetForgetsSimulatorsAndRestoresTheDevice) {
    OaidSimulator();
    // Each setting is moved away from its default first, otherwise the checks after the reset
    // would prove nothing.
    AndroidBridge::SetSdkInt(19);
    AndroidBridge::SetPermissionGranted("p", true);
    AndroidBridge::SetDeviceUniqueIdentifier("x");
    AndroidBridge::Reset();
    EXPECT_FALSE(AndroidBridge::FindClass(OAID));
    // The activity class belongs to the bridge itself, so it is there again after a reset, unlike
    // the simulators a test has registered.
    EXPECT_TRUE(AndroidBridge::FindClass(AndroidBridge::ACTIVITY_CLASS));
    EXPECT_EQ(AndroidBridge::SdkInt(), 30);
    EXPECT_FALSE(AndroidBridge::IsPermissionGranted("p"));
    EXPECT_NE(AndroidBridge::DeviceUniqueIdentifier(), "x");
    EXPECT_TRUE(AndroidBridge::CurrentActivity());
}

TEST(JavaValue, BoxesConvertAsJavaWouldAllow) {
    EXPECT_EQ(JavaValue(7).As<long long>(), 7);
    EXPECT_EQ(JavaValue(7).As<double>(), 7.0);
    EXPECT_EQ(JavaValue(1.5f).As<double>(), 1.5);
    // Nine billion does not fit in 32 bits, so this would fail if the box went through an int.
    EXPECT_EQ(JavaValue(9000000000LL).As<long long>(), 9000000000LL);
    EXPECT_EQ(JavaValue("text").As<std::string>(), "text");
    EXPECT_TRUE(JavaValue(static_cast<const char*>(nullptr)).IsNull());
    // In C++ a string literal converts to bool more readily than to std::string, so the box needs
    // a constructor of its own for it.
    EXPECT_TRUE(JavaValue("abc").IsString()) << "a literal is a text, never a bool";

    LogCapture log;
    // The three mismatches below each give the target's empty value and log one warning, which
    // makes the count 3. Text is not parsed as a number, and an int is not taken for a bool.
    EXPECT_EQ(JavaValue("12").As<int>(), 0);
    EXPECT_FALSE(JavaValue(1).As<bool>());
    EXPECT_EQ(JavaValue(2.5).As<float>(), 0.0f) << "a double does not narrow to a float";
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);

    // A second capture starts at zero, so the three warnings above do not count towards it.
    LogCapture quiet;
    EXPECT_EQ(JavaValue().As<int>(), 0);
    EXPECT_EQ(JavaValue(nullptr).As<std::string>(), "");
    EXPECT_FALSE(JavaValue().As<AndroidJavaObject>());
    EXPECT_EQ(quiet.Count(LogLevel::Warning), 0) << "null reads as empty without complaint";
}

TEST(JavaValue, TextFormsForLogs) {
    struct Case {
        JavaValue value;
        const char* text;
        const char* type;
    };
    // Long and float carry the suffixes L and f, and texts are quoted, so a log line shows 12 and
    // 12L as different types.
    const Case cases[] = {
        {JavaValue(), "null", "null"},
        {JavaValue(12), "12", "int"},
        {JavaValue(12LL), "12L", "long"},
        {JavaValue(1.5f), "1.5f", "float"},
        {JavaValue(true), "true", "boolean"},
        {JavaValue("a"), "\"a\"", "String"},
        {JavaValue(JavaValue::Strings{"a", "b"}), "[\"a\", \"b\"]", "String[]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.value.TypeName(), c.type);
    }
    // A boxed object goes by the name of its Java class, not by a general word for objects.
    EXPECT_EQ(JavaValue(AndroidBridge::CurrentActivity()).TypeName(), AndroidBridge::ACTIVITY_CLASS);
}

} // namespace
