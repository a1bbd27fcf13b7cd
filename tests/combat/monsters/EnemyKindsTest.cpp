// The small enemy kinds: the pursuer's speed-up, the fly's counter-attack, the
// lamprey's shots while it charges, the spawner's brood at death, the egg that hatches
// once, the divider's attack as it dies, and bullet-like enemies.
#include "MonsterFixture.h"

#include "combat/monsters/BulletEnemy.h"
#include "combat/monsters/EnemyKinds.h"
#include "combat/monsters/SpawnerEnemy.h"
#include "combat/monsters/SpawningAttackBehavior.h"
#include "framework/events/EventHelper.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Catches the spawn wishes sent out as events, so a test can check who was asked for and where
// without a battle that brings them in.
class EnemyKindsTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        spawnSub = EventHelper::onWantedToSpawnAnEnemy.Subscribe(
            Callback<UnitStats*, Vector2>::Unowned([this](UnitStats* s, Vector2 p) { requests.emplace_back(s, p); }));
    }
    // Makes each random draw return this value until the source is replaced; setting a null source
    // ends it.
    void UseRandom(float value) { platform::Random::SetSource(std::make_unique<FixedRandom>(value)); }

    std::vector<std::pair<UnitStats*, Vector2>> requests;
    // Declared after requests on purpose: members are destroyed in reverse order, so the
    // subscription goes before the list its callback writes to.
    platform::Subscription spawnSub;
};

// ---- Pursuer.

TEST_F(EnemyKindsTest, APursuerGainsSpeedEverySecondUpToTenBoostsAndLosesItOnATouch) {
    auto* p = Spawned<Pursuer>({}, Stats(100), {600, 0}, "Pursuer");
    int boosts = 0;
    // The comparison adds 1 for this pursuer and 0 for another monster, so unrelated boosts do not
    // count.
    auto sub = EventHelper::onStatsBoosted.Subscribe(
        Callback<MonsterController*>::Unowned([&](MonsterController* m) { boosts += m == p; }));
    // Three whole seconds have passed, each worth 45, which makes 135.
    Frames(155);  // 3.1 s
    EXPECT_EQ(p->BonusSpeed, 3 * 45);
    EXPECT_EQ(boosts, 3);
    // That is 655 frames or 13.1 s in all. Without the limit there would be 13 boosts; the bonus
    // stops at 450.
    Frames(500);
    EXPECT_EQ(p->BonusSpeed, 10 * 45) << "at most ten boosts";
    EXPECT_FLOAT_EQ(p->nb_times_boosted, 10);
    // The touch is reported by hand, as the pursuer need not reach the player for this. It clears
    // the bonus and also frees the boosts used up.
    p->GetHitBox()->HitSomething(player);
    EXPECT_EQ(p->BonusSpeed, 0);
    // 1.04 s, enough for one boost and no second.
    Frames(52);
    EXPECT_EQ(p->BonusSpeed, 45) << "it starts over";
    p->Die(player, {}, false);
    // Two more seconds would bring two boosts to a living pursuer. Death stops the boosting but
    // does not clear the bonus it had.
    Frames(100);
    EXPECT_EQ(p->BonusSpeed, 45) << "no boosts after its death";
}

// ---- Fly.

TEST_F(EnemyKindsTest, AFlyStrikesBackWhenHurtByChance) {
    struct Case {
        float draw;
        int shots;
    };
    // The two draws sit on either side of the limit: a draw must be below 0.25, and 0.25 itself
    // gives no shot.
    for (const Case c : {Case{0.24f, 1}, Case{0.25f, 0}}) {
        // Filled in while the fly is being built, so it can be read once Spawned returns.
        CountingAttack* attack = nullptr;
        auto* fly = Spawned<Fly>([&attack](MonsterBuilder& b) { attack = b.Attack<CountingAttack>(); }, Stats(100),
                                 {600, 0}, "Bat");
        // Fixed after the spawn, so draws made while the fly is set up are left alone.
        UseRandom(c.draw);
        fly->OnHurtBoxAreaEntered(MakeHit(1), 1);
        platform::Random::SetSource(nullptr);
        EXPECT_EQ(attack->shots, c.shots) << "draw " << c.draw << " against 0.25";
    }
}

