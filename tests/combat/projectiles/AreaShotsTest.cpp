// The players' hit areas: exploding bullets with their explosions and burning traps,
// area attacks and multiple-hit areas, and the laser that strikes its target directly.
#include <cmath>

#include "combat/projectiles/PlayerAreaProjectile.h"
#include "combat/projectiles/PlayerLaserProjectile.h"
#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/ShotFixture.h"
#include "platform/fx/LineRenderer.h"
#include "platform/physics/CollisionLayers.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire::test {
namespace {

class AreaShotsTest : public ShotFixture {
protected:
    // The base set-up comes first because the shots and the trap are registered as templates in
    // the engine it starts. Each test then fires them by the names given here.
    void SetUp() override {
        ShotFixture::SetUp();
        RegisterShot<ExplosionProjectile, DirectProjectileMoveBehavior>("test/Rocket");
        RegisterShot<PlayerAreaProjectile, DirectProjectileMoveBehavior>("test/Area", 50);
        RegisterShot<PlayerMultAreaProjectile, DirectProjectileMoveBehavior>("test/MultArea", 50);
        RegisterShot<PlayerLaserProjectile, DirectProjectileMoveBehavior>("test/Laser", 1, [](platform::GameObject& root) {
            platform::GameObject::Create("Beam", &root)->AddComponent<platform::LineRenderer>();
            // Strikes only: the beam's hit box touches nothing by itself.
            root.GetComponent<platform::CircleCollider2D>()->SetEnabled(false);
        });
        RegisterTrap("test/Trap", 60);
    }
    /// The newest explosion that is up.
    PlayerExplosion* LiveExplosion() {
        // Finished explosions are passed over because they no longer count. When several count at
        // once, the last one in the search's order is returned, and null when there is none.
        PlayerExplosion* found = nullptr;
        for (PlayerExplosion* x : platform::Object::FindObjectsOfType<PlayerExplosion>())
            if (x->Counting()) found = x;
        return found;
    }
};

TEST_F(AreaShotsTest, AnExplodingBulletLeavesAnExplosionOfItsStatsDamageRaisedByThePiece) {
    TestPlayer* player = Player();
    // The local player is static state shared by the whole test program, so each test that sets it
    // puts null back at its end.
    Unit::SetLocalPlayer(player);
    ShotWeapon* weapon = Weapon(player);
    AddLevelUpEffect("explosion_damage", 50);
    AddLevelUpEffect("explosion_size", 100);
    // The three stand for the three outcomes: the first is in the bullet's path, the second is off
    // that path but about 50 units from the impact, and the third is on the line but 300 units
    // behind the impact.
    TestUnit* hit = Target({100, 0});
    TestUnit* near = Target({140, 30});
    TestUnit* far = Target({400, 0});
    auto* p = Fire<ExplosionProjectile>("test/Rocket", {0, 0}, {1000, 0}, nullptr, nullptr, 10);
    p->SetFrom(player, false, weapon);
    p->WeaponStats.damage = 20;
    // At 1000 units a second the bullet covers 20 a frame, so it reaches the first unit in about
    // five frames. The limit of ten ends the loop if it never hits.
    for (int i = 0; i < 10 && !p->IsRetired(); ++i) Frames(1);
    ASSERT_TRUE(p->IsRetired());
    PlayerExplosion* x = LiveExplosion();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->From.get(), player);
    EXPECT_EQ(x->GetHitBox()->From.get(), nullptr);  // the local player's explosions carry no source
    EXPECT_EQ(x->GetHitBox()->Damage, 30);           // 20 × 1.5, not the bullet's 10
    EXPECT_FLOAT_EQ(x->transform()->localScale().x, 2.0f);  // area 1 + 100 / 100
    Frames(5);
    // The unit that was struck takes the bullet's 10 and the explosion's 30; its neighbour takes
    // the explosion alone.
    EXPECT_EQ(Lost(hit), 10 + 30);
    EXPECT_EQ(Lost(near), 30);
    EXPECT_EQ(Lost(far), 0);
    Unit::SetLocalPlayer(nullptr);
}

