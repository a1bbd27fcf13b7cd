/*
 * Simulates the Java class of an ad SDK. AddSlot defines the static methods the game calls, and
 * those calls move a slot through loading, loaded, showing and completed. Delayed steps wait as
 * timers that Tick runs after each update, and answers go back through Send as Android callbacks.
 * A method named by several slots is defined once and picks a slot by its state. Timers and panel
 * callbacks keep references to slots, so a slot must not move or disappear while they can still
 * run.
 */
#include "bridges/sim/AdNetworkSimulator.h"

#include <algorithm>
#include <limits>

#include "platform/android/AndroidBridge.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace bagfire {

using platform::JavaArgs;
using platform::JavaValue;

struct AdNetworkSimulator::SlotState {
    AdSimSlot slot;
    AdSimBehaviour behaviour;
    // Cleared as soon as a show starts, so each load serves one showing.
    bool loaded = false;
    /// A load is on its way.
    bool loading = false;
    // True from the accepted start of a showing, before the show callback has been sent, until
    // Close.
    bool showing = false;
    bool completed = false;
    double countdownEnds = 0;
    /// Bumped by each show, so that timers of an earlier showing do nothing.
    uint64_t showSerial = 0;
    // Takes the panel down. Set from the presenter's answer and used up by Close, or by the
    // destructor if the panel is still up.
    std::function<void()> hide;
};

