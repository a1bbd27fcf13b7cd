#pragma once
// The gift store (page 8 of the page bar): five pages of gift packs. Pages 0 to 2 sell the
// packs of the day (suggested and plain) and of the week, one take per period; pages 3
// and 4 list the condition gifts for days of spending and for amounts spent or ads
// watched. Two countdowns show the daily and the weekly restock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Event.h"
#include "screens/offers/RowCells.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

class UIConditionItem;
class UIGiftItem;

class MenuGiftStore : public UIMenuBase {
public:
    static constexpr int PAGES = 5;
    static constexpr int64_t DAY_SECONDS = 86400;

    std::vector<platform::GameObject*> Panels;
    platform::ui::Text* TxtTime1 = nullptr;
    platform::ui::Text* TxtTime2 = nullptr;
    platform::ui::Text* TxtSignDays = nullptr;
    RowCells<UIGiftItem> DaySuggestItems, DayItems, WeekItems;
    RowCells<UIConditionItem> SignItems, ExpentItems;
    int curPage = -1;

    static std::vector<std::string> BoundNames();
    /// The weekly countdown for `seconds` to the next Monday midnight: hours, minutes and
    /// seconds within the last day, else days, hours and minutes.
    static std::string WeekCountdown(int64_t seconds);
    /// Whole seconds from now to the next Monday midnight.
    static int64_t SecondsToNextWeek();

    void Setup() override;
    /// Shows page 0 to 4 (others are refused) and builds its rows.
    void SetPage(int page);
    /// Both countdowns; `seconds` to local midnight.
    void RefreshTime(int64_t seconds);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MenuGiftStore>(*this); }
    MenuGiftStore() = default;
    MenuGiftStore(const MenuGiftStore& o) : UIMenuBase(o) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Subscription m_timeSub;
};

} // namespace bagfire
