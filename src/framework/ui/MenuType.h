/*
 * Numbers the menus and turns each number into its text name. SerialEnumNames pairs the
 * enumerators with their names, and MenuTypeName searches that table. UIManagers uses the
 * enumerators as keys of its menu registry and the names to build the asset keys of the views, so
 * MenuToast is loaded as "ui/MenuToast". A new menu therefore needs an enumerator with its own
 * number, an entry in the name table and a view of the same name.
 */
#pragma once
// Every menu's identity. The value names are also the keys of the menus' views
// (content/ui/<Name>.json) and of the analytics event "OpenUI_<Name>".

#include <array>
#include <string_view>

#include "platform/serial/Fields.h"

namespace bagfire {

// The numbers are written out, so adding or moving a line does not shift the others. They must
// stay unique: two enumerators with one number would share a slot in the registry of UIManagers,
// and the name search would stop at the first of their two entries.
enum class MenuType : int {
    // Stands for no menu and lies below the real values, which run from 0 to 55. UIManagers reads
    // it as no page to open at start and, when it closes the overlays, as no exception.
    None = -1,
    MenuUI = 0,
    MenuChoicePage = 1,
    // UIManagers leaves this one out of AllMenu when it opens as an overlay, so opening it does
    // not change the current menu while AllMenu has entries.
    MenuNavigation = 2,
    MenuLevelUp = 3,
    MenuSettings = 4,
    MenuPropLock = 5,
    MenuWeChatRank = 6,
    MenuRealName = 7,
    MenuPassData = 8,
    // Not every name begins with Menu. The view is looked up by the exact name, so the prefix
    // matters: this one loads "ui/UIGameReward".
    UIGameReward = 9,
    UIGamePlayerUI = 10,
    MenuWeapon = 11,
    MenuToast = 12,
    UIWarehouse = 13,
    MenuSelectProp = 14,
    MenuShop = 15,
    MenuGetGoods = 16,
    MenuPassLevelReward = 17,
    MenuPause = 18,
    MenuGame = 19,
    MenuGameOver = 20,
    MenuNewPlayerTask = 21,
    MenuDailyTask = 22,
    MenuGift = 23,
    MenuAdTips = 24,
    MenuPropertyAddition = 25,
    MenuDialog = 26,
    MenuSweep = 27,
    MenuEquipBag = 28,
    MenuActivities = 29,
    MenuActivityUI = 30,
    UIEquipLvUpInfo = 31,
    MenuWeaponInfo = 32,
    MenuBuyStrength = 33,
    MenuEquipmentWeapons = 34,
    MenuBag = 35,
    MenuGoodsInfo = 36,
    MenuSelectBox = 37,
    MenuEquipPray = 38,
    MenuTalent = 39,
    MenuPatrol = 40,
    MenuBoxInfo = 41,
    MenuLimitTimeGift = 42,
    MenuGiftStore = 43,
    MenuFund = 44,
    MenuMonthlyCard = 45,
    MenuLockBtn = 46,
    MenuOnceGift = 47,
    MenuOnceGiftSpeed = 48,
    MenuTeach = 49,
    UIMenuBuyMore = 50,
    MenuBagGift = 51,
    MenuLevelUpActivity = 52,
    UIShowGetWeaponCard = 53,
    /// The congratulation and goods information menu, apart from the reward list popup
    /// (MenuGetGoods) whose view it cannot share.
    UIMenuGetGoods = 54,
    /// The feedback form of the title menu.
    MenuFeedBack = 55,
};

// The unnamed parameter only selects the overload for this enum; its value is not used. The array
// size is deduced from the list, so a new entry needs no count to be changed. An enumerator left
// out of the list still compiles, but MenuTypeName then gives "None" for it and UIManagers would
// ask for the view "ui/None".
constexpr auto SerialEnumNames(MenuType) {
    return std::array{
        platform::EnumName<MenuType>{MenuType::None, "None"},
        platform::EnumName<MenuType>{MenuType::MenuUI, "MenuUI"},
        platform::EnumName<MenuType>{MenuType::MenuChoicePage, "MenuChoicePage"},
        platform::EnumName<MenuType>{MenuType::MenuNavigation, "MenuNavigation"},
        platform::EnumName<MenuType>{MenuType::MenuLevelUp, "MenuLevelUp"},
        platform::EnumName<MenuType>{MenuType::MenuSettings, "MenuSettings"},
        platform::EnumName<MenuType>{MenuType::MenuPropLock, "MenuPropLock"},
        platform::EnumName<MenuType>{MenuType::MenuWeChatRank, "MenuWeChatRank"},
        platform::EnumName<MenuType>{MenuType::MenuRealName, "MenuRealName"},
        platform::EnumName<MenuType>{MenuType::MenuPassData, "MenuPassData"},
        platform::EnumName<MenuType>{MenuType::UIGameReward, "UIGameReward"},
        platform::EnumName<MenuType>{MenuType::UIGamePlayerUI, "UIGamePlayerUI"},
        platform::EnumName<MenuType>{MenuType::MenuWeapon, "MenuWeapon"},
        platform::EnumName<MenuType>{MenuType::MenuToast, "MenuToast"},
        platform::EnumName<MenuType>{MenuType::UIWarehouse, "UIWarehouse"},
        platform::EnumName<MenuType>{MenuType::MenuSelectProp, "MenuSelectProp"},
        platform::EnumName<MenuType>{MenuType::MenuShop, "MenuShop"},
        platform::EnumName<MenuType>{MenuType::MenuGetGoods, "MenuGetGoods"},
        platform::EnumName<MenuType>{MenuType::MenuPassLevelReward, "MenuPassLevelReward"},
        platform::EnumName<MenuType>{MenuType::MenuPause, "MenuPause"},
        platform::EnumName<MenuType>{MenuType::MenuGame, "MenuGame"},
        platform::EnumName<MenuType>{MenuType::MenuGameOver, "MenuGameOver"},
        platform::EnumName<MenuType>{MenuType::MenuNewPlayerTask, "MenuNewPlayerTask"},
        platform::EnumName<MenuType>{MenuType::MenuDailyTask, "MenuDailyTask"},
        platform::EnumName<MenuType>{MenuType::MenuGift, "MenuGift"},
        platform::EnumName<MenuType>{MenuType::MenuAdTips, "MenuAdTips"},
        platform::EnumName<MenuType>{MenuType::MenuPropertyAddition, "MenuPropertyAddition"},
        platform::EnumName<MenuType>{MenuType::MenuDialog, "MenuDialog"},
        platform::EnumName<MenuType>{MenuType::MenuSweep, "MenuSweep"},
        platform::EnumName<MenuType>{MenuType::MenuEquipBag, "MenuEquipBag"},
        platform::EnumName<MenuType>{MenuType::MenuActivities, "MenuActivities"},
        platform::EnumName<MenuType>{MenuType::MenuActivityUI, "MenuActivityUI"},
        platform::EnumName<MenuType>{MenuType::UIEquipLvUpInfo, "UIEquipLvUpInfo"},
        platform::EnumName<MenuType>{MenuType::MenuWeaponInfo, "MenuWeaponInfo"},
        platform::EnumName<MenuType>{MenuType::MenuBuyStrength, "MenuBuyStrength"},
        platform::EnumName<MenuType>{MenuType::MenuEquipmentWeapons, "MenuEquipmentWeapons"},
        platform::EnumName<MenuType>{MenuType::MenuBag, "MenuBag"},
        platform::EnumName<MenuType>{MenuType::MenuGoodsInfo, "MenuGoodsInfo"},
        platform::EnumName<MenuType>{MenuType::MenuSelectBox, "MenuSelectBox"},
        platform::EnumName<MenuType>{MenuType::MenuEquipPray, "MenuEquipPray"},
        platform::EnumName<MenuType>{MenuType::MenuTalent, "MenuTalent"},
        platform::EnumName<MenuType>{MenuType::MenuPatrol, "MenuPatrol"},
        platform::EnumName<MenuType>{MenuType::MenuBoxInfo, "MenuBoxInfo"},
        platform::EnumName<MenuType>{MenuType::MenuLimitTimeGift, "MenuLimitTimeGift"},
        platform::EnumName<MenuType>{MenuType::MenuGiftStore, "MenuGiftStore"},
        platform::EnumName<MenuType>{MenuType::MenuFund, "MenuFund"},
        platform::EnumName<MenuType>{MenuType::MenuMonthlyCard, "MenuMonthlyCard"},
        platform::EnumName<MenuType>{MenuType::MenuLockBtn, "MenuLockBtn"},
        platform::EnumName<MenuType>{MenuType::MenuOnceGift, "MenuOnceGift"},
        platform::EnumName<MenuType>{MenuType::MenuOnceGiftSpeed, "MenuOnceGiftSpeed"},
        platform::EnumName<MenuType>{MenuType::MenuTeach, "MenuTeach"},
        platform::EnumName<MenuType>{MenuType::UIMenuBuyMore, "UIMenuBuyMore"},
        platform::EnumName<MenuType>{MenuType::MenuBagGift, "MenuBagGift"},
        platform::EnumName<MenuType>{MenuType::MenuLevelUpActivity, "MenuLevelUpActivity"},
        platform::EnumName<MenuType>{MenuType::UIShowGetWeaponCard, "UIShowGetWeaponCard"},
        platform::EnumName<MenuType>{MenuType::UIMenuGetGoods, "UIMenuGetGoods"},
        platform::EnumName<MenuType>{MenuType::MenuFeedBack, "MenuFeedBack"}};
}

/// The value name ("MenuToast"); "None" for values outside the enumeration.
constexpr std::string_view MenuTypeName(MenuType type) {
    // MenuType{} is the value 0 and serves only to pick the overload. The range-for keeps the
    // returned array alive until the loop ends. The search goes by value, so the order of the
    // table does not affect the result: 12 gives "MenuToast".
    for (const auto& e : SerialEnumNames(MenuType{}))
        if (e.value == type) return e.name;
    // Reached for a number without an entry, such as 56 cast to MenuType. MenuType::None is found
    // in the table itself, so the two cases give the same text and a caller cannot tell them apart
    // by name.
    return "None";
}

} // namespace bagfire
