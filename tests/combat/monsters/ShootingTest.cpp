// Shooting: the initial cooldown, the aim and the spreads of a volley, shots spawned
// around the player, the muzzle mirrored with the facing, the shots' damage and their
// tie to the shooter's death; rows of bullet-like enemies and the grass the attacks sow,
// all from the projectile pool; the frost wyrm's added damage.
#include "MonsterFixture.h"

#include "combat/monsters/BossSkillAttackBehaviors.h"
#include "combat/monsters/BulletEnemy.h"
#include "combat/monsters/ChargingAttackBehavior.h"
#include "combat/monsters/ShootingAttackBehavior.h"
#include "combat/monsters/ShootingBulletEnemyAttackBehavior.h"
#include "combat/monsters/SpawningAttackBehavior.h"
#include "combat/projectiles/Projectile.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

constexpr float PI = 3.14159265f;

// The tests send the "Shoot" event by hand instead of waiting for the figure to play it, then read
// the new shots from the pool. Where no frame runs in between, the shots are still at the spot and
// velocity they were fired with.
class ShootingTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        UsePools();
        Frames(1);
    }
    // The callback runs while the template is laid out, after the defaults here, so it can
    // override any of them, and an empty one keeps them. That happens before Shooter returns,
    // which is why callers may capture their locals by reference.
    MonsterController* Shooter(Vector2 at, std::function<void(ShootingAttackBehavior&)> setUp, int damage = 7) {
        return Spawned<MonsterController>(
            [setUp](MonsterBuilder& b) {
                auto* s = b.Attack<ShootingAttackBehavior>();
                s->ProjectileScene = "projectiles/Enemy_Spit";
                s->ProjectileSpeed = 100;
                s->MaxRange = 1000;
                if (setUp) setUp(*s);
            },
            Stats(1000, 100, damage), at, "Spitter");
    }
    // Null if the monster's current attack is of another kind.
    static ShootingAttackBehavior* ShootingOf(MonsterController* m) {
        return dynamic_cast<ShootingAttackBehavior*>(m->CurrentAttackBehavior());
    }
    /// The shots in flight, in the order they were fired.
    std::vector<Projectile*> Live() const {
        // Retired shots can still be listed by the pool and are left out. Since the order is that
        // of firing, a test can note the size before a volley and find the new shots from that
        // index on.
        std::vector<Projectile*> out;
        for (const auto& r : pool->UsingProjectiles())
            if (Projectile* p = r.get(); p && !p->IsRetired()) out.push_back(p);
        return out;
    }
    static float Angle(const Projectile* p) { return std::atan2(p->m_Velocity.y, p->m_Velocity.x); }
    static float AngleNear(float a, float b) {
        // Wraps the difference into one turn, so that π and −π count as equal. The 3π keeps the
        // dividend positive, as fmod takes the dividend's sign. For a = −π + 0.1 and b = π, the
        // sum is π + 0.1 and the result 0.1, not nearly 2π.
        float d = std::fmod(a - b + 3 * PI, 2 * PI) - PI;
        return std::fabs(d);
    }
    // The source is global and serves every draw, so a test takes it out again once its shot is
    // fired.
    void UseRandom(float value) { platform::Random::SetSource(std::make_unique<FixedRandom>(value)); }
};

TEST_F(ShootingTest, NoShotBeforeTheInitialCooldownWhichLosesItsFractionEveryStep) {
    MonsterController* m = Shooter({200, 0}, [](ShootingAttackBehavior& s) { s.InitialCoolDown = 100; });
    ShootingAttackBehavior* s = ShootingOf(m);
    // With the ordinary cooldown cleared, the initial one alone holds the shot back.
    s->m_CurretnCD = 0;
    Frames(1);
    EXPECT_EQ(s->m_CurrentInitialCoolDown, 98) << "98.8 keeps its whole part";
    // Each step takes 1.2 and drops the fraction, so the counter really falls by 2: 100, 98, 96
    // and so on, reaching 0 at the 50th step. With the fraction kept, it would take 84 steps.
    Frames(49);
    EXPECT_EQ(s->m_CurrentInitialCoolDown, 0);
    EXPECT_FALSE(s->m_IsShooting) << "50 steps: one second";
    // The step that brings the counter to 0 does not shoot yet; the attack begins on the step
    // after it.
    Frames(1);
    EXPECT_TRUE(s->m_IsShooting);
}

