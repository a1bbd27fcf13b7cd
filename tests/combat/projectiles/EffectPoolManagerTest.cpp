// The effect pool: the live cap of counted effects, stop reports between waves, hit
// sparks from every unit's damage report with the hit animators, particle turning, and
// the projectile hit animations that come back to be reused.
#include <vector>

#include "combat/projectiles/ProjectileFixture.h"
#include "combat/units/ParticleEvent.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

std::shared_ptr<const platform::AnimatorController> HitController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = "test-hit";
    c->states = {{"Idle", 1, true, ""}, {"HitEffect", 0.3f, false, "Idle"}};
    c->transitions = {{"", "HitEffect", {{platform::AnimatorConditionMode::Trigger, "Hit", 0}}}};
    return c;
}

class EffectPoolManagerTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        RegisterSpark("test/Spark", false);
        RegisterSpark("test/Flame", true);
        auto controller = HitController();
        // The lambda holds its own share of the controller, so instances made long after SetUp has
        // returned still have it, and all of them use the same one.
        platform::Templates::Register("test/HitAnim", [controller](platform::GameObject& root) {
            root.AddComponent<platform::Animator>()->SetController(controller);
        });
        auto* go = platform::GameObject::Create("effects");
        effects = go->AddComponent<EffectPoolManager>();
        // Both names have to be set before the frame at the end of SetUp: once it has run, at
        // least one hit animator has been made from HitEffect.
        effects->HitPartycle = "test/Spark";
        effects->HitEffect = "test/HitAnim";
        // While the clean-up state is on, stopped effects are not taken back, so the tests start
        // with it off.
        effects->SetCleanUpState(false);
        Frames(1);
    }
    /// A particle effect of one particle: short-lived, or looping for ever.
    static void RegisterSpark(const std::string& name, bool loop) {
        platform::Templates::Register(name, [loop](platform::GameObject& root) {
            auto* ps = root.AddComponent<platform::ParticleSystem>();
            ps->loop = loop;
            ps->playOnAwake = false;
            ps->duration = 0.1f;
            ps->rateOverTime = 0;
            // One particle at the start and none after it. With a duration and a lifetime of 0.1 s
            // each, a spark that does not loop is over well within the 20 frames, 0.4 s, that the
            // tests wait for it.
            ps->bursts = {{0, 1}};
            ps->startLifetimeMin = ps->startLifetimeMax = 0.1f;
            root.AddComponent<ParticleEvent>();
        });
    }
    // Inactive objects are included, so effects waiting for reuse count too and only a newly made
    // object raises the number.
    static int ParticleObjects() { return static_cast<int>(platform::Object::FindObjectsOfType<ParticleEvent>(true).size()); }

    /// Whether one hit report ran a hit animator (the animators' index moved).
    bool HitAnimatorRan(const TookDamageInfo& info) {
        const int before = effects->HitEffectsIndex();
        effects->OnUnitTookDamage(info);
        return effects->HitEffectsIndex() != before;
    }

    EffectPoolManager* effects = nullptr;
};

// Looping flames are used and no frame runs in between, so every counted effect stays live. The
// cap is tested before the new effect is added: a count of 100 still passes, which is why the
// count can reach 101.
TEST_F(EffectPoolManagerTest, CountedEffectsStopAtTheCapWhileUncountedOnesPlayOn) {
    for (int i = 0; i < 100; ++i) effects->Play("test/Flame", {0, 0}, {1, 0}, 1, true);
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 100);
    effects->Play("test/Flame", {0, 0}, {1, 0}, 1, true);  // 100 live: one more still plays
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 101);
    const int objects = ParticleObjects();
    effects->Play("test/Flame", {0, 0}, {1, 0}, 1, true);  // 101 live: dropped
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 101);
    EXPECT_EQ(ParticleObjects(), objects);
    effects->Play("test/Flame", {0, 0}, {1, 0}, 1, false);  // not counted: plays
    EXPECT_EQ(ParticleObjects(), objects + 1);
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 101);
    // Played as uncounted, so the cap cannot be what refuses it.
    effects->Play("test/Flame", {0, 0}, {1, 0}, 0, false);  // no scale: nothing
    EXPECT_EQ(ParticleObjects(), objects + 1);
}

