/*
 * Keeps the simulated device in one lazily built State: registered classes, the activity,
 * permissions and settable values. Nearly every entry point goes through TheState(), which makes
 * the built-in activity and player classes on first use. Their Java methods read and write that
 * same State, so a permission set through the bridge is what checkSelfPermission answers. Reset
 * empties the State and builds the two classes afresh.
 */
#include "platform/android/AndroidBridge.h"

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Messages.h"

namespace bagfire::platform {

namespace {

constexpr int DEFAULT_SDK_INT = 30;
constexpr const char* DEFAULT_DEVICE_ID = "bagfire-desktop-device";
constexpr const char* PACKAGE_NAME = "com.bagfire.game";

// The map and set use std::less<> so that lookups take a string_view without building a string.
struct State {
    std::map<std::string, std::shared_ptr<JavaClassSimulator>, std::less<>> classes;
    AndroidJavaObject activity;
    bool activityAvailable = true;
    int sdkInt = DEFAULT_SDK_INT;
    std::set<std::string, std::less<>> granted;
    bool grantOnRequest = false;
    std::vector<std::vector<std::string>> requests;
    std::string deviceId = DEFAULT_DEVICE_ID;
    bool builtInsMade = false;
};

// Declared early because the lambdas in MakeBuiltIns call it.
State& TheState();

void MakeBuiltIns(State& state) {
    // Set before anything else, so that a call to TheState() during the building would return the
    // State instead of starting the building again.
    state.builtInsMade = true;
    auto activityClass = std::make_shared<JavaClassSimulator>(AndroidBridge::ACTIVITY_CLASS);
    // Does nothing, but it has to exist: Construct answers a null object for a class without a
    // constructor.
    activityClass->DefineConstructor([](JavaInstance&, const JavaArgs&) {});
    activityClass->DefineMethod("checkSelfPermission", [](JavaInstance&, const JavaArgs& args) {
        // A call without arguments asks about the empty name, which is denied unless that name
        // itself was granted.
        std::string name = args.empty() ? std::string() : args[0].As<std::string>();
        return JavaValue(AndroidBridge::IsPermissionGranted(name) ? AndroidBridge::PERMISSION_GRANTED
                                                                  : AndroidBridge::PERMISSION_DENIED);
    });
    activityClass->DefineMethod("requestPermissions", [](JavaInstance&, const JavaArgs& args) {
        State& s = TheState();
        std::vector<std::string> names = args.empty() ? std::vector<std::string>() : args[0].As<JavaValue::Strings>();
        // Recorded whether or not the request is granted, one list per call, so asking twice for
        // the same permission leaves two entries.
        s.requests.push_back(names);
        if (s.grantOnRequest)
            for (const auto& name : names) s.granted.insert(name);
        return JavaValue();
    });
    activityClass->DefineMethod("getPackageName", [](JavaInstance&, const JavaArgs&) { return JavaValue(PACKAGE_NAME); });
    state.classes[activityClass->ClassName()] = activityClass;
    // The class must already be owned by a shared_ptr here, since Construct calls
    // shared_from_this.
    state.activity = activityClass->Construct({});
    // Construct has just recorded its own "<init>" call; clearing it leaves the log with the
    // game's calls alone.
    activityClass->ClearCalls();

    auto player = std::make_shared<JavaClassSimulator>(AndroidBridge::UNITY_PLAYER_CLASS);
    // Stores the activity made above, so the activity has to be built first.
    player->SetStaticField("currentActivity", state.activity);
    state.classes[player->ClassName()] = player;
}

State& TheState() {
    static State state;
    // The comma expression registers the reset once and gives the static its value.
    static const bool registered = (RegisterReset("platform.android", [] { AndroidBridge::Reset(); }), true);
    (void)registered;
    // Tested on each call, but true after the first; Reset rebuilds the classes itself and leaves
    // the flag set.
    if (!state.builtInsMade) MakeBuiltIns(state);
    return state;
}

// Keeps the player's static field in step with CurrentActivity(), since the game can reach the
// activity by either way. While unavailable the field holds an empty value rather than being
// removed, so reading it logs no missing field. Without a registered player class nothing happens.
void RefreshPlayerField(State& state) {
    auto player = state.classes.find(AndroidBridge::UNITY_PLAYER_CLASS);
    if (player != state.classes.end())
        player->second->SetStaticField("currentActivity",
                                       state.activityAvailable ? JavaValue(state.activity) : JavaValue());
}

} // namespace

void AndroidBridge::RegisterClass(std::shared_ptr<JavaClassSimulator> simulator) {
    // A null simulator is ignored, as there is no class name to file it under.
    if (!simulator) return;
    State& state = TheState();
    std::string name = simulator->ClassName();
    // A handle made earlier shares ownership of the simulator it found, so it goes on using the
    // replaced one; new lookups get this one.
    state.classes[name] = std::move(simulator);
}

void AndroidBridge::UnregisterClass(std::string_view className) {
    State& state = TheState();
    auto it = state.classes.find(className);
    // Erased by iterator because erasing by key would need a std::string before C++23.
    if (it != state.classes.end()) state.classes.erase(it);
}

std::shared_ptr<JavaClassSimulator> AndroidBridge::FindClass(std::string_view className) {
    State& state = TheState();
    auto it = state.classes.find(className);
    return it == state.classes.end() ? nullptr : it->second;
}

AndroidJavaObject AndroidBridge::CurrentActivity() {
    State& state = TheState();
    return state.activityAvailable ? state.activity : AndroidJavaObject();
}

void AndroidBridge::SetActivityAvailable(bool available) {
    State& state = TheState();
    // The activity object itself is kept, so making it available again brings back the same
    // instance.
    state.activityAvailable = available;
    RefreshPlayerField(state);
}

void AndroidBridge::SendCallback(std::string_view objectName, std::string_view method, std::string_view text) {
    SendMessage(objectName, method, text);
}

int AndroidBridge::SdkInt() { return TheState().sdkInt; }
void AndroidBridge::SetSdkInt(int level) { TheState().sdkInt = level; }

bool AndroidBridge::IsPermissionGranted(std::string_view permission) {
    return TheState().granted.count(permission) > 0;
}

void AndroidBridge::SetPermissionGranted(std::string_view permission, bool granted) {
    State& state = TheState();
    if (granted) {
        state.granted.insert(std::string(permission));
    } else {
        auto it = state.granted.find(permission);
        if (it != state.granted.end()) state.granted.erase(it);
    }
}

void AndroidBridge::SetGrantOnRequest(bool grant) { TheState().grantOnRequest = grant; }

// A reference to the live list: later requests appear in it and Reset empties it.
const std::vector<std::vector<std::string>>& AndroidBridge::PermissionRequests() { return TheState().requests; }

const std::string& AndroidBridge::DeviceUniqueIdentifier() { return TheState().deviceId; }
void AndroidBridge::SetDeviceUniqueIdentifier(std::string id) { TheState().deviceId = std::move(id); }

// Ids start at 1, leaving 0 for recorded calls that have no instance. Reset doesn't restart the
// count, so objects from before and after a reset never share an id.
uint64_t AndroidBridge::NextInstanceId() {
    // Not through TheState(): the built-ins are made while it is first set up.
    static uint64_t next = 1;
    return next++;
}

void AndroidBridge::Reset() {
    State& state = TheState();
    state.classes.clear();
    state.activity = {};
    state.activityAvailable = true;
    state.sdkInt = DEFAULT_SDK_INT;
    state.granted.clear();
    state.grantOnRequest = false;
    state.requests.clear();
    state.deviceId = DEFAULT_DEVICE_ID;
    // Called directly because builtInsMade is still true and TheState() would skip it. It comes
    // after the clearing, which would otherwise throw the new classes away.
    MakeBuiltIns(state);
}

} // namespace bagfire::platform
