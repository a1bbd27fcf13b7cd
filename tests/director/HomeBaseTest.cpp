// The home base: the home's health, regeneration, weapons and fall with its one revive,
// the monsters it stops, the towers' progress displays and the miners' work cycle.
#include "DirectorFixture.h"

#include "combat/monsters/MonsterController.h"
#include "combat/player/PlayerTemplates.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/RunContent.h"
#include "data/content/WeaponCard.h"
#include "director/battle/DirectorHooks.h"
#include "director/home/HomeServices.h"
#include "director/home/NPCGold.h"
#include "director/home/TowerHome.h"
#include "director/home/TowerMiner.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"

namespace bagfire::test {
namespace {

using platform::Vector3;

// Builds homes, towers and miners from the platform's templates, by the names HomeServices holds,
// and gives the content small round numbers so that every expected value can be worked out by
// hand. The tests then play frames and read the components' public state. Time passes only through
// Frames, Seconds and StepUntil, so a component just created has not had a frame until one of them
// is called.
class HomeBaseTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        PlayerTemplates::Register();
        HomeServices::Install();
        home.HP = 100;
        home.AddHP = 10;
        // make_shared copies `home`, so the content holds its own entry; changing the field later
        // does not reach it.
        content->HomeConfigs = {std::make_shared<HomeConfig>(home)};
        miner.CollectTime = 2;
        miner.MoveSpeed = 100;
        miner.AddNum = 3;
        miner.IgnoreEnemy = false;
        // Also a copy: tests that alter a miner's value after the set-up must write to
        // content->MinerConfigs[0], not to `miner`.
        content->MinerConfigs = {std::make_shared<MinerConfig>(miner)};
    }

    // The position is set before the frame, so the home's first frame already finds it in place;
    // after that frame its health is filled and callers may read it.
    TowerHome* MakeHome(Vector3 at = {}) {
        platform::GameObject* go = platform::Templates::Instantiate(HomeServices::HOME);
        go->transform()->SetPosition(at);
        Frames(1);
        return go->GetComponent<TowerHome>();
    }
    // Unlike MakeHome this plays no frame: the tower gets its first one from whatever the test
    // plays next, often the frame inside MakeMiner. T must be the component that the named
    // template carries.
    template <class T>
    T* MakeTower(const char* name, Vector3 at) {
        platform::GameObject* go = platform::Templates::Instantiate(name);
        go->transform()->SetPosition(at);
        return go->GetComponent<T>();
    }
    // The type is set before the first frame, so the miner never plays a frame without it.
    // RandomSpeed is cleared after that frame, so that no value put there by the start remains.
    NPCGold* MakeMiner(MinerType type, Vector3 at = {}) {
        platform::GameObject* go = platform::Templates::Instantiate(HomeServices::MINER);
        go->transform()->SetPosition(at);
        auto* m = go->GetComponent<NPCGold>();
        m->SetMinerType(type);
        Frames(1);
        m->RandomSpeed = 0;  // a steady 100 units a second
        return m;
    }
    // The miners read the rest from this clock: above zero they may set out, at zero a wave is on.
    // A test starts or ends a wave by writing GameWaitTime.
    UIMatchInfor* MakeClock(float rest) {
        auto* clock = platform::GameObject::Create("UIMatchInfor")->AddComponent<UIMatchInfor>();
        clock->GameWaitTime = rest;
        return clock;
    }
    /// The miner's frames until `done` (or 30 s of play); false on the limit.
    bool Until(const std::function<bool()>& done) { return StepUntil(done, 30); }

    HomeConfig home;
    MinerConfig miner;
};

// With 10 health a step, 95 would become 105 and is held at 100. From 50 a single step gives 60.
TEST_F(HomeBaseTest, TheHomeStartsFullAndRegainsHealthInStepsUpToItsMaximum) {
    TowerHome* tower = MakeHome();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(TowerHome::Instance(), tower);
    EXPECT_EQ(tower->MaxHP, 100);
    EXPECT_EQ(tower->HP, 100);
    tower->HP = 95;
    // Restarts the count to the next step, so the frame already played in MakeHome does not shift
    // the times below.
    tower->AddHPTime = 0;
    Seconds(0.9);
    EXPECT_EQ(tower->HP, 95) << "health returns once a second";
    Seconds(0.2);
    EXPECT_EQ(tower->HP, 100) << "never above the maximum";
    tower->HP = 50;
    // The last step came about one second after the reset and 1.1 s have passed; 1.05 s more
    // reaches about 2.15 s, which takes in the second step but not a third.
    Seconds(1.05);
    EXPECT_EQ(tower->HP, 60);
}

