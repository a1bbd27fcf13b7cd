/*
 * Ties the names used in view assets to the component classes behind them, so it has to run before
 * a view that names one is read. The run screens' own types come in three groups, and each group
 * is tested by a single name that stands for all of it.
 */
#include "screens/run/RunScreenTypes.h"

#include "framework/ui/UILocalize.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/fx/Effects.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/UIPlayerAttributes.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"
#include "screens/run/bars/DamageVignette.h"
#include "screens/run/bars/UICardList.h"
#include "screens/run/bars/UIGameWeaponItem.h"
#include "screens/run/bars/UIPlayerBank.h"
#include "screens/run/bars/UIProgressBar.h"
#include "screens/run/hud/MenuGame.h"
#include "screens/run/input/FrameRate.h"
#include "screens/run/input/UIJoystick.h"
#include "screens/run/npc/UIWarehouse.h"
#include "screens/run/npc/UIWarehouseItem.h"
#include "screens/run/npc/UIWeaponList.h"
#include "screens/run/pause/MenuPause.h"
#include "screens/run/pick/MenuSelectProp.h"
#include "screens/run/result/MenuGameOver.h"
#include "screens/run/result/UIGameFinish.h"
#include "screens/run/result/UIGameReward.h"
#include "screens/run/result/UISettlement.h"

namespace bagfire {

void RegisterRunScreenTypes() {
    // These two calls sit outside the guards and run each time, so they must tolerate repeats
    // themselves.
    UILocalize::RegisterViewTypes();
    platform::Effects::RegisterComponentTypes();
    using platform::ComponentTypes;
    // Once this one name is known the whole group is skipped. If it were registered alone
    // somewhere else, the other four types here would stay unknown to the view reader.
    if (!ComponentTypes::Has("UIBackPack")) {
        ComponentTypes::Register<UIBackPack>("UIBackPack");
        ComponentTypes::Register<UIBag>("UIBag");
        ComponentTypes::Register<UIBagItemView>("UIBagItemView");
        ComponentTypes::Register<UIDragItemView>("UIDragItemView");
        ComponentTypes::Register<ItemStatsPanel>("ItemStatsPanel");
    }
    // The guard is tested before the group starts, so the place of MenuPause within the list does
    // not matter.
    if (!ComponentTypes::Has("MenuPause")) {
        ComponentTypes::Register<UIPlayerAttributes>("UIPlayerAttributes");
        ComponentTypes::Register<UIWarehouse>("UIWarehouse");
        ComponentTypes::Register<UIWarehouseItem>("UIWarehouseItem");
        ComponentTypes::Register<UIWeaponList>("UIWeaponList");
        ComponentTypes::Register<MenuPause>("MenuPause");
        ComponentTypes::Register<MenuGameOver>("MenuGameOver");
        ComponentTypes::Register<UIGameFinish>("UIGameFinish");
        ComponentTypes::Register<UISettlement>("UISettlement");
        ComponentTypes::Register<UIGameReward>("UIGameReward");
        // The class is nested in PlayerUIInput, but assets name it without that scope.
        ComponentTypes::Register<PlayerUIInput::UIJoystick>("UIJoystick");
        ComponentTypes::Register<FrameRate>("FrameRate");
    }
    // Tested apart from the groups above, so this one is still added when they are already
    // present.
    if (!ComponentTypes::Has("MenuGame")) {
        ComponentTypes::Register<MenuGame>("MenuGame");
        ComponentTypes::Register<UIPlayerBank>("UIPlayerBank");
        ComponentTypes::Register<UIProgressBar>("UIProgressBar");
        ComponentTypes::Register<UICardList>("UICardList");
        ComponentTypes::Register<DamageVignette>("DamageVignette");
        ComponentTypes::Register<UIGameWeaponItem>("UIGameWeaponItem");
        ComponentTypes::Register<MenuSelectProp>("MenuSelectProp");
    }
}

} // namespace bagfire