// ---- Lamprey.

TEST_F(EnemyKindsTest, ALampreyShootsEveryCooldownWhileItsMovementIsLocked) {
    CountingAttack* spit = nullptr;
    auto* lamprey = Spawned<LampreyEnemy>(
        [&spit](MonsterBuilder& b) {
            b.Attack<AttackBehavior>();
            // A second attack under its own child. The lamprey reaches it through a separate
            // field, while the first stays its ordinary attack.
            spit = b.Attack<CountingAttack>("Spit");
            spit->CoolDown = 12;  // ten steps of 0.02 s
        },
        Stats(100), {600, 0}, "Lamprey");
    // The field is filled after the spawn, so Init is run again: it sets up the attack that the
    // field names at that moment.
    lamprey->CharginShootProjectilesBehavior = spit;
    lamprey->Init();
    EXPECT_EQ(spit->inits, 1) << "set up with the lamprey's life";
    // Two cooldowns' worth of steps, so the missing shots are due to the free movement and not to
    // the wait.
    Frames(20);
    EXPECT_EQ(spit->shots, 0) << "not while it walks";
    // Set by hand in place of a real charge, since the lock is what the shooting goes by.
    lamprey->MoveLocked = true;
    // Fifty steps at ten steps a shot make exactly five.
    Frames(50);
    EXPECT_EQ(spit->shots, 5);
}

// ---- Spawner, egg, divider.

TEST_F(EnemyKindsTest, ASpawnerBringsThreeOfItsBroodAroundItWhenKilled) {
    auto brood = AddMonster("Txt_Monster_Slime", Stats(5));
    auto* spawner = Spawned<SpawnerEnemy>({}, Stats(100), {300, 300}, "Spawner");
    // The brood is found by name when the spawner dies, so the name can still be set after the
    // spawn.
    spawner->EnemyToSpawnName.Name = "Txt_Monster_Slime";
    spawner->Die(player, {}, false);
    ASSERT_EQ(requests.size(), 3u);
    for (const auto& [stats, at] : requests) {
        // The wish carries the registered monster's own settings object, which is why the pointers
        // themselves are compared.
        EXPECT_EQ(stats, brood->Settings.get());
        EXPECT_LE((at - Vector2(300, 300)).magnitude(), 100.0f);
    }
}

TEST_F(EnemyKindsTest, ASpawnerClearedWithTheArenaOrNamingNoMonsterBringsNothing) {
    // Registered so that the cleared spawner names a monster that exists; its silence then comes
    // from the clearing alone.
    AddMonster("Txt_Monster_Slime", Stats(5));
    auto* cleared = Spawned<SpawnerEnemy>({}, Stats(100), {300, 300}, "Spawner");
    cleared->EnemyToSpawnName.Name = "Txt_Monster_Slime";
    // The last argument marks a death by clearing the arena, which also has no killer.
    cleared->Die(nullptr, {}, true);
    auto* lost = Spawned<SpawnerEnemy>({}, Stats(100), {300, 300}, "Spawner");
    lost->EnemyToSpawnName.Name = "Txt_Monster_Nobody";
    // An ordinary kill, but the name leads to no monster. The brood is dropped and the death still
    // goes through.
    lost->Die(player, {}, false);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(lost->IsDead);
}

