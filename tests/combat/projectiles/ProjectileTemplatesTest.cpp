// The shipped shot templates: every ranged weapon of the content finds its projectile,
// each of the right kind with a path and a hit box, and the battle's pools object.
#include <set>

#include "combat/projectiles/PlayerAreaProjectile.h"
#include "combat/projectiles/PlayerLaserProjectile.h"
#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/ProjectileFixture.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"

namespace bagfire::test {
namespace {

// Builds the registered shot templates through the pool and inspects the components they come out
// with. Setup adds the shipped templates to the fixture's own, and the tests then ask for them by
// the names in the weapon content, in a table of kinds, or through the defaults of the pools
// object. No shot is fired here: each is judged as DequeueProjectile returns it, before any
// InitData.
class ProjectileTemplatesTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        ProjectileTemplates::Register();
    }
};

TEST_F(ProjectileTemplatesTest, EveryRangedWeaponOfTheContentFindsItsProjectile) {
    auto game = ContentDatabase::Get<GameData>();
    ASSERT_TRUE(game);
    std::set<std::string> paths;
    // Empty cards and weapons without ranged stats drop out through the null cast, and the set
    // folds weapons that share a template into one check.
    for (const auto& card : game->AllWeapon)
        if (auto* ranged = card ? dynamic_cast<RangedWeaponStats*>(card->Stats.get()) : nullptr)
            if (!ranged->ProjectileTemplatePath.empty()) paths.insert(ranged->ProjectileTemplatePath);
    // With no paths the loop below would pass without checking anything.
    ASSERT_FALSE(paths.empty());
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // An unknown template yields null and so does a projectile of another kind, so the one
        // assert covers both.
        auto* p = dynamic_cast<PlayerProjectile*>(pool->DequeueProjectile(path));
        ASSERT_NE(p, nullptr);
        EXPECT_NE(p->GetHitBox(), nullptr);
        EXPECT_NE(p->MoveBehavior(), nullptr);
        EXPECT_EQ(p->gameObject()->layer(), platform::LayerMask::NameToLayer("PlayerProjectiles"));
    }
}

TEST_F(ProjectileTemplatesTest, TheShotsAreOfTheirKinds) {
    struct Case {
        const char* name;
        bool (*is)(Projectile*);
    };
    const Case cases[] = {
        {"projectiles/RocketLauncher", [](Projectile* p) { return dynamic_cast<ExplosionProjectile*>(p) != nullptr; }},
        {"projectiles/FrostGun",
         [](Projectile* p) { auto* t = dynamic_cast<TaserProjectile*>(p); return t && t->SlowHitBox(); }},
        {"projectiles/DemonMirror",
         [](Projectile* p) { auto* l = dynamic_cast<PlayerLaserProjectile*>(p); return l && l->Beam(); }},
        {"projectiles/FlameThrower", [](Projectile* p) { return dynamic_cast<PlayerMultAreaProjectile*>(p) != nullptr; }},
        {"projectiles/GoldenHoop",
         [](Projectile* p) { return dynamic_cast<GoldenCudgelPlayerProjectile*>(p) != nullptr; }},
        {"projectiles/Grenade",
         [](Projectile* p) {
             auto* pp = dynamic_cast<PlayerProjectile*>(p);
             return pp && dynamic_cast<PaoProjectileMoveBehavior*>(pp->MoveBehavior()) != nullptr;
         }},
    };
    // A missing template reaches the check as null, fails its cast and is reported by name instead
    // of crashing.
    for (const Case& c : cases) EXPECT_TRUE(c.is(pool->DequeueProjectile(c.name))) << c.name;
}

TEST_F(ProjectileTemplatesTest, TheBattlesPoolsObjectCarriesBothPoolsWithTheShippedDefaults) {
    // Destruction takes effect with the next frame, and the fixture's pool has to be gone before
    // Instance() can be the shipped one. The member `pool` must not be used after this.
    platform::Object::Destroy(pool->gameObject());
    Frames(1);
    platform::GameObject* go = platform::Templates::Instantiate(ProjectileTemplates::POOLS);
    ASSERT_NE(go, nullptr);
    ProjectilesPool* shipped = go->GetComponent<ProjectilesPool>();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(ProjectilesPool::Instance(), shipped);
    EXPECT_NE(go->GetComponent<EffectPoolManager>(), nullptr);
    EXPECT_NE(shipped->DequeueProjectile(), nullptr);
    EXPECT_NE(shipped->DequeueExplosion(), nullptr);
    EXPECT_NE(shipped->DequeueTrap(ProjectileTemplates::TRAP), nullptr);
}

} // namespace
} // namespace bagfire::test