// Runs the same shot for a bot and for the local player with friendly fire open. The bot's
// explosion names the bot as its source and sits on the neutral layer, while the local player's
// carries no source and stays on the player layer.
TEST_F(AreaShotsTest, ABotsExplodingBulletExplodesAsTheBotsOwn) {
    TestPlayer* local = Player();
    TestPlayer* bot = Player({500, -500});
    Unit::SetLocalPlayer(local);
    ServerGameConfig::ins().SetOpenFriendHurt(true);
    auto* p = Fire<ExplosionProjectile>("test/Rocket", {0, 0}, {100, 0}, bot);
    // Ending the bullet by hand sets off its explosion without a hit, so no target is needed.
    p->SetTobeDisabled(nullptr);
    PlayerExplosion* x = LiveExplosion();
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->From.get(), bot);
    EXPECT_EQ(x->GetHitBox()->From.get(), bot);
    EXPECT_EQ(x->GetHitBox()->gameObject()->layer(), platform::LayerMask::NameToLayer("Neutral_Projectiles"));
    Frames(200);  // back in the pool

    auto* mine = Fire<ExplosionProjectile>("test/Rocket", {0, 0}, {100, 0}, local);
    mine->SetTobeDisabled(nullptr);
    x = LiveExplosion();
    EXPECT_EQ(x->From.get(), local);
    EXPECT_EQ(x->GetHitBox()->From.get(), nullptr);
    EXPECT_EQ(x->GetHitBox()->gameObject()->layer(), platform::LayerMask::NameToLayer("PlayerProjectiles"));
    // The config is a singleton, so the switch is turned back for the tests that follow.
    ServerGameConfig::ins().SetOpenFriendHurt(false);
    Unit::SetLocalPlayer(nullptr);
}

// Separates the trap from the explosion that comes with it: the bullet ends far from any unit, and
// the unit is moved in only when the explosion is over. What it then suffers comes from the trap.
TEST_F(AreaShotsTest, TheTrapOfAnExplodingBulletOnlyBurnsAndNeverDealsDirectDamage) {
    TestPlayer* player = Player();
    Unit::SetLocalPlayer(player);
    ShotWeapon* weapon = Weapon(player);
    auto trap = AddLevelUpEffect<CreateTrapLevelUpEffect>("create_trap_disabled", 1);
    trap->TrapTemplate = "test/Trap";
    trap->Duration = 2;
    // The second value, 2, is the burn damage that competes with half of the weapon's damage: 0.5
    // × 40 = 20 is larger, and the 50 percent bonus makes it 30.
    trap->BurningData = BurningData(1, 2, 120, 0, BurningType::Burning);
    AddLevelUpEffect("effect_burning_damage", 50);
    auto* p = Fire<ExplosionProjectile>("test/Rocket", {1000, 1000}, {0, 0}, nullptr, nullptr, 10);
    p->SetFrom(player, false, weapon);
    p->WeaponStats.damage = 40;
    p->SetTobeDisabled(nullptr);  // explodes far away from the unit, leaves the trap there
    PlayerTrap* t = nullptr;
    for (PlayerTrap* each : platform::Object::FindObjectsOfType<PlayerTrap>()) t = each;
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetHitBox()->Damage, 0);
    EXPECT_FALSE(t->GetHitBox()->Deals_damage);
    ASSERT_TRUE(t->GetHitBox()->Burning_data);
    // The larger of 2 and 0.5 × 40, raised by half.
    EXPECT_FLOAT_EQ(t->GetHitBox()->Burning_data->Damage, 30.0f);
    EXPECT_NEAR(t->TimeLeft(), 2.0f, 1e-6);

    TestUnit* walker = Target({1200, 1200});
    // Twelve frames are 0.24 s, so the trap still has most of its 2 s left when the unit arrives.
    Frames(12);  // the explosion has gone off; the unit walks into the trap
    walker->transform()->SetPosition({1000, 1020, 0});
    Frames(2);
    // Two frames inside are enough to catch the burn but not to lose health to it, so a loss here
    // would mean direct damage.
    EXPECT_EQ(Lost(walker), 0);
    EXPECT_NE(walker->GetBurningData(BurningType::Burning), nullptr);
    Unit::SetLocalPlayer(nullptr);
}

