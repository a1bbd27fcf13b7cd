// A bag gift bought in the lobby of the shipped game opens its backpack cells in the next
// run: the purchase is pressed in the lobby's popup, the game is quit, and a new session
// plays into its first wave, whose backpack holds the pack's cells.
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
#include "screens/offers/shop/MenuBagGift.h"
#include "screens/run/backpack/UIBackPack.h"
#include "support/fs/TempDir.h"
#include "wiring/GameWiring.h"

namespace {

using namespace bagfire;

// Plays two sessions in one process over the same data folder. The first stays in the lobby, where
// the test sets the gem balance, opens the popup and taps its buy button. Stop and then ResetAll
// end that session, so the second has to learn of the purchase from the saved data. It plays on
// until the backpack is shown, and the unlocked cells are compared with the pack's list.
bool StartGame(const std::string& dataDir, bool playRuns) {
    GameOptions options;
    options.headless = true;
    options.allowWindow = false;
    options.dataDir = dataDir;
    options.contentDir = BAGFIRE_SOURCE_CONTENT_DIR;
    options.playRuns = playRuns;
    return GameWiring::Start(options);
}

// Counts a Step as a sixtieth of a second and drops any fraction: 0.5 gives 30 steps and 0.2 gives
// 12.
void StepSeconds(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) GameWiring::Step();
}

TEST(BagGiftRun, APackBoughtInTheLobbyOpensItsCellsInTheNextRunsBackpack) {
    test::TempDir data;
    ASSERT_TRUE(StartGame(data.Path().string(), false));
    // The frame limit keeps a stuck start from hanging the test; the scene check below then
    // reports it.
    for (int frame = 0; frame < 20000 && !GameWiring::Finished(); ++frame) GameWiring::Step();
    ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), AppFlow::MENU_SCENE);

    auto gifts = GiftPackData::Instance();
    ASSERT_NE(gifts, nullptr);
    // Only gems are granted below, so the pack must be one that is priced in gems.
    auto pack = std::find_if(gifts->BagGifts.begin(), gifts->BagGifts.end(),
                             [](const auto& p) { return p.BuyType == ShopData::BuyType::Gem; });
    ASSERT_NE(pack, gifts->BagGifts.end());
    std::vector<int> cells;
    // Splits a comma-separated list of cell numbers. For "3,4" the comma at 1 yields 3 and moves
    // start to 2; no further comma is found, so the end is cut to 3, yielding 4, and start becomes
    // 4, which ends the loop. An empty piece would make stoi throw.
    for (size_t start = 0; start <= pack->Description.size();) {
        const size_t comma = std::min(pack->Description.find(',', start), pack->Description.size());
        cells.push_back(std::stoi(pack->Description.substr(start, comma - start)));
        start = comma + 1;
    }
    // The balance is set to exactly the price, so the zero expected after the tap shows that the
    // full price was taken.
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
        // Clearing the pointer on each frame that does not qualify means that it is non-null after
        // the loop only if the backpack was shown and run data existed.
        backpack = nullptr;
    }
    ASSERT_NE(backpack, nullptr) << "no backpack was shown";
    const std::vector<int>& unlocked = RunData::ins()->BagUnLocks;
    // Other cells may be unlocked too; only the pack's own are required.
    for (int id : cells) EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), id), unlocked.end()) << "cell " << id;
    EXPECT_EQ(GameWiring::Stop(), 0);
}

} // namespace