TEST_F(HomeBaseTest, TheHomeMountsEveryWeaponOfTheRunUnderItsContainer) {
    std::shared_ptr<WeaponCard> ranged, melee;
    for (const auto& w : content->AllWeapon) {
        if (w && !ranged && w->AttackType == AttackType::SHOOT) ranged = w;
        if (w && !melee && w->AttackType != AttackType::SHOOT) melee = w;
    }
    // The test needs one shooting card and one of another attack type; without both the content
    // cannot show the two cases.
    ASSERT_TRUE(ranged && melee);
    Run().Weapons = {ranged, melee};
    // MakeHome is not used because it plays a frame, and the container for the ranged weapon must
    // exist before the home mounts its first weapon.
    platform::GameObject* go = platform::Templates::Instantiate(HomeServices::HOME);
    platform::Transform* holder = go->transform()->Find("WeaponContainer");
    // The home finds a weapon's container by name, the card number written as text. Only the
    // ranged card gets one, so the melee card shows the case without a container.
    platform::GameObject* slot = platform::GameObject::Create(std::to_string(ranged->CardNumber), holder->gameObject());
    auto* tower = go->GetComponent<TowerHome>();
    Frames(1);
    EXPECT_FALSE(tower->mInit) << "one weapon a frame";
    ASSERT_TRUE(StepUntil([tower] { return tower->mInit; }, 1));
    ASSERT_EQ(tower->CurrentWeapons.size(), 2u);
    WeaponBase* gun = tower->GetWeaponBase(ranged->CardNumber);
    WeaponBase* blade = tower->GetWeaponBase(melee->CardNumber);
    ASSERT_TRUE(gun && blade);
    EXPECT_EQ(gun->transform()->parent(), slot->transform()) << "under the container named with its number";
    EXPECT_EQ(blade->transform()->parent(), nullptr) << "a card no container names gets no parent";
    EXPECT_EQ(tower->GetWeaponContainer(melee->CardNumber), nullptr);
    EXPECT_EQ(tower->GetWeaponBase(-5), nullptr);
    // From here on nothing is compared: the calls, and the frames after CleanUp, only have to run
    // through with weapons mounted.
    tower->UpdateStats();  // the explosion size from the meta weapon, every weapon's stats again
    tower->CleanUp();
    Frames(3);
}

// Health is not held at zero: 100 - 30 = 70, then 70 - 80 = -10. The revive fills it to 100 and
// counts in GameFailUseSkillTimes, and that count rules out a second offer.
TEST_F(HomeBaseTest, AFallOffersOneVideoReviveAndTheNextFallEndsTheRun) {
    TowerHome* tower = MakeHome();
    tower->ReduceHp(30);
    EXPECT_EQ(tower->HP, 70);
    EXPECT_FALSE(tower->IsDown());
    tower->ReduceHp(80);
    ASSERT_TRUE(tower->IsDown());
    tower->ReduceHp(10);
    EXPECT_EQ(tower->HP, -10) << "a home that is down takes no more damage";
    tower->AcceptRevive();
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0], 3) << "a rewarded video";
    Frames(2);
    EXPECT_FALSE(tower->IsDown());
    EXPECT_EQ(tower->HP, 100);
    EXPECT_EQ(Run().GameFailUseSkillTimes, 1);

    // 100 - 150 leaves the home down again, now with the revive already used; the list of ads must
    // stay at one entry.
    tower->ReduceHp(150);
    EXPECT_TRUE(tower->IsDown());
    tower->AcceptRevive();
    EXPECT_EQ(ads.size(), 1u) << "no second offer";
    Frames(2);
    EXPECT_TRUE(tower->IsDown()) << "the run ends; the home stays down";
}