TEST_F(EnemyKindsTest, AnEggHatchesOnceAndIsGone) {
    auto slasher = AddMonster("Txt_Monster_Slasher", Stats(10));
    auto* egg = Spawned<SlasherEgg>(
        [](MonsterBuilder& b) {
            auto* hatch = b.Attack<SpawningAttackBehavior>();
            hatch->EnemyToSpawnName.Name = "Txt_Monster_Slasher";
            // Wide enough to have the player in range from where the egg lies, so the hatching can
            // start by itself.
            hatch->MaxRange = 5000;
        },
        Stats(50), {300, 0}, "SlasherEgg");
    // Ends the wait before the first attack. The 20 frames that follow are 0.4 s, just past the
    // strike.
    egg->CurrentAttackBehavior()->m_CurretnCD = 0;
    Frames(20);  // its "Shoot" animation's strike at 0.3 s hatches it
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, slasher->Settings.get());
    EXPECT_EQ(requests[0].second, Vector2(300, 0)) << "it hatches where it lies";
    EXPECT_TRUE(egg->IsDead);
    // Four more seconds, in which an egg still able to attack could strike again.
    Frames(200);
    EXPECT_EQ(requests.size(), 1u) << "once";
}

TEST_F(EnemyKindsTest, TheSpawningAttackPlacesItsBroodAsItsSettingsSay) {
    auto slime = AddMonster("Txt_Monster_Slime", Stats(5));
    struct Case {
        bool random;
        int radius;
    };
    // A radius of -1 switches the radius off. The three cases are: on the unit itself, around the
    // unit, and anywhere in the arena.
    for (const Case c : {Case{false, -1}, Case{false, 200}, Case{true, -1}}) {
        // The list collects over the whole test, so it is emptied to count one case at a time.
        requests.clear();
        SpawningAttackBehavior* attack = nullptr;
        auto* m = Spawned<MonsterController>(
            [&](MonsterBuilder& b) {
                attack = b.Attack<SpawningAttackBehavior>();
                attack->EnemyToSpawnName.Name = "Txt_Monster_Slime";
                attack->nbToSpawn = 4;
                attack->Placement.spawnAtRandomPos = c.random;
                attack->Placement.spawnInRadiusAroundUnit = c.radius;
            },
            Stats(50), {300, 0});
        // The strike event is sent directly, so neither cooldown nor range matters here.
        Event(m, "Shoot");
        ASSERT_EQ(requests.size(), 4u);
        for (const auto& [stats, at] : requests) {
            EXPECT_EQ(stats, slime->Settings.get());
            // A random place keeps at least 64 from the arena's side. The radius case is held to
            // 100, half of the 200 set.
            if (c.random) EXPECT_LE(std::fabs(at.x), HALF_ARENA - 64);
            else if (c.radius < 0) EXPECT_EQ(at, Vector2(300, 0));
            else EXPECT_LE((at - Vector2(300, 0)).magnitude(), 100.0f);
        }
    }
}

TEST_F(EnemyKindsTest, ADividerMakesItsAttackOnceAsItDies) {
    CountingAttack* split = nullptr;
    auto* divider = Spawned<Division>(
        [&split](MonsterBuilder& b) {
            b.Attack<AttackBehavior>();
            split = b.Attack<CountingAttack>("Split");
        },
        Stats(50), {300, 0}, "Divider");
    // As with the lamprey, the field is filled first and Init follows, so that the splitting
    // attack is set up with this life.
    divider->CurrentAttackBehaviorRef = split;
    divider->Init();
    EXPECT_EQ(split->inits, 1);
    divider->Die(player, {}, false);
    // The arena's clear-up may kill a unit that is already dead; the second call must not split it
    // again.
    divider->Die(nullptr, {}, true);
    EXPECT_EQ(split->shots, 1);
}

// ---- Bullets (made by the spawner here: the pool's own come with the projectiles).

class BulletTest : public EnemyKindsTest {
protected:
    // Spawns a bullet with 1 health and contact damage 2, then gives it its flight through
    // InitData. The stat speed is a separate argument so a test can show that it has no effect.
    template <class B = BulletEnemy>
    B* Fire(Vector2 at, Vector2 dir, float speed, int statSpeed = 100) {
        auto* b = Spawned<B>([](MonsterBuilder& mb) { mb.Steering<MovementForwardBehavior>(); }, Stats(1, statSpeed, 2),
                             at, "Bullet");
        b->InitData(speed, dir);
        return b;
    }
};

