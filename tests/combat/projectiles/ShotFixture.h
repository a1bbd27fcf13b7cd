#pragma once
// The projectile fixture with targets to shoot at and a player weapon that records what
// the shots tell it.

#include <vector>

#include "combat/projectiles/ProjectileFixture.h"
#include "combat/projectiles/ProjectileHooks.h"

namespace bagfire::test {

/// A player weapon that records the hits its shots report and the misses that make it
/// forget its streak; its current stats are settable.
class ShotWeapon : public FakeWeapon {
public:
    std::vector<Unit*> hits;
    int cleared = 0;
    std::vector<Unit*> inRange;
    RangedWeaponStats stats;

    void SetHitboxHitSomething(Unit* hit) override { hits.push_back(hit); }
    void ClearHitbox() override { ++cleared; }
    Unit* GetRandMonster() const override {
        for (Unit* u : inRange)
            if (u && !u->IsDead) return u;
        return nullptr;
    }
    const WeaponStats* HitWeaponStats() const override { return &stats; }
};

class ShotFixture : public ProjectileFixture {
protected:
    using Vector2 = platform::Vector2;

    void TearDown() override {
        ProjectileHooks::InstallDefaults();
        ProjectileFixture::TearDown();
    }

    /// A unit standing still at the point, with 1000 health, no armour and no dodge.
    TestUnit* Target(Vector2 at, int health = 1000) { return Spawned(Stats(health, 0, 0, 0), UnitShape::Still(), at); }
    static int Lost(const Unit* u) { return u->MaxStats.health - u->CurrentStats.health; }
    TestPlayer* Player(Vector2 at = {-500, -500}) {
        UnitShape shape = UnitShape::Still();
        shape.layer = "Player";
        return Spawned<TestPlayer>(Stats(1000, 0, 0, 0), shape, at);
    }
    ShotWeapon* Weapon(TestPlayer* player, WeaponType type = WeaponType::Sword) {
        auto* w = platform::GameObject::Create("weapon")->AddComponent<ShotWeapon>();
        w->card = std::make_shared<WeaponCard>();
        w->card->WeaponType = type;
        w->piece.WeaponCard = w->card;
        w->owner = player;
        if (player) player->weapons.emplace_back(w);
        return w;
    }
    /// The newest live (not retired) projectile of the template.
    Projectile* LastLive(std::string_view templ) const {
        const auto& live = pool->UsingProjectiles();
        for (size_t i = live.size(); i-- > 0;)
            if (Projectile* p = live[i].get(); p && !p->IsRetired() && p->Template == templ) return p;
        return nullptr;
    }
};

} // namespace bagfire::test
