// The boss kinds: the frost wyrm's birth, standing attacks and one-time reward of a
// first kill; the speed of the invoker's and the monk's phases; the rhino's shots
// while it charges; the mortar titan's last volley; the jade queen's pose; and the
// wild boar's shield, charge and dizzy spell.
#include "MonsterFixture.h"

#include "combat/monsters/BossKinds.h"
#include "combat/monsters/FrostWyrmsBoss.h"
#include "combat/monsters/WildBoarBoss.h"
#include "combat/monsters/WildBoarBossAttackBehavior.h"
#include "data/content/ContentServices.h"
#include "data/content/ItemServiceContent.h"
#include "platform/store/PlayerPrefs.h"
#include "run/ItemService.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Bosses of each kind are built here with chosen phases and then pushed through them by lowering
// their health. HurtTo does that in one step, so a test lists health shares and reads the state or
// speed that follows. Fifty frames are one second and 60 ticks. Behaviours and looks a boss refers
// to are wired before Start, since starting it sets them up.
class BossKindsTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        RunData::GameWave = 12;  // full boss health
    }
    /// A boss of kind K standing still, with phases of these health shares.
    template <class K>
    K* MakeBoss(std::vector<float> phases, const char* figure, std::function<void(MonsterBuilder&)> extra = {},
                Vector2 at = {400, 0}) {
        return MakeMonster<K>(
            [phases, extra](MonsterBuilder& b) {
                b.Attack<AttackBehavior>();
                if (extra) extra(b);
                // Each share becomes a child with its own BossState, in list order, so the
                // position in the list is the number later read from m_CurrentState. An empty list
                // gives a boss without phases.
                for (size_t i = 0; i < phases.size(); ++i) {
                    auto* s = b.Child(("Phase" + std::to_string(i)).c_str())->AddComponent<BossState>();
                    s->HpStart = phases[i];
                    // A start time this large cannot come up within a test, so health alone brings
                    // on a phase.
                    s->TimerStart = 1e6f;
                }
            },
            at, figure);
    }
    /// Health down to `share` of the max and one phase check later.
    void HurtTo(Boss* boss, float share) {
        // Health is written directly instead of dealing damage, so neither a shield nor armour can
        // change the share reached: 0.7 of 1000 gives 700.
        boss->CurrentStats.health = static_cast<int>(static_cast<float>(boss->MaxStats.health) * share);
        // One frame more than a second, which is enough for the phase check to come round once.
        Frames(51);
    }
};

// ---- Frost wyrm.

TEST_F(BossKindsTest, TheFrostWyrmIsBornThenAttacksOnlyWhileStanding) {
    auto* wyrm = Start(MakeBoss<FrostWyrmsBoss>({}, "FrostWyrm"), Stats(1000));
    EXPECT_EQ(LastAnimation(wyrm), "Born");
    EXPECT_FALSE(wyrm->CanAttack());
    // 55 frames are 1.1 s, just past the birth animation.
    Frames(55);  // "Born" lasts 1 s
    EXPECT_EQ(LastAnimation(wyrm), "Idle");
    EXPECT_TRUE(wyrm->CanAttack());
    // Movement is passed in by hand. The switch to "Walk" alone takes away the right to attack,
    // although the boss has not moved.
    wyrm->UpdateAnimation({1, 0});
    EXPECT_EQ(LastAnimation(wyrm), "Walk");
    EXPECT_FALSE(wyrm->CanAttack()) << "walking: no attack";
    wyrm->ArmatureAnimation()->Play("Shoot03", 1);
    EXPECT_FALSE(wyrm->CanUpdateAnimation()) << "no walk switch during an attack";
}

// The hooks are replaced by recorders. The popup's closing callback is stored and not called, so a
// test can look at the paused battle first and close the popup when it chooses.
class FirstRewardTest : public BossKindsTest {
protected:
    void SetUp() override {
        BossKindsTest::SetUp();
        auto items = std::make_shared<ItemServiceContent>();
        // The only goods entry in the content, kept by the fixture so that a test can compare the
        // offered config with this very object.
        diamonds = std::make_shared<GoodsConfig>();
        diamonds->Id = 2;
        diamonds->GoodsType = GoodsType::Diamond;
        items->GoodsConfigs.push_back(diamonds);
        ItemService::ins().SetContent(items);
        MonsterHooks& hooks = MonsterHooks::Get();
        hooks.PauseBattle = [this](bool p) { pauses.push_back(p); };
        hooks.ShowRewardPopup = [this](const std::vector<GoodsItem>& goods, std::function<void()> closed) {
            shown = goods;
            close = std::move(closed);
        };
    }
    FrostWyrmsBoss* Wyrm(bool firstReward = true) {
        auto* w = Start(MakeBoss<FrostWyrmsBoss>({}, "FrostWyrm"), Stats(1000));
        // Set after Start, which is early enough because the flag is read when the boss dies.
        w->FirstReward = firstReward;
        return w;
    }
    std::shared_ptr<GoodsConfig> diamonds;
    std::vector<bool> pauses;
    std::vector<GoodsItem> shown;
    std::function<void()> close;
};

