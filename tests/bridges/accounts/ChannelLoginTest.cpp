/*
 * Plays sign-ins for several stores against simulated Java kits and checks the outcome the player
 * and the log would see. A test scripts the kits' answers, sets the channel, adds the account
 * manager to a game object and steps the engine; calls to the kits, log lines, the failure dialog
 * and quit requests are then compared with a table of cases. Scripts, settings and channel are
 * shared global state, so they are set before the manager starts, and the case loops wipe them
 * with a full reset before each case. The tests of the login notice and the back key run in a
 * scene with the menu manager instead.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../BridgesTestSupport.h"
#include "bridges/BridgeBuild.h"
#include "bridges/accounts/HuaWeiAccount.h"
#include "bridges/accounts/SDKManager.h"
#include "bridges/accounts/StoreKits.h"
#include "bridges/accounts/TapLogin.h"
#include "bridges/accounts/XiaomiLogin.h"
#include "bridges/desktop/StoreKitSimulators.h"
#include "data/save/Prefs.h"
#include "framework/app/AppShell.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/config/DevConfig.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/JavaClassSimulator.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Application.h"
#include "platform/engine/Messages.h"
#include "platform/render/KeyInput.h"
#include "screens/lobby/start/LobbyBackKey.h"

using namespace bagfire;
using namespace bagfire::platform;
using bagfire::test::MenuScene;
using bagfire::test::StandInMenu;

namespace {

// Goes into the settings as the login time limit. Tests step for less than this to look at a login
// still waiting, and beyond it to see an unanswered one fail.
constexpr double TIMEOUT = 10;
// This id and the token below are searched for in captured log lines, so keep them distinctive: a
// value that ordinary log text could contain would break that check.
constexpr const char* CLIENT_ID = "tapclient0123456ab";
constexpr const char* CLIENT_TOKEN = "tap-token-secret-42";

// Gives -1 when no simulator stands behind the class, so an expected count of 0 fails instead of
// passing merely because nothing was registered.
int Calls(const char* cls, const char* method) {
    auto sim = AndroidBridge::FindClass(cls);
    return sim ? sim->CallCount(method) : -1;
}

// Uses the same -1 for an unregistered class. A test for more than 0 therefore reads it as no
// calls, while a comparison with exactly 0 also demands that the simulator exists.
int AllCalls(const char* cls) {
    auto sim = AndroidBridge::FindClass(cls);
    return sim ? static_cast<int>(sim->Calls().size()) : -1;
}

// Expected dialog texts go through the translation table too, so the tests compare keys in effect
// and need no change when a wording does.
std::string Translated(const char* key) { return ExtensionsStatic::GetTranslation(key, std::vector<std::string>{}); }

// Fixture for logins outside the menus, where a failure appears as the app shell's pending dialog.
class ChannelLogin : public testing::Test {
protected:
    void SetUp() override { Prepare(); }

    // Puts back what a full reset takes away: the start scene, the kit simulators and the
    // settings. Call it after each ResetAll and before StartManager, because the kits are
    // initialised with the keys stored here.
    void Prepare() {
        SceneManager::RegisterScene("Start", 1, [](Scene) {});
        SceneManager::LoadScene("Start");
        StoreKitSimulators::Register();
        GameSettings s;
        s.LoginTimeoutSeconds = TIMEOUT;
        s.SdkKeys["TaptapClientId"] = CLIENT_ID;
        s.SdkKeys["TaptapClientToken"] = CLIENT_TOKEN;
        s.SdkKeys["HykbGameId"] = "12345";
        GameSettings::Set(s);
    }

    // Sets the channel before adding the component, so the manager already finds it when it wakes.
    // Settings and kit scripts must be in place by then as well.
    static SDKManager* StartManager(int channel) {
        DevConfig::DownloadSources = channel;
        return GameObject::Create(SDKManager::OBJECT_NAME)->AddComponent<SDKManager>();
    }

    // Counts a pending dialog of whatever kind; FailureText tells which one it is.
    static bool FailureShown() { return AppShell::PendingDialog().has_value(); }
    // Gives an empty text when no dialog is pending, so a comparison fails cleanly instead of
    // reading an empty optional.
    static std::string FailureText() { return FailureShown() ? AppShell::PendingDialog()->text : std::string(); }
};

} // namespace

// The sign-in has two stages, reading the current user and then asking for a login, and each can
// answer, fail, be cancelled or stay silent. A failed status read still goes on to the login,
// whereas a cancelled or silent one ends the attempt without it.
TEST_F(ChannelLogin, TapTapPathsEndSignedInOrWithTheFailureShown) {
    struct Case {
        const char* name;
        bool signedIn;
        KitScript current;
        KitScript login;
        bool loginAsked;
        bool success;
        bool cancelled;
        const char* line;
    };
    // An empty script leaves the kit on its default answer, which these rows count on being a
    // success. The first script answers the status read and the second the login.
    const std::vector<Case> cases = {
        {"already signed in", true, {}, {}, false, true, false, "已登录"},
        {"signs in", false, {}, {}, true, true, false, "login sucess:TapTap signed in"},
        {"cancels", false, {}, {KitAnswer::Cancel}, true, false, true, "登录取消"},
        {"fails", false, {}, {KitAnswer::Failure}, true, false, false, "encounter exception:80000 message:login failed"},
        {"login never answers", false, {}, {KitAnswer::Never}, true, false, false, "the TapTap login got no answer"},
        {"status never answers", false, {KitAnswer::Never}, {}, false, false, false, "did not say whether"},
        {"status read cancelled", false, {KitAnswer::Cancel}, {}, false, false, true, "判断登陆状态失败"},
        {"status read fails, login settles it", false, {KitAnswer::Failure}, {}, true, true, false,
         "判断登陆状态失败： message:login failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Prepare();
        // The answers are scripted before the manager exists, since it begins signing in without
        // further prompting.
        StoreKitSimulators::Scripts().tapSignedIn = c.signedIn;
        StoreKitSimulators::Scripts().tapCurrentUser = c.current;
        StoreKitSimulators::Scripts().tapLogin = c.login;
        LogCapture log;
        StartManager(SDKManager::CHANNEL_TAPTAP);
        // Three seconds is well inside the ten-second limit, so a silent kit is still being waited
        // for at this point.
        Engine::StepSeconds(3);
        // An unanswered kit never counts as signed in, however long it has been.
        if (!c.success) {
            EXPECT_FALSE(log.Contains("signed in"));
        }
        // Brings the total to 13 seconds, past the limit of 10, so a silent stage has been given
        // up and its failure shown.
        Engine::StepSeconds(TIMEOUT);
        // One status read in all the cases also shows that a failure does not start another
        // attempt by itself.
        EXPECT_EQ(Calls(TapTapKit::CLASS, "getCurrentUser"), 1);
        EXPECT_EQ(Calls(TapTapKit::CLASS, "login"), c.loginAsked ? 1 : 0);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Contains("SDKManager: TapTap signed in"), c.success);
        // The anti-addiction kit starts after a sign-in only.
        EXPECT_EQ(Calls(TapTapKit::CLASS, "initAntiAddiction"), c.success ? 1 : 0);
        EXPECT_EQ(FailureShown(), !c.success);
        if (!c.success) {
            // Cancelling and failing have separate texts. A cancelled status read counts as
            // cancelled too, although the login was not reached.
            EXPECT_EQ(FailureText(), Translated(c.cancelled ? "Txt_Login_Cancelled" : "Txt_Login_Failed"));
        }
        EXPECT_FALSE(Application::isQuitRequested()) << "a failed login asks the player; it does not just end";
    }
}

// Follows both buttons of the failure dialog: confirm signs in again with the same manager, cancel
// ends the app.
TEST_F(ChannelLogin, AFailedLoginCanBeRetriedOrEndsTheAppOnThePlayersWord) {
    StoreKitSimulators::Scripts().tapLogin = {KitAnswer::Failure};
    SDKManager* manager = StartManager(SDKManager::CHANNEL_TAPTAP);
    Engine::StepSeconds(1);
    ASSERT_TRUE(FailureShown());
    EXPECT_TRUE(manager->LoginFailurePending());

    // The retry calls the kit again, so the script must change before the button is pressed or the
    // second login would fail like the first.
    StoreKitSimulators::Scripts().tapLogin = {};
    ASSERT_TRUE(AppShell::PressConfirm());
    Engine::StepSeconds(1);
    // The failed login and the retry make two.
    EXPECT_EQ(Calls(TapTapKit::CLASS, "login"), 2);
    EXPECT_FALSE(manager->LoginFailurePending());
    EXPECT_FALSE(FailureShown());
    // Just one start over both attempts: the failed one must not have started the kit already.
    EXPECT_EQ(Calls(TapTapKit::CLASS, "initAntiAddiction"), 1);

    // The cancel button is tried on a fresh start, because the first half has ended signed in and
    // has no dialog left to answer.
    ResetAll();
    Prepare();
    StoreKitSimulators::Scripts().tapLogin = {KitAnswer::Cancel};
    StartManager(SDKManager::CHANNEL_TAPTAP);
    Engine::StepSeconds(1);
    ASSERT_TRUE(AppShell::PressCancel());
    Engine::Step();
    EXPECT_TRUE(Application::isQuitRequested());
}

// Adds nothing to the menu scene; it gives these tests their own suite name, with the failure
// expected as a toast in the menu manager.
class LoginNotice : public MenuScene {};

// The notice is only a view of the failure. Destroying the view must not lose the failure, so the
// manager has to put the notice up again while the player has not answered.
TEST_F(LoginNotice, ComesBackWhenAChangeOfSceneClosedIt) {
    OpenScene("Menu");
    StoreKitSimulators::Register();
    StoreKitSimulators::Scripts().tapLogin = {KitAnswer::Failure};
    DevConfig::DownloadSources = SDKManager::CHANNEL_TAPTAP;
    GameObject::Create(SDKManager::OBJECT_NAME)->AddComponent<SDKManager>();
    // Needs the toast to exist, to be an open overlay and to carry the failure text, so a leftover
    // instance or a different toast does not count.
    auto noticeUp = [this] {
        auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
        return toast && mgr->IsOverlayMenu(toast) && toast->ShownText() == Translated("Txt_Login_Failed");
    };
    ASSERT_TRUE(test::StepUntil(noticeUp, 3));
    mgr->DestroyAllUI();  // what a scene change does to every menu
    Engine::Step();
    // Makes the following wait meaningful: without seeing the notice gone, the old one could
    // satisfy it at once.
    EXPECT_FALSE(noticeUp());
    EXPECT_TRUE(test::StepUntil(noticeUp, 3));
    EXPECT_TRUE(SDKManager::ins()->LoginFailurePending());
}

// Runs a success and a failure because they write different log lines and only the success goes on
// to the anti-addiction kit, which receives the token as well.
TEST_F(ChannelLogin, SecretsReachTheKitButNeverTheLog) {
    for (KitAnswer answer : {KitAnswer::Success, KitAnswer::Failure}) {
        ResetAll();
        Prepare();
        StoreKitSimulators::Scripts().tapLogin = {answer};
        LogCapture log;
        StartManager(SDKManager::CHANNEL_TAPTAP);
        Engine::StepSeconds(2);
        auto init = AndroidBridge::FindClass(TapTapKit::CLASS)->LastArgs("init");
        ASSERT_TRUE(init.has_value());
        // Finding the real values in the kit's arguments proves this run used them; otherwise
        // their absence from the log would show nothing.
        EXPECT_EQ((*init)[0].As<std::string>(), CLIENT_ID);
        EXPECT_EQ((*init)[1].As<std::string>(), CLIENT_TOKEN);
        auto antiAddiction = AndroidBridge::FindClass(TapTapKit::CLASS)->LastArgs("initAntiAddiction");
        if (answer == KitAnswer::Success) {
            ASSERT_TRUE(antiAddiction.has_value());
            EXPECT_EQ((*antiAddiction)[0].As<std::string>(), CLIENT_TOKEN);
            EXPECT_FALSE((*antiAddiction)[1].As<bool>()) << "the switch-account button stays hidden";
        }
        // Goes through each captured line of whatever level, and prints the offending line if one
        // is found.
        for (const LogLine& line : log.Lines()) {
            EXPECT_EQ(line.text.find(CLIENT_ID), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(CLIENT_TOKEN), std::string::npos) << line.text;
        }
    }
}

// The codes must match exactly. 9001 stands right beside the quitting 9002 and must leave the app
// running, which a check by range would get wrong.
TEST_F(ChannelLogin, AntiAddictionVerdictsEndTheAppOnlyOnTheirFourCodes) {
    struct Case {
        int code;
        bool quits;
    };
    for (const Case& c : std::vector<Case>{{500, true}, {1030, true}, {1050, true}, {9002, true}, {0, false},
                                           {1000, false}, {9001, false}}) {
        SCOPED_TRACE(c.code);
        ResetAll();
        Prepare();
        // The kit succeeds in answering, and the verdict is the code inside that answer. The login
        // script keeps its default, since this kit is started only after a sign-in.
        StoreKitSimulators::Scripts().tapAntiAddiction = {KitAnswer::Success, c.code, "verdict"};
        LogCapture log;
        StartManager(SDKManager::CHANNEL_TAPTAP);
        Engine::StepSeconds(1);
        EXPECT_TRUE(log.Contains("code: " + std::to_string(c.code) + " error Message: verdict"));
        EXPECT_EQ(Application::isQuitRequested(), c.quits);
    }
}

// A success needs a user with it. Without one the answer is not accepted and the login runs into
// its time limit, so that row expects the same line as a silent kit. The codes 2003 and 2005
// request a quit, while another failure such as 1001 only shows the dialog.
TEST_F(ChannelLogin, The4399LibraryAnswersEndInASignInAFailureOrItsOwnQuit) {
    struct Case {
        const char* name;
        KitScript script;
        bool user;
        bool success;
        bool quits;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"success with a user", {}, true, true, false, "SDKManager: 4399 signed in"},
        {"success without a user", {}, false, false, false, "got no answer"},
        {"failure", {KitAnswer::Failure, 1001, "busy"}, true, false, false, "hykb防成谜SDK登录失败：busy"},
        {"verdict 2003", {KitAnswer::Failure, 2003, "minor"}, true, false, true, ""},
        {"verdict 2005", {KitAnswer::Failure, 2005, "minor"}, true, false, true, ""},
        {"never answers", {KitAnswer::Never}, true, false, false, "got no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Prepare();
        StoreKitSimulators::Scripts().hykbLogin = c.script;
        StoreKitSimulators::Scripts().hykbUser = c.user;
        LogCapture log;
        StartManager(SDKManager::CHANNEL_HYKB);
        // Eleven seconds against a limit of ten, enough for the silent row and the row without a
        // user to expire.
        Engine::StepSeconds(TIMEOUT + 1);
        auto init = AndroidBridge::FindClass(HykbKit::CLASS)->LastArgs("init");
        ASSERT_TRUE(init.has_value());
        EXPECT_EQ((*init)[0].As<std::string>(), "12345");
        EXPECT_EQ((*init)[1].As<std::string>(), "portrait");
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Contains("signed in"), c.success);
        EXPECT_EQ(Application::isQuitRequested(), c.quits);
        // The dialog is pending for the two quitting verdicts as well, so quitting and showing the
        // failure do not exclude each other.
        EXPECT_EQ(FailureShown(), !c.success);
    }
}

// Two conditions hold the login back: start-up must have finished and the configuration must allow
// it. Initialising the kit and passing on the player's agreement wait for neither.
TEST_F(ChannelLogin, XiaomiLogsInOnceStartUpIsDoneAndTheConfigurationAsks) {
    struct Case {
        const char* name;
        bool open;
        KitScript script;
        bool success;
        bool failure;
        const char* line;
    };
    const std::vector<Case> cases = {
        {"login off", false, {}, false, false, ""},
        {"signs in", true, {}, true, false, "登录成功！！！"},
        {"fails", true, {KitAnswer::Failure}, false, true, "登录失败！！！  errorCode:-102"},
        {"never answers", true, {KitAnswer::Never}, false, true, "the Xiaomi login got no answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Prepare();
        ClientStaticConfig config;
        config.OpenSDKLogin = c.open;
        // Installed before the manager starts, so the choice is settled whenever the manager comes
        // to read it.
        ClientStaticConfig::SetInstance(config);
        StoreKitSimulators::Scripts().miLogin = c.script;
        LogCapture log;
        StartManager(SDKManager::CHANNEL_XIAOMI);
        Engine::StepSeconds(2);
        EXPECT_EQ(Calls(MiGameCenterKit::CLASS, "init"), 1);
        EXPECT_EQ(Calls(MiGameCenterKit::CLASS, "onUserAgreed"), 1);
        EXPECT_EQ(Calls(MiGameCenterKit::CLASS, "miLogin"), 0) << "start-up has not finished";
        // Opens the first gate. Only the rows whose configuration asks for a login may now call
        // the kit.
        DevConfig::InitConfigOver = true;
        // The login begins after the flag is set, so a whole time limit and one second more are
        // stepped from here; the two seconds before do not count towards it.
        Engine::StepSeconds(TIMEOUT + 1);
        EXPECT_EQ(Calls(MiGameCenterKit::CLASS, "miLogin"), c.open ? 1 : 0);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(log.Contains("SDKManager: Xiaomi signed in"), c.success);
        // Has its own column because a login that is switched off is neither a success nor a
        // failure and must show no dialog.
        EXPECT_EQ(FailureShown(), c.failure);
    }
}

// The stored signed-in flag is the evidence here: it may be set only after the bridge reports
// success, and it must still become set when a retry succeeds.
TEST_F(ChannelLogin, HuaweiWaitsForTheBridgesAnswerInsteadOfAssumingSuccess) {
    struct Case {
        const char* name;
        KitScript script;
        bool success;
        const char* line;
    };
    const std::vector<Case> cases = {{"signs in", {}, true, "HW LoginSuccess！！！"},
                                     {"fails", {KitAnswer::Failure}, false, "HW LoginFail msg:sign-in failed"},
                                     {"never answers", {KitAnswer::Never}, false, "got no answer"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        Prepare();
        StoreKitSimulators::Scripts().huaweiSignIn = c.script;
        LogCapture log;
        // Set here although StartManager sets it again: the account object is added first and
        // depends on the channel to stay alive.
        DevConfig::DownloadSources = SDKManager::CHANNEL_HUAWEI;
        GameObject::Create(HuaWeiAccount::OBJECT_NAME)->AddComponent<HuaWeiAccount>();
        StartManager(SDKManager::CHANNEL_HUAWEI);
        Engine::StepSeconds(3);
        // Nothing counts as signed in two seconds after the request unless the bridge said so.
        EXPECT_EQ(prefs::GetInt(HuaWeiAccount::SIGNED_IN_KEY, 0), c.success ? 1 : 0);
        EXPECT_EQ(log.Contains("SDKManager: Huawei signed in"), c.success);
        // Adds up to 13 seconds with the three before, so the silent bridge has passed its limit
        // of ten.
        Engine::StepSeconds(TIMEOUT);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_EQ(FailureShown(), !c.success);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start") << "start-up is not loaded a second time";
        // A success leaves no dialog to confirm, so the retry below applies to the failed rows
        // alone.
        if (c.success) continue;
        // The retry starts a new sign-in even though the first one never finished.
        StoreKitSimulators::Scripts().huaweiSignIn = {};
        ASSERT_TRUE(AppShell::PressConfirm());
        Engine::StepSeconds(1);
        // One request from the first attempt and one from the retry. An attempt that ran out of
        // time must not block the next.
        EXPECT_EQ(Calls(HuaWeiAccount::BRIDGE_CLASS, "silentSignInByHwId"), 2);
        EXPECT_EQ(prefs::GetInt(HuaWeiAccount::SIGNED_IN_KEY, 0), 1);
    }
}

// Each round creates the account objects of several stores, as a shared scene would, and expects
// those that do not belong to the channel to withdraw without touching their bridge. Channels 10
// and 3 have no kit here, so nothing at all may be called for them.
TEST_F(ChannelLogin, EachChannelCallsOnlyItsOwnKit) {
    struct Case {
        int channel;
        bool loginStarted;
    };
    for (const Case& c : std::vector<Case>{{1, false}, {4, true}, {5, true}, {17, true}, {10, false}, {3, false}}) {
        SCOPED_TRACE(c.channel);
        ResetAll();
        Prepare();
        ClientStaticConfig config;
        config.OpenSDKLogin = true;
        ClientStaticConfig::SetInstance(config);
        // Has to precede the account objects below, which are kept or dropped according to the
        // channel.
        DevConfig::DownloadSources = c.channel;
        GameObject::Create(HuaWeiAccount::OBJECT_NAME)->AddComponent<HuaWeiAccount>();
        GameObject::Create("HWNativeMgr")->AddComponent<HWNativeMgr>();
        GameObject::Create("Xiaomi")->AddComponent<XiaomiLogin>();
        SDKManager* manager = StartManager(c.channel);
        // Together with the login switch set above this lets channel 17 go all the way, so its
        // silence on the other channels is not due to a closed gate.
        DevConfig::InitConfigOver = true;
        Engine::StepSeconds(2);
        EXPECT_EQ(AllCalls(TapTapKit::CLASS) > 0, c.channel == 4);
        EXPECT_EQ(AllCalls(HykbKit::CLASS) > 0, c.channel == 1);
        EXPECT_EQ(AllCalls(MiGameCenterKit::CLASS) > 0, c.channel == 17);
        EXPECT_EQ(AllCalls(XiaomiLogin::BRIDGE_CLASS) > 0, c.channel == 17);
        EXPECT_EQ(AllCalls(HuaWeiAccount::BRIDGE_CLASS) > 0, c.channel == 5);
        // Holds on channel 4 too: the manager reaches TapTap through the kit class and leaves this
        // older bridge class unused.
        EXPECT_EQ(AllCalls(TapLogin::BRIDGE_CLASS), 0);
        EXPECT_EQ(HuaWeiAccount::ins() != nullptr, c.channel == 5);
        EXPECT_EQ(HWNativeMgr::ins() != nullptr, c.channel == 5);
        EXPECT_EQ(GameObject::Find(XiaomiLogin::OBJECT_NAME) != nullptr, c.channel == 17);
        // Channel 1 answers false although its kit is called, so this result is not a measure of
        // whether a kit is in use. The empty callbacks are accepted.
        EXPECT_EQ(manager->LoginAccount({}, {}), c.loginStarted) << "what LoginAccount answers";
    }
}

// Two managers would initialise the kit twice and ask the player twice. The first one stays the
// instance and the newcomer is removed together with its game object.
TEST_F(ChannelLogin, ASecondManagerIsRefusedAndSignsNobodyIn) {
    LogCapture log;
    SDKManager* first = StartManager(SDKManager::CHANNEL_TAPTAP);
    // Held through a Ref, which turns false once the object is destroyed; a plain pointer could
    // not be tested after that.
    Ref<GameObject> second = GameObject::Create("SDKManager (copy)");
    second->AddComponent<SDKManager>();
    Engine::StepSeconds(1);
    EXPECT_EQ(SDKManager::ins(), first);
    EXPECT_FALSE(second) << "the copy's object is gone";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a second account manager was refused"));
    // The counts cover both managers, so 1 means the copy made no call before it was removed.
    EXPECT_EQ(Calls(TapTapKit::CLASS, "init"), 1);
    EXPECT_EQ(Calls(TapTapKit::CLASS, "getCurrentUser"), 1);
}

// No frame is stepped between ExitGame and the checks, so the quit must already be requested when
// the call returns. Channel 17 tells its kit first; the others leave that kit alone.
TEST_F(ChannelLogin, ExitGoesTheChannelsWay) {
    for (int channel : {4, 17, 5}) {
        SCOPED_TRACE(channel);
        ResetAll();
        Prepare();
        DevConfig::DownloadSources = channel;
        if (channel == 5) GameObject::Create(HuaWeiAccount::OBJECT_NAME)->AddComponent<HuaWeiAccount>();
        SDKManager* manager = StartManager(channel);
        manager->ExitGame();
        EXPECT_EQ(Calls(MiGameCenterKit::CLASS, "appExit"), channel == 17 ? 1 : 0);
        EXPECT_TRUE(Application::isQuitRequested());
    }
}

class BackKey : public MenuScene {};

// Checks the rule twice for each layout: directly through BackKeyQuits, and by a real key press,
// which also covers the path from the input to the quit.
TEST_F(BackKey, QuitsOnlyFromTheLobbysHomePages) {
    struct Case {
        const char* name;
        const char* scene;
        std::vector<MenuType> pages;
        std::vector<MenuType> overlays;
        bool quits;
    };
    // The scene must be the lobby and no page or dialog may cover its home pages. The page bar is
    // an overlay as well but does not count as a cover, while the real-name dialog does.
    const std::vector<Case> cases = {
        {"start-up scene", "Start", {}, {}, false},
        {"battle", "GameLevel", {}, {}, false},
        {"empty lobby", "Menu", {}, {}, true},
        {"battle page", "Menu", {MenuType::MenuChoicePage}, {}, true},
        {"battle page with the page bar", "Menu", {MenuType::MenuChoicePage}, {MenuType::MenuNavigation}, true},
        {"title page", "Menu", {MenuType::MenuChoicePage, MenuType::MenuUI}, {}, true},
        {"a dialog over the battle page", "Menu", {MenuType::MenuChoicePage}, {MenuType::MenuRealName}, false},
        {"the shop page", "Menu", {MenuType::MenuChoicePage, MenuType::MenuShop}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAll();
        // Builds a new menu manager for the case, so the pages of the previous one cannot decide
        // the result.
        OpenScene(c.scene);
        for (MenuType page : c.pages) {
            StandInMenu* menu = StandIn(page);
            ASSERT_NE(menu, nullptr);
            mgr->PushMenu(menu, true);
        }
        for (MenuType overlay : c.overlays) {
            StandInMenu* menu = StandIn(overlay);
            ASSERT_NE(menu, nullptr);
            mgr->AddOverlayMenu(menu);
        }
        EXPECT_EQ(SDKManager::BackKeyQuits(), c.quits);
        StoreKitSimulators::Register();
        DevConfig::DownloadSources = SDKManager::CHANNEL_TAPTAP;
        GameObject::Create(SDKManager::OBJECT_NAME)->AddComponent<SDKManager>();
        // Gives the new manager a frame to start before the key goes down.
        Engine::Step();
        KeyInput::Inject(KeyCode::Escape, true);
        Engine::Step();
        EXPECT_EQ(Application::isQuitRequested(), c.quits);
        // The press above was not followed by a release, so the key is let go here before the next
        // case starts.
        KeyInput::ReleaseAll();
    }
}

// Two components listen to the same key. If the popup closes first, the page looks bare by the
// time the manager checks, so the manager has to know that this press was already used.
TEST_F(BackKey, APressThatClosedAPopupDoesNotAlsoQuit) {
    OpenScene("Menu");
    mgr->PushMenu(StandIn(MenuType::MenuChoicePage), true);
    mgr->AddOverlayMenu(StandIn(MenuType::MenuRealName));
    StoreKitSimulators::Register();
    GameObject::Create(SDKManager::OBJECT_NAME)->AddComponent<SDKManager>();
    // The lobby closes the newest popup on the same press, whichever of the two runs first.
    GameObject::Create("LobbyBackKey")->AddComponent<LobbyBackKey>();
    Engine::Step();
    KeyInput::Inject(KeyCode::Escape, true);
    // Over three frames the popup is gone while the key is still down, so a handler that read the
    // held key as new presses would quit here.
    Engine::StepFrames(3);  // held for a while
    EXPECT_FALSE(mgr->IsOverlayMenu(MenuType::MenuRealName));
    EXPECT_FALSE(Application::isQuitRequested());
    // Releasing and pressing again makes a fresh press, the only kind that may quit.
    KeyInput::Inject(KeyCode::Escape, false);
    Engine::Step();
    KeyInput::Inject(KeyCode::Escape, true);
    Engine::Step();
    EXPECT_TRUE(Application::isQuitRequested()) << "a new press on the bare battle page quits";
}

// Uses a channel without a login of its own, so the manager is present to receive the bridge's
// messages but its own sign-in does not mix into the results.
TEST_F(ChannelLogin, TheTapTapBridgeForwardsItsResultsToTheStoredCallback) {
    SDKManager* manager = StartManager(SDKManager::CHANNEL_ANALYTICS_ONLY);
    Engine::Step();
    // The object name tells the Java side where to send its answers, so it must be the name of the
    // object carrying the manager.
    TapLogin::ins().InitSDK("bridge-client", manager->gameObject()->name());
    auto init = AndroidBridge::FindClass(TapLogin::BRIDGE_CLASS)->LastArgs("initSDK");
    ASSERT_TRUE(init.has_value());
    EXPECT_TRUE((*init)[0].IsObject()) << "the current activity";
    EXPECT_EQ((*init)[1].As<std::string>(), "bridge-client");
    EXPECT_EQ((*init)[2].As<std::string>(), SDKManager::OBJECT_NAME);

    // The stored callback writes into this list by reference long after LoginAccount returns, so
    // the list has to stay in scope for the rest of the test.
    std::vector<std::pair<int, std::string>> results;
    TapLogin::ins().LoginAccount(
        [&](SDKManager::LoginResult r, const std::string& text) { results.emplace_back(static_cast<int>(r), text); });
    // The login answer brings the open id and a verdict follows it; the callback is expected once
    // for the pair, not once for each.
    Engine::Step();
    Engine::Step();
    EXPECT_EQ(TapLogin::ins().OpenId, "desktop-open-id");
    ASSERT_EQ(results.size(), 1u) << "the simulated verdict 0 after the login";
    EXPECT_EQ(results[0], std::make_pair(1, std::string("desktop-open-id")));

    struct Verdict {
        const char* text;
        int result;  // 99: no call
        const char* line;
    };
    // The verdict arrives as text and is mapped to a result: \"-4\" gives -3 just as \"-3\" does,
    // \"-1\" and \"-5\" are only logged, and an unknown number or a word that is no number causes
    // no call.
    for (const Verdict& v : std::vector<Verdict>{{"0", 1, "Tap防沉迷登陆成功"},
                                                {"-1", 99, "Tap防沉迷的登出"},
                                                {"-2", 1, "Tap防沉迷未成年允许游戏弹窗"},
                                                {"-3", -3, "Tap防沉迷未成年玩家无法进行游戏"},
                                                {"-4", -3, "Tap防沉迷实名认证过程中点击了关闭实名窗"},
                                                {"-5", 99, "Tap防沉迷实名认证过程中点击了切换账号按钮"},
                                                {"7", 99, ""},
                                                {"soon", 99, ""}}) {
        SCOPED_TRACE(v.text);
        // The callback stays stored from one verdict to the next and keeps appending to the same
        // list, so each row starts by emptying it.
        results.clear();
        LogCapture log;
        SendMessage(SDKManager::OBJECT_NAME, "TapAntiAddiction_LoginResult", v.text);
        Engine::Step();
        if (*v.line) {
            EXPECT_TRUE(log.Contains(v.line));
        }
        if (v.result == 99) {
            EXPECT_TRUE(results.empty());
        } else {
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0].first, v.result);
        }
    }
    // A cancel or an error reaches the callback once; then it is gone.
    results.clear();
    // Both messages are sent before the frame is stepped. The cancel uses up the callback, so the
    // error finds none and the list holds a single entry with result -1.
    SendMessage(SDKManager::OBJECT_NAME, "TapLoginCancle", "closed");
    SendMessage(SDKManager::OBJECT_NAME, "TapLoginError", "late");
    Engine::Step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], std::make_pair(-1, std::string("closed")));
}

// Works on the call register alone, without a kit. Each answer carries the id of its call, which
// keeps a late or repeated answer from completing some other login.
TEST_F(ChannelLogin, KitAnswersCountOnlyForTheOpenCallTheyName) {
    SDKManager* manager = StartManager(SDKManager::CHANNEL_ANALYTICS_ONLY);
    (void)manager;
    KitCalls calls;
    // Two calls with equal limits of five seconds: one is answered, the other left to expire, so a
    // mix-up between them would show.
    KitCall open = calls.Begin(5);
    KitCall other = calls.Begin(5);
    KitReply yes;
    yes.ok = true;
    yes.hasUser = true;
    EXPECT_FALSE(calls.Answer("not json"));
    // An id far from both open calls: a well-formed answer is refused all the same when nobody
    // waits for it.
    EXPECT_FALSE(calls.Answer(yes.ToText(open.Id() + 1000)));
    EXPECT_TRUE(calls.Answer(yes.ToText(open.Id())));
    EXPECT_FALSE(calls.Answer(yes.ToText(open.Id()))) << "answered once";
    ASSERT_TRUE(open.IsDone());
    EXPECT_TRUE(open.Reply().answered && open.Reply().ok && open.Reply().hasUser);
    EXPECT_FALSE(other.IsDone());
    // Just past the five-second limit. The call then counts as done but not answered, so a caller
    // has to look at the reply and not only at IsDone.
    Engine::StepSeconds(5.1);
    ASSERT_TRUE(other.IsDone());
    EXPECT_FALSE(other.Reply().answered);
    EXPECT_FALSE(calls.Answer(yes.ToText(other.Id()))) << "an answer after the time-out is dropped";
    // The refused answer said ok, so this shows that it did not leak into the reply of the expired
    // call.
    EXPECT_FALSE(other.Reply().ok);
}

// The debug switch is set before the account object is added, and no frame is stepped afterwards:
// the bridge has to be told while the component is being added.
TEST_F(ChannelLogin, TheHuaweiBridgeTracesInDebugBuildsOnly) {
    for (bool debugBuild : {false, true}) {
        SCOPED_TRACE(debugBuild);
        ResetAll();
        Prepare();
        BridgeBuild::SetDebug(debugBuild);
        DevConfig::DownloadSources = SDKManager::CHANNEL_HUAWEI;
        GameObject::Create(HuaWeiAccount::OBJECT_NAME)->AddComponent<HuaWeiAccount>();
        auto debug = AndroidBridge::FindClass(HuaWeiAccount::BRIDGE_CLASS)->LastArgs("enableDebug");
        // In a release build the call must not be made at all; passing false would fail here too.
        EXPECT_EQ(debug.has_value(), debugBuild);
        if (debug) {
            EXPECT_EQ(*debug, (JavaArgs{JavaValue(true), JavaValue(true)}));
        }
    }
}
