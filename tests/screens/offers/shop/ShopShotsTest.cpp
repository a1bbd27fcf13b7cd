// Every screen of the shop drawn offscreen in both languages, under the page bar, with its
// words apart. With BAGFIRE_SHOTS_DIR set the drawings are written there as PNG files.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "OfferFixture.h"
#include "data/content/GameData.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "framework/events/EventHelper.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/offers/shop/MenuBagGift.h"
#include "screens/offers/shop/MenuGiftStore.h"
#include "screens/offers/shop/MenuShop.h"
#include "screens/offers/shop/ShopScreens.h"
#include "screens/offers/shop/StoreBoxReward.h"
#include "screens/offers/shop/UIChapterGift.h"
#include "screens/offers/shop/UIMenuBuyMore.h"
#include "screens/offers/shop/UIStoreItem.h"
#include "support/ui/ScreenWords.h"

namespace bagfire::test {
namespace {

// Takes the shop and the popups around it through a series of pictures, each made by Shot. SetUp
// gives the account weapons, a passed level and a balance, then opens the choice page and the
// navigation bar that the test clicks. Shot opens a screen, lets it settle, captures it and
// reports the labels that meet, once per language. Which labels are compared depends on `panel`,
// so the test sets that field before the Shot it applies to and clears it again afterwards.
class ShopScreensShots : public OfferFixture {
protected:
    void SetUp() override {
        OfferFixture::SetUp();
        ShopScreens::Install();
        CarryWeapons(6);
        PassLevel(3);
        auto game = GameData::Instance();
        // Entries 1 to 3 are read by index, so the content must hold at least four difficulties;
        // entry 0 is left as it was.
        for (int d = 1; d <= 3; ++d) prefs::SetInt(game->AllDifficulty[static_cast<size_t>(d)]->ItemName + "_LOCK", 1);
        Save().state.StrengthNumber = 37;
        SetBalance(1250, 98000);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the test never runs
        // with a null `bar`.
        ASSERT_NE(Page<UIChoicePage>(MenuType::MenuChoicePage), nullptr);
        bar = Overlay<Navigation>(MenuType::MenuNavigation);
        ASSERT_NE(bar, nullptr);
    }
    /// Shown labels whose words meet. A panel laid over its own page (the chest panels) is
    /// checked on its own: it covers the page below it on purpose.
    std::vector<std::string> OverlappingLabels() {
        std::vector<std::string> out;
        if (panel) return OverlappingWords(panel, panel->name());
        for (auto& [type, ref] : mgr->menus) {
            UIMenuBase* menu = ref.get();
            if (!menu || !menu->gameObject()->activeInHierarchy()) continue;
            // Words are compared within one menu at a time, so labels of two different menus that
            // lie over each other are not reported.
            for (std::string& pair : OverlappingWords(menu->gameObject(), std::string(MenuTypeName(type))))
                out.push_back(std::move(pair));
        }
        return out;
    }
    // `open` and `close` each run twice, once per language, so `close` has to leave the screen
    // ready to be opened again.
    void Shot(const std::string& name, const std::function<void()>& open, const std::function<void()>& close = {}) {
        for (const char* language : {"zh-CN", "en"}) {
            SCOPED_TRACE(name + " " + language);
            // The language is set before the event goes out, and both come before `open`, so texts
            // filled in while opening are already in the new language.
            CurrentSettings::Instance()->UpdateLanguage(language);
            EventHelper::DispatchChangeLanguage();
            open();
            StepSeconds(0.6);
            EXPECT_NE(platform::Graphics::Capture(), nullptr);
            // ADD_FAILURE is not fatal: every pair is reported and the picture of the faulty
            // screen is still written below.
            for (const std::string& pair : OverlappingLabels()) ADD_FAILURE() << "words overlap: " << pair;
            if (const char* dir = std::getenv("BAGFIRE_SHOTS_DIR")) {
                std::filesystem::create_directories(dir);
                // For example "page" in English becomes shop_page_en.png.
                platform::Graphics::SaveScreenshot((std::filesystem::path(dir) / ("shop_" + name + "_" + language + ".png")).string());
            }
            // Calling an empty std::function throws, and `close` is empty by default.
            if (close) close();
            Step();
        }
    }
    // Returns the closing action instead of closing at once; a second pair of parentheses runs it
    // on the spot. The menu is looked up when the action runs, because it does not exist yet when
    // the action is handed to Shot.
    std::function<void()> CloseOverlay(MenuType type) {
        return [this, type] {
            if (auto* menu = mgr->GetMenu<UIMenuBase>(type)) mgr->RemoveOverlayMenu(menu, false);
        };
    }
    Navigation* bar = nullptr;
    // Null means that every active menu is checked.
    platform::GameObject* panel = nullptr;
};

TEST_F(ShopScreensShots, EachShopScreenIsDrawnWithItsWordsApart) {
    bar->OnClickBtns(Navigation::PAGE_SHOP);
    auto* shop = Menu<MenuShop>(MenuType::MenuShop);
    ASSERT_NE(shop, nullptr);
    Shot("page", [] {});
    Shot("page_chests", [shop] { shop->SetContentPos(1000); }, [shop] { shop->SetContentPos(0); });
    panel = shop->BoxReward->gameObject();
    Shot("chest_contents", [shop] { shop->OnClickBox(1); }, [shop] { shop->BoxReward->gameObject()->SetActive(false); });
    panel = shop->ShowBoxLevel;
    Shot("chest_levels", [shop] { shop->OnClickBoxLv(); }, [shop] { shop->ShowBoxLevel->SetActive(false); });
    panel = shop->ShowBox;
    // Opening the bought chest may bring up the reward popup; it gets three frames to appear and
    // is then removed, so the second language can buy and reveal again.
    Shot("chest_reveal", [shop] { shop->OnClickBuyBox(0); }, [this, shop] {
        shop->OnClickOpenBox();
        Step(3);
        CloseOverlay(MenuType::MenuGetGoods)();
    });
    // From here on the pictures are of whole menus again, so the check goes back to all of them.
    panel = nullptr;
    Shot("buy_more", [this, shop] {
        shop->SetContentPos(0);
        Step();
        shop->Rows(0).At(2)->OnClickBuy();
        StepSeconds(0.1);
    }, CloseOverlay(MenuType::UIMenuBuyMore));

    for (int page = 0; page < MenuGiftStore::PAGES; ++page)
        Shot("gift_store_" + std::to_string(page), [this, page] {
            bar->OnClickGiftStoreBtn(page);
            Step(2);
        });

    Shot("bag_gift", [this] {
        LobbyMenus::OpenOverlay<MenuBagGift>(MenuType::MenuBagGift, [](MenuBagGift* popup) {
            popup->SetData(MenuBagGift::TYPE_BACKPACK, {}, {});
        });
    }, CloseOverlay(MenuType::MenuBagGift));

    bar->OnClickBtns(Navigation::PAGE_BATTLE);
    Step(2);
    platform::GameObject* chapter = Host("UIChapterGift");
    ASSERT_NE(chapter, nullptr);
    Shot("chapter_gifts", [] {});
    auto* carousel = chapter->GetComponent<UIChapterGift>();
    // Uses the carousel's gift and clears the reward popup away, so the last picture shows what
    // the widget looks like afterwards.
    carousel->ShopGift->OnClickGet();
    Step(3);
    CloseOverlay(MenuType::MenuGetGoods)();
    Shot("chapter_gift_twin", [] {});
}

} // namespace
} // namespace bagfire::test
