// The bosses' skills: the frost wyrm's ordinary attacks and its ice-shield skill that
// ends in a volley or fails when the shield breaks; the jade queen's grass skill that
// needs fifteen grass standing. A failed skill leaves the boss free to attack again.
#include "MonsterFixture.h"

#include "combat/monsters/BossSkillAttackBehaviors.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Each helper builds a boss with a skill attack, starts it and returns the attack, while host
// keeps the boss for its animations, health and death. The inner attacks are counters, so a test
// sees which one an attack type sets off. Fifty frames are one second and 60 ticks; the skill
// cooldown is in ticks, the charging time in seconds.
class BossSkillsTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        RunData::GameWave = 12;  // full boss health
    }
    void UseRandom(float value) { platform::Random::SetSource(std::make_unique<FixedRandom>(value)); }

    /// A frost wyrm's attack on a boss standing 200 from the player.
    FrostWyrmsBossAttackBehavior* Wyrm(float skillCoolDown = 180) {
        Boss* boss = MakeMonster<Boss>(
            [this, skillCoolDown](MonsterBuilder& b) {
                auto* a = b.Attack<FrostWyrmsBossAttackBehavior>();
                a->SkillCoolDown = skillCoolDown;
                a->MaxRange = 400;
                platform::GameObject* holder = a->gameObject();
                // The member is overwritten with each new wyrm, so the count always belongs to the
                // latest boss and starts from zero.
                fan = b.Attack<CountingAttack>("Fan", holder);
                a->CharginShootProjectilesBehavior = fan;
                a->IceShieldParticle = b.Look("IceShield", {0.6f, 0.9f, 1, 1});
            },
            {200, 0}, "FrostWyrm");
        Start(boss, Stats(1000));
        host = boss;
        return dynamic_cast<FrostWyrmsBossAttackBehavior*>(boss->CurrentAttackBehavior());
    }
    JadeMagicQueenBossAttackBehavior* Queen() {
        Boss* boss = MakeMonster<Boss>(
            [this](MonsterBuilder& b) {
                auto* a = b.Attack<JadeMagicQueenBossAttackBehavior>();
                a->SkillCoolDown = 180;
                a->MaxRange = 400;
                for (int i = 0; i < 4; ++i) {
                    inner[i] = b.Attack<CountingAttack>(("Inner" + std::to_string(i)).c_str(), a->gameObject());
                    // The order matters: attack type n sets off the behaviour at index n − 1.
                    a->CurAttackBehaviors.emplace_back(inner[i]);
                }
            },
            {200, 0}, "JadeQueen");
        Start(boss, Stats(1000));
        host = boss;
        return dynamic_cast<JadeMagicQueenBossAttackBehavior*>(boss->CurrentAttackBehavior());
    }
    /// Live grass objects standing far from everyone.
    void PlantGrass(int n) {
        // The plants stand 60 apart in a row at y 800, so the fifteenth is at x 40 and still far
        // from the player and the boss.
        for (int i = 0; i < n; ++i)
            Start(MakeMonster<Grass>([](MonsterBuilder& b) { b.Zone(60); }, {-800.0f + 60 * i, 800}, "Grass"),
                  Stats(10, 0, 0));
    }

    Boss* host = nullptr;
    CountingAttack* fan = nullptr;
    CountingAttack* inner[4] = {};
};

TEST_F(BossSkillsTest, TheWyrmsOrdinaryAttacksAreDrawnFromOneToThree) {
    struct Case {
        float draw;
        int type;
        const char* animation;
    };
    // The draw is split into thirds: 0 falls in the first, 0.5 in the second and 0.99 in the
    // third.
    const Case cases[] = {{0, 1, "Shoot01"}, {0.5f, 2, "Shoot02"}, {0.99f, 3, "Shoot03"}};
    for (const Case& c : cases) {
        // A skill cooldown this long keeps the skill out of the way of the ordinary attacks.
        FrostWyrmsBossAttackBehavior* a = Wyrm(100000);
        a->m_CurretnCD = 0;
        UseRandom(c.draw);
        Frames(1);
        platform::Random::SetSource(nullptr);
        EXPECT_EQ(a->AttackType, c.type);
        EXPECT_EQ(LastAnimation(host), c.animation);
        EXPECT_TRUE(a->m_IsShooting);
        // The player's damage adds up over the cases, so each strike is measured against the value
        // just before it.
        const int before = PlayerDamage();
        Event(host, "Shoot");
        if (c.type == 3) {
            EXPECT_EQ(fan->shots, 1) << "the third attack is its inner shooting";
            EXPECT_EQ(PlayerDamage(), before);
        } else {
            EXPECT_GT(PlayerDamage(), before) << "attacks 1 and 2 strike by contact";
        }
        // The end of the attack's own animation is what clears the shooting flag and returns the
        // boss to its idle.
        Complete(host, c.animation);
        EXPECT_FALSE(a->m_IsShooting);
        EXPECT_EQ(LastAnimation(host), "Idle");
        host->Die(nullptr, {}, true);
    }
}