TEST_F(BulletTest, ABulletFliesAtItsOwnSpeedAloneAndIsNeverKnockedBack) {
    BulletEnemy* b = Fire({0, 200}, {1, 0}, 300, 999);
    // Bonus speed and knockback both would change an ordinary monster's path; here they must leave
    // it as it was.
    b->BonusSpeed = 500;
    b->SetKnockbackVector({-50, 0});
    EXPECT_EQ(b->GetKnockBackValue(), Vector2());
    // One second of flight. The tolerance of 8 allows for one step more or less, which is 300 x
    // 0.02 = 6.
    Frames(50);
    EXPECT_NEAR(b->transform()->position().x, 300, 8) << "300 a second, stat and bonus speed ignored";
    b->SetFreeze(0.5f);
    Frames(1);  // the velocity of the last update still carries it one step
    const float x = b->transform()->position().x;
    // 0.2 s, well inside the 0.5 s freeze.
    Frames(10);
    EXPECT_FLOAT_EQ(b->transform()->position().x, x) << "a freeze still holds it";
}

TEST_F(BulletTest, ABulletThatLeftTheViewDiesTwoAndAHalfSecondsLater) {
    BulletEnemy* gone = Fire({600, 200}, {1, 0}, 100);
    BulletEnemy* kept = Fire({600, 250}, {1, 0}, 100);
    // The second bullet flies the same way on its own line, so this switch is the one thing that
    // sets their fates apart.
    kept->DestroyOnLeavingScreen = false;
    Frames(25);  // past x 640 at 0.42 s: out of view
    ASSERT_TRUE(gone->m_IsHiding);
    gone->InitData(100, {-1, 0});  // back into view: it dies all the same
    // 135 frames or 2.7 s in all. It left at 0.42 s, so it is due at about 2.92 s; the 20 frames
    // after this reach 3.1 s.
    Frames(110);
    EXPECT_FALSE(gone->IsDead);
    Frames(20);
    EXPECT_TRUE(gone->IsDead);
    EXPECT_TRUE(gone->m_ToBeDetroy);
    EXPECT_FALSE(gone->gameObject()->activeSelf());
    EXPECT_FALSE(kept->IsDead);
    EXPECT_FALSE(kept->m_IsHiding);
}

TEST_F(BulletTest, ABulletDiesOnTheFirstUnitItTouchesAndAnIcyOneFreezesIt) {
    BulletEnemy* shot = Fire({-100, 0}, {1, 0}, 400);
    auto* ice = Fire<IceBulletEnemy>({100, 0}, {-1, 0}, 400);
    ice->FrozenDurationTime = 1.25f;
    // 0.4 s, while each bullet needs at most 0.25 s for its 100 units to the player in the middle.
    Frames(20);
    EXPECT_TRUE(shot->IsDead);
    EXPECT_TRUE(ice->IsDead);
    // Two bullets with damage 2 each make 4.
    EXPECT_EQ(PlayerDamage(), 4) << "each hurt with its own contact damage";
    EXPECT_GT(player->FrozenTime, 1.0f);
}

TEST_F(BulletTest, ABulletBelowThePlayerLosesItsBodyCollider) {
    BulletEnemy* low = Fire({300, -100}, {0, -1}, 10);
    BulletEnemy* high = Fire({300, 100}, {0, 1}, 10);
    // A single frame is enough, and at speed 10 the bullets move just 0.2 in it, so their starting
    // heights decide.
    Frames(1);
    EXPECT_FALSE(low->BodyCollider()->enabled());
    EXPECT_TRUE(high->BodyCollider()->enabled());
}

} // namespace
} // namespace bagfire::test
