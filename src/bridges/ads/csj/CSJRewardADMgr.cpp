/*
 * Drives the CSJ rewarded video from one fixed spec instead of the family tables. The base class
 * reads the spec through BridgeSpec, and the callback rows set and clear the completed flag. After
 * initialisation a stored preference decides whether the permission call is made.
 */
#include "bridges/ads/csj/CSJRewardADMgr.h"

#include <array>

#include "bridges/BridgeBuild.h"
#include "platform/android/AndroidBridge.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {

namespace {

using F = ADCallbackSpec;

// The array size is written out: a new row needs a larger number to compile, and a removed row
// would leave an empty entry at the end unless the number drops too.
constexpr std::array<ADCallbackSpec, 7> CALLBACKS{{
    {.method = "TTADVideoShow", .event = ADEvent::Show, .message = "ADVIDEO_SHOW", .flags = F::CLEAR_COMPLETED_BEFORE},
    {.method = "TTADVideoClose", .event = ADEvent::Close, .message = "ADVIDEO_CLOSE", .flags = F::CLEAR_COMPLETED_AFTER},
    {.method = "TTADVideoComplete",
     .event = ADEvent::Complete,
     .message = "ADVideoComplete",
     .flags = F::ONCE_PER_SHOW | F::SET_COMPLETED},
    {.method = "TTADLoadFail", .event = ADEvent::LoadFail, .flags = F::NEEDS_RELOAD_FLAG | F::NO_TRACE},
    {.method = "TTADLoadOk"},
    {.method = "TTADClicked"},
    {.method = "TTADVideoSkip"},
}};

const ADBridgeSpec SPEC{
    .javaClass = CSJRewardADMgr::JAVA_CLASS,
    .code = EADSDKType::CSJReward,
    .style = EADStyle::RewardVideo,
    .initTag = "[TTADMgr]",
    .debugCall = ADDebugCall::DebugBuildOnly,
    .bindTitle = BridgeBuild::APP_TITLE,
    .load = "loadAd",
    .loadArgs = ADLoadArgs::PositionAnd2AndUser,
    .show = "showAd",
    .showArgs = ADShowArgs::EmptyText,
    .showAnswer = ADShowAnswer::Bridge,
    .showRunsBaseStep = false,  // the show callback clears the completed flag
    .cached = "hasCachedFinished",
    .cachedError = "[CSJ Reward HasCachedAll] error: ",
    .callbacks = CALLBACKS,
};

} // namespace

const ADBridgeSpec& CSJRewardADMgr::BridgeSpec() { return SPEC; }

void CSJRewardADMgr::AfterInit() {
    // A missing key reads as 0, so a fresh installation goes on to the request; any other stored
    // value ends here.
    if (platform::PlayerPrefs::GetInt(PERMISSION_KEY, 0) != 0) return;
    RequestPermissionIfNecessary();
    platform::PlayerPrefs::SetInt(PERMISSION_KEY, 1);
}

void CSJRewardADMgr::RequestPermissionIfNecessary() {
    const platform::AndroidJavaObject activity = platform::AndroidBridge::CurrentActivity();
    // The bridge call takes the current activity as its argument, so without one there is nothing
    // to pass.
    if (!activity) return;
    // This method is public and can be called outside AfterInit, so it obtains the bridge itself
    // before using it.
    if (!ObtainBridge()) return;
    CallBridgeVoid("requestPermissionIfNecessary", {platform::JavaValue(activity)}, "[TTADMgr] init sdk fail: ",
                   platform::LogLevel::Warning);
}

} // namespace bagfire
