/*
 * Sells stamina for diamonds or for a watched ad, both limited by counts kept in prefs. The
 * members buyTimes and freeTimes are only copies for display and checking: each click reads the
 * store again, and ChangeTimes brings the texts back in line after a payment. Both ways end in the
 * same stamina grant and the same mission progress. The ad way is split in two, with the click
 * only asking for the ad and the success callback doing the payout.
 */
#include "screens/lobby/battle/MenuBuyStrength.h"

#include "data/content/GoodsConfig.h"
#include "data/content/MissionData_SO.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/cells/UIShowGetGoods.h"

namespace bagfire {

namespace ui = platform::ui;

std::vector<std::string> MenuBuyStrength::BoundNames() {
    return {"Wrapper", "TxtRemainingBuyTimes", "TxtRemainingFreeTimes", "BtnBuy", "BtnADFree", "BtnClose"};
}

void MenuBuyStrength::Setup() {
    UIMenuBase::Setup();
    TxtRemainingBuyTimes = ui::FindUIChild<ui::Text>(this, "TxtRemainingBuyTimes");
    TxtRemainingFreeTimes = ui::FindUIChild<ui::Text>(this, "TxtRemainingFreeTimes");
    // The listeners hold a Ref instead of a bare this, so a click that arrives after the popup is
    // destroyed does nothing.
    platform::Ref<MenuBuyStrength> self(this);
    if (auto* b = ui::FindUIChild<ui::Button>(this, "BtnBuy")) b->onClick.AddListener([self] { if (self) self->OnClickBuy(); });
    if (auto* b = ui::FindUIChild<ui::Button>(this, "BtnADFree"))
        b->onClick.AddListener([self] { if (self) self->OnClickADFree(); });
    if (auto* b = ui::FindUIChild<ui::Button>(this, "BtnClose"))
        b->onClick.AddListener([self] { if (self) self->UIResponse_Close(); });
}

// Each opening starts with the ad button free and the counts read afresh, so a daily reset that
// ran while the popup was closed shows up here.
void MenuBuyStrength::OnEnable() {
    m_adPending = false;
    ZoomInWrapper();
    ChangeTimes();
}

void MenuBuyStrength::ChangeTimes() {
    buyTimes = prefs::GetInt(BUY_TIMES_KEY, DEFAULT_BUY_TIMES);
    freeTimes = prefs::GetInt(FREE_TIMES_KEY, DEFAULT_FREE_TIMES);
    if (TxtRemainingBuyTimes)
        TxtRemainingBuyTimes->SetText(ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Remaintime3", buyTimes));
    if (TxtRemainingFreeTimes)
        TxtRemainingFreeTimes->SetText(ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Remaintime5", freeTimes));
}

void MenuBuyStrength::Toast(const char* key) const {
    if (UIManagers* mgr = UIManagers::Instance())
        mgr->ShowToast(ToastType::Tips4, ExtensionsStatic::GetTranslation(key), 3.0f);
}

void MenuBuyStrength::OnClickBuy() {
    SaveManager* sm = SaveManager::Instance();
    CurrentSettings* currency = CurrentSettings::Instance();
    if (!sm || !currency) return;
    // The stored count, not the one shown when the popup opened: the reset may have run since.
    buyTimes = prefs::GetInt(BUY_TIMES_KEY, DEFAULT_BUY_TIMES);
    if (buyTimes <= 0) return Toast("Txt_BackpackGameUI_BuyTip1");
    // Exactly 150 diamonds is enough. With 400 diamonds and 3 purchases left, a click charges 150,
    // stores 2, refreshes the texts and then grants 15 stamina; with 149 it only shows the toast,
    // and the count stays as it was.
    if (sm->state.DiamondNumber < PRICE) return Toast("Txt_BackpackGameUI_DiamondTip2");
    currency->UpdateCurrency(-PRICE);
    prefs::SetInt(BUY_TIMES_KEY, buyTimes - 1);
    ChangeTimes();
    currency->UpdateStrength(STAMINA, true);
    if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(MISSION_BUY_STAMINA, 1);
}

void MenuBuyStrength::OnClickADFree() {
    freeTimes = prefs::GetInt(FREE_TIMES_KEY, DEFAULT_FREE_TIMES);
    if (freeTimes <= 0) return Toast("Txt_BackpackGameUI_FreeTip1");
    // One ad at a time: a second press while the first is on its way would pay twice.
    if (m_adPending) return;
    auto& services = UIServices::Get();
    // One id ties together the reports of a single ad attempt: 1 and 2 go out before the request,
    // 3 from the shown callback and 4 on success.
    const std::string eventId = services.GetRondomCharacters(5, 10);
    services.ReporterRewardAd(AD_NAME, 1, eventId);
    services.ReporterRewardAd(AD_NAME, 2, eventId);
    // The flag has to be raised before ShowAD. If a callback answered during the call, raising it
    // afterwards would leave the button blocked with no answer still to come.
    m_adPending = true;
    platform::Ref<MenuBuyStrength> self(this);
    // The payout does not depend on the popup: if it has gone, only the flag and the texts are
    // skipped, while the count, stamina and mission are still updated.
    auto success = [self, eventId] {
        if (self) self->m_adPending = false;
        UIServices::Get().ReporterRewardAd(AD_NAME, 4, eventId);
        // The count is read again because it may have changed while the ad played. At zero nothing
        // is granted; at 5 the store gets 4 before the stamina is added.
        const int left = prefs::GetInt(FREE_TIMES_KEY, DEFAULT_FREE_TIMES);
        if (left <= 0) return;
        prefs::SetInt(FREE_TIMES_KEY, left - 1);
        if (self) self->ChangeTimes();
        if (CurrentSettings* currency = CurrentSettings::Instance()) currency->UpdateStrength(STAMINA, true);
        if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(MISSION_BUY_STAMINA, 1);
        UIServices::Get().ReportEvent("StaminaAD", "");
    };
    auto failure = [self] {
        if (self) self->m_adPending = false;
    };
    auto shown = [eventId] { UIServices::Get().ReporterRewardAd(AD_NAME, 3, eventId); };
    // No ad to be had: no answer will come, so the button is free again at once.
    if (!services.ShowAD(REWARDED_VIDEO, success, failure, shown)) m_adPending = false;
}

// A missing stamina entry in the goods configuration means no popup opens. The goods list is
// captured by value because the callback may outlive this call.
void MenuBuyStrength::ShowGetGoods() {
    auto stamina = GoodsConfig::FindByType(GoodsType::Strength);
    if (!stamina) return;
    std::vector<GoodsItem> goods = {GoodsItem(stamina, STAMINA)};
    LobbyMenus::OpenOverlay<UIShowGetGoods>(MenuType::MenuGetGoods, [goods](UIShowGetGoods* popup) {
        popup->InitData(goods, true, {});
    });
}

} // namespace bagfire