// A refusal is final: accepting afterwards asks for no ad. The second home shows the other reason
// for having no offer, the skill's use count.
TEST_F(HomeBaseTest, RefusingTheReviveOrAnOverusedSkillEndsTheRun) {
    TowerHome* tower = MakeHome();
    tower->ReduceHp(100);
    tower->RefuseRevive();
    tower->AcceptRevive();
    EXPECT_TRUE(ads.empty());
    Frames(2);
    EXPECT_TRUE(tower->IsDown());

    TowerHome* second = MakeHome({300, 0, 0});
    // Cleared so that the revive count cannot be what withholds the offer; only the three skill
    // uses are left as a reason.
    Run().GameFailUseSkillTimes = 0;
    Run().UseSkillTimes = 3;
    second->ReduceHp(100);
    second->AcceptRevive();
    EXPECT_TRUE(ads.empty()) << "a run that used the skill more than twice gets no offer";
}

// The trigger methods are called directly, without physics. The collider sits on a child of the
// monster's object, so the home has to find the MonsterController above the collider it is given.
TEST_F(HomeBaseTest, MonstersThatReachTheHomeStopAndMoveOnWhenTheyLeave) {
    TowerHome* tower = MakeHome();
    platform::GameObject* body = platform::GameObject::Create("Monster");
    auto* monster = body->AddComponent<MonsterController>();
    platform::GameObject* part = platform::GameObject::Create("HurtBox", body);
    auto* collider = part->AddComponent<platform::CircleCollider2D>();
    ASSERT_TRUE(monster->CanMove);
    tower->OnTriggerEnter2D(collider);
    EXPECT_FALSE(monster->CanMove);
    tower->OnTriggerExit2D(collider);
    EXPECT_TRUE(monster->CanMove);
    platform::GameObject* stone = platform::GameObject::Create("Stone");
    tower->OnTriggerEnter2D(stone->AddComponent<platform::CircleCollider2D>());  // no monster: nothing
}

// One whole trip: about a second's walk over 100 units, two seconds inside the tower, then the
// walk back. The run has the 3 gold once the miner is home.
TEST_F(HomeBaseTest, AMinerCollectsAtItsTowerAndBringsTheGoldHome) {
    MakeHome();
    auto* gold = MakeTower<TowerGold>(HomeServices::GOLD_TOWER, {100, 0, 0});
    // A rest of 100 s outlasts the trip, so no wave can interrupt it.
    MakeClock(100);
    NPCGold* m = MakeMiner(MinerType::Gold);
    Frames(1);
    EXPECT_FLOAT_EQ(gold->Alpha(), 0.0f) << "the display is hidden until a miner collects";
    ASSERT_TRUE(Until([m] { return m->State == NPCGold::Collecting; }));
    EXPECT_FALSE(m->FigureShown()) << "inside the tower";
    EXPECT_FLOAT_EQ(m->CollectMaxTime, 2.0f);
    EXPECT_FLOAT_EQ(gold->Alpha(), 1.0f);
    Seconds(1.0);
    // One of the two collecting seconds has passed, hence half; the tolerance covers the frames
    // around it.
    EXPECT_NEAR(gold->Fill(), 0.5f, 0.05f);
    const float before = Run().GameGold;
    ASSERT_TRUE(Until([m] { return m->State == NPCGold::ToHome; }));
    EXPECT_FLOAT_EQ(gold->Alpha(), 0.0f);
    EXPECT_TRUE(m->FigureShown());
    ASSERT_TRUE(Until([m] { return m->State == NPCGold::AtHome; }));
    EXPECT_FLOAT_EQ(Run().GameGold, before + 3);
}

// The same trip for the other miner type, with its own tower and its own counter in the run.
TEST_F(HomeBaseTest, AWoodMinerBringsWoodToTheRun) {
    MakeHome();
    MakeTower<TowerWood>(HomeServices::WOOD_TOWER, {-60, 0, 0});
    MakeClock(100);
    NPCGold* m = MakeMiner(MinerType::Wood);
    const float before = Run().Wood;
    ASSERT_TRUE(Until([m] { return m->State == NPCGold::Collecting; }));
    ASSERT_TRUE(Until([m] { return m->State == NPCGold::AtHome; }));
    EXPECT_FLOAT_EQ(Run().Wood, before + 3);
}

