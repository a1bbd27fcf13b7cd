// Loot on the floor: scatter, rest, lying still, flights to a player or a point with
// their speed, collection with the sounds and heals of each kind for whoever took it,
// and crates that show their card while the player stands on them.
#include "combat/map/LootDriver.h"
#include "combat/map/MapHooks.h"
#include "combat/map/MapServices.h"
#include "combat/map/PickupItem.h"
#include "combat/map/PickupLoot.h"
#include "combat/projectiles/ProjectileFixture.h"
#include "data/content/PropCard.h"
#include "framework/events/EventHelper.h"
#include "platform/physics/Collider2D.h"

namespace bagfire::test {
namespace {

using platform::Vector2;
using platform::Vector3;

// Drives PickupLoot and PickupItem through a fixture world and checks where they end up, what they
// collect and whom they heal. Place sets up a piece and hands it to the LootDriver, and Frames
// then moves it at 0.02 s a frame. Results come back through three recorders: granted from
// OnPickup, heals from the healing event or a test's hook, and healed from that hook alone. Hooks,
// game mode and local player live outside the fixture, so a test that changes them relies on
// TearDown or on its own last line to put them back.
class LootTest : public ProjectileFixture {
protected:
    // The base SetUp runs first, since creating objects and subscribing need the world it builds.
    // The subscription's callback holds this unowned, so it must not outlive the fixture; healSub
    // keeps it as a member for that reason.
    void SetUp() override {
        ProjectileFixture::SetUp();
        MapServices::Install();
        lootDriver = platform::GameObject::Create("loot")->AddComponent<LootDriver>();
        heals = 0;
        healed.clear();
        healSub = EventHelper::onHealingEffect.Subscribe(
            Callback<int, bool>::Unowned([this](int amount, bool) { heals += amount; }));
    }
    // Tests install hooks that capture their own locals, and one switches to the live mode. Both
    // are global, so they are reset here before the base fixture goes, or the next test would
    // start with them.
    void TearDown() override {
        MapHooks::InstallDefaults();
        ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Single;
        ProjectileFixture::TearDown();
    }
    /// Loot of the kind placed at `at`, scattering to `to`, as the run service places it.
    PickupLoot* Place(PickupType type, Vector2 at, Vector2 to) {
        // The position and scatter destination are in place before InitData, and the collection
        // callback is attached after it. The piece joins the driver last, so its first update sees
        // it complete. Passing the same point as `at` and `to` gives loot with no way to scatter.
        auto* go = platform::Templates::Instantiate(MapServices::LootTemplate(static_cast<int>(type)));
        PickupLoot* l = go->GetComponent<PickupLoot>();
        go->transform()->SetPosition({at.x, at.y, 0});
        l->PushBackDestination = {to.x, to.y, 0};
        l->InitData();
        l->OnPickup = [this](PickupLoot* p) { granted.push_back(p); };
        lootDriver->loot.emplace_back(l);
        return l;
    }

