#pragma once
// The stamina popup: 15 stamina for 150 diamonds (three times a day) or for a rewarded ad
// (five times a day). The counts left are stored keys that the clock's daily reset fills.

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/UIMenuBase.h"

namespace bagfire {

namespace platform::ui {
class Text;
}

class MenuBuyStrength : public UIMenuBase {
public:
    static constexpr const char* BUY_TIMES_KEY = "BuyStrengthTimes";
    static constexpr const char* FREE_TIMES_KEY = "FreeStrengthTimes";
    static constexpr int DEFAULT_BUY_TIMES = 3;
    static constexpr int DEFAULT_FREE_TIMES = 5;
    static constexpr int PRICE = 150;
    static constexpr int STAMINA = 15;
    static constexpr int MISSION_BUY_STAMINA = 1009;
    static constexpr int REWARDED_VIDEO = 3;
    static constexpr const char* AD_NAME = "购买体力";

    platform::ui::Text* TxtRemainingBuyTimes = nullptr;
    platform::ui::Text* TxtRemainingFreeTimes = nullptr;
    int buyTimes = DEFAULT_BUY_TIMES;
    int freeTimes = DEFAULT_FREE_TIMES;

    static std::vector<std::string> BoundNames();

    void Setup() override;
    void ChangeTimes();
    void OnClickBuy();
    void OnClickADFree();
    /// The reward list popup with 15 stamina, granted by it.
    void ShowGetGoods();
    /// An ad has been asked for and has not answered yet.
    bool AdPending() const { return m_adPending; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MenuBuyStrength>(*this); }
    MenuBuyStrength() = default;
    MenuBuyStrength(const MenuBuyStrength& o) : UIMenuBase(o) {}

protected:
    void OnEnable() override;

private:
    void Toast(const char* key) const;
    bool m_adPending = false;
};

} // namespace bagfire