// One volley and the directions expected from it. The offsets must number as many as the shots,
// because the check indexes them by shot, in firing order.
struct FanCase {
    int shots;
    float spread;
    std::vector<float> offsets;  ///< rotations relative to the aim
};

TEST_F(ShootingTest, AnEvenFanSpreadsItsShotsFromOneSideToTheOther) {
    const FanCase cases[] = {{3, 0.3f, {-0.3f, 0, 0.3f}}, {5, 0.4f, {-0.4f, -0.2f, 0, 0.2f, 0.4f}},
                             {1, 0.3f, {0}}};  // one shot flies straight at the aim
    for (const FanCase& c : cases) {
        MonsterController* m = Shooter({200, 0}, [&](ShootingAttackBehavior& s) {
            s.Pattern.NumberProjectiles = c.shots;
            s.Pattern.ProjectileSpread = c.spread;
            s.Pattern.ConstantSpread = true;
        });
        // Shots of the earlier cases are still in flight, so this volley is counted and indexed
        // from here. No frame runs inside the loop, so none of them can hit anything meanwhile.
        const size_t before = Live().size();
        Event(m, "Shoot");
        std::vector<Projectile*> shots = Live();
        ASSERT_EQ(shots.size() - before, static_cast<size_t>(c.shots));
        for (int i = 0; i < c.shots; ++i) {
            Projectile* p = shots[before + static_cast<size_t>(i)];
            // The player at the origin lies straight to the left: the aim is π.
            EXPECT_LT(AngleNear(Angle(p), PI + c.offsets[static_cast<size_t>(i)]), 1e-4f) << c.shots << " shots, #" << i;
            // The gap between shots is 2 × spread / (shots − 1), for example 0.8 / 4 = 0.2 for
            // five shots at 0.4. For a single shot that divides by zero, which would show up as a
            // NaN velocity.
            EXPECT_FALSE(std::isnan(p->m_Velocity.x));
            EXPECT_NEAR(p->m_Velocity.magnitude(), 100, 1e-3);
        }
        m->Die(nullptr, {}, true);
    }
}

TEST_F(ShootingTest, ARandomSpreadStaysWithinItsAngleAndRandomDirectionsGoAnywhere) {
    // Without ConstantSpread each shot draws its own angle, so the volley has 20 shots to try the
    // limit many times over.
    MonsterController* spread = Shooter({0, 300}, [](ShootingAttackBehavior& s) {
        s.Pattern.NumberProjectiles = 20;
        s.Pattern.ProjectileSpread = 0.2f;
    });
    Event(spread, "Shoot");
    for (Projectile* p : Live()) EXPECT_LE(AngleNear(Angle(p), -PI / 2), 0.2f + 1e-4f) << "aimed straight down";
    for (float draw : {0.0f, 1.0f}) {
        // The two draws are the ends of the random range. The fixed source is in place from
        // building the shooter until the shot, so it serves every draw in between.
        UseRandom(draw);
        MonsterController* wild = Shooter({0, 300}, [](ShootingAttackBehavior& s) { s.Pattern.RandomDirection = true; });
        const size_t before = Live().size();
        Event(wild, "Shoot");
        platform::Random::SetSource(nullptr);
        // A draw of 0 scales the angle to 0; a draw of 1 gives the full π.
        EXPECT_LT(AngleNear(Angle(Live()[before]), draw * PI), 1e-4f);
    }
}

TEST_F(ShootingTest, ShotsSpawnedOnTheTargetFallAroundThePlayerAndOneOnIt) {
    // The player is moved off the origin so that shots placed around the arena's centre instead of
    // around the player would be noticed.
    player->transform()->SetPosition({50, -40, 0});
    MonsterController* m = Shooter({300, 0}, [](ShootingAttackBehavior& s) {
        s.Pattern.NumberProjectiles = 8;
        s.Pattern.SpawnProjectilesOnTarget = true;
        s.Pattern.ProjectileSpawnSpread = 120;
        s.Pattern.AtleastOneProjectileOnTarget = true;
    });
    Event(m, "Shoot");
    std::vector<Projectile*> shots = Live();
    ASSERT_EQ(shots.size(), 8u);
    EXPECT_EQ(Vector2(shots[0]->transform()->position()), Vector2(50, -40)) << "the first exactly on the player";
    for (size_t i = 1; i < shots.size(); ++i) {
        const Vector2 d = Vector2(shots[i]->transform()->position()) - Vector2(50, -40);
        // The spawn spread is the full width of the area, so 120 allows 60 to either side on each
        // axis.
        EXPECT_LE(std::fabs(d.x), 60.0f);
        EXPECT_LE(std::fabs(d.y), 60.0f);
    }
}