    LootDriver* lootDriver = nullptr;
    int heals = 0;
    std::vector<Unit*> healed;
    std::vector<PickupLoot*> granted;
    platform::Subscription healSub;
};

// The first frame covers 5 * 0.02 = 0.1 of the 200 units, which is 20. The collider must stay off
// while the piece scatters, or a player standing near would take it in mid-air.
TEST_F(LootTest, FreshLootScattersWithoutACollectorRestsASixthOfASecondThenLiesStill) {
    PickupLoot* gold = Place(PickupType::Gold, {0, 0}, {200, 0});
    EXPECT_FALSE(gold->PickupCollider()->enabled());
    Frames(1);  // a tenth of the way: 5 a second for 0.02 s
    EXPECT_NEAR(Pos(gold).x, 20, 1e-3);
    EXPECT_FALSE(gold->PickupCollider()->enabled());
    // The 200 frames only bound the wait: loot that never stops fails the checks below instead of
    // hanging the test.
    for (int i = 0; i < 200 && gold->PushBack; ++i) Frames(1);
    EXPECT_GE(Pos(gold).x, 180);  // within 20 of where it was sent
    EXPECT_TRUE(gold->PickupCollider()->enabled());
    const Vector2 resting = Pos(gold);
    // 60 frames are 1.2 s, far longer than the rest of a sixth of a second, so a piece that would
    // still drift or gain speed after resting has time to show it.
    Frames(60);
    EXPECT_EQ(Pos(gold).x, resting.x);
    EXPECT_EQ(gold->m_CurrentSpeed, 500);  // lying still does not speed it up
    EXPECT_TRUE(granted.empty());
}

// Speed is gained after the move of each frame: the first moves 500 * 0.02 = 10 and leaves 520,
// the second moves 520 * 0.02 = 10.4, which gives 20.4. Raising the speed before the move would
// already fail the first check.
TEST_F(LootTest, LootFliesToItsPointSpeedingUpAndIsCollectedWithinThirtyOfIt) {
    PickupLoot* gold = Place(PickupType::Gold, {0, 0}, {0, 0});
    Frames(10);  // the rest is over
    gold->AttractedPos = {1000, 0, 0};
    Frames(1);
    EXPECT_NEAR(Pos(gold).x, 10, 1e-3);  // 500 a second
    EXPECT_EQ(gold->m_CurrentSpeed, 520);
    Frames(1);
    EXPECT_NEAR(Pos(gold).x, 20.4f, 1e-3);
    for (int i = 0; i < 200 && granted.empty(); ++i) Frames(1);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_GT(Vector2::Distance(Pos(gold), {1000, 0}), 0);  // collected short of the point, within 30
    EXPECT_LT(Vector2::Distance(Pos(gold), {1000, 0}), 30);
    // Collected loot gives up its collider, so nothing can touch it a second time.
    EXPECT_FALSE(gold->PickupCollider()->enabled());
}

// Food differs from gold in that it bobs while it waits, which lifts it off the x axis. The flight
// is therefore measured as distance closed to the player, about 500 * 0.02 = 10 in one frame, and
// not as a change of x.
TEST_F(LootTest, FoodBobsUntilSomethingAttractsItThenFliesStraightToIt) {
    PickupLoot* food = Place(PickupType::Food, {0, 0}, {0, 0});
    Frames(2);
    EXPECT_TRUE(food->Bobbing());
    Frames(10);
    EXPECT_GT(Pos(food).y, 0);
    UnitShape shape = UnitShape::Still();
    shape.layer = "Player";
    TestPlayer* player = Spawned<TestPlayer>(Stats(100), shape, {300, 0});
    // Attraction ends the bobbing at once, before another frame runs; otherwise the bob would keep
    // moving the food off its line.
    food->SetConsumablesAttractedBy(player->transform());
    EXPECT_FALSE(food->Bobbing());
    const float before = Vector2::Distance(Pos(food), Pos(player));
    Frames(1);
    EXPECT_NEAR(before - Vector2::Distance(Pos(food), Pos(player)), 10, 0.5f);
}

// The heal starts from 3 for food, takes the run's consumable_heal on top, is raised to at least 1
// and is then multiplied by 10 in the live mode. With -5 that is 3 - 5 = -2, raised to 1, and 10
// when live; multiplying before raising would give 1 there.
TEST_F(LootTest, EachKindHealsWhoeverPickedItUpByItsRules) {
    UnitShape shape = UnitShape::Still();
    shape.layer = "Player";
    TestPlayer* local = Spawned<TestPlayer>(Stats(100), shape, {0, 0});
    TestPlayer* bot = Spawned<TestPlayer>(Stats(100), shape, {0, 0});
    Unit::SetLocalPlayer(local);
    // This replaces the default collector, so the local player's heal is counted here and does not
    // also arrive through the event. The unit is noted to tell a bot's heal from the local
    // player's.
    MapHooks::Get().HealCollector = [this, bot](Unit* who, int amount) {
        healed.push_back(who);
        if (who == Unit::LocalPlayer()) heals += amount;
        else bot->Heal(amount, false);
    };
    struct Case {
        const char* name;
        PickupType type;
        int consumableHeal;
        bool live;
        int heal;  // 0: no heal
    };
    for (Case c : {Case{"food", PickupType::Food, 0, false, 3}, Case{"food in the live mode", PickupType::Food, 0, true, 30},
                   Case{"food with a bad rule", PickupType::Food, -5, false, 1},
                   Case{"the same in the live mode", PickupType::Food, -5, true, 10},
                   Case{"a box", PickupType::Box, 0, false, 3}, Case{"a legendary box", PickupType::LegendaryBox, 0, false, 100},
                   Case{"gold", PickupType::Gold, 0, false, 0}, Case{"wood", PickupType::Wood, 0, false, 0}}) {
        SCOPED_TRACE(c.name);
        run.GetEffects().Set("consumable_heal", c.consumableHeal);
        ServerGameConfig::ins().mGameMode = c.live ? ServerGameConfig::GameMode::Live : ServerGameConfig::GameMode::Single;
        heals = 0;
        granted.clear();
        PickupLoot* l = Place(c.type, {0, 0}, {0, 0});
        l->Pickup(local);
        // The same piece can be touched again before it is gone, so the second call must neither
        // grant nor heal.
        l->Pickup(local);  // twice: one collection
        EXPECT_EQ(granted.size(), 1u);
        EXPECT_EQ(heals, c.heal);
    }
    // Food a bot picks up heals the bot, not the local player.
    ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Single;
    run.GetEffects().Set("consumable_heal", 0);
    // Lowered so the bot has room to gain the full 3.
    bot->CurrentStats.health = 50;
    heals = 0;
    healed.clear();
    Place(PickupType::Food, {0, 0}, {0, 0})->Pickup(bot);
    ASSERT_EQ(healed.size(), 1u);
    EXPECT_EQ(healed[0], bot);
    EXPECT_EQ(bot->CurrentStats.health, 53);
    EXPECT_EQ(heals, 0);
    // TearDown does not clear the local player, so it is dropped here before its unit goes with
    // the world.
    Unit::SetLocalPlayer(nullptr);
}

// No collector is replaced here, so the shipped one runs. The local player's 3 arrives through the
// healing event, while the other unit goes from 90 to 93 with the event total still at 3.
TEST_F(LootTest, TheDefaultHealGoesToTheLocalPlayerThroughTheEventAndToAnotherUnitDirectly) {
    UnitShape shape = UnitShape::Still();
    shape.layer = "Player";
    TestPlayer* local = Spawned<TestPlayer>(Stats(100), shape, {0, 0});
    TestPlayer* other = Spawned<TestPlayer>(Stats(100), shape, {0, 0});
    Unit::SetLocalPlayer(local);
    other->CurrentStats.health = 90;
    Place(PickupType::Food, {0, 0}, {0, 0})->Pickup(local);
    EXPECT_EQ(heals, 3);
    Place(PickupType::Food, {0, 0}, {0, 0})->Pickup(other);
    EXPECT_EQ(heals, 3);
    EXPECT_EQ(other->CurrentStats.health, 93);
    Unit::SetLocalPlayer(nullptr);
}

TEST_F(LootTest, ACrateShowsItsCardOnlyWhenArmedAndHidesItWhenLeftAndGoesWhenUsed) {
    UnitShape shape = UnitShape::Still();
    shape.layer = "Player";
    shape.hurtBox = false;  // its body alone walks onto the crate
    // Starts well away from the crate, so that stepping on and off are both real trigger events.
    TestPlayer* player = Spawned<TestPlayer>(Stats(100), shape, {500, 500});
    std::vector<std::string> calls;
    PropCard* removed = nullptr;
    MapHooks::Get().ShowCardInfor = [&calls](PropCard*, int index, PickupItem*) { calls.push_back("show " + std::to_string(index)); };
    MapHooks::Get().HideCardInfor = [&calls](PropCard*) { calls.push_back("hide"); };
    MapHooks::Get().RemoveBoxItem = [&removed](PropCard* card) { removed = card; };
    auto card = std::make_shared<PropCard>();
    PickupItem* crate = platform::Templates::Instantiate("loot/Crate")->GetComponent<PickupItem>();
    crate->SetData(card);
    player->transform()->SetPosition({0, 0, 0});  // walks onto the unarmed crate
    // Enter and leave are found by the physics step, so frames must pass after each move; two
    // moves in a row without them would cancel out unseen.
    Frames(2);
    player->transform()->SetPosition({500, 500, 0});
    Frames(2);
    EXPECT_TRUE(calls.empty());
    // Arming comes after the first visit: the same walk that called nothing before must now give
    // one show and one hide.
    crate->OpenTriggerCall();
    player->transform()->SetPosition({0, 0, 0});
    Frames(2);
    player->transform()->SetPosition({500, 500, 0});
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"show 0", "hide"}));
    // The card is handed over by raw pointer, and the test's shared pointer keeps it alive for the
    // comparison.
    crate->OnUsed();
    EXPECT_EQ(removed, card.get());
    EXPECT_FALSE(crate->gameObject()->activeSelf());
}

} // namespace
} // namespace bagfire::test
