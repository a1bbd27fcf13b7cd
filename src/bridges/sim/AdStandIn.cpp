/*
 * Puts a panel on screen for one shown ad, keeps its countdown text current and passes presses of
 * its close button back to the showing. Present builds the view, hands the new component its
 * showing, lets it bind to the view's widgets, and returns a function that destroys the panel.
 * Latest holds the newest panel for Current until that panel is destroyed or the statics are
 * reset.
 */
#include "bridges/sim/AdStandIn.h"

#include <cmath>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

namespace ui = platform::ui;

namespace {

// The reset is registered once, on the first call; the lambda calls Latest again only when a reset
// runs, after both statics exist.
platform::Ref<AdStandIn>& Latest() {
    static platform::Ref<AdStandIn> latest;
    static const bool registered = [] {
        platform::RegisterReset("AdStandIn", [] { Latest().Reset(); });
        return true;
    }();
    (void)registered;
    return latest;
}

const char* KindKey(AdSimKind kind) {
    switch (kind) {
    case AdSimKind::Reward: return "Txt_AdStandIn_Kind_Reward";
    case AdSimKind::FullScreen: return "Txt_AdStandIn_Kind_FullScreen";
    case AdSimKind::Interstitial: return "Txt_AdStandIn_Kind_Interstitial";
    case AdSimKind::Banner: return "Txt_AdStandIn_Kind_Banner";
    case AdSimKind::Splash: return "Txt_AdStandIn_Kind_Splash";
    case AdSimKind::Native: return "Txt_AdStandIn_Kind_Native";
    }
    return "";
}

std::string Translate(const char* key, const std::vector<std::string>& args = {}) {
    return ExtensionsStatic::GetTranslation(key, args);
}

} // namespace

std::function<void()> AdStandIn::Present(const AdSimShowing& showing) {
    const bool banner = showing.kind == AdSimKind::Banner;
    platform::GameObject* go = ui::ViewAssets::Instantiate(banner ? BANNER_VIEW : VIEW);
    if (!go) {
        // The caller still gets a callable function, so it need not test for a missing panel.
        platform::Log::Error("[AdStandIn] the ad panel's view is missing; the ad runs unseen");
        return [] {};
    }
    platform::Object::DontDestroyOnLoad(go);
    auto* panel = go->AddComponent<AdStandIn>();
    // Must come before Bind, which reads the kind, the title and the countdown functions.
    panel->m_showing = showing;
    panel->Bind();
    Latest() = panel;
    platform::Ref<platform::GameObject> ref(go);
    return [ref] {
        if (ref) platform::Object::Destroy(ref.get());
    };
}

AdStandIn* AdStandIn::Current() { return Latest().get(); }

void AdStandIn::Bind() {
    auto* view = ui::UIView::Of(this);
    if (!view) return;
    if (auto* title = view->Find<ui::Text>("Title"))
        title->SetText(m_showing.title + " · " + Translate(KindKey(m_showing.kind)));
    m_countdown = m_showing.kind == AdSimKind::Banner ? nullptr : view->Find<ui::Text>("Countdown");
    m_close = view->Find<ui::Button>(CLOSE_BUTTON);
    if (m_close) {
        // The listener holds a Ref and tests it, so a click arriving after the panel is gone does
        // nothing.
        platform::Ref<AdStandIn> self(this);
        m_close->onClick.AddListener([self] {
            if (self && self->m_showing.close) self->m_showing.close();
        });
    }
    Update();
}

std::string AdStandIn::CountdownText() const {
    if (m_showing.kind == AdSimKind::Banner) return {};
    const bool done = m_showing.completed && m_showing.completed();
    const bool reward = m_showing.kind == AdSimKind::Reward;
    if (done) return Translate(reward ? "Txt_AdStandIn_Rewarded" : "Txt_AdStandIn_Ended");
    const double left = m_showing.secondsLeft ? m_showing.secondsLeft() : 0.0;
    // Rounded up: 4.2 seconds left reads "5", and "0" appears only when nothing is left.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    return Translate(reward ? "Txt_AdStandIn_RewardIn" : "Txt_AdStandIn_EndsIn", {seconds});
}

void AdStandIn::Update() {
    if (m_countdown) m_countdown->SetText(CountdownText());
}

void AdStandIn::OnDestroy() {
    // A newer panel may have taken the place already; it must stay current.
    if (Latest().get() == this) Latest().Reset();
}

} // namespace bagfire