TEST_F(EffectPoolManagerTest, StoppedEffectsComeBackExceptBetweenWavesAndTheCountRestartsAtZero) {
    for (int i = 0; i < 3; ++i) effects->Play("test/Spark", {0, 0}, {1, 0}, 1, true);
    Frames(20);  // stopped and back
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 0);
    EXPECT_EQ(effects->IdleParticleCount("test/Spark"), 3);
    const int objects = ParticleObjects();
    effects->Play("test/Spark", {0, 0}, {1, 0}, 1, true);
    EXPECT_EQ(ParticleObjects(), objects);  // reused

    // This takes the second of the three idle sparks and leaves one. Both live sparks then stop
    // during the clean-up without being taken back, so the live count stays at 2 and the idle
    // count at 1.
    effects->Play("test/Spark", {0, 0}, {1, 0}, 1, true);
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 2);
    effects->SetCleanUpState(true);
    Frames(20);  // they stop while the wave is being cleaned up
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 2);
    EXPECT_EQ(effects->IdleParticleCount("test/Spark"), 1);
    effects->ClearCache();
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 0);
    EXPECT_EQ(effects->IdleParticleCount("test/Spark"), 0);
    effects->SetCleanUpState(false);
    EXPECT_EQ(effects->CacheScene().name(), "EffectScene");
    effects->Play("test/Spark", {0, 0}, {1, 0}, 1, true);
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 1);
}

TEST_F(EffectPoolManagerTest, AnIdleEffectDestroyedWithItsSceneIsReplaced) {
    effects->Play("test/Spark", {0, 0}, {1, 0}, 1, true);
    Frames(20);
    ASSERT_EQ(effects->IdleParticleCount("test/Spark"), 1);
    for (ParticleEvent* e : platform::Object::FindObjectsOfType<ParticleEvent>(true))
        platform::Object::Destroy(e->gameObject());
    // Destroy takes effect at the end of the frame, so the pool is asked again only once the
    // object is really gone.
    Frames(1);
    effects->Play("test/Spark", {0, 0}, {1, 0}, 1, true);
    EXPECT_EQ(ParticleObjects(), 1);
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 1);
}

// The expected values fit the unsigned angle of the direction less 180 degrees: {1, 1} gives 45 -
// 180 = -135. Up and down therefore give the same -90, and a zero direction counts as an angle of
// 0.
TEST_F(EffectPoolManagerTest, ParticleEffectsAreTurnedInDegreesOnly) {
    struct Case {
        Vector2 direction;
        float degrees;
    };
    for (Case c : {Case{{1, 0}, -180}, Case{{0, 1}, -90}, Case{{0, -1}, -90}, Case{{-1, 0}, 0}, Case{{0, 0}, -180},
                   Case{{1, 1}, -135}}) {
        EXPECT_NEAR(EffectPoolManager::ParticleRotation(c.direction), c.degrees, 1e-3)
            << c.direction.x << "," << c.direction.y;
    }
}

TEST_F(EffectPoolManagerTest, TheHitAnimatorsAreMadeOneAFrame) {
    const int before = effects->HitEffectsMade();
    EXPECT_GE(before, 1);
    Frames(5);
    EXPECT_EQ(effects->HitEffectsMade(), before + 5);
    Frames(40);
    EXPECT_EQ(effects->HitEffectsMade(), EffectPoolManager::HIT_EFFECT_COUNT);
}