TEST_F(ShootingTest, ShotsOnlyOnTheBordersRingThePlayerEvenlyWithAConstantSpread) {
    MonsterController* m = Shooter({300, 0}, [](ShootingAttackBehavior& s) {
        s.Pattern.NumberProjectiles = 4;
        s.Pattern.SpawnProjectilesOnTarget = true;
        s.Pattern.ProjectileSpawnOnlyOnBorders = true;
        s.Pattern.ConstantSpread = true;
        s.Pattern.ProjectileSpawnSpread = 200;
        s.ProjectileSpeed = 0;
    });
    Event(m, "Shoot");
    std::vector<Projectile*> shots = Live();
    ASSERT_EQ(shots.size(), 4u);
    // The ring's radius is half the spread, 200 / 2 = 100, and the shots stand a quarter turn
    // apart, starting on the right and going counter-clockwise.
    const Vector2 expected[] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
    for (size_t i = 0; i < 4; ++i) {
        const Vector2 p(shots[i]->transform()->position());
        EXPECT_NEAR(p.x, expected[i].x, 1e-3);
        EXPECT_NEAR(p.y, expected[i].y, 1e-3);
    }
}

TEST_F(ShootingTest, TheMuzzleIsMirroredWhenTheShooterFacesLeft) {
    MonsterController* m = Spawned<MonsterController>(
        [](MonsterBuilder& b) {
            auto* s = b.Attack<ShootingAttackBehavior>();
            s->ProjectileScene = "projectiles/Enemy_Spit";
            platform::GameObject* muzzle = b.Child("Muzzle");
            muzzle->transform()->SetLocalPosition({30, 10, 0});
            s->Trans = muzzle->transform();
        },
        Stats(1000), {200, 0}, "Spitter");
    Frames(1);  // it turns to the player, on its left
    ASSERT_FALSE(m->FaceRight);
    Event(m, "Shoot");
    // Only the x offset is mirrored: facing left the muzzle is at 200 − 30 = 170, facing right at
    // 200 + 30 = 230, and y stays 10.
    EXPECT_EQ(Vector2(Live().back()->transform()->position()), Vector2(170, 10));
    // Turns the shooter to the right by hand; running a frame instead would let it turn back to
    // the player on its left.
    m->UpdateAnimation({1, 0});
    Event(m, "Shoot");
    EXPECT_EQ(Vector2(Live().back()->transform()->position()), Vector2(230, 10));
}

TEST_F(ShootingTest, AShotInTheUnitsDirectionFollowsItsMovement) {
    MonsterController* m = Shooter({200, 0}, [](ShootingAttackBehavior& s) { s.ShootInUnitDirection = true; });
    m->MoveLocked = true;
    // The player lies to the left, so an aimed shot would leave at π. This movement points
    // straight up, at π/2, and the two cannot be confused.
    m->CurrentMovement = {0, 5};
    Event(m, "Shoot");
    EXPECT_LT(AngleNear(Angle(Live().back()), PI / 2), 1e-4f);
}