TEST_F(AreaShotsTest, AnAreaHitsEachUnitOnceWhileItStaysAndAgainWhenItComesBack) {
    TestPlayer* player = Player();
    ShotWeapon* weapon = Weapon(player);
    TestUnit* inside = Target({20, 0});
    auto* area = Fire<PlayerAreaProjectile>("test/Area", {0, 0}, {0, 0}, nullptr, nullptr, 10);
    area->SetFrom(player, false, weapon);
    area->Duration = 1;  // read at the next initialisation
    // Ten frames of overlap cost a single hit of 10.
    Frames(10);
    EXPECT_EQ(Lost(inside), 10);
    EXPECT_FALSE(area->IsRetired());
    EXPECT_EQ(area->GetDamage(), 10);
    // The ignore list stays empty, so it is not what limits the unit to one hit while it remains
    // inside.
    EXPECT_TRUE(area->GetHitBox()->IgnoredObjects.empty());
    EXPECT_EQ(weapon->hits.size(), 1u);
    // The two frames outside let the area notice that the unit has left; coming back then counts
    // as a new entry and costs another 10.
    inside->transform()->SetPosition({500, 0, 0});
    Frames(2);
    inside->transform()->SetPosition({20, 0, 0});
    Frames(2);
    EXPECT_EQ(Lost(inside), 20);
    // By now 34 frames, or 0.68 s, have passed: more than the 0.5 s this area started with, less
    // than the 1 s written to it after firing.
    Frames(20);  // 0.5 s from its initialisation
    EXPECT_TRUE(area->IsRetired());

    // A longer Duration, and the firing service's extra time.
    auto* longer = Fire<PlayerAreaProjectile>("test/Area", {3000, 3000}, {0, 0});
    // The Duration of 1 set on the first area holds for this one, and 0.5 is added: 1.5 s are 75
    // frames of 0.02 s, hence still alive after 73 and retired after 76.
    longer->AddDuration(0.5f);
    Frames(73);
    EXPECT_FALSE(longer->IsRetired());
    Frames(3);
    EXPECT_TRUE(longer->IsRetired());
}

TEST_F(AreaShotsTest, AMultipleHitAreaEmptiesItsIgnoreListEveryAttackRate) {
    // Unit and area lie 6000 apart, so no contact touches the ignore list; it changes through the
    // calls below and the timed clearing.
    TestUnit* unit = Target({3000, 0});
    auto* area = Fire<PlayerMultAreaProjectile>("test/MultArea", {-3000, 0}, {0, 0});
    area->attackRate = 0.1f;
    UnitRefList list{platform::Ref<Unit>(unit)};
    area->SetIgnoredObjects(list);
    Frames(1);
    EXPECT_TRUE(area->GetHitBox()->IgnoredObjects.empty());  // first at the first frame
    area->SetIgnoredObjects(list);
    // The rate of 0.1 s is five frames. Four frames after the refill the list is still held, and
    // two more carry it past the next clearing.
    Frames(4);
    EXPECT_FALSE(area->GetHitBox()->IgnoredObjects.empty());
    Frames(2);
    EXPECT_TRUE(area->GetHitBox()->IgnoredObjects.empty());
}

