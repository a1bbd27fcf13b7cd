/*
 * Runs the ticket panel in front of a mixed run: a ticket is spent to enter, and watched ads add
 * up to new tickets. Open finds or creates the panel under the battle page, and Show remembers
 * that page and refreshes the numbers. Ticket and ad counts live in SaveData, so the panel holds
 * no copy and Init must run again after a change that should be visible. Entering and going back
 * both hide the panel and hand control to the remembered page.
 */
#include "screens/lobby/battle/MixModeTips.h"

#include <string>

#include "data/save/SaveData.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/battle/UIChoicePage.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;

MixModeTips* MixModeTips::Open(UIChoicePage& page) {
    // The search includes inactive children because the panel hides itself on leaving; without
    // that, each opening would create another copy.
    MixModeTips* panel = page.GetComponentInChildren<MixModeTips>(true);
    if (!panel) {
        platform::GameObject* go = ui::ViewAssets::Instantiate(VIEW, page.transform());
        panel = go ? go->GetComponent<MixModeTips>() : nullptr;
        if (!panel) {
            Log::ErrorF("MixModeTips: the view \"{}\" has no ticket panel; it stays closed", VIEW);
            // An instance without the panel component is destroyed, or it would stay behind under
            // the page with nothing to close it.
            if (go) platform::Object::Destroy(go);
            return nullptr;
        }
    }
    panel->Show(&page);
    return panel;
}

void MixModeTips::Awake() {
    TxtTicketsNum = lobby::OptionalPart<ui::Text>(this, "TxtTicketsNum");
    TxtTicketsAdNum = lobby::OptionalPart<ui::Text>(this, "TxtTicketsAdNum");
    ad_DY = lobby::OptionalObject(this, "ad_DY");
    platform::Ref<MixModeTips> self(this);
    // The bare this serves only the lookup, which happens at once; the click handler goes through
    // the Ref, as it may fire after the panel is gone.
    auto bind = [this, self](const char* name, void (MixModeTips::*handler)()) {
        if (auto* button = ui::FindUIChild<ui::Button>(this, name))
            button->onClick.AddListener([self, handler] {
                if (self) (self.get()->*handler)();
            });
    };
    bind("BtnEnter", &MixModeTips::OnClickEnterGame);
    bind("BtnAd", &MixModeTips::OnClickAd);
    bind("BtnBack", &MixModeTips::OnClickBack);
}

void MixModeTips::Show(UIChoicePage* page) {
    uIChoicePage = page;
    gameObject()->SetActive(true);
    Init();
}

void MixModeTips::Init() {
    const SaveData& save = SaveData::ins();
    if (TxtTicketsNum) TxtTicketsNum->SetText("x" + std::to_string(save.MixModeTicket()));
    if (TxtTicketsAdNum)
        TxtTicketsAdNum->SetText("(" + std::to_string(save.MixModeAdNum()) + "/" +
                                 std::to_string(ClientStaticConfig::Instance().MixModePrice) + ")");
}

void MixModeTips::OnClickEnterGame() {
    const SaveData& save = SaveData::ins();
    const int tickets = save.MixModeTicket();
    // With no ticket the click is ignored and the panel stays open.
    if (tickets < 1) return;
    save.MixModeTicket(tickets - 1);
    // The ticket is what makes the run mixed: the page's start reports it so, and the
    // run's rules (the mixed-run prop) follow the flag.
    RunData::IsMixRun = true;
    gameObject()->SetActive(false);
    if (UIChoicePage* page = uIChoicePage.get()) page->GameStart();
    else Log::Warning("MixModeTips: no battle page to start the run from");
}

void MixModeTips::OnClickAd() {
    UIServices& services = UIServices::Get();
    // Without an ad service the click does nothing. When there is one, only success changes the
    // counts, since the failure and shown callbacks are left empty.
    if (!services.ShowAD) return;
    platform::Ref<MixModeTips> self(this);
    // The count lives in the store, so an ad that completes after the panel has gone still counts.
    services.ShowAD(
        REWARDED_VIDEO,
        [self] {
            const SaveData& save = SaveData::ins();
            // If MixModePrice were 3, a stored count of 1 would become 2, while a stored 2 would
            // reach 3, add one ticket and go back to 0.
            int watched = save.MixModeAdNum() + 1;
            if (watched >= ClientStaticConfig::Instance().MixModePrice) {
                save.MixModeTicket(save.MixModeTicket() + 1);
                watched = 0;
            }
            save.MixModeAdNum(watched);
            if (self) self->Init();
        },
        {}, {});
}

// The page is told first and the panel is hidden afterwards; if the page has already gone, the
// panel still closes.
void MixModeTips::OnClickBack() {
    if (UIChoicePage* page = uIChoicePage.get()) page->OnClickMixModeTipsBack();
    gameObject()->SetActive(false);
}

} // namespace bagfire