TEST_F(ShootingTest, AShotCarriesTheShootersDamageTimesItsMultiplierAndIsTurnedToItsFlight) {
    MonsterController* m = Shooter({0, 200}, [](ShootingAttackBehavior& s) { s.DamageMultipler = 1.5f; }, 7);
    // The attack's own damage is added after the multiplication: 1.5 × 7 + 3 = 13.5, cut to 13.
    // Multiplying the sum would give 15.
    ShootingOf(m)->Damage = 3;
    Event(m, "Shoot");
    Projectile* p = Live().back();
    HitBox* hit = p->GetHitBox();
    EXPECT_EQ(hit->Damage, 13) << "trunc(1.5 × 7 + 3)";
    EXPECT_FLOAT_EQ(hit->accuracy, 1);
    EXPECT_FLOAT_EQ(hit->Crit_chance, 0);
    EXPECT_EQ(hit->From.get(), m);
    EXPECT_EQ(p->Owner(), m);
    // The rotation is in degrees from 0 to 360, so straight down reads 270 where atan2 would give
    // −90.
    EXPECT_NEAR(p->transform()->rotation(), 270, 1e-3) << "turned to its flight, straight down";
    // At speed 100 the 200 units to the player take 2 s, or 100 steps of 0.02 s.
    Frames(100);
    EXPECT_EQ(PlayerDamage(), 13) << "it flew into the player and hurt it";
    EXPECT_TRUE(p->IsRetired());
}

TEST_F(ShootingTest, ShotsTiedToTheShooterVanishWithIt) {
    // Both shooters stand 900 from the player. In the 45 frames below a shot covers only about 90
    // units, so one that is retired by then cannot have hit the player.
    MonsterController* tied = Shooter({0, 900}, [](ShootingAttackBehavior& s) { s.DeleteProjectileOnDeath = true; });
    MonsterController* loose = Shooter({900, 0}, {});
    Event(tied, "Shoot");
    Event(loose, "Shoot");
    Projectile* a = Live()[0];
    Projectile* b = Live()[1];
    tied->Die(player, {}, false);
    loose->Die(player, {}, false);
    Frames(45);  // the death animation has played
    EXPECT_TRUE(a->IsRetired());
    EXPECT_FALSE(b->IsRetired());
}

// ---- Bullet-like enemies.

TEST_F(ShootingTest, ABulletShooterFiresARowOfParallelBulletsFromThePool) {
    // The attack finds the bullet by this name in the content, so it has to be there before the
    // first shot. Its damage of 2 is what the player loses further down.
    auto bullet = AddMonster("Txt_Monster_Bullet", Stats(1, 0, 2), "units/BulletEnemy_Shot");
    MonsterController* m = Spawned<MonsterController>(
        [](MonsterBuilder& b) {
            auto* s = b.Attack<ShootingBulletEnemyAttackBehavior>();
            s->EnemyToSpawnName.Name = "Txt_Monster_Bullet";
            s->ProjectileSpeed = 200;
            s->Pattern.NumberProjectiles = 3;
            s->DownMoveSpread = 40;
        },
        Stats(1000), {0, 300}, "Tentacle");
    Event(m, "Shoot");
    ASSERT_EQ(pool->LiveEnemyCount(), 3);
    Frames(1);
    std::vector<BulletEnemy*> row;
    for (auto* b : platform::Object::FindObjectsOfType<BulletEnemy>()) row.push_back(b);
    ASSERT_EQ(row.size(), 3u);
    // FindObjectsOfType promises no order, so the row is sorted from left to right before it is
    // compared with −40, 0 and 40.
    std::sort(row.begin(), row.end(), [](BulletEnemy* a, BulletEnemy* b) {
        return a->transform()->position().x < b->transform()->position().x;
    });
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(row[i]->UseBulletPool);
        EXPECT_FLOAT_EQ(row[i]->Speed, 200);
        EXPECT_NEAR(row[i]->transform()->position().x, -40.0f + 40.0f * static_cast<float>(i), 1e-3);
        EXPECT_EQ(row[i]->Stats, bullet->Settings);
        auto* forward = dynamic_cast<MovementForwardBehavior*>(row[i]->CurrentMovementBehavior());
        ASSERT_NE(forward, nullptr);
        EXPECT_NEAR(forward->Dir.x, 0, 1e-4) << "parallel: straight down";
    }
    Frames(80);  // the middle one reached the player; the outer ones flew on and off the view
    // One bullet's damage and no more: the outer two pass 40 to either side of the player.
    EXPECT_EQ(PlayerDamage(), 2);
    // After 340 frames at 200 a bullet would have covered 1360 units, far beyond the view's lower
    // edge at −360.
    Frames(260);
    EXPECT_EQ(pool->LiveEnemyCount(), 0) << "every bullet is back in the pool";
    Event(m, "Shoot");
    EXPECT_EQ(pool->LiveEnemyCount(), 3);
    // The count of bullets made stays at 3 after six were fired, so the second row created none.
    EXPECT_EQ(pool->MadeCount(), 3) << "the second row reuses the first's bullets";
}