namespace {

AdNetworkSimulator::Presenter& ThePresenter() {
    static AdNetworkSimulator::Presenter presenter;
    static const bool registered = [] {
        platform::RegisterReset("AdNetworkSimulator", [] { AdNetworkSimulator::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return presenter;
}

double Now() { return platform::Time::realtimeSinceStartupAsDouble(); }

/// Kinds whose countdown ends in a completion callback.
bool Completes(AdSimKind kind) { return kind != AdSimKind::Banner && kind != AdSimKind::Native; }

} // namespace

void AdNetworkSimulator::SetPresenter(Presenter presenter) { ThePresenter() = std::move(presenter); }
void AdNetworkSimulator::ResetStatics() { ThePresenter() = nullptr; }

std::shared_ptr<AdNetworkSimulator> AdNetworkSimulator::Make(std::string javaClass) {
    return std::make_shared<AdNetworkSimulator>(std::move(javaClass));
}

AdNetworkSimulator::AdNetworkSimulator(std::string javaClass) : JavaClassSimulator(std::move(javaClass)) {
    m_frameHook = platform::Engine::AddHook(platform::EnginePhase::AfterUpdate, [this] { Tick(); });
}

AdNetworkSimulator::~AdNetworkSimulator() {
    // The hook goes first, since its action uses this object; panels still up are then taken down
    // without callbacks.
    m_frameHook.Reset();
    for (auto& s : m_slots)
        if (s->hide) s->hide();
}

void AdNetworkSimulator::AddNoOps(const std::vector<std::string>& methods) {
    for (const auto& method : methods) DefineStatic(method, [](const JavaArgs&) { return JavaValue(); });
}

void AdNetworkSimulator::AddSlot(AdSimSlot slot) {
    auto state = std::make_unique<SlotState>();
    state->slot = std::move(slot);
    if (state->slot.title.empty()) state->slot.title = state->slot.name;
    // The state lives on the heap, so this pointer stays valid when m_slots grows.
    SlotState* s = state.get();
    m_slots.push_back(std::move(state));
    const AdSimSlot& names = s->slot;
    // Each method is defined once, over every slot that names it (see the header).
    auto joins = [this, s](const std::string& method) {
        if (method.empty()) return false;
        std::vector<SlotState*>& slots = Sharing(method);
        slots.push_back(s);
        return slots.size() == 1;
    };
    if (joins(names.load))
        DefineShared(names.load, [this](std::vector<SlotState*>& slots) {
            // Picks the first idle slot: with A loaded, B loading and C idle, C is loaded. When
            // none is idle, the first slot loads again.
            SlotState* pick = slots.front();
            for (SlotState* c : slots)
                if (!c->loaded && !c->loading) {
                    pick = c;
                    break;
                }
            Load(*pick, nullptr);
            return JavaValue();
        });
    if (joins(names.show))
        DefineShared(names.show, [this](std::vector<SlotState*>& slots) {
            // Picks the first loaded slot not on screen. When there is none, the first slot is
            // still asked, because it may load first or must answer false.
            SlotState* pick = slots.front();
            for (SlotState* c : slots)
                if (c->loaded && !c->showing) {
                    pick = c;
                    break;
                }
            return JavaValue(Show(*pick));
        });
    if (joins(names.cached))
        DefineShared(names.cached, [](std::vector<SlotState*>& slots) {
            bool any = false;
            for (SlotState* c : slots) any = any || c->loaded;
            return JavaValue(any);
        });
    if (joins(names.close))
        DefineShared(names.close, [this](std::vector<SlotState*>& slots) {
            // Closes at most one slot, the first one showing.
            for (SlotState* c : slots)
                if (c->showing) {
                    Close(*c, true);
                    break;
                }
            return JavaValue();
        });
}

std::vector<AdNetworkSimulator::SlotState*>& AdNetworkSimulator::Sharing(const std::string& method) {
    return m_sharing[method];
}

void AdNetworkSimulator::DefineShared(const std::string& method,
                                      std::function<JavaValue(std::vector<SlotState*>&)> dispatch) {
    DefineStatic(method, [this, method, dispatch = std::move(dispatch)](const JavaArgs&) {
        // The list is looked up at each call, so slots added after the definition take part.
        return dispatch(Sharing(method));
    });
}

AdNetworkSimulator::SlotState* AdNetworkSimulator::Find(const std::string& slot) {
    for (auto& s : m_slots)
        if (s->slot.name == slot) return s.get();
    return nullptr;
}

const AdNetworkSimulator::SlotState* AdNetworkSimulator::Find(const std::string& slot) const {
    for (const auto& s : m_slots)
        if (s->slot.name == slot) return s.get();
    return nullptr;
}

AdSimBehaviour& AdNetworkSimulator::Behaviour(const std::string& slot) {
    if (SlotState* s = Find(slot)) return s->behaviour;
    platform::Log::ErrorF("[AdNetworkSimulator] {} has no slot {}", ClassName(), slot);
    static AdSimBehaviour none;
    // Reset on each call, so settings written for an unknown slot are not seen by the next such
    // call.
    none = AdSimBehaviour{};
    return none;
}

void AdNetworkSimulator::SetAllBehaviours(const AdSimBehaviour& behaviour) {
    for (auto& s : m_slots) s->behaviour = behaviour;
}

bool AdNetworkSimulator::IsLoaded(const std::string& slot) const {
    const SlotState* s = Find(slot);
    return s && s->loaded;
}

bool AdNetworkSimulator::IsShowing(const std::string& slot) const {
    const SlotState* s = Find(slot);
    return s && s->showing;
}

void AdNetworkSimulator::PressClose(const std::string& slot) {
    if (SlotState* s = Find(slot); s && s->showing) Close(*s, false);
}

void AdNetworkSimulator::After(double seconds, std::function<void()> action) {
    // Negative delays count as 0. The order number keeps timers due at the same moment in the
    // order they were added.
    m_timers.push_back({Now() + std::max(0.0, seconds), m_nextOrder++, std::move(action)});
}

void AdNetworkSimulator::Tick() {
    const double now = Now();
    // Due timers are moved out before any of them runs, because an action may call After and
    // change m_timers. A timer added that way waits for a later tick, even with no delay.
    std::vector<Timer> due;
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& timer : due) timer.action();
    for (auto& s : m_slots)
        if (s->showing && !s->completed && Completes(s->slot.kind) && now >= s->countdownEnds) Complete(*s);
}

void AdNetworkSimulator::Send(SlotState& s, const std::string& method, const std::string& text) {
    // Silences only the callback; the state changes made by the callers still hold. A doubled
    // answer is also recorded twice in m_sent.
    if (method.empty() || s.behaviour.neverAnswers) return;
    const int times = s.behaviour.answerTwice ? 2 : 1;
    for (int i = 0; i < times; ++i) {
        m_sent.push_back(s.slot.objectName + "." + method + "(" + text + ")");
        platform::AndroidBridge::SendCallback(s.slot.objectName, method, text);
    }
}

// Settles the slot's state before sending the answer, so a handler that asks at once sees the
// result. A failed load never reaches thenShow.
void AdNetworkSimulator::Load(SlotState& s, std::function<void()> thenShow) {
    s.loading = true;
    After(s.behaviour.loadSeconds, [this, &s, thenShow = std::move(thenShow)] {
        s.loading = false;
        const AdSimBehaviour& b = s.behaviour;
        // A failure text takes precedence; without one, a slot that does not fill reports "no
        // fill".
        if (!b.failLoad.empty() || !b.fill) {
            s.loaded = false;
            Send(s, s.slot.onLoadFail, b.failLoad.empty() ? "no fill" : b.failLoad);
            return;
        }
        s.loaded = true;
        Send(s, s.slot.onLoadOk);
        if (thenShow) thenShow();
    });
}

bool AdNetworkSimulator::Show(SlotState& s) {
    if (s.showing) return false;
    // A show failure needs a text, a callback to carry it and an ad to fail: one already loaded,
    // or a slot that loads on show. Otherwise the call goes on as a normal show.
    if (!s.behaviour.failShow.empty() && !s.slot.onShowFail.empty() && (s.loaded || s.slot.showLoadsFirst)) {
        // The bridge takes the show and reports its failure a moment later; the ad is spent.
        s.loaded = false;
        After(s.behaviour.showSeconds, [this, &s] { Send(s, s.slot.onShowFail, s.behaviour.failShow); });
        return true;
    }
    if (s.slot.showLoadsFirst) {
        Load(s, [this, &s] {
            // Tested again because showing is not set during the load: two shows can both be
            // accepted, and the second must not restart the first one's ad.
            if (!s.showing) StartShowing(s);
        });
        // True means the show was accepted; the load may still fail and report that instead.
        return true;
    }
    if (!s.loaded) return false;
    StartShowing(s);
    return true;
}

void AdNetworkSimulator::StartShowing(SlotState& s) {
    s.loaded = false;
    s.showing = true;
    s.completed = false;
    // Infinity keeps Tick from completing the ad before the timer below has set the real end.
    s.countdownEnds = std::numeric_limits<double>::infinity();  // starts with the show callback
    const uint64_t serial = ++s.showSerial;
    After(s.behaviour.showSeconds, [this, &s, serial] {
        // Drops the timer of an ended showing: if showing 1 is closed and showing 2 starts within
        // the delay, the timer holding 1 finds 2 and returns.
        if (!s.showing || s.showSerial != serial) return;
        s.countdownEnds = Now() + s.behaviour.watchSeconds;
        Send(s, s.slot.onShow);
        if (s.behaviour.neverAnswers) return;  // the ad hangs: no panel, no end
        if (const Presenter& presenter = ThePresenter()) {
            AdSimShowing showing;
            showing.title = s.slot.title;
            showing.kind = s.slot.kind;
            showing.secondsLeft = [&s] { return std::max(0.0, s.countdownEnds - Now()); };
            showing.completed = [&s] { return s.completed; };
            // The panel's close button goes through the same check, so a stale panel cannot close
            // a later showing.
            showing.close = [this, &s, serial] {
                if (s.showing && s.showSerial == serial) Close(s, false);
            };
            s.hide = presenter(showing);
        }
    });
}

void AdNetworkSimulator::Complete(SlotState& s) {
    // Set before sending: it stops Tick from completing the ad again and stops Close from
    // reporting a skip.
    s.completed = true;
    Send(s, s.slot.onComplete);
    if (!s.behaviour.autoClose) return;
    const uint64_t serial = s.showSerial;
    After(s.behaviour.autoCloseSeconds, [this, &s, serial] {
        if (s.showing && s.showSerial == serial) Close(s, false);
    });
}

void AdNetworkSimulator::Close(SlotState& s, bool byGame) {
    s.showing = false;
    // The stored hide is emptied before it runs, and showing is already false, so a panel that
    // asks to close while hiding starts no second close.
    if (auto hide = std::exchange(s.hide, nullptr)) hide();
    if (byGame) return;  // a banner the game took down: the SDK says nothing
    // With 5 watch seconds, closing at 3 sends skip and then close, while closing after completion
    // sends only close.
    if (!s.completed && Completes(s.slot.kind)) Send(s, s.slot.onSkip);
    Send(s, s.slot.onClose);
}

} // namespace bagfire
