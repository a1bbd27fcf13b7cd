// The monsters' shots: a plain shot is retired by its hit and goes back to the pool, a
// flame passes through everything, an icy shot may freeze; and the blades on a turning
// holder, which slide out to their distance, take their carrier's damage a frame after
// each activation and are never filed in the pool.
#include "MonsterFixture.h"

#include "combat/monsters/EnemyKinds.h"
#include "combat/monsters/MonsterTemplateParts.h"
#include "combat/projectiles/enemy/EnemyProjectile.h"
#include "combat/projectiles/enemy/EnemyProjectileTemplates.h"
#include "combat/projectiles/enemy/Pivot.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Fires shots from the pool by template name, without a monster behind them, and offers extra
// players as targets.
class EnemyProjectileTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        UsePools();
        Frames(1);
    }
    // Follows the order a shot is prepared in: taken from the pool, told its sender, launched,
    // then given its damage. Returns null when the pool has nothing for the name; the callers'
    // casts turn that into a failed assertion.
    Projectile* Fire(const char* templ, Vector2 at, Vector2 velocity, int damage = 10) {
        Projectile* p = pool->DequeueProjectile(templ);
        if (!p) return nullptr;
        p->SetFrom(nullptr, false, nullptr);
        p->InitData(velocity, at, templ, nullptr, nullptr);
        p->SetDamage(damage, 1, 0, 0, nullptr, false);
        return p;
    }
    /// Players to be hit (on the players' layer, standing still).
    TestPlayer* Target(Vector2 at) {
        UnitShape shape = UnitShape::Still();
        // The layer makes enemy shots collide with it as they do with the real player.
        shape.layer = "Player";
        TestPlayer* t = Make<TestPlayer>(shape, at);
        t->Init();
        // Maximum and current are set together, so that Lost starts at 0 and shows exactly the
        // damage taken.
        t->MaxStats.health = t->CurrentStats.health = 1000;
        return t;
    }
    static int Lost(const Unit* u) { return u->MaxStats.health - u->CurrentStats.health; }
    void UseRandom(float value) { platform::Random::SetSource(std::make_unique<FixedRandom>(value)); }
};

TEST_F(EnemyProjectileTest, APlainShotIsRetiredByItsHitAndGoesBackToThePool) {
    Projectile* shot = Fire("projectiles/Enemy_Spit", {-200, 0}, {400, 0});
    ASSERT_NE(dynamic_cast<EnemyProjectile*>(shot), nullptr);
    // The 200 units to the player take at most 0.5 s, or 25 frames, at speed 400.
    Frames(30);
    EXPECT_EQ(PlayerDamage(), 10);
    EXPECT_TRUE(shot->IsRetired());
    EXPECT_EQ(pool->IdleProjectileCount("projectiles/Enemy_Spit"), 1);
    // Getting the same pointer back proves that the retired shot was filed under its template and
    // not replaced by a new one.
    EXPECT_EQ(Fire("projectiles/Enemy_Spit", {-200, 0}, {400, 0}), shot) << "the next shot reuses it";
}

TEST_F(EnemyProjectileTest, AFlamePassesThroughThreeUnitsHittingEachAndFliesOn) {
    // The targets stand in a row at height 200, away from the fixture's player, so the flame meets
    // these three alone.
    TestPlayer* a = Target({0, 200});
    TestPlayer* b = Target({150, 200});
    TestPlayer* c = Target({300, 200});
    Projectile* flame = Fire("projectiles/Enemy_Fire", {-200, 200}, {500, 0});
    ASSERT_NE(dynamic_cast<EnemyFlameProjectile*>(flame), nullptr);
    // 1.2 s at 500 a second takes it from -200 to about 400, beyond the last target at 300.
    Frames(60);
    // Exactly 10 also shows that the flame hits a unit once while passing through it, not once a
    // frame.
    EXPECT_EQ(Lost(a), 10);
    EXPECT_EQ(Lost(b), 10);
    EXPECT_EQ(Lost(c), 10);
    EXPECT_FALSE(flame->IsRetired());
    EXPECT_GT(flame->transform()->position().x, 350);
}

TEST_F(EnemyProjectileTest, AnIcyShotFreezesWhatItHitsWhenTheDrawIsAtMostItsChance) {
    struct Case {
        float chance;
        float draw;
        bool ignoresFreezing;
        bool frozen;
    };
    // The limit itself counts: a draw of 1 freezes at chance 1, and a draw of 0 freezes even at
    // chance 0, where 0.01 does not. The second row would freeze but for the target's immunity.
    const Case cases[] = {{1, 1, false, true}, {1, 0.5f, true, false}, {0, 0, false, true}, {0, 0.01f, false, false}};
    float y = -300;
    for (const Case& c : cases) {
        TestPlayer* t = Target({400, y});
        t->IgnoreFrozen = c.ignoresFreezing;
        auto* ice = dynamic_cast<EnemyFrozenProjectile*>(Fire("projectiles/Enemy_Ice", {300, y}, {1000, 0}));
        ASSERT_NE(ice, nullptr);
        ice->FreezeChance = c.chance;
        ice->FreezeTime = 1.5f;
        // Set before the hit, because the draw is made when the shot strikes. Ten frames are
        // plenty for 100 units at 1000 a second.
        UseRandom(c.draw);
        Frames(10);
        platform::Random::SetSource(nullptr);
        // Retired in each row: the hit uses up the shot whether it freezes or not.
        EXPECT_TRUE(ice->IsRetired());
        EXPECT_FLOAT_EQ(t->FrozenTime, c.frozen ? 1.5f : 0) << "chance " << c.chance << ", draw " << c.draw;
        // Gives the next row its own line, so its shot cannot meet a target left from an earlier
        // one.
        y += 150;
    }
}