TEST_F(AreaShotsTest, ALaserStrikesItsTargetHarderEachTimeAndSplashesThere) {
    RegisterShot<PlayerProjectile, DirectProjectileMoveBehavior>("test/Splash", 1);
    TestPlayer* player = Player();
    ShotWeapon* weapon = Weapon(player);
    weapon->stats.effectScale = 1.5f;
    // The bonus grows by half of the base 10 for each earlier strike, so it adds up and does not
    // compound: 10, 15, 20, where compounding would give 22.5 for the third.
    AddLevelUpEffect("effect_increased_damage_per_hit", 50);
    auto splash = AddLevelUpEffect<ExplodingLevelUpEffect>("effect_splash_damage_on_hit", 4);
    splash->ProjectileScene = "test/Splash";
    TestUnit* target = Target({200, 0});
    auto* laser = Fire<PlayerLaserProjectile>("test/Laser", {0, 0}, {0, 0}, nullptr, target, 10);
    laser->SetFrom(player, false, weapon);
    for (int strike : {10, 15, 20}) {
        const int before = Lost(target);
        // Strikes are called directly with no frames in between, so the attack rate plays no part
        // in the sequence.
        laser->AttackTarget();
        EXPECT_EQ(Lost(target) - before, strike);
    }
    EXPECT_EQ(weapon->hits.size(), 3u);
    Projectile* s = LastLive("test/Splash");
    ASSERT_NE(s, nullptr);
    // The splash deals the effect's own value of 4, takes its size from the weapon's effectScale
    // of 1.5, and appears at the target, not where the laser was fired.
    EXPECT_EQ(s->GetDamage(), 4);
    EXPECT_FLOAT_EQ(s->transform()->localScale().x, 1.5f);
    EXPECT_NEAR(Pos(s).x, 200, 1e-3);
}

TEST_F(AreaShotsTest, ALaserLivesItsDurationStrikingAtItsRateAndRetargetsWhenItsTargetDies) {
    TestPlayer* player = Player();
    ShotWeapon* weapon = Weapon(player);
    TestUnit* first = Target({200, 0}, 1000);
    TestUnit* second = Target({0, 200});
    // The retarget looks among the weapon's units in range, so this list decides who comes after
    // the first target.
    weapon->inRange = {second};
    auto* laser = Fire<PlayerLaserProjectile>("test/Laser", {0, 0}, {0, 0}, nullptr, first, 10);
    laser->SetFrom(player, false, weapon);
    laser->Duration = 0.5f;
    laser->attackRate = 0.1f;
    Frames(1);  // the first strike comes at once
    EXPECT_EQ(Lost(first), 10);
    EXPECT_NEAR(laser->Beam()->GetPosition(1).x, 200, 1e-3);
    Frames(6);  // then every attack rate and a frame
    EXPECT_EQ(Lost(first), 20);

    // The laser finds out about the death in its next frame, in which it also moves the beam's end
    // to the new target.
    first->Die(nullptr, {}, false);
    Frames(1);
    EXPECT_EQ(laser->CurrentTarget(), second);
    EXPECT_NEAR(laser->Beam()->GetPosition(1).y, 200, 1e-3);

    // The list is emptied before the second death, so no candidate is left and the laser has to go
    // on without a target.
    weapon->inRange.clear();
    second->Die(nullptr, {}, false);
    const int lostBefore = Lost(second);
    Frames(1);
    EXPECT_EQ(laser->CurrentTarget(), nullptr);
    EXPECT_NEAR(laser->Beam()->GetPosition(1).x, 0, 1e-3);  // back at where it was fired
    // The laser has now lived 19 frames, or 0.38 s, of its 0.5 s; ten more make 0.58 s. Losing its
    // target therefore does not shorten its life.
    Frames(10);
    EXPECT_EQ(Lost(second), lostBefore);
    EXPECT_FALSE(laser->IsRetired());
    Frames(10);
    EXPECT_TRUE(laser->IsRetired());
}

} // namespace
} // namespace bagfire::test
