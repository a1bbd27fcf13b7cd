// The shop's views: written by scripts/gen_shop_views.py (the committed files are exactly
// its output), each builds without a complaint and carries the names its code binds.
#include <cstdlib>
#include <filesystem>

#include "OfferFixture.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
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
#include "support/fs/TempDir.h"

namespace bagfire::test {
namespace {

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
namespace ui = platform::ui;

// Guards the shop's view files from two sides. The first test runs the generator into a temporary
// directory and compares the text file by file; the second builds each view and looks up the names
// that the component classes report through BoundNames(). Because those lists come from the
// classes, a name added there is checked here without a change to the table, while a new view file
// or component has to be added by hand.
TEST(ShopViewFiles, TheCommittedViewsAreWhatTheirScriptWrites) {
    // The probe only asks whether python3 starts; a machine without it skips the comparison
    // instead of failing it.
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path content = BAGFIRE_SOURCE_CONTENT_DIR;
    TempDir out;
    // The script is started from the directory above the content, where its relative path
    // resolves. Quotes keep paths with spaces whole, and the results are read back from the
    // temporary directory given as its argument.
    const std::string cmd = "cd '" + content.parent_path().string() + "' && python3 scripts/gen_shop_views.py '" +
                            out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* file : {"ui/MenuShop.json", "ui/UIMenuBuyMore.json", "ui/MenuGiftStore.json", "ui/MenuBagGift.json",
                             "ui/UIStoreItem.json", "ui/UIChapterGift.json", "i18n/shop_ui.json"})
        EXPECT_EQ(ReadText(out.Path() / file), ReadText(content / file)) << file << " differs from the script's output";
}

TEST_F(OfferFixture, EveryShopViewBuildsAndHasTheNamesItsCodeBinds) {
    struct Part {
        const char* below;  // "" for the view's root
        std::vector<std::string> names;
    };
    struct Case {
        const char* view;
        // True when the root carries a UIMenuBase, whose MenuID must then translate back to the
        // view's own name.
        bool menu;
        std::vector<Part> parts;
    };
    // A view that embeds other components lists one part for each, so a name is searched below the
    // object that binds it and not merely somewhere in the view.
    const Case cases[] = {
        {"MenuShop", true,
         {{"", MenuShop::BoundNames()},
          {"BoxReward", StoreBoxReward::BoundNames()},
          {"ShowBoxLevel", StoreBoxLevel::BoundNames()},
          {"ShopGift", UIShopGift::BoundNames()},
          {"StoreItems/Template", UIStoreItem::BoundNames()}}},
        {"UIMenuBuyMore", true, {{"", UIMenuBuyMore::BoundNames()}}},
        {"MenuGiftStore", true,
         {{"", MenuGiftStore::BoundNames()}, {"DaySuggestItem", UIGiftItem::BoundNames()}, {"SignItem", UIConditionItem::BoundNames()}}},
        {"MenuBagGift", true, {{"", MenuBagGift::BoundNames()}}},
        {"UIStoreItem", false, {{"", UIStoreItem::BoundNames()}}},
        {"UIChapterGift", false, {{"", UIChapterGift::BoundNames()}, {"ShopGift", UIChapterGiftItem::BoundNames()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // Made before the view is built, to catch what the build logs, and anew for each case, so
        // one view's complaints are not counted against the next.
        LogCapture log;
        platform::GameObject* go = ui::ViewAssets::Instantiate(c.view);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        if (c.menu) {
            auto* menu = go->GetComponent<UIMenuBase>();
            ASSERT_NE(menu, nullptr);
            EXPECT_EQ(MenuTypeName(menu->MenuID), c.view);
        }
        for (const Part& part : c.parts) {
            // An empty `below` has the terminating zero as its first character, which selects the
            // root itself.
            platform::Transform* at = *part.below ? ui::UIView::Of(go)->TryFindChild(part.below) : go->transform();
            ASSERT_NE(at, nullptr) << "lacks " << part.below;
            for (const auto& name : part.names)
                EXPECT_NE(ui::FindUIChild(at, name, false), nullptr) << part.below << " lacks " << name;
        }
    }
}

} // namespace
} // namespace bagfire::test
