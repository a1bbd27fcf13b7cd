/*
 * Decides whether a lobby menu can be opened and ties component names to their classes. The
 * header's OpenOverlay and PushPage both go through Manager, which hands out the menu manager or
 * logs why it cannot and returns null. RegisterViewTypes fills the component registry with the
 * names that views use, so it has to run before a lobby view is built.
 */
#include "screens/lobby/LobbyMenus.h"

#include "framework/ui/UILocalize.h"
#include "platform/core/Log.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/cells/ADBuyUI.h"
#include "screens/lobby/start/InitGame.h"
#include "screens/lobby/progression/LockBtn.h"
#include "screens/lobby/battle/MenuBuyStrength.h"
#include "screens/lobby/battle/MixModeTips.h"
#include "screens/lobby/battle/UIPlayerInfo.h"
#include "screens/lobby/battle/UIPlayerItem.h"
#include "screens/lobby/weapons/MenuEquipBag.h"
#include "screens/lobby/settings/MenuSettings.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/widgets/OnTouchEvent.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/lobby/teach/UITeach.h"
#include "screens/lobby/teach/UITeachItem.h"
#include "screens/lobby/weapons/UIEquipItem.h"
#include "screens/lobby/cells/UIEquipItemBase.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/lobby/cells/UIItemBase.h"
#include "screens/lobby/cells/UIMenuGetGoods.h"
#include "screens/lobby/cells/UIMenuGoodsInfo.h"
#include "screens/lobby/weapons/UIPrayWeapon.h"
#include "screens/lobby/widgets/UISelectButton.h"
#include "screens/lobby/widgets/FixScreen.h"
#include "screens/lobby/widgets/MyGridLayoutGroup.h"
#include "screens/lobby/widgets/UIBoxItem.h"
#include "screens/lobby/widgets/UIFundItem.h"
#include "screens/lobby/widgets/UIOverlayItems.h"
#include "screens/lobby/widgets/UIPropertyItem.h"
#include "screens/lobby/widgets/UISignItem.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/lobby/cells/UIShowGetWeaponCard.h"
#include "screens/lobby/weapons/UIWeaponInfoItem.h"

namespace bagfire {

// Opens and logs nothing, so callers can probe a menu before they change their own state. None is
// ruled out before the type's name is used to look for a view.
bool LobbyMenus::Available(MenuType type) {
    return UIManagers::Instance() && type != MenuType::None && platform::ui::ViewAssets::Exists(MenuTypeName(type));
}

void LobbyMenus::LogSkipped(std::string_view what) {
    platform::Log::MessageF("Lobby: {} is not part of this build; passed over", what);
}

// A null result has already been logged, so callers just pass the failure on without a line of
// their own.
UIManagers* LobbyMenus::Manager(MenuType type) {
    UIManagers* mgr = UIManagers::Instance();
    // Tested apart from Available, which also answers false without a manager; the log would
    // otherwise blame the menu's view for a missing manager.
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
    // Runs on every call, because the guard below speaks only for the names registered in this
    // function.
    UILocalize::RegisterViewTypes();
    using platform::ComponentTypes;
    // One name stands for the whole list, since all of them are registered in the same pass.
    // Registering "UIChoicePage" alone somewhere else first would make this return early and leave
    // the others out.
    if (ComponentTypes::Has("UIChoicePage")) return;
    // Views refer to the string, not to the C++ class, so renaming a class must not change its
    // string unless the views change with it.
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
    // This class and UIMenuBoxInfo have no include named after them; they come in through one of
    // the other headers above.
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
    // Navigation fetches this component from its page buttons and gift tabs to mark the selected
    // one.
    ComponentTypes::Register<UISelectButton>("UISelectButton");
    // Navigation collects these from its children, inactive ones included, to initialise them and
    // to find one that can unlock.
    ComponentTypes::Register<LockBtn>("LockBtn");
    ComponentTypes::Register<OnTouchEvent>("OnTouchEvent");
    ComponentTypes::Register<ADBuyUI>("ADBuyUI");
    ComponentTypes::Register<FixScreen>("FixScreen");
    ComponentTypes::Register<MyGridLayoutGroup>("MyGridLayoutGroup");
    ComponentTypes::Register<UIBoxItem>("UIBoxItem");
    ComponentTypes::Register<UISignItem>("UISignItem");
    ComponentTypes::Register<UIFundItem>("UIFundItem");
    ComponentTypes::Register<UIFundItemDesc>("UIFundItemDesc");
    ComponentTypes::Register<UIPropertyItem>("UIPropertyItem");
    ComponentTypes::Register<UIAdItem>("UIAdItem");
    ComponentTypes::Register<UIDialogItem>("UIDialogItem");
    ComponentTypes::Register<UIToastItem>("UIToastItem");
    ComponentTypes::Register<MixModeTips>("MixModeTips");
    ComponentTypes::Register<UIPlayerInfo>("UIPlayerInfo");
    ComponentTypes::Register<UIPlayerItem>("UIPlayerItem");
}

} // namespace bagfire