TEST_F(EffectPoolManagerTest, AHitRunsAHitAnimatorAboutAsOftenAsItsScaleAndADodgeAtHalfOfIt) {
    Frames(30);  // every animator made
    TestUnit* unit = Spawned(Stats(100), UnitShape::Still(), {10, 10});
    // A fixed seed makes the rolls the same in every run, so the bounds below either hold always
    // or fail always.
    platform::Random::InitState(7);
    struct Case {
        const char* name;
        int value;
        float scale;
        bool miss;
        int low, high;  // hit animators run, of 400 reports
    };
    // At a chance of one half, 400 reports give 200 runs on average with a standard deviation of
    // 10, so 160 to 240 leaves four deviations on each side. A miss at scale 1 has the same bounds
    // because it halves the chance.
    for (Case c : {Case{"scale 1", 5, 1, false, 395, 400}, Case{"scale 0.5", 5, 0.5f, false, 160, 240},
                   Case{"a miss at scale 1", 5, 1, true, 160, 240}, Case{"no damage", 0, 1, false, 0, 0}}) {
        SCOPED_TRACE(c.name);
        TookDamageInfo info;
        info.unit = unit;
        info.value = c.value;
        info.effect_scale = c.scale;
        info.is_miss = info.is_dodge = c.miss;
        info.knockback_direction = {1, 0, 0};
        int ran = 0;
        for (int i = 0; i < 400; ++i) ran += HitAnimatorRan(info) ? 1 : 0;
        EXPECT_GE(ran, c.low);
        EXPECT_LE(ran, c.high);
    }
}

TEST_F(EffectPoolManagerTest, EveryUnitsDamageReportPlaysSparksThroughTheHookOnce) {
    TestUnit* unit = Spawned(Stats(100), UnitShape::Still(), {10, 10});
    HitBox* hit = MakeHit(5);
    hit->Effect_scale = 1;
    unit->TakeDamage(5, hit, false, false, nullptr, 1, false, true);
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 1);
    unit->TakeDamage(0, nullptr, false, false, nullptr, 1, false, true);  // dealt 0: no sparks
    EXPECT_EQ(effects->CurrentGraphicalEffects(), 1);
    // One handler for the manager; a second subscription would play the sparks of each report
    // twice.
    EXPECT_EQ(CombatHooks::Get().TookDamageHandlers.Count(), 1);
    platform::Object::Destroy(effects->gameObject());
    Frames(1);
    // The manager has to take its handler out when it is destroyed, or the next damage report
    // would call into a dead object.
    EXPECT_EQ(CombatHooks::Get().TookDamageHandlers.Count(), 0);
}

TEST_F(EffectPoolManagerTest, AProjectileHitAnimationPlaysItsStateThenIsReusedAlsoAfterTheCacheIsCleared) {
    effects->PlayProjectileHitEffect("test/HitAnim", {30, 40}, {0, 1}, 2);
    ASSERT_EQ(effects->PlayingHitAnimationCount(), 1);
    auto anims = platform::Object::FindObjectsOfType<platform::Animator>(true);
    platform::Animator* played = nullptr;
    // The manager's own hit animators come from the same template, so the one just played can be
    // told from them only by its current state.
    for (auto* a : anims)
        if (a->GetCurrentAnimatorStateInfo(0).IsName("HitEffect")) played = a;
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->transform()->position().x, 30.0f);
    EXPECT_EQ(played->transform()->localScale().x, 2.0f);
    EXPECT_NEAR(played->transform()->rotation(), 90.0f, 1e-3);
    Frames(14);
    EXPECT_TRUE(played->gameObject()->activeSelf());
    Frames(2);  // 0.3 s played
    EXPECT_FALSE(played->gameObject()->activeSelf());
    EXPECT_EQ(effects->IdleHitAnimationCount("test/HitAnim"), 1);

    effects->SetCleanUpState(true);
    // Unlike the idle particle effects, the idle hit animation outlives the clearing of the cache.
    effects->ClearCache();
    effects->SetCleanUpState(false);
    // No frame runs between the two counts, so the hit animators that are made one a frame cannot
    // change the total.
    const size_t count = platform::Object::FindObjectsOfType<platform::Animator>(true).size();
    effects->PlayProjectileHitEffect("test/HitAnim", {0, 0}, {1, 0}, 1);
    EXPECT_EQ(platform::Object::FindObjectsOfType<platform::Animator>(true).size(), count);  // the same one
    EXPECT_TRUE(played->gameObject()->activeSelf());
}

} // namespace
} // namespace bagfire::test