TEST_F(BossSkillsTest, TheWyrmsShieldSkillEndsInItsVolleyWhenTheShieldHolds) {
    FrostWyrmsBossAttackBehavior* a = Wyrm(180);
    EXPECT_FLOAT_EQ(a->SkillTime, 180);
    a->m_CurretnCD = 1e6;  // no ordinary attack in between
    // 180 ticks take 150 frames, so the skill has not begun after 149 and has after 151. The
    // charging time then counts down from 6 s, with 0.05 allowed for the frame or two already
    // gone.
    Frames(149);
    EXPECT_FLOAT_EQ(a->ChargingTime, 0);
    Frames(2);  // 180 ticks are 3 s
    EXPECT_NEAR(a->ChargingTime, 6, 0.05);
    EXPECT_EQ(a->AttackType, 4);
    EXPECT_EQ(LastAnimation(host), "Shoot04");
    EXPECT_FLOAT_EQ(host->CurrentStats.def, 100) << "a tenth of its 1000 health";
    Frames(30);  // the charge-up animation's "Shoot" shows the ice shield
    EXPECT_TRUE(a->IceShieldParticle->activeSelf());
    EXPECT_TRUE(a->m_IsShooting);
    Frames(25);  // its end frees the attack
    EXPECT_FALSE(a->m_IsShooting);
    // The skill began near frame 150 and needs 300 more. This brings the total to 436, still
    // charging, and the 20 frames below to 456, when type 4 has turned into the volley, type 5.
    Frames(230);
    EXPECT_EQ(a->AttackType, 4);
    Frames(20);  // 6 s after the skill began
    EXPECT_EQ(a->AttackType, 5);
    EXPECT_EQ(LastAnimation(host), "Shoot05");
    EXPECT_EQ(a->UseSkillTimes, 1);
    EXPECT_FALSE(a->IceShieldParticle->activeSelf());
}

TEST_F(BossSkillsTest, AWyrmWhoseShieldBreaksLosesItsSkillAndAttacksOn) {
    FrostWyrmsBossAttackBehavior* a = Wyrm(180);
    // Makes the skill due in the next frame without waiting out its cooldown.
    a->SkillTime = 0;
    Frames(1);
    ASSERT_FLOAT_EQ(a->ChargingTime, 6);
    ASSERT_TRUE(a->m_IsShooting) << "its charge-up animation is still running";
    host->TakeDamage(200, nullptr, false, false, nullptr, 1, false, true);  // more than the 100 shield
    ASSERT_LE(host->CurrentStats.def, 0);
    // The break is noticed in the following frame. Going to "Idle" cuts the charge-up animation
    // short, so the failure itself has to clear the shooting flag that the animation's end would
    // have cleared.
    Frames(1);
    EXPECT_FLOAT_EQ(a->ChargingTime, 0);
    EXPECT_EQ(LastAnimation(host), "Idle");
    EXPECT_FALSE(a->m_IsShooting) << "a failed skill does not leave the boss waiting for ever";
    a->m_CurretnCD = 0;
    Frames(1);
    EXPECT_TRUE(a->m_IsShooting) << "it goes on attacking";
    // Types 1 to 3 are the ordinary attacks, so the failed skill is not simply resumed.
    EXPECT_LT(a->AttackType, 4);
}

TEST_F(BossSkillsTest, TheQueensOrdinaryAttacksAreItsFirstTwoBehaviours) {
    struct Case {
        float draw;
        int type;
    };
    // Only two types are drawn here, so 0 gives the first and 0.99 the second.
    for (const Case c : {Case{0, 1}, Case{0.99f, 2}}) {
        JadeMagicQueenBossAttackBehavior* a = Queen();
        EXPECT_EQ(inner[0]->inits, 1) << "its behaviours are set up with it";
        // Set on the started attack, so the skill cannot come due before the ordinary one.
        a->SkillTime = 100000;
        a->m_CurretnCD = 0;
        UseRandom(c.draw);
        Frames(1);
        platform::Random::SetSource(nullptr);
        ASSERT_EQ(a->AttackType, c.type);
        Event(host, "Shoot");
        EXPECT_EQ(inner[c.type - 1]->shots, 1);
        // The third and fourth behaviours belong to the grass skill and must stay silent in an
        // ordinary attack.
        EXPECT_EQ(inner[2]->shots + inner[3]->shots, 0);
        host->Die(nullptr, {}, true);
    }
}

TEST_F(BossSkillsTest, TheQueensGrassSkillNeedsFifteenGrassStanding) {
    struct Case {
        int grass;
        bool finishes;
    };
    for (const Case c : {Case{14, false}, Case{15, true}}) {
        // Grass is counted across the whole field, so plants left from the case before would lift
        // 14 over the limit.
        Grass::ClearAll();
        PlantGrass(c.grass);
        JadeMagicQueenBossAttackBehavior* a = Queen();
        a->SkillTime = 0;
        Frames(1);
        EXPECT_EQ(a->AttackType, 3);
        EXPECT_EQ(LastAnimation(host), "Shoot03");
        EXPECT_FLOAT_EQ(a->ChargingTime, 3);
        Frames(30);  // "Shoot03" plants (its third behaviour) and ends
        EXPECT_EQ(inner[2]->shots, 1);
        // 161 frames since the skill was made due, past the 150 of its 3 s. The grass is judged at
        // that moment: 15 leads to type 4, 14 to failure.
        Frames(130);  // 3 s after the skill began
        if (c.finishes) {
            EXPECT_EQ(a->AttackType, 4);
            EXPECT_EQ(LastAnimation(host), "Shoot04");
            // Time for the final animation to reach the event that sets off the fourth behaviour.
            Frames(40);
            EXPECT_EQ(inner[3]->shots, 1) << "the final attack is its fourth behaviour";
        } else {
            EXPECT_EQ(LastAnimation(host), "Idle") << "too little grass: the skill fails";
            EXPECT_FALSE(a->m_IsShooting);
            EXPECT_EQ(inner[3]->shots, 0);
        }
        host->Die(nullptr, {}, true);
    }
}

} // namespace
} // namespace bagfire::test