// The tower is 200 units away, a walk of two seconds, so after half a second the miner is still on
// its way when the wave begins.
TEST_F(HomeBaseTest, AWaveTurnsAWalkingMinerBackEmptyButACollectionIsFinished) {
    MakeHome();
    MakeTower<TowerGold>(HomeServices::GOLD_TOWER, {200, 0, 0});
    UIMatchInfor* clock = MakeClock(100);
    NPCGold* walker = MakeMiner(MinerType::Gold);
    Seconds(0.5);
    ASSERT_EQ(walker->State, NPCGold::ToTower);
    clock->GameWaitTime = 0;  // the wave starts
    Frames(1);
    EXPECT_EQ(walker->State, NPCGold::ToHome);
    const float before = Run().GameGold;
    ASSERT_TRUE(Until([walker] { return walker->State == NPCGold::AtHome; }));
    EXPECT_FLOAT_EQ(Run().GameGold, before) << "it never reached the gold";
    Seconds(1);
    EXPECT_EQ(walker->State, NPCGold::AtHome) << "no new trip while enemies are about";

    // A new rest sends the same miner out again. The wave now starts during the collection, and
    // since the first trip added nothing, the total must be exactly one load of 3.
    clock->GameWaitTime = 100;
    ASSERT_TRUE(Until([walker] { return walker->State == NPCGold::Collecting; }));
    clock->GameWaitTime = 0;
    ASSERT_TRUE(Until([walker] { return walker->State == NPCGold::AtHome; }));
    EXPECT_FLOAT_EQ(Run().GameGold, before + 3) << "a started collection is brought home";
}

TEST_F(HomeBaseTest, AMinerThatIgnoresEnemiesWorksThroughTheWave) {
    content->MinerConfigs[0]->IgnoreEnemy = true;
    MakeHome();
    MakeTower<TowerGold>(HomeServices::GOLD_TOWER, {100, 0, 0});
    // The wait is zero from the start, which would keep an ordinary miner at home.
    MakeClock(0);
    NPCGold* m = MakeMiner(MinerType::Gold);
    EXPECT_TRUE(Until([m] { return m->State == NPCGold::Collecting; }));
}

TEST_F(HomeBaseTest, TwoMinersShareTheirTowersDisplay) {
    MakeHome();
    auto* gold = MakeTower<TowerGold>(HomeServices::GOLD_TOWER, {100, 0, 0});
    MakeClock(100);
    NPCGold* a = MakeMiner(MinerType::Gold);
    ASSERT_TRUE(Until([a] { return a->State == NPCGold::Collecting; }));
    Seconds(1.0);
    // Placed on the tower, it begins to collect almost at once, while the first miner is over a
    // second into its two and still inside.
    NPCGold* b = MakeMiner(MinerType::Gold, {100, 0, 0});  // starts at the tower
    ASSERT_TRUE(Until([b] { return b->State == NPCGold::Collecting; }));
    // The later miner updates last each frame: the display shows its collection.
    Frames(1);
    // CollectTime counts down, so 1.5 s left of 2 would give 0.25. The first miner is past half by
    // now, so its progress could not pass for the second's.
    EXPECT_NEAR(gold->Fill(), (b->CollectMaxTime - b->CollectTime) / b->CollectMaxTime, 1e-4f);
}

// The values are read from the content at each call, so a change reaches a miner that already
// exists. With two entries present the getters give the first one's 100, 2 and 3, not the
// second's.
TEST_F(HomeBaseTest, UpgradesSetTheMinersValuesAndTheSpeedNeverStalls) {
    auto fast = std::make_shared<MinerConfig>(miner);
    fast->MoveSpeed = 300;
    fast->CollectTime = 1;
    fast->AddNum = 8;
    content->MinerConfigs.push_back(fast);
    NPCGold* m = MakeMiner(MinerType::Gold);
    EXPECT_FLOAT_EQ(m->GetMoveSpeed(), 100);
    EXPECT_FLOAT_EQ(m->GetCollectTime(), 2);
    EXPECT_FLOAT_EQ(m->GetCost(), 3);

    content->MinerConfigs[0]->MoveSpeed = 5;
    // 5 - 20 would be -15, and a miner with no forward speed would never arrive, so the result is
    // held at MIN_SPEED.
    m->RandomSpeed = -20;
    EXPECT_FLOAT_EQ(m->GetMoveSpeed(), NPCGold::MIN_SPEED);
    content->MinerConfigs.clear();
    EXPECT_GT(m->GetMoveSpeed(), 0) << "content without miner entries keeps the defaults";
}

} // namespace
} // namespace bagfire::test