TEST_F(FirstRewardTest, TheFirstKillPausesAndOffersFiveThousandDiamondsOnce) {
    Wyrm()->Die(player, {}, false);
    // Stops the test here if nothing was offered, since the next lines read the first entry.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Config, diamonds);
    EXPECT_EQ(shown[0].Value, 5000);
    // The mark is already saved while the popup is still open, so the reward counts as given from
    // the kill on and not from the closing.
    EXPECT_EQ(platform::PlayerPrefs::GetInt("FirstBossReward", 0), 1);
    EXPECT_EQ(pauses, (std::vector<bool>{true}));
    close();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "closing the popup resumes the battle";
    // Emptied so that an offer from the second wyrm would show. That wyrm is a new object with its
    // flag set, so only the saved mark can hold the reward back.
    shown.clear();
    Wyrm()->Die(player, {}, false);
    EXPECT_TRUE(shown.empty()) << "once per installation";
}

TEST_F(FirstRewardTest, AKillWithoutKillerOrWithoutTheFlagLeavesTheRewardForLater) {
    Wyrm()->Die(nullptr, {}, false);  // a status tick carries no hit box
    // The opposite case: there is a killer, but the boss does not carry the flag.
    Wyrm(false)->Die(player, {}, false);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(platform::PlayerPrefs::GetInt("FirstBossReward", 0), 0);
    EXPECT_TRUE(pauses.empty());
    // Neither kill above saved the mark, so the first one that meets both conditions still gets
    // the offer.
    Wyrm()->Die(player, {}, false);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(FirstRewardTest, WithoutAPopupTheRewardIsGrantedAtOnce) {
    // Puts the default hooks back over the recorders from SetUp. Without a popup to wait for, the
    // 5000 go straight to the currency service and the mark is saved all the same.
    MonsterHooks::InstallDefaults();
    int diamondsGranted = 0;
    Services().UpdateCurrency = [&diamondsGranted](int amount) { diamondsGranted += amount; };
    Wyrm()->Die(player, {}, false);
    EXPECT_EQ(diamondsGranted, 5000);
    EXPECT_EQ(platform::PlayerPrefs::GetInt("FirstBossReward", 0), 1);
}

// ---- Speed phases.

TEST_F(BossKindsTest, TheInvokerRunsTwoAndAHalfTimesAsFastFromItsSecondPhase) {
    auto* invoker = Start(MakeBoss<InvokeBoss>({0.8f, 0.5f}, "Invoker"), Stats(1000, 100));
    // 0.7 lies below the first share of 0.8 but above 0.5, so only phase 0 begins, and it leaves
    // the speed alone. At 0.4 phase 1 begins and 100 becomes 250.
    HurtTo(invoker, 0.7f);
    EXPECT_EQ(invoker->m_CurrentState, 0);
    EXPECT_EQ(invoker->CurrentStats.speed, 100);
    HurtTo(invoker, 0.4f);
    EXPECT_EQ(invoker->m_CurrentState, 1);
    EXPECT_EQ(invoker->CurrentStats.speed, 250);
}

TEST_F(BossKindsTest, TheMonksPhasesGiveHalfOneAndAHalfAndHalfSpeedThenKeepIt) {
    auto* monk = Start(MakeBoss<MonkBoss>({0.9f, 0.7f, 0.5f, 0.3f}, "Monk"), Stats(1000, 100));
    std::vector<int> speeds;
    // Each share lies just under the next threshold, so every step enters exactly one new phase.
    for (float share : {0.85f, 0.65f, 0.45f, 0.25f}) {
        HurtTo(monk, share);
        speeds.push_back(monk->CurrentStats.speed);
    }
    EXPECT_EQ(monk->m_CurrentState, 3);
    // The factors apply to the base speed of 100 and do not build on each other: the second phase
    // gives 150, where 1.5 times the previous 50 would give 75. The fourth phase brings no factor,
    // so 50 stays.
    EXPECT_EQ(speeds, (std::vector<int>{50, 150, 50, 50}));
}

// ---- Rhino and mortar titan.

TEST_F(BossKindsTest, TheRhinoShootsEveryFifteenTicksWhileChargingWithItsSecondWeaponFromPhaseZero) {
    CountingAttack *first = nullptr, *second = nullptr;
    auto* rhino = MakeBoss<RhinoBoss>({0.5f}, "Rhino", [&](MonsterBuilder& b) {
        first = b.Attack<CountingAttack>("Horns");
        second = b.Attack<CountingAttack>("Horns2");
    });
    // Both weapons are assigned before Start, which sets up each of them exactly once even though
    // only the first is in use at the beginning.
    rhino->CharginShootProjectilesBehavior = first;
    rhino->CharginShootProjectilesBehavior_2 = second;
    Start(rhino, Stats(1000));
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(second->inits, 1);
    // 24 ticks, longer than one interval of 15, so a rhino that shot without charging would be
    // caught.
    Frames(20);
    EXPECT_EQ(first->shots, 0) << "only while charging";
    rhino->MoveLocked = true;
    Frames(50);  // 60 ticks: a shot every 15 ticks (12.5 frames)
    EXPECT_EQ(first->shots, 4);
    // Released while HurtTo runs its 51 frames, or the first weapon would go on shooting and spoil
    // its count of 4.
    rhino->MoveLocked = false;
    HurtTo(rhino, 0.4f);
    rhino->MoveLocked = true;
    // 30 ticks make two shots. All of them come from the second weapon, which replaces the first
    // instead of joining it.
    Frames(25);
    EXPECT_EQ(first->shots, 4);
    EXPECT_EQ(second->shots, 2);
}

TEST_F(BossKindsTest, TheMortarTitanFiresALastVolleyAsItDies) {
    CountingAttack* volley = nullptr;
    auto* titan = MakeBoss<MortarTitanBoss>({}, "MortarTitan",
                                            [&](MonsterBuilder& b) { volley = b.Attack<CountingAttack>("Volley"); });
    titan->CharginShootProjectilesBehavior = volley;
    Start(titan, Stats(1000));
    EXPECT_EQ(volley->inits, 1);
    titan->Die(player, {}, false);
    // Dying a second time must not fire again, hence the single shot expected below.
    titan->Die(nullptr, {}, true);
    EXPECT_EQ(volley->shots, 1);
}

// ---- Jade queen.

TEST_F(BossKindsTest, TheJadeQueenAttacksOnlyWhileStandingAndHoldsItsSkillPose) {
    auto* queen = Start(MakeBoss<JadeMagicQueenBoss>({}, "JadeQueen"), Stats(1000));
    // There is no birth stage here: the queen stands idle and may attack as soon as it is started.
    EXPECT_EQ(LastAnimation(queen), "Idle");
    EXPECT_TRUE(queen->CanAttack());
    queen->UpdateAnimation({1, 0});
    EXPECT_FALSE(queen->CanAttack());
    queen->ArmatureAnimation()->Play("Shoot03", 1);
    EXPECT_FALSE(queen->CanUpdateAnimation());
    // "Charge" holds the pose just as an attack animation does, so movement cannot replace it with
    // a walk.
    queen->ArmatureAnimation()->Play("Charge", 0);
    EXPECT_FALSE(queen->CanUpdateAnimation());
}

// ---- Wild boar.

class WildBoarTest : public BossKindsTest {
protected:
    WildBoarBoss* Boar(Vector2 at = {300, 0}) {
        WildBoarBoss* boar = MakeMonster<WildBoarBoss>(
            [](MonsterBuilder& b) {
                auto* charge = b.Attack<WildBoarBossAttackBehavior>();
                charge->ChargeDuration = 0.4f;
                b.Look("ShieldLook", {1, 1, 0.5f, 1});
                b.Look("ChargeLook", {1, 0.4f, 0.2f, 1});
                b.Look("DizzyLook", {0.8f, 0.8f, 1, 1});
            },
            at, "WildBoar");
        boar->ParticlePaths = {"ShieldLook", "ChargeLook", "DizzyLook"};
        // Particles runs parallel to ParticlePaths: 0 is the shield, 1 the charge and 2 the dizzy
        // look. The looks are found among the boar's children and must be in place before Start.
        for (size_t i = 0; i < 3; ++i) boar->Particles[i] = boar->transform()->Find(boar->ParticlePaths[i])->gameObject();
        return Start(boar, Stats(1000));
    }
    static bool Shown(WildBoarBoss* b, int i) { return b->Particles[static_cast<size_t>(i)]->activeSelf(); }
};

TEST_F(WildBoarTest, ThePlayerWithinRangeRaisesAShieldOfAFifthOfItsHealth) {
    // The range of 450 is inclusive, so one unit more keeps this boar in its normal state.
    WildBoarBoss* far = Boar({451, 0});
    WildBoarBoss* near = Boar({450, 0});
    Frames(1);
    EXPECT_EQ(far->CurState, StateType::Normal);
    ASSERT_EQ(near->CurState, StateType::Shield);
    // A fifth of 1000 health.
    EXPECT_FLOAT_EQ(near->CurrentStats.def, 200);
    EXPECT_FALSE(near->CanMove);
    EXPECT_TRUE(Shown(near, 0));
    // The animation names run one step behind the states: the shield state plays "Charge", and the
    // charge state plays "Shoot".
    EXPECT_EQ(LastAnimation(near), "Charge");
    EXPECT_FALSE(near->CanUpdateAnimation());
}

TEST_F(WildBoarTest, AShieldThatHoldsForThreeSecondsEndsInAChargeAndBackToNormal) {
    WildBoarBoss* boar = Boar();
    // The shield goes up in the first frame and lasts 150 more. After 148 it still stands, after
    // 153 it has given way to the charge.
    Frames(148);
    ASSERT_EQ(boar->CurState, StateType::Shield);
    Frames(5);  // 3 s of shield
    ASSERT_EQ(boar->CurState, StateType::Charge);
    EXPECT_EQ(LastAnimation(boar), "Shoot");
    EXPECT_TRUE(Shown(boar, 1));
    EXPECT_FALSE(Shown(boar, 0));
    Frames(20);  // the animation's "Shoot" starts the charge
    EXPECT_TRUE(boar->MoveLocked);
    EXPECT_TRUE(boar->CanMove);
    // 1.2 s, enough for the 0.4 s charge to run out and report back to the boar.
    Frames(60);  // the charge ends and tells the boar
    EXPECT_FALSE(boar->MoveLocked);
    EXPECT_FALSE(Shown(boar, 1));
    // Only the end of the charge is checked, because a player within range may already have raised
    // a new shield.
    EXPECT_NE(boar->CurState, StateType::Charge);
}

TEST_F(WildBoarTest, AShieldBrokenInTimeLeavesItDizzyThenStanding) {
    WildBoarBoss* boar = Boar();
    Frames(10);
    // 300 breaks the shield of 200 and is far from killing a boar with 1000 health. The boar
    // reacts in the next frame, not within the call.
    boar->TakeDamage(300, nullptr, false, false, nullptr, 1, false, true);
    Frames(1);
    ASSERT_EQ(boar->CurState, StateType::Vertigo);
    EXPECT_TRUE(Shown(boar, 2));
    EXPECT_EQ(LastAnimation(boar), "Vertigo");
    // The dizziness lasts about 3 s: with the frame above, 150 frames are still inside it and 152
    // are past it.
    Frames(149);
    EXPECT_EQ(boar->CurState, StateType::Vertigo);
    Frames(2);
    EXPECT_EQ(boar->CurState, StateType::Normal);
    EXPECT_FALSE(Shown(boar, 2));
    EXPECT_FALSE(boar->CanMove) << "it stands until its next charge";
}

TEST_F(WildBoarTest, AShieldBrokenAfterItsTimeRanOutFreesTheBoar) {
    WildBoarBoss* boar = Boar();
    Frames(10);
    // Five seconds of freeze from frame 10 reach well beyond the shield's end at 3 s.
    boar->SetFreeze(5);  // it cannot charge when its shield time runs out
    // At frame 160 the shield time is over, yet the frozen boar stays in its shield state.
    // Breaking the shield now leads to Normal and not to Vertigo, and it must also give back the
    // movement that the shield took away.
    Frames(150);
    ASSERT_EQ(boar->CurState, StateType::Shield);
    boar->TakeDamage(300, nullptr, false, false, nullptr, 1, false, true);
    Frames(1);
    EXPECT_EQ(boar->CurState, StateType::Normal);
    EXPECT_TRUE(boar->CanMove) << "never left rooted in its shield";
    EXPECT_FALSE(Shown(boar, 0));
}

} // namespace
} // namespace bagfire::test
