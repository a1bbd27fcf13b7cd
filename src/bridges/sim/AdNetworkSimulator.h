#pragma once
// The desktop stand-in for an ad network's Java bridge class. It serves one or more
// ad kinds ("slots": the CSJ bridge serves six), each with the method names the adapter
// calls and the callback names the Java side sends back to the adapter's object. Loads
// and shows answer on real time through the engine's frames, by settable behaviour per
// slot: fill, delays, a load failure, never answering, answering twice. A shown ad is put
// before the player by the presenter (the desktop's full-screen ad panel) or, headless,
// runs its countdown and closes by itself.
//
//   auto sim = AdNetworkSimulator::Make("com.zdq.csjsdk.CSJAdBridge");
//   sim->AddSlot({.name = "reward", .objectName = "CSJRewardADMgr", .kind = AdSimKind::Reward,
//                 .load = "loadAd", .show = "showAd", .cached = "hasCachedFinished",
//                 .onLoadOk = "TTADLoadOk", .onLoadFail = "TTADLoadFail", .onShow = "TTADVideoShow",
//                 .onComplete = "TTADVideoComplete", .onClose = "TTADVideoClose"});
//   sim->Behaviour("reward").fill = false;
//   platform::AndroidBridge::RegisterClass(sim);
//
// Slots may share method names (one bridge operation serving two ad objects, as GDT's
// interstitial and full-screen ads do): a shared load goes to the first of them with no
// ad loaded or on its way, a shared show to the first with an ad loaded, a shared cached
// test answers whether any has one, and a shared close closes the first one showing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/JavaClassSimulator.h"
#include "platform/android/JavaValue.h"
#include "platform/engine/Event.h"

namespace bagfire {

enum class AdSimKind { Reward, FullScreen, Interstitial, Banner, Splash, Native };

/// One ad kind of the bridge class and the names it uses ("" for none).
struct AdSimSlot {
    std::string name{};
    /// The scene object the callbacks go to (the adapter's).
    std::string objectName{};
    AdSimKind kind = AdSimKind::Reward;
    std::string load{}, show{}, cached{}, close{};
    /// The show loads first and shows when the load succeeds (load-and-show bridges).
    bool showLoadsFirst = false;
    std::string onLoadOk{}, onLoadFail{}, onShow{}, onComplete{}, onClose{}, onClick{}, onSkip{};
    /// The callback of a show that failed after the bridge took it (with the failure's text).
    std::string onShowFail{};
    /// How the panel names the network ("CSJ"); empty: the slot's name.
    std::string title{};
};

/// How a slot answers; change it at any time (it applies from the next call).
struct AdSimBehaviour {
    /// A load finds an ad.
    bool fill = true;
    /// Real seconds from a load to its answer, and from a show to the show callback.
    double loadSeconds = 0.5;
    double showSeconds = 0.2;
    /// The shown ad's countdown; a rewarded ad completes when it runs out.
    double watchSeconds = 5;
    /// Non-empty: every load fails with this text.
    std::string failLoad;
    /// Non-empty: every show fails with this text (sent to the slot's onShowFail), and the ad is gone.
    std::string failShow;
    /// Loads still make the ad ready, but no callback ever comes back (load or show).
    bool neverAnswers = false;
    /// Every callback is sent twice.
    bool answerTwice = false;
    /// The shown ad closes by itself this long after its countdown (headless play); off,
    /// it waits for the player's close button.
    bool autoClose = true;
    double autoCloseSeconds = 0.5;
};

/// What the presenter puts before the player while an ad shows.
struct AdSimShowing {
    std::string title;
    AdSimKind kind = AdSimKind::Reward;
    /// Seconds left of the countdown (0 once it ran out).
    std::function<double()> secondsLeft;
    std::function<bool()> completed;
    /// The player's close button.
    std::function<void()> close;
};

class AdNetworkSimulator : public platform::JavaClassSimulator {
public:
    /// Shows an ad before the player; answers the function that takes it away again.
    using Presenter = std::function<std::function<void()>(const AdSimShowing&)>;

    static std::shared_ptr<AdNetworkSimulator> Make(std::string javaClass);
    explicit AdNetworkSimulator(std::string javaClass);
    ~AdNetworkSimulator() override;

    /// Adds a slot and defines its methods.
    void AddSlot(AdSimSlot slot);
    /// Static methods that only need recording ("bind", "enableDebug", ...).
    void AddNoOps(const std::vector<std::string>& methods);
    AdSimBehaviour& Behaviour(const std::string& slot);
    /// Every slot's behaviour at once.
    void SetAllBehaviours(const AdSimBehaviour& behaviour);

    bool IsLoaded(const std::string& slot) const;
    bool IsShowing(const std::string& slot) const;
    /// Presses the shown ad's close button (what the panel's button does).
    void PressClose(const std::string& slot);
    /// Every callback sent, as "objectName.method(text)", in order.
    const std::vector<std::string>& Sent() const { return m_sent; }

    /// The presenter of every simulator (the desktop's ad panel); null: nothing is shown.
    static void SetPresenter(Presenter presenter);
    static void ResetStatics();

private:
    struct SlotState;
    SlotState* Find(const std::string& slot);
    const SlotState* Find(const std::string& slot) const;
    void After(double seconds, std::function<void()> action);
    void Tick();
    void Send(SlotState& s, const std::string& method, const std::string& text = {});
    /// The slots that answer `method`, in the order they were added.
    std::vector<SlotState*>& Sharing(const std::string& method);
    void DefineShared(const std::string& method, std::function<platform::JavaValue(std::vector<SlotState*>&)> dispatch);
    void Load(SlotState& s, std::function<void()> thenShow);
    bool Show(SlotState& s);
    void StartShowing(SlotState& s);
    void Complete(SlotState& s);
    void Close(SlotState& s, bool byGame);

    std::vector<std::unique_ptr<SlotState>> m_slots;
    std::map<std::string, std::vector<SlotState*>> m_sharing;
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> action;
    };
    std::vector<Timer> m_timers;
    uint64_t m_nextOrder = 0;
    platform::Subscription m_frameHook;
    std::vector<std::string> m_sent;
};

} // namespace bagfire
