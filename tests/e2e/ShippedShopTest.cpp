// The shop in the shipped game: the page bar's shop page sells its rows and takes the
// header's shortcuts, and a bag gift bought in the lobby opens its backpack cells in the
// next run (the purchase is pressed in the lobby's popup, the game is quit, and a new
// session plays into its first wave, whose backpack holds the pack's cells).
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "data/content/LobbyContent.h"
#include "data/save/SaveManager.h"
#include "framework/app/AppFlow.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Reset.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/Navigation.h"
#include "screens/offers/shop/MenuBagGift.h"
#include "screens/offers/shop/MenuShop.h"
#include "screens/offers/shop/UIStoreItem.h"
#include "screens/run/backpack/UIBackPack.h"
#include "support/fs/TempDir.h"
#include "wiring/GameWiring.h"

namespace {

using namespace bagfire;

bool StartGame(const std::string& dataDir, bool playRuns) {
    GameOptions options;
    options.headless = true;
    options.allowWindow = false;
    options.dataDir = dataDir;
    options.contentDir = BAGFIRE_SOURCE_CONTENT_DIR;
    options.playRuns = playRuns;
    return GameWiring::Start(options);
}

void StepSeconds(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) GameWiring::Step();
}

/// Steps until the lobby's page bar is up (the headless driver stops there).
void ToLobby() {
    for (int frame = 0; frame < 20000; ++frame) {
        if (platform::SceneManager::GetActiveScene().name() == AppFlow::MENU_SCENE && Navigation::ins()) break;
        GameWiring::Step();
    }
    StepSeconds(2);  // the lobby's popup chain settles
}

/// A tap at the centre of the named button below `menu`, as a player's finger.
::testing::AssertionResult Tap(const platform::Component* menu, const std::string& path) {
    auto* button = menu ? platform::ui::FindUIChild<platform::ui::Button>(menu, path) : nullptr;
    if (!button || !button->isActiveAndEnabled()) return ::testing::AssertionFailure() << path << " is not shown";
    bool clicked = false;
    const int listener = button->onClick.AddListener([&clicked] { clicked = true; });
    platform::ui::EventSystem::Tap(platform::ui::RectTransform::Of(button)->worldRect().center());
    button->onClick.RemoveListener(listener);
    StepSeconds(0.2);
    return clicked ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "the tap missed " << path;
}

TEST(ShippedShop, ThePageBarOpensTheShopWhichSellsItsRowsAndTakesTheShortcuts) {
    test::TempDir data;
    ASSERT_TRUE(StartGame(data.Path().string(), false));
    ToLobby();
    EXPECT_EQ(GameWiring::Stop(), 0);
    platform::ResetAll();
    // The account has cleared a level since: the shop's page is open to it.
    ASSERT_TRUE(platform::PlayerPrefs::OpenDataDir(data.Path().string()));
    platform::PlayerPrefs::SetInt("Txt_Character_Ranger_Level", 1);
    platform::PlayerPrefs::Shutdown();
    platform::ResetAll();

    ASSERT_TRUE(StartGame(data.Path().string(), false));
    ToLobby();
    ASSERT_NE(Navigation::ins(), nullptr);
    ASSERT_TRUE(Tap(Navigation::ins(), "BtnShop"));
    UIManagers* mgr = UIManagers::Instance();
    auto* shop = mgr->GetMenu<MenuShop>(MenuType::MenuShop);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(mgr->menuStack.back().get(), shop) << "the shop is the page";
    const int diamonds = SaveManager::Instance()->state.DiamondNumber;
    ASSERT_TRUE(Tap(shop->Rows(0).At(0), "BuyBtn")) << "the day's free diamonds";
    EXPECT_GT(SaveManager::Instance()->state.DiamondNumber, diamonds);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("GemFree_IsGet", 0), 1);

    mgr->RemoveAllOverlayMenu(true, MenuType::MenuNavigation);
    ASSERT_TRUE(Tap(Navigation::ins(), "BtnDiamondAd"));
    EXPECT_EQ(Navigation::ins()->curPageIndex, Navigation::PAGE_SHOP);
    EXPECT_GT(shop->ContenctTrans->anchoredPosition().y, 0.f) << "scrolled down to the chests";
    EXPECT_EQ(GameWiring::Stop(), 0);
}

TEST(ShippedShop, ABagGiftBoughtInTheLobbyOpensItsCellsInTheNextRunsBackpack) {
    test::TempDir data;
    ASSERT_TRUE(StartGame(data.Path().string(), false));
    ToLobby();
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), AppFlow::MENU_SCENE);

    auto gifts = GiftPackData::Instance();
    ASSERT_NE(gifts, nullptr);
    auto pack = std::find_if(gifts->BagGifts.begin(), gifts->BagGifts.end(),
                             [](const auto& p) { return p.BuyType == ShopData::BuyType::Gem; });
    ASSERT_NE(pack, gifts->BagGifts.end());
    std::vector<int> cells;
    for (size_t start = 0; start <= pack->Description.size();) {
        const size_t comma = std::min(pack->Description.find(',', start), pack->Description.size());
        cells.push_back(std::stoi(pack->Description.substr(start, comma - start)));
        start = comma + 1;
    }
    SaveManager::Instance()->state.DiamondNumber = pack->DiscountPrice;
    SaveManager::Instance()->Save();

    // The battle page's bag gift button lays the popup over the lobby.
    ASSERT_TRUE(LobbyMenus::OpenOverlay<MenuBagGift>(MenuType::MenuBagGift, [](MenuBagGift* popup) {
        popup->SetData(MenuBagGift::TYPE_LOBBY, {}, {});
    }));
    StepSeconds(0.5);
    auto* popup = UIManagers::Instance()->GetMenu<MenuBagGift>(MenuType::MenuBagGift);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->gift.Id, pack->Id) << "the popup opens on the last pack not bought";
    auto* buy = platform::ui::FindUIChild<platform::ui::Button>(popup, "BuyBtn");
    ASSERT_NE(buy, nullptr);
    platform::ui::EventSystem::Tap(platform::ui::RectTransform::Of(buy)->worldRect().center());
    StepSeconds(0.2);
    EXPECT_EQ(SaveManager::Instance()->state.DiamondNumber, 0);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("BuyBagGift" + std::to_string(pack->Id), 0), 1);
    EXPECT_EQ(GameWiring::Stop(), 0);
    platform::ResetAll();

    // The next session plays into its first wave.
    ASSERT_TRUE(StartGame(data.Path().string(), true));
    UIBackPack* backpack = nullptr;
    for (int frame = 0; frame < 60000 && !GameWiring::Finished(); ++frame) {
        GameWiring::Step();
        backpack = UIBackPack::Instance();
        if (backpack && backpack->IsShown() && RunData::ins()) break;
        backpack = nullptr;
    }
    ASSERT_NE(backpack, nullptr) << "no backpack was shown";
    const std::vector<int>& unlocked = RunData::ins()->BagUnLocks;
    for (int id : cells) EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), id), unlocked.end()) << "cell " << id;
    EXPECT_EQ(GameWiring::Stop(), 0);
}

} // namespace
