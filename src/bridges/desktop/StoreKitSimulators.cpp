/*
 * Builds simulated Java classes whose handlers answer by callbacks to a scene object. A handler
 * that has something to tell reads its script from the one shared StoreKitScripts, turns it into a
 * reply or a plain text and passes that to AndroidBridge::SendCallback, while the Java call itself
 * returns an empty value. The exception is "getUser", which returns its answer directly. Because
 * scripts are read when a question arrives, they can be changed after Register and between two
 * calls.
 */
#include "bridges/desktop/StoreKitSimulators.h"

#include <memory>

#include "bridges/accounts/HuaWeiAccount.h"
#include "bridges/accounts/KitCall.h"
#include "bridges/accounts/StoreKits.h"
#include "bridges/accounts/TapLogin.h"
#include "bridges/accounts/XiaomiLogin.h"
#include "platform/android/AndroidBridge.h"
#include "platform/android/JavaClassSimulator.h"
#include "platform/core/Reset.h"
#include "platform/engine/Application.h"

namespace bagfire {

using platform::AndroidBridge;
using platform::JavaArgs;
using platform::JavaClassSimulator;
using platform::JavaValue;

namespace {

// The first call creates the scripts and registers the reset hook once. The hook comes back
// through this function, so it must not run before both statics are initialised.
StoreKitScripts& TheScripts() {
    static StoreKitScripts scripts;
    static const bool registered =
        (platform::RegisterReset("StoreKitSimulators", [] { StoreKitSimulators::Reset(); }), true);
    (void)registered;
    return scripts;
}

// Arguments are read by position with a default: an index past the end gives empty text here and 0
// in IntArg, so a call with too few arguments doesn't read out of range.
std::string TextArg(const JavaArgs& args, size_t i) { return i < args.size() ? args[i].As<std::string>() : std::string(); }
int IntArg(const JavaArgs& args, size_t i) { return i < args.size() ? args[i].As<int>() : 0; }

/// The reply a script gives: ok with a user on success, else the failure's code and message.
KitReply ReplyOf(const KitScript& script, int failureCode, int cancelCode, bool userOnSuccess = true) {
    KitReply reply;
    // This is set for Never as well; keeping silent is the job of Answer, not of this function.
    reply.answered = true;
    switch (script.answer) {
    case KitAnswer::Success:
        // A success keeps the script's code as it is, 0 included. A reply can be ok and still have
        // no user, which is how a status read says that no one is signed in.
        reply.ok = true;
        reply.hasUser = userOnSuccess;
        reply.code = script.code;
        reply.message = script.message;
        break;
    case KitAnswer::Failure:
        // A code of 0 selects the default passed in: for the TapTap log-in, {KitAnswer::Failure}
        // replies with 80000 and {KitAnswer::Failure, 7} with 7. An empty message is replaced in
        // the same way.
        reply.code = script.code != 0 ? script.code : failureCode;
        reply.message = script.message.empty() ? "login failed" : script.message;
        break;
    case KitAnswer::Cancel:
        reply.code = script.code != 0 ? script.code : cancelCode;
        reply.message = script.message.empty() ? "login cancelled" : script.message;
        break;
    case KitAnswer::Never: break;
    }
    return reply;
}

// Sends the reply unless the script says Never. The call id goes into the reply's text; callers
// whose Java call carries none pass 0.
void Answer(const std::string& receiver, const char* method, const KitScript& script, const KitReply& reply,
            int callId) {
    if (script.answer == KitAnswer::Never) return;
    AndroidBridge::SendCallback(receiver, method, reply.ToText(callId));
}

// The simulator is built before the check; if its class name is taken, it is simply released.
void RegisterIfMissing(const std::shared_ptr<JavaClassSimulator>& sim) {
    if (!AndroidBridge::FindClass(sim->ClassName())) AndroidBridge::RegisterClass(sim);
}

std::shared_ptr<JavaClassSimulator> MakeTapTapKit() {
    auto sim = std::make_shared<JavaClassSimulator>(TapTapKit::CLASS);
    sim->DefineStatic("init", [](const JavaArgs&) { return JavaValue(); });
    sim->DefineStatic("getCurrentUser", [](const JavaArgs& args) {
        const StoreKitScripts& s = TheScripts();
        // The user flag comes from tapSignedIn, so the default scripts give an ok reply without a
        // user. A scripted log-in doesn't change that flag: a test that wants a later status read
        // to find a user must set it.
        KitReply reply = ReplyOf(s.tapCurrentUser, StoreKitSimulators::TAP_FAILURE_CODE, TapTapKit::CANCEL_CODE,
                                 s.tapSignedIn);
        Answer(TextArg(args, 0), TapTapKit::CURRENT_USER_ANSWER, s.tapCurrentUser, reply, IntArg(args, 1));
        return JavaValue();
    });
    sim->DefineStatic("login", [](const JavaArgs& args) {
        const StoreKitScripts& s = TheScripts();
        KitReply reply = ReplyOf(s.tapLogin, StoreKitSimulators::TAP_FAILURE_CODE, TapTapKit::CANCEL_CODE);
        Answer(TextArg(args, 0), TapTapKit::LOGIN_ANSWER, s.tapLogin, reply, IntArg(args, 1));
        return JavaValue();
    });
    sim->DefineStatic("initAntiAddiction", [](const JavaArgs& args) {
        const KitScript& verdict = TheScripts().tapAntiAddiction;
        if (verdict.answer == KitAnswer::Never) return JavaValue();
        // Filled by hand instead of through ReplyOf, so code and message go out exactly as
        // scripted, without defaults. The receiver is the third argument here, and the call id is
        // 0.
        KitReply reply;
        reply.ok = verdict.answer == KitAnswer::Success;
        reply.code = verdict.code;
        reply.message = verdict.message;
        AndroidBridge::SendCallback(TextArg(args, 2), TapTapKit::ANTI_ADDICTION_ANSWER, reply.ToText(0));
        return JavaValue();
    });
    return sim;
}

std::shared_ptr<JavaClassSimulator> MakeHykbKit() {
    auto sim = std::make_shared<JavaClassSimulator>(HykbKit::CLASS);
    // The init call itself produces the log-in answer, addressed to its third argument. With
    // hykbUser false, a success arrives without a user.
    sim->DefineStatic("init", [](const JavaArgs& args) {
        const StoreKitScripts& s = TheScripts();
        KitReply reply = ReplyOf(s.hykbLogin, StoreKitSimulators::HYKB_FAILURE_CODE, StoreKitSimulators::HYKB_CANCEL_CODE,
                                 s.hykbUser);
        Answer(TextArg(args, 2), HykbKit::LOGIN_ANSWER, s.hykbLogin, reply, 0);
        return JavaValue();
    });
    // Computed from the scripts alone, whether or not a log-in was made: a failing log-in script
    // gives false even while hykbUser is true.
    sim->DefineStatic("getUser", [](const JavaArgs&) {
        return JavaValue(TheScripts().hykbUser && TheScripts().hykbLogin.answer == KitAnswer::Success);
    });
    // Shared by "login" and "switchAccount", which answer with an event object rather than a
    // KitReply. A plain {KitAnswer::Failure} sends loginFailed with code 1001; the script's own
    // message isn't used.
    auto userEvent = [](const JavaArgs& args) {
        const KitScript& script = TheScripts().hykbLogin;
        if (script.answer == KitAnswer::Never) return JavaValue();
        const bool ok = script.answer == KitAnswer::Success;
        std::string text = ok ? R"({"event":"loginSucceeded"})"
                              : R"({"event":"loginFailed","code":)" +
                                    std::to_string(script.code != 0 ? script.code : StoreKitSimulators::HYKB_FAILURE_CODE) +
                                    R"(,"message":"login failed"})";
        AndroidBridge::SendCallback(TextArg(args, 0), HykbKit::USER_ANSWER, text);
        return JavaValue();
    };
    sim->DefineStatic("login", userEvent);
    sim->DefineStatic("switchAccount", userEvent);
    sim->DefineStatic("logout", [](const JavaArgs&) { return JavaValue(); });
    return sim;
}

std::shared_ptr<JavaClassSimulator> MakeMiKit() {
    auto sim = std::make_shared<JavaClassSimulator>(MiGameCenterKit::CLASS);
    sim->DefineStatic("init", [](const JavaArgs&) { return JavaValue(); });
    sim->DefineStatic("onUserAgreed", [](const JavaArgs&) { return JavaValue(); });
    // The library's exit ends the app itself.
    sim->DefineStatic("appExit", [](const JavaArgs&) {
        platform::Application::Quit();
        return JavaValue();
    });
    sim->DefineStatic("miLogin", [](const JavaArgs& args) {
        const KitScript& script = TheScripts().miLogin;
        KitReply reply = ReplyOf(script, StoreKitSimulators::MI_FAILURE_CODE, StoreKitSimulators::MI_CANCEL_CODE);
        // A success is sent with code 0 whatever the script holds, so {KitAnswer::Success, 5}
        // still arrives as 0.
        if (script.answer == KitAnswer::Success) reply.code = 0;
        Answer(TextArg(args, 0), MiGameCenterKit::LOGIN_ANSWER, script, reply, IntArg(args, 1));
        return JavaValue();
    });
    return sim;
}

std::shared_ptr<JavaClassSimulator> MakeTapAccountBridge() {
    auto sim = std::make_shared<JavaClassSimulator>(TapLogin::BRIDGE_CLASS);
    // The log-in call carries no receiver, so both handlers share this name: "initSDK" stores its
    // third argument and "taptapLoginOnly" sends to it. It is empty until "initSDK" runs, a second
    // "initSDK" replaces it, and StoreKitSimulators::Reset leaves it alone.
    auto receiver = std::make_shared<std::string>();
    sim->DefineStatic("initSDK", [receiver](const JavaArgs& args) {
        *receiver = TextArg(args, 2);
        return JavaValue();
    });
    sim->DefineStatic("taptapLoginOnly", [receiver](const JavaArgs&) {
        const StoreKitScripts& s = TheScripts();
        switch (s.tapBridgeLogin.answer) {
        case KitAnswer::Success:
            // One log-in sends two messages, the open id first and the anti-addiction verdict
            // second. The other outcomes send a single message with a fixed text, not the script's
            // code or message.
            AndroidBridge::SendCallback(*receiver, "TapLoginSuccess", s.tapOpenId);
            AndroidBridge::SendCallback(*receiver, "TapAntiAddiction_LoginResult", s.tapBridgeVerdict);
            break;
        case KitAnswer::Failure: AndroidBridge::SendCallback(*receiver, "TapLoginError", "login failed"); break;
        case KitAnswer::Cancel: AndroidBridge::SendCallback(*receiver, "TapLoginCancle", "login cancelled"); break;
        case KitAnswer::Never: break;
        }
        return JavaValue();
    });
    return sim;
}

std::shared_ptr<JavaClassSimulator> MakeHuaweiBridge() {
    auto sim = std::make_shared<JavaClassSimulator>(HuaWeiAccount::BRIDGE_CLASS);
    sim->DefineStatic("enableDebug", [](const JavaArgs&) { return JavaValue(); });
    sim->DefineStatic("silentSignInByHwId", [](const JavaArgs&) {
        const KitScript& script = TheScripts().huaweiSignIn;
        switch (script.answer) {
        case KitAnswer::Success: AndroidBridge::SendCallback(HuaWeiAccount::OBJECT_NAME, "LoginSuccess"); break;
        // Failure and cancel arrive as the same "LoginFail" message, and the script's code isn't
        // sent; only a scripted message can tell them apart.
        case KitAnswer::Failure:
        case KitAnswer::Cancel:
            AndroidBridge::SendCallback(HuaWeiAccount::OBJECT_NAME, "LoginFail",
                                        script.message.empty() ? "sign-in failed" : script.message);
            break;
        case KitAnswer::Never: break;
        }
        return JavaValue();
    });
    return sim;
}

// Neither handler reads a script or sends a callback; the calls are just accepted.
std::shared_ptr<JavaClassSimulator> MakeXiaomiBridge() {
    auto sim = std::make_shared<JavaClassSimulator>(XiaomiLogin::BRIDGE_CLASS);
    sim->DefineStatic("Init", [](const JavaArgs&) { return JavaValue(); });
    sim->DefineStatic("setExitClickListener", [](const JavaArgs&) { return JavaValue(); });
    return sim;
}

} // namespace

StoreKitScripts& StoreKitSimulators::Scripts() { return TheScripts(); }

void StoreKitSimulators::Register() {
    TheScripts();  // its reset hook, before any test changes it
    RegisterIfMissing(MakeTapTapKit());
    RegisterIfMissing(MakeHykbKit());
    RegisterIfMissing(MakeMiKit());
    RegisterIfMissing(MakeTapAccountBridge());
    RegisterIfMissing(MakeHuaweiBridge());
    RegisterIfMissing(MakeXiaomiBridge());
}

// The contents are replaced in place, so a reference obtained from Scripts() stays valid and shows
// the defaults afterwards.
void StoreKitSimulators::Reset() { TheScripts() = StoreKitScripts{}; }

} // namespace bagfire
