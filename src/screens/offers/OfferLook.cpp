/*
 * Turns a buy type into the currency icon that an offer shows, and a number into its price text.
 * Sprites are looked up in the offer service content at each call, so without that content the
 * name comes back empty.
 */
#include "screens/offers/OfferLook.h"

#include "data/content/ItemServiceContent.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace bagfire {

std::string OfferLook::CurrencySprite(ShopData::BuyType type) {
    auto items = ItemServiceContent::Instance();
    if (!items) return {};
    switch (type) {
    case ShopData::BuyType::ADFree: return items->ADSprite;
    case ShopData::BuyType::Gold: return items->GoldsSprite;
    case ShopData::BuyType::Gem: return items->DiamondSprite;
    default: return {};
    }
}

// The answer tells whether the offer has a currency, not whether the icon changed: a null icon or
// an empty sprite name still gives true.
bool OfferLook::ShowCurrency(platform::ui::Image* icon, ShopData::BuyType type) {
    if (type == ShopData::BuyType::Free) return false;
    if (!icon) return true;
    const std::string sprite = CurrencySprite(type);
    if (!sprite.empty()) icon->sprite = sprite;
    return true;
}

std::string OfferLook::PriceText(int price) { return ExtensionsStatic::GetTranslation(std::to_string(price)); }

void OfferLook::SetText(platform::ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace bagfire
