// The looks a unit carries (burning, freezing, shield) and the pooled particle
// effect that reports its end.
#include "UnitFixture.h"

#include "combat/projectiles/ProjectileTemplates.h"
#include "combat/units/BurningParticles.h"
#include "combat/units/ParticleEvent.h"
#include "combat/units/ParticleObj.h"
#include "combat/units/UnitComponents.h"
#include "combat/units/UnitParticles.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Pictures.h"

namespace bagfire::test {
namespace {

// Checks the three looks every spawned unit carries, where they sit and whether they show, then
// where looks come from: a registered template if there is one, otherwise a plain built-in look.
// Templates are registered before the spawn or the default registration that uses them, because
// that order decides which look wins. The last test leaves units aside and drives a pooled
// particle effect from play to its stop report.
class UnitLooksTest : public UnitFixture {};

TEST_F(UnitLooksTest, EveryUnitCarriesItsThreeLooksPlacedAboveIt) {
    TestUnit* u = Spawned(Stats(10), UnitShape::Still(), {300, 0});
    ASSERT_NE(u->BurningParticlesObj(), nullptr);
    ASSERT_NE(u->FreezingParticle(), nullptr);
    ASSERT_NE(u->DefParticle(), nullptr);
    // Made while the template stood at the origin: 40 above the unit, which moved later.
    EXPECT_EQ(u->BurningParticlesObj()->transform()->localPosition(), (platform::Vector3{0, 40, 0}));
    // The unit stands at x 300, yet the expected offset has no trace of that: a local position is
    // relative to the parent, so it stays {0, 40, 0} wherever the unit goes.
    EXPECT_EQ(u->FreezingParticle()->transform()->localPosition(), (platform::Vector3{0, 40, 0}));
    EXPECT_FALSE(u->DefParticle()->gameObject()->activeSelf()) << "the shield look is hidden without a shield";
    EXPECT_FALSE(u->BurningParticlesObj()->SpreadIsActive());
    EXPECT_EQ(u->SelfColliders().size(), 2u) << "the body and the hurt box; the looks come after";
}

TEST_F(UnitLooksTest, LooksComeFromTheirTemplatesWhenThoseExist) {
    // Only the freezing look gets a template here, so one spawn shows both paths: the registered
    // name on that look and the fallback name on the shield.
    platform::Templates::Register("fx/Freezing", [](platform::GameObject& root) {
        root.SetName("authored freeze");
        UnitParticles::BuildDefault(UnitParticles::Kind::Freezing, root);
    });
    TestUnit* u = Spawned(Stats(10));
    EXPECT_EQ(u->FreezingParticle()->gameObject()->name(), "authored freeze");
    EXPECT_EQ(u->DefParticle()->gameObject()->name(), "fx/Defence") << "the plain look where none is authored";
}

TEST_F(UnitLooksTest, RegistrationNamesTheComponentsAndKeepsAuthoredLooks) {
    platform::Templates::Register("fx/Burning", [](platform::GameObject& root) {
        root.SetName("authored burn");
        UnitParticles::BuildDefault(UnitParticles::Kind::Burning, root);
    });
    // Has to run after the authored template is registered: the check at the end shows that
    // registration fills in missing looks and leaves an existing one alone.
    UnitComponents::RegisterTypes();
    for (const char* type : {"HitBox", "HurtBox", "TriggerRelay", "BurningParticles", "FollowPlayerMovementBehavior",
                             "TargetRandPosMovementBehavior"})
        EXPECT_TRUE(platform::ComponentTypes::Has(type)) << type;
    EXPECT_TRUE(platform::Templates::Has("fx/Defence"));
    platform::GameObject* burn = platform::Templates::Instantiate("fx/Burning");
    EXPECT_EQ(burn->name(), "authored burn") << "an authored look is not replaced";
}

// Flames, frost, glints, sparks and smoke are drawn with the art's pictures, not plain dots.
TEST_F(UnitLooksTest, EveryParticleLookShowsAPictureOfTheArt) {
    UnitParticles::RegisterDefaultTemplates();
    ProjectileTemplates::Register();
    for (const char* name : {"fx/Burning", "fx/Freezing", "fx/Defence", "fx/HitSpark", "fx/Heal", "fx/GoldPickUp",
                             ProjectileTemplates::EXPLOSION}) {
        platform::GameObject* look = platform::Templates::Instantiate(name);
        ASSERT_NE(look, nullptr) << name;
        // The true includes inactive children, so a look that starts hidden is checked as well.
        const auto systems = look->GetComponentsInChildren<platform::ParticleSystem>(true);
        ASSERT_FALSE(systems.empty()) << name;
        for (const platform::ParticleSystem* ps : systems) {
            EXPECT_FALSE(ps->sprite.empty()) << name << " draws plain dots";
            // A sprite name that is set can still point at nothing, so the picture is looked up
            // too.
            EXPECT_TRUE(platform::Pictures::Exists(ps->sprite)) << name << ": no picture " << ps->sprite;
            EXPECT_GE(ps->startSizeMin, 8) << name << ": a picture this small reads as a dot";
        }
    }
}

TEST_F(UnitLooksTest, APooledEffectReportsOnceWhenItsSystemHasStopped) {
    auto* go = platform::GameObject::Create("hit effect");
    auto* ps = go->AddComponent<platform::ParticleSystem>();
    // A short duration and a short particle lifetime let the whole effect run out well within the
    // 30 frames below.
    ps->duration = 0.1f;
    ps->startLifetimeMin = ps->startLifetimeMax = 0.1f;
    auto* event = go->AddComponent<ParticleEvent>();
    std::vector<ParticleEvent*> stopped;
    auto* owner = platform::GameObject::Create("pool");
    // The callback is tied to the pool object, not to the effect, so the effect can outlive the
    // one it reports to.
    event->Init("fx/Hit", CombatCallback<ParticleEvent*>::Owned(*owner, 1, [&](ParticleEvent* e) { stopped.push_back(e); }));
    EXPECT_EQ(event->Template, "fx/Hit");
    EXPECT_EQ(event->ParticleSystem(), ps);
    ps->Play(true);
    Frames(30);
    // Comparing the whole list checks two things at once: one report only, and the right effect
    // passed with it.
    EXPECT_EQ(stopped, (std::vector<ParticleEvent*>{event}));
    // The second run starts while the owner still exists and ends after it is destroyed, so the
    // count would reach 2 if the callback ignored its owner.
    ps->Play(true);
    platform::Object::Destroy(owner);
    Frames(30);
    EXPECT_EQ(stopped.size(), 1u) << "a callback whose owner is gone is not called";
}

} // namespace
} // namespace bagfire::test
