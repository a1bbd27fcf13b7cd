#include "screens/run/RunScreenTypes.h"

#include "framework/ui/UILocalize.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/fx/Effects.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

void RegisterRunScreenTypes() {
    UILocalize::RegisterViewTypes();
    platform::Effects::RegisterComponentTypes();
    if (platform::ComponentTypes::Has("UIBackPack")) return;
    platform::ComponentTypes::Register<UIBackPack>("UIBackPack");
    platform::ComponentTypes::Register<UIBag>("UIBag");
    platform::ComponentTypes::Register<UIBagItemView>("UIBagItemView");
    platform::ComponentTypes::Register<UIDragItemView>("UIDragItemView");
    platform::ComponentTypes::Register<ItemStatsPanel>("ItemStatsPanel");
}

} // namespace bagfire