// ---- Grass.

class GrassAttackTest : public ShootingTest {
protected:
    void SetUp() override {
        ShootingTest::SetUp();
        AddMonster("Txt_Monster_Grass", Stats(10, 0, 0), "units/Grass");
    }
    // Builds a sower and makes it the host, so events sent to the host reach the latest one. A
    // radius of −1 without a random position sows on the sower's own spot.
    CreateGrassAttackBehavior* Sower(Vector2 at, int n, int radius, bool random) {
        MonsterController* m = Spawned<MonsterController>(
            [=](MonsterBuilder& b) {
                auto* s = b.Attack<CreateGrassAttackBehavior>();
                s->EnemyToSpawnName.Name = "Txt_Monster_Grass";
                s->nbToSpawn = n;
                s->Placement.spawnInRadiusAroundUnit = radius;
                s->Placement.spawnAtRandomPos = random;
            },
            Stats(1000), at, "Lurker");
        host = m;
        return dynamic_cast<CreateGrassAttackBehavior*>(m->CurrentAttackBehavior());
    }
    MonsterController* host = nullptr;
};

TEST_F(GrassAttackTest, SownGrassComesFromThePoolWhereNoGrassStands) {
    Sower({300, 300}, 5, 600, false);
    Event(host, "Shoot");
    Frames(1);
    EXPECT_EQ(Grass::GetGrassNum(), 5);
    EXPECT_EQ(pool->LiveEnemyCount(), 5);
    std::vector<Grass*> grass = platform::Object::FindObjectsOfType<Grass>();
    for (Grass* g : grass) {
        EXPECT_TRUE(g->UseBulletPool);
        // The radius setting acts as the width of the area, so 600 keeps the grass within 300 of
        // the sower.
        EXPECT_LE((Vector2(g->transform()->position()) - Vector2(300, 300)).magnitude(), 300.0f);
        for (Grass* other : grass) {
            if (other == g) continue;
            const Vector2 apart = Vector2(g->transform()->position()) - Vector2(other->transform()->position());
            EXPECT_GT(apart.magnitude(), 54.0f) << "none sown where grass already stands";
        }
    }
    // A killed grass leaves both counts at once; no frame has to run first.
    grass[0]->Die(player, {}, false);
    EXPECT_EQ(pool->LiveEnemyCount(), 4) << "a dead grass goes back to the pool";
    EXPECT_EQ(Grass::GetGrassNum(), 4);
}

TEST_F(GrassAttackTest, WhereEveryDrawIsCoveredNoGrassIsSownAndTheAttackStillEnds) {
    CreateGrassAttackBehavior* own = Sower({300, 300}, 1, -1, false);
    Event(host, "Shoot");
    EXPECT_EQ(Grass::GetGrassNum(), 1) << "on its own spot";
    Event(host, "Shoot");
    EXPECT_EQ(Grass::GetGrassNum(), 1) << "its spot is covered: one look and no grass";
    (void)own;
    // A sower whose every random point lies in grass: the draws stop after 10000.
    Sower({300, 300}, 1, 40, false);
    Event(host, "Shoot");
    EXPECT_EQ(Grass::GetGrassNum(), 1);
}

