// The list of the run's build (props stacked, the character, weapons newest first) as the
// result page's view places it: its first fill from the run, the gains and losses it
// follows, a gain in its first frame counted once, and the click action of its cells.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "RunScreensFixture.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/Component.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewAssets.h"
#include "screens/run/RunItemCells.h"
#include "screens/run/bars/UICardList.h"
#include "screens/run/result/MenuGameOver.h"

namespace bagfire {
namespace {

using test::RunScreensFixture;

/// Runs an action in its first Update: the frame a list placed with it starts in.
class FirstUpdate : public platform::Component {
public:
    std::function<void()> action;
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<FirstUpdate>(); }

protected:
    void Update() override {
        if (auto run = std::exchange(action, {})) run();
    }
};

class CardList : public RunScreensFixture {
protected:
    void SetUp() override {
        RunScreensFixture::SetUp();
        StartRun(1);
    }
    std::shared_ptr<PropCard> Prop(size_t i) { return Content().AllProp.at(i); }
    std::shared_ptr<WeaponCard> Weapon(size_t i) { return Content().AllWeapon.at(i); }

    /// The result page's list once its first fill is through (one card a frame).
    UICardList* OpenOnResultPage() {
        MenuGameOver* page = Overlay<MenuGameOver>(MenuType::MenuGameOver);
        if (!page) return nullptr;
        Step(20);
        return page->gameObject()->GetComponentInChildren<UICardList>();
    }
    static std::string CountText(UICardList& list, int cardNumber) {
        auto it = list.m_PropItemList.find(cardNumber);
        if (it == list.m_PropItemList.end() || !it->second) return "<none>";
        RunCardCell* cell = it->second->GetComponent<RunCardCell>();
        return cell && cell->CountLabel() ? cell->CountLabel()->text() : "<no label>";
    }
    static std::vector<int> WeaponNumbers(const UICardList& list) {
        std::vector<int> out;
        for (const auto& card : list.ShownWeapons()) out.push_back(card->CardNumber);
        return out;
    }
    /// Cards of the active cells under the prop parent, in order.
    static std::vector<std::string> PropKinds(const UICardList& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.PropItemParent->childCount(); ++i) {
            platform::GameObject* go = list.PropItemParent->GetChild(i)->gameObject();
            auto* cell = go->GetComponent<RunCardCell>();
            if (go->activeSelf() && cell && cell->ShownCard()) out.push_back(cell->ShownCard()->KindName());
        }
        return out;
    }
};

TEST_F(CardList, TheFirstFillStacksPropsListsTheCharacterOnceAndPutsTheNewestWeaponFirst) {
    for (int i = 0; i < 3; ++i) run.AddItem(Prop(0));
    run.AddItem(Prop(1));
    run.AddLevelUpItem(Content().AllLevelUpCards.front());
    run.AddWeapon(Weapon(0), false);
    run.AddWeapon(Weapon(1), false);
    UICardList* list = OpenOnResultPage();
    ASSERT_NE(list, nullptr) << "the result page places the build list";

    EXPECT_EQ(list->PropCount(Prop(0)->CardNumber), 3);
    EXPECT_EQ(CountText(*list, Prop(0)->CardNumber), "X3");
    EXPECT_EQ(CountText(*list, Prop(1)->CardNumber), "") << "one copy shows no count";
    // The character joins the props uncounted; the level-up card is no prop of the list.
    EXPECT_EQ(PropKinds(*list), (std::vector<std::string>{"CharacterCard", "PropCard", "PropCard"}));
    EXPECT_EQ(list->m_PropItemList.size(), 2u);
    EXPECT_EQ(WeaponNumbers(*list), (std::vector<int>{Weapon(1)->CardNumber, Weapon(0)->CardNumber}));
    EXPECT_FALSE(list->ItemTemplate->activeSelf());
}

TEST_F(CardList, GainsAndLossesWhileShownKeepTheListEqualToWhatTheRunHolds) {
    run.AddItem(Prop(0));
    run.AddItem(Prop(1));
    run.AddWeapon(Weapon(0), false);
    UICardList* list = OpenOnResultPage();
    ASSERT_NE(list, nullptr);
    const int w0 = Weapon(0)->CardNumber, w1 = Weapon(1)->CardNumber;

    struct Change {
        const char* name;
        std::function<void()> apply;
        int countOfProp0;
        std::string textOfProp1;
        std::vector<int> weapons;
    };
    const Change changes[] = {
        {"a second copy of a prop", [&] { run.AddItem(Prop(0)); }, 2, "", {w0}},
        {"a new weapon goes first", [&] { run.AddWeapon(Weapon(1), false); }, 2, "", {w1, w0}},
        {"a second copy of a weapon is a cell of its own", [&] { run.AddWeapon(Weapon(0), false); }, 2, "", {w0, w1, w0}},
        // The copy gained first leaves: the one at the end of the row.
        {"a weapon given up takes its first cell", [&] { run.RemoveWeapon(Weapon(0)); }, 2, "", {w0, w1}},
        {"a weapon the list never showed changes nothing",
         [&] { EventHelper::DispatchUpdatePlayerCards(Weapon(2).get(), false); }, 2, "", {w0, w1}},
        {"a prop given up lowers its count", [&] { run.RemoveItem(Prop(0)); }, 1, "", {w0, w1}},
        {"the last copy takes the cell with it", [&] { run.RemoveItem(Prop(1)); }, 1, "<none>", {w0, w1}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        Step();  // cells given up go at the end of the frame
        EXPECT_EQ(list->PropCount(Prop(0)->CardNumber), c.countOfProp0);
        EXPECT_EQ(CountText(*list, Prop(1)->CardNumber), c.textOfProp1);
        EXPECT_EQ(WeaponNumbers(*list), c.weapons);
        EXPECT_EQ(list->m_WeaponItemList.size(), c.weapons.size());
    }
}

TEST_F(CardList, ACardGainedInTheFrameTheListStartsInIsCountedOnce) {
    run.AddItem(Prop(0));
    platform::GameObject* view = platform::ui::ViewAssets::Instantiate("MenuGameOver");
    ASSERT_NE(view, nullptr);
    auto* gainer = view->AddComponent<FirstUpdate>();
    gainer->action = [&] { run.AddItem(Prop(0)); };
    Step(10);
    UICardList* list = view->GetComponentInChildren<UICardList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->PropCount(Prop(0)->CardNumber), 2);
    EXPECT_EQ(CountText(*list, Prop(0)->CardNumber), "X2");
}

TEST_F(CardList, ACellClickedRunsTheListsClickActionWithItsCardAndNoActionIsHarmless) {
    run.AddWeapon(Weapon(0), false);
    UICardList* list = OpenOnResultPage();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->m_WeaponItemList.size(), 1u);
    platform::ui::Canvas::ForceUpdateCanvases();
    const auto centre = platform::ui::RectTransform::Of(list->m_WeaponItemList.front().get())->worldRect().center();

    platform::ui::EventSystem::Tap(centre);  // no action set: nothing happens
    std::shared_ptr<CardBase> clicked;
    list->OnItemClick = [&clicked](const std::shared_ptr<CardBase>& card) { clicked = card; };
    platform::ui::EventSystem::Tap(centre);
    ASSERT_NE(clicked, nullptr) << "the tap reached " << platform::ui::EventSystem::Raycast(centre)->name();
    EXPECT_EQ(clicked->CardNumber, Weapon(0)->CardNumber);
}

} // namespace
} // namespace bagfire