// ---- Blades.

class BladeTest : public EnemyProjectileTest {
protected:
    // A standing carrier (speed 0) with contact damage 9 and a ring of blades. It is placed far
    // above the player by default, so the blades touch nobody unless a test moves it.
    CorruptedTree* Tree(int blades, int minD, int maxD, Vector2 at = {0, 600}) {
        CorruptedTree* tree = MakeMonster<CorruptedTree>(
            [=](MonsterBuilder& b) {
                platform::GameObject* ring = monster_templates::BladeRing(b, blades, 2.0f, minD, maxD);
                ring->GetComponent<Pivot>()->RotationSpeed = 2;
            },
            at, "CorruptedTree");
        // The carrier must know its ring before Start, so this comes between making and starting
        // it.
        tree->PivotRotate = tree->GetComponentInChildren<Pivot>(true);
        return Start(tree, Stats(1000, 0, 9));
    }
    static std::vector<EnemyProjectileRotating*> Blades(Unit* u) {
        return u->GetComponentsInChildren<EnemyProjectileRotating>(true);
    }
};

TEST_F(BladeTest, ABladeSlidesOutToItsDistanceAndStaysThereWhileTheHolderTurns) {
    CorruptedTree* tree = Tree(3, 100, 100);
    std::vector<EnemyProjectileRotating*> blades = Blades(tree);
    ASSERT_EQ(blades.size(), 3u);
    // 0.6 s at 120 a second is 72, still short of 100. After the next 30 frames it could have gone
    // 144, so it must have stopped.
    Frames(30);
    EXPECT_LT(blades[0]->transform()->localPosition().x, 100) << "120 a second: still sliding";
    Frames(30);
    for (auto* b : blades) {
        EXPECT_FLOAT_EQ(b->m_ActualTargetDistance, 100) << "min and max equal: exactly 100";
        // The tolerance is about one step of the slide, 120 x 0.02 = 2.4.
        EXPECT_NEAR(b->transform()->localPosition().x, 100, 2.5f);
        // Measured in the world from the carrier's place: turning changes a blade's direction but
        // not its distance.
        EXPECT_NEAR((Vector2(b->transform()->position()) - Vector2(0, 600)).magnitude(), 100, 2.5f);
    }
    const float turned = tree->PivotRotate->transform()->localRotation();
    Frames(10);
    EXPECT_NE(tree->PivotRotate->transform()->localRotation(), turned) << "the ring turns";
}

TEST_F(BladeTest, ABladeTakesItsCarriersDamageOneFrameAfterEachActivation) {
    CorruptedTree* tree = Tree(1, 100, 100);
    EnemyProjectileRotating* blade = Blades(tree)[0];
    Frames(1);
    EXPECT_EQ(blade->GetDamage(), 9);
    EXPECT_EQ(blade->GetHitBox()->From.get(), tree);
    tree->gameObject()->SetActive(false);  // back in its pool, then sent in again
    tree->Init();
    // Changed after Init and before the next frame, to show that the damage is read in that frame
    // and not during Init.
    tree->CurrentStats.damage = 20;  // a stronger life
    EXPECT_EQ(blade->GetDamage(), 9) << "until the next frame it hits as before";
    Frames(1);
    EXPECT_EQ(blade->GetDamage(), 20);
}

TEST_F(BladeTest, ABladeThatBreaksOnItsHitIsSwitchedOffAndNeverFiledInThePool) {
    // The carrier stands 20 above the player and the blade reaches just 10, near enough to touch
    // as the ring turns.
    CorruptedTree* tree = Tree(1, 10, 10, {0, 20});
    EnemyProjectileRotating* blade = Blades(tree)[0];
    blade->DetroyOnHit = true;
    Frames(20);  // it slides 10 out, over the player at the centre
    EXPECT_GT(PlayerDamage(), 0);
    // The blade is part of its carrier's ring. In the pool it could be handed out as a loose shot,
    // so it is merely switched off.
    EXPECT_FALSE(blade->gameObject()->activeSelf());
    EXPECT_EQ(pool->IdleProjectileCount(""), 0);
    EXPECT_EQ(pool->IdleProjectileCount(blade->Template), 0);
}

TEST_F(BladeTest, AHolderTurnsOneWayForItsLifeAndTwoHoldersChooseTheirOwn) {
    UseRandom(0.2f);
    CorruptedTree* left = Tree(1, 50, 50, {-300, 600});
    // One frame runs while the draw is still fixed, so the direction is settled before the source
    // changes for the second ring.
    Frames(1);
    UseRandom(0.8f);
    CorruptedTree* right = Tree(1, 50, 50, {300, 600});
    Frames(1);
    platform::Random::SetSource(nullptr);
    // A low draw (0.2) turns the ring the positive way and a high one (0.8) the negative way.
    EXPECT_FLOAT_EQ(left->PivotRotate->m_Direction, 1);
    EXPECT_FLOAT_EQ(right->PivotRotate->m_Direction, -1);
    const float before = left->PivotRotate->transform()->localRotation();
    Frames(5);
    // Unchanged although the fixed draws are gone, so the direction is not drawn anew from frame
    // to frame.
    EXPECT_FLOAT_EQ(left->PivotRotate->m_Direction, 1);
    // 2 radians a second for 5 frames: 0.2 rad, about 11.5 degrees, the positive way.
    EXPECT_NEAR(left->PivotRotate->transform()->localRotation() - before, 11.46f, 0.1f);
}

} // namespace
} // namespace bagfire::test
