/*
 * Shows one of five pages of gift rows and keeps the daily and weekly countdowns going. Setup ties
 * each page's template and parent to its row pool by a shared name stem, so it has to come before
 * SetPage, which switches the panels and fills the rows of the page shown. The clock is heard only
 * while the menu is enabled: OnEnable subscribes and paints once, OnDisable lets go.
 */
#include "screens/offers/shop/MenuGiftStore.h"

#include <algorithm>
#include <any>

#include "data/content/LobbyContent.h"
#include "data/save/SaveManager.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/ViewParts.h"
#include "screens/offers/shop/UIGiftItem.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalPart;

namespace {

// The position is the page number, matched by the panel numbers, the binds in Setup and the cases
// in SetPage, so a change of order has to be made in all of them. Page 1, for example, looks for
// "DayItem" and "DayItemParent".
constexpr const char* PAGE_STEMS[MenuGiftStore::PAGES] = {"DaySuggest", "Day", "Week", "Sign", "Expent"};

// Limiting the value to 0 through 691200 (eight days) before the cast keeps a negative time at 0
// and a huge one from overflowing the int.
std::string Countdown(int64_t seconds) {
    return ExtensionsStatic::GetFormatTime(static_cast<int>(std::clamp<int64_t>(seconds, 0, MenuGiftStore::DAY_SECONDS * 8)));
}

template <class Row>
void BindRows(const platform::Component* menu, RowCells<Row>& rows, const std::string& stem) {
    rows.Bind(OptionalPart<Row>(menu, stem + "Item"), ui::FindUIChild(menu, stem + "ItemParent", false), stem + "Row");
}

template <class Row, class Pack>
void FillRows(RowCells<Row>& rows, const std::vector<Pack>& packs, const std::function<void()>& callback) {
    // Counts the rows really filled. When the pool can't make another row the rest of the packs
    // are left out, and rows from a longer earlier fill are hidden.
    size_t shown = 0;
    for (size_t k = 0; k < packs.size(); ++k) {
        Row* row = rows.Show(k);
        if (!row) break;
        row->SetData(packs[k], callback);
        ++shown;
    }
    rows.HideFrom(shown);
}

} // namespace

std::vector<std::string> MenuGiftStore::BoundNames() {
    std::vector<std::string> names = {"TxtTime1", "TxtTime2", "TxtSignDays"};
    for (int i = 0; i < PAGES; ++i) {
        names.push_back("Panel" + std::to_string(i));
        names.push_back(std::string(PAGE_STEMS[i]) + "Item");
        names.push_back(std::string(PAGE_STEMS[i]) + "ItemParent");
    }
    return names;
}

// Exactly one day still takes the short form. 90061 seconds give 1 day, 1 hour and 1 minute; the
// last second is dropped.
std::string MenuGiftStore::WeekCountdown(int64_t seconds) {
    if (seconds <= DAY_SECONDS) return Countdown(seconds);
    return ExtensionsStatic::GetTranslation("Txt_0Day_1Hour_2Minute", std::to_string(seconds / DAY_SECONDS),
                                            std::to_string(seconds / 3600 % 24), std::to_string(seconds / 60 % 60));
}

int64_t MenuGiftStore::SecondsToNextWeek() {
    const DateTime now = ExtensionsStatic::Now();
    return (ExtensionsStatic::GetNextWeeklyZeroPointDateTime(now).ms - now.ms) / DateTime::MS_PER_SECOND;
}

void MenuGiftStore::Setup() {
    UIMenuBase::Setup();
    Panels.clear();
    // A missing panel is kept as null so that the index stays equal to the page number.
    for (int i = 0; i < PAGES; ++i) Panels.push_back(lobby::OptionalObject(this, "Panel" + std::to_string(i)));
    TxtTime1 = OptionalPart<ui::Text>(this, "TxtTime1");
    TxtTime2 = OptionalPart<ui::Text>(this, "TxtTime2");
    TxtSignDays = OptionalPart<ui::Text>(this, "TxtSignDays");
    BindRows(this, DaySuggestItems, PAGE_STEMS[0]);
    BindRows(this, DayItems, PAGE_STEMS[1]);
    BindRows(this, WeekItems, PAGE_STEMS[2]);
    BindRows(this, SignItems, PAGE_STEMS[3]);
    BindRows(this, ExpentItems, PAGE_STEMS[4]);
}

void MenuGiftStore::OnEnable() {
    platform::Ref<MenuGiftStore> self(this);
    m_timeSub = ClientMsgListener::Listen(ClientListenerType::RefreshTime,
                                          EventCallBack<std::any>::Owned(*this, "GiftStoreTime", [self](std::any arg) {
                                              if (!self) return;
                                              // The pointer form of the cast gives null for a
                                              // payload of another type, so such a message is
                                              // ignored instead of throwing.
                                              if (const int64_t* s = std::any_cast<int64_t>(&arg)) self->RefreshTime(*s);
                                          }));
    // The clock speaks once a second; until then the countdowns show the time now.
    const DateTime now = ExtensionsStatic::Now();
    RefreshTime((ExtensionsStatic::GetNextDayZeroPointDateTime().ms - now.ms) / DateTime::MS_PER_SECOND);
}

void MenuGiftStore::OnDisable() { m_timeSub = {}; }

void MenuGiftStore::SetPage(int page) {
    // Refusing comes before any change, so a page of -1 or 5 leaves the current page and its panel
    // as they are.
    if (page < 0 || page >= PAGES) {
        platform::Log::WarningF("MenuGiftStore: there is no page {}", page);
        return;
    }
    curPage = page;
    for (int i = 0; i < PAGES; ++i) lobby::Show(Panels[static_cast<size_t>(i)], i == page);
    auto gifts = GiftPackData::Instance();
    if (!gifts) return;
    const std::function<void()> none;
    switch (page) {
    case 0:
        // Pages 0 to 2 are filled on the first visit only; once rows exist, coming back doesn't
        // hand them their packs again. An empty list makes no rows and is simply tried again.
        if (DaySuggestItems.Made() == 0)
            FillRows(DaySuggestItems, gifts->DaySuggestGifts,
                     [] { ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint); });
        break;
    case 1:
        if (DayItems.Made() == 0) FillRows(DayItems, gifts->DayGifts, none);
        break;
    case 2:
        if (WeekItems.Made() == 0) FillRows(WeekItems, gifts->WeekGifts, none);
        break;
    case 3: {
        // Unlike the first three pages, this one and the next call SetData on their rows at every
        // visit, reusing the rows already made. Without a save manager the day count shows 0.
        FillRows(SignItems, gifts->DayShoppingGifts, none);
        const SaveManager* sm = SaveManager::Instance();
        if (TxtSignDays)
            TxtSignDays->SetText(ExtensionsStatic::GetTranslation("Txt_CurrencySign_0Days", sm ? sm->CurrencySign() : 0));
        break;
    }
    case 4: FillRows(ExpentItems, gifts->ExpendGifts, none); break;
    default: break;
    }
}

void MenuGiftStore::RefreshTime(int64_t seconds) {
    if (TxtTime1) TxtTime1->SetText(Countdown(seconds));
    // The argument only reaches to the next midnight, so the weekly time is worked out from the
    // clock at each tick.
    if (TxtTime2) TxtTime2->SetText(WeekCountdown(SecondsToNextWeek()));
}

} // namespace bagfire
