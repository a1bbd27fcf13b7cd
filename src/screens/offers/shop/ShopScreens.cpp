/*
 * Connects the shop's screens to the rest of the program. It registers their component types by
 * name, then fills in hooks through which the lobby and the backpack reach the shop's menus. The
 * callers hold only function objects and base-class references, so they need not know the concrete
 * menus.
 */
#include "screens/offers/shop/ShopScreens.h"

#include "platform/core/Log.h"
#include "platform/engine/TemplateFiles.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/offers/shop/MenuBagGift.h"
#include "screens/offers/shop/MenuGiftStore.h"
#include "screens/offers/shop/MenuShop.h"
#include "screens/offers/shop/StoreBoxLevel.h"
#include "screens/offers/shop/StoreBoxReward.h"
#include "screens/offers/shop/UIChapterGift.h"
#include "screens/offers/shop/UIGiftItem.h"
#include "screens/offers/shop/UIMenuBuyMore.h"
#include "screens/offers/shop/UIShopGift.h"
#include "screens/offers/shop/UIStoreItem.h"
#include "screens/run/backpack/BackpackBattleLink.h"

namespace bagfire {

void ShopScreens::RegisterViewTypes() {
    LobbyMenus::RegisterViewTypes();
    using platform::ComponentTypes;
    // MenuShop stands for the whole set: if it is registered, so are the others, and a repeated
    // call ends here. A type added below needs no check of its own.
    if (ComponentTypes::Has("MenuShop")) return;
    ComponentTypes::Register<MenuShop>("MenuShop");
    ComponentTypes::Register<StoreBoxReward>("StoreBoxReward");
    ComponentTypes::Register<StoreBoxLevel>("StoreBoxLevel");
    ComponentTypes::Register<UIStoreItem>("UIStoreItem");
    ComponentTypes::Register<UIShopGift>("UIShopGift");
    ComponentTypes::Register<UIMenuBuyMore>("UIMenuBuyMore");
    ComponentTypes::Register<MenuGiftStore>("MenuGiftStore");
    ComponentTypes::Register<UIGiftItem>("UIGiftItem");
    ComponentTypes::Register<UIConditionItem>("UIConditionItem");
    ComponentTypes::Register<UIChapterGift>("UIChapterGift");
    ComponentTypes::Register<UIChapterGiftItem>("UIChapterGiftItem");
    ComponentTypes::Register<MenuBagGift>("MenuBagGift");
}

void ShopScreens::Install() {
    RegisterViewTypes();
    LobbyHooks& lobby = LobbyHooks::Get();
    lobby.ShopSetContentPos = [](UIMenuBase& shop, int position) {
        // The hook receives the base class, so a menu of another type is left alone.
        if (auto* page = dynamic_cast<MenuShop*>(&shop)) page->SetContentPos(position);
    };
    lobby.GiftStoreSetPage = [](UIMenuBase& store, int page) {
        if (auto* gifts = dynamic_cast<MenuGiftStore*>(&store)) gifts->SetPage(page);
    };

    // A new run's backpack offers the bag gifts itself, and applies a pack bought there at once.
    BackpackBattleLink& backpack = BackpackBattleLink::Get();
    // Asked on each call rather than once at install, so the answer follows the current state.
    backpack.CheckBagGiftCanShow = [] { return MenuBagGift::CheckBagGiftCanShow(MenuBagGift::TYPE_BACKPACK); };
    backpack.OpenBagGift = [](std::function<void()> bought) {
        LobbyMenus::OpenOverlay<MenuBagGift>(MenuType::MenuBagGift, [bought](MenuBagGift* popup) {
            // The caller's callback is copied into the popup's handler because the purchase comes
            // after this function has returned. It may be empty, hence the test; the pack bought
            // is not passed on.
            popup->SetData(MenuBagGift::TYPE_BACKPACK, [bought](const GiftPackData::GiftPack&) { if (bought) bought(); }, {});
        });
    };
}

} // namespace bagfire
