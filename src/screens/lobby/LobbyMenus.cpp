#include "screens/lobby/LobbyMenus.h"

#include "framework/ui/UILocalize.h"
#include "platform/core/Log.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/ADBuyUI.h"
#include "screens/lobby/InitGame.h"
#include "screens/lobby/LockBtn.h"
#include "screens/lobby/MenuBuyStrength.h"
#include "screens/lobby/MenuEquipBag.h"
#include "screens/lobby/MenuSettings.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/OnTouchEvent.h"
#include "screens/lobby/UIChoicePage.h"
#include "screens/lobby/teach/UITeach.h"
#include "screens/lobby/teach/UITeachItem.h"
#include "screens/lobby/UIEquipItem.h"
#include "screens/lobby/UIEquipItemBase.h"
#include "screens/lobby/UIGoodsItem.h"
#include "screens/lobby/UIItemBase.h"
#include "screens/lobby/UIMenuGetGoods.h"
#include "screens/lobby/UIMenuGoodsInfo.h"
#include "screens/lobby/UIPrayWeapon.h"
#include "screens/lobby/UISelectButton.h"
#include "screens/lobby/UIShowGetGoods.h"
#include "screens/lobby/UIShowGetWeaponCard.h"
#include "screens/lobby/UIWeaponInfoItem.h"

namespace bagfire {

bool LobbyMenus::Available(MenuType type) {
    return UIManagers::Instance() && type != MenuType::None && platform::ui::ViewAssets::Exists(MenuTypeName(type));
}

void LobbyMenus::LogSkipped(std::string_view what) {
    platform::Log::MessageF("Lobby: {} is not part of this build; passed over", what);
}

UIManagers* LobbyMenus::Manager(MenuType type) {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) {
        platform::Log::WarningF("Lobby: no menu manager to open {}", MenuTypeName(type));
        return nullptr;
    }
    if (!Available(type)) {
        LogSkipped(MenuTypeName(type));
        return nullptr;
    }
    return mgr;
}

void LobbyMenus::RegisterViewTypes() {
    UILocalize::RegisterViewTypes();
    using platform::ComponentTypes;
    if (ComponentTypes::Has("UIChoicePage")) return;
    ComponentTypes::Register<InitGame>("InitGame");
    ComponentTypes::Register<UIChoicePage>("UIChoicePage");
    ComponentTypes::Register<Navigation>("Navigation");
    ComponentTypes::Register<MenuBuyStrength>("MenuBuyStrength");
    ComponentTypes::Register<MenuSettings>("MenuSettings");
    ComponentTypes::Register<UITeach>("UITeach");
    ComponentTypes::Register<UITeachItem>("UITeachItem");
    ComponentTypes::Register<MenuEquipBag>("MenuEquipBag");
    ComponentTypes::Register<MenuEquipmentWeapons>("MenuEquipmentWeapons");
    ComponentTypes::Register<UIShowGetGoods>("UIShowGetGoods");
    ComponentTypes::Register<UIShowGetWeaponCard>("UIShowGetWeaponCard");
    ComponentTypes::Register<UIMenuGetGoods>("UIMenuGetGoods");
    ComponentTypes::Register<UIMenuGoodsInfo>("UIMenuGoodsInfo");
    ComponentTypes::Register<UIGoodsInfoPanel>("UIGoodsInfoPanel");
    ComponentTypes::Register<UIMenuBoxInfo>("UIMenuBoxInfo");
    ComponentTypes::Register<UIGoodsItem>("UIGoodsItem");
    ComponentTypes::Register<UISelectGoodsItem>("UISelectGoodsItem");
    ComponentTypes::Register<UIItemBase>("UIItemBase");
    ComponentTypes::Register<UIEquipItemBase>("UIEquipItemBase");
    ComponentTypes::Register<UIShowItemBase>("UIShowItemBase");
    ComponentTypes::Register<UIEquipItem>("UIEquipItem");
    ComponentTypes::Register<UIEquipInfo>("UIEquipInfo");
    ComponentTypes::Register<UIPrayWeapon>("UIPrayWeapon");
    ComponentTypes::Register<UIWeaponInfoItem>("UIWeaponInfoItem");
    ComponentTypes::Register<UISelectButton>("UISelectButton");
    ComponentTypes::Register<LockBtn>("LockBtn");
    ComponentTypes::Register<OnTouchEvent>("OnTouchEvent");
    ComponentTypes::Register<ADBuyUI>("ADBuyUI");
}

} // namespace bagfire
