/*
 * Builds one process-wide table of replaceable functions and hands it out by reference. Callers go
 * through Get() each time, so a service that assigns a hook there changes what the menus call
 * next. The defaults mostly log, apart from the purchase level, which is kept in a file-level
 * variable, and the random id, which is really generated.
 */
#include "framework/ui/UIServices.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Time.h"

namespace bagfire {

namespace {
// The stand-in keeps the purchase level in memory until the save manager plugs in.
int g_buyGoldsLevel = 0;
} // namespace

UIServices UIServices::Defaults() {
    UIServices s;
    s.ReportEvent = [](const std::string& name, const std::string& label) {
        // A menu reopened while closed reports its opening twice in one go; one line says it.
        static std::string last;
        // No real frame is -1, so the first report is never taken for a repeat.
        static int lastFrame = -1;
        std::string line = label.empty() ? name : name + " " + label;
        const int frame = platform::Time::frameCount();
        // Both text and frame must match: the same event one frame later is logged again, and so
        // is A, B, A within one frame, because just the latest line is remembered.
        if (line == last && frame == lastFrame) return;
        last = line;
        lastFrame = frame;
        platform::Log::MessageF("Reporter (no analytics yet): {}", line);
    };
    s.AdPlaying = [] { return false; };
    s.ShowAD = [](int style, std::function<void()>, std::function<void()> failure, std::function<void()>) {
        platform::Log::MessageF("ShowAD: no ad helper for style {}", style);
        if (failure) failure();
        return false;
    };
    s.GetRondomCharacters = [](int min, int max) {
        static constexpr char CHARS[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        // The upper bound is exclusive, hence the 1: min 8 and max 8 draw from 8 up to but not
        // including 9, giving 8 characters.
        int length = platform::Random::Range(min, max + 1);
        std::string id;
        // sizeof counts the terminating zero, 63 in all; taking 1 off leaves indices 0 to 61, so
        // the terminator can't be drawn.
        for (int i = 0; i < length; ++i) id += CHARS[platform::Random::Range(0, static_cast<int>(sizeof(CHARS) - 1))];
        return id;
    };
    s.ReporterRewardAd = [](const std::string& adName, int step, const std::string& eventId) {
        platform::Log::MessageF("RewardAd: {} step {} ({})", adName, step, eventId);
    };
    s.GetBuyGoldsLevel = [] { return g_buyGoldsLevel; };
    s.SetBuyGoldsLevel = [](int level) { g_buyGoldsLevel = level; };
    s.UpdateGolds = [](int amount) { platform::Log::MessageF("UpdateGolds: {} (no currency service)", amount); };
    return s;
}

UIServices& UIServices::Get() {
    // The initialiser runs once, on first use, so the reset is registered a single time.
    static UIServices services = [] {
        platform::RegisterReset("framework.UIServices", [] {
            g_buyGoldsLevel = 0;
            // Assigns into the existing object, so references obtained from Get() stay valid after
            // a reset but see the default hooks again.
            UIServices::Get() = UIServices::Defaults();
        });
        return Defaults();
    }();
    return services;
}

} // namespace bagfire
