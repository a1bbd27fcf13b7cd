#pragma once
// How the offer screens show prices: the currency icon of a buy type (the offer service
// asset's ad, gold and diamond sprites) and the price of a number as its translation.

#include <string>

#include "data/content/LobbyContent.h"

namespace bagfire {

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class OfferLook {
public:
    /// The sprite of a buy type's currency; empty for Free (and for a sprite the content lacks).
    static std::string CurrencySprite(ShopData::BuyType type);
    /// Paints the icon with the buy type's currency; false (the icon untouched) for Free.
    static bool ShowCurrency(platform::ui::Image* icon, ShopData::BuyType type);
    /// A price as its screens show it: the translation of the number, which is the number
    /// itself unless a translation exists.
    static std::string PriceText(int price);
    /// Sets a text when there is one.
    static void SetText(platform::ui::Text* text, const std::string& value);
};

} // namespace bagfire