TEST_F(GrassAttackTest, AGrassIsSownAtItsFirstFreeDrawAndNoneAfterTenThousandCoveredOnes) {
    // Every point the arena hands out lies within `spot` of (300, 300), counted.
    struct Arena {
        int draws = 0;
        Vector2 spot{300, 300};
    };
    // The geometry callbacks stay registered after the test body ends, so they share ownership of
    // the counter instead of referring to a local.
    auto arena = std::make_shared<Arena>();
    ExtensionsStatic::BattleGeometry g;
    g.outCamera = [](Vector2) { return false; };
    // The comma counts the draw first and then returns the current spot, so changing the spot
    // later moves every draw that follows.
    g.randPos = [arena](int) { return ++arena->draws, arena->spot; };
    g.randPosInArea = [arena](Vector2, float, int) { return ++arena->draws, arena->spot; };
    ExtensionsStatic::SetBattleGeometry(std::move(g));
    int& draws = arena->draws;
    Vector2& spot = arena->spot;
    Sower({300, 300}, 1, 200, false);
    Event(host, "Shoot");
    EXPECT_EQ(Grass::GetGrassNum(), 1);
    EXPECT_EQ(draws, 1) << "a free point ends the draws";
    draws = 0;
    Event(host, "Shoot");
    EXPECT_EQ(Grass::GetGrassNum(), 1) << "every draw covered: that grass is not sown";
    // The draws stop at exactly the limit, which is what ends the attack when no free point
    // exists.
    EXPECT_EQ(draws, CreateGrassAttackBehavior::MAX_DRAWS);
    // This spot is about 849 from the first grass, far outside what it covers, so the very first
    // draw is free again.
    spot = {900, 900};
    draws = 0;
    Event(host, "Shoot");
    EXPECT_EQ(Grass::GetGrassNum(), 2) << "the attack goes on working afterwards";
    EXPECT_EQ(draws, 1);
}

TEST_F(GrassAttackTest, AGrassChargeLeavesGrassBehindItWhileItRushes) {
    MonsterController* hound = Spawned<MonsterController>(
        [](MonsterBuilder& b) {
            auto* c = b.Attack<CreateGrassChargingAttackBehavior>();
            c->EnemyToSpawnName.Name = "Txt_Monster_Grass";
            c->CreateCoolDown = 0.1f;
            c->ChargeDuration = 1;
            c->ChargeSpeed = 500;
        },
        Stats(1000, 100), {0, 600}, "EliteHound");
    // The player is put 1200 below the hound, farther than the charge gets in its one second, so
    // the rush runs its full time.
    player->transform()->SetPosition({0, -600, 0});
    Event(hound, "StartShoot");
    Event(hound, "Shoot");
    Frames(50);  // a second at 600: every 0.1 s a grass where none stands yet (55 across)
    const int grass = Grass::GetGrassNum();
    EXPECT_GE(grass, 8);
    // A charge of 1 s with a grass every 0.1 s can leave 10 at most; the lower bound of 8 allows
    // for a few that are not sown.
    EXPECT_LE(grass, 10);
    Frames(50);
    EXPECT_EQ(Grass::GetGrassNum(), grass) << "none once the charge is over";
}

// ---- The frost wyrm's added damage.

TEST_F(ShootingTest, FromItsSecondSkillOnTheWyrmsFinalVolleyCarriesTheAddedDamage) {
    // Filled in while the template is laid out, so it is valid once Spawned has returned.
    ShootingAttackBehavior* nova = nullptr;
    Boss* boss = Spawned<Boss>(
        [&nova](MonsterBuilder& b) {
            auto* w = b.Attack<FrostWyrmsBossAttackBehavior>();
            w->AddDamage = true;
            nova = b.Attack<ShootingAttackBehavior>("Nova", w->gameObject());
            nova->ProjectileScene = "projectiles/Enemy_Ice";
            w->CharginShootProjectilesBehavior2 = nova;
        },
        Stats(1000, 100, 8), {0, 900}, "FrostWyrm");
    auto* wyrm = dynamic_cast<FrostWyrmsBossAttackBehavior*>(boss->CurrentAttackBehavior());
    auto finishSkill = [&] {
        // A charging time shorter than one step lets the single frame below finish it, and the
        // "Shoot" event then fires the final volley, whose last shot gives the damage.
        wyrm->ChargingTime = 0.01f;
        boss->CurrentStats.def = 50;
        Frames(1);
        Event(boss, "Shoot");
        return Live().back()->GetHitBox()->Damage;
    };
    EXPECT_EQ(finishSkill(), 8);
    EXPECT_EQ(finishSkill(), 999999 + 8) << "the second completed skill on";
    // The bonus does not pile up: the third volley carries the same 1000007 as the second.
    EXPECT_EQ(finishSkill(), 999999 + 8);
    boss->Init();
    // The volley's behaviour is the same object in every life, so without this reset the bonus
    // would carry over into the next one.
    EXPECT_EQ(nova->Damage, 0) << "until its next life";
}

} // namespace
} // namespace bagfire::test
