#pragma once
// A small battle for the projectile tests: the frame-hook dispatcher, the projectile and
// effect pools, the units of the unit fixture, and projectile templates built like the
// shipped ones (a kinematic body with a trigger, the hit box on it, the projectile kind
// and its path), registered under names of the tests' own.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/projectiles/EffectPoolManager.h"
#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/PlayerTrap.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/UnitFixture.h"
#include "data/content/ServerGameConfig.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/Animator.h"
#include "platform/fx/ParticleSystem.h"

namespace bagfire::test {

class ProjectileFixture : public UnitFixture {
protected:
    void SetUp() override {
        UnitFixture::SetUp();
        platform::GameObject::Create("updates")->AddComponent<UpdateManager>();
        pool = platform::GameObject::Create("pools")->AddComponent<ProjectilesPool>();
        pool->DefaulPlayerProjectile = "test/Default";
        pool->DefaultExplosionTemplate = "test/Explosion";
        RegisterShot<PlayerProjectile, DirectProjectileMoveBehavior>("test/Default");
        RegisterExplosion("test/Explosion");
        // The camera sees a square of 2000 around the origin.
        ExtensionsStatic::SetBattleGeometry(
            {[](platform::Vector2 p) { return std::abs(p.x) > 1000 || std::abs(p.y) > 1000; }, {}, {}});
        Frames(1);
    }
    void TearDown() override {
        ExtensionsStatic::SetBattleGeometry({});
        UnitFixture::TearDown();
    }

    /// A projectile template: kind P on a kinematic body with a trigger circle and the
    /// hit box, path M (none when void), on the "PlayerProjectiles" layer. `extra` adds to it.
    template <class P, class M = void>
    void RegisterShot(const std::string& name, float radius = 6,
                      std::function<void(platform::GameObject&)> extra = {}) {
        const int layer = platform::LayerMask::NameToLayer("PlayerProjectiles");
        platform::Templates::Register(name, [=](platform::GameObject& root) {
            root.SetLayer(layer);
            root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            auto* c = root.AddComponent<platform::CircleCollider2D>();
            c->SetRadius(radius);
            c->SetIsTrigger(true);
            root.AddComponent<HitBox>();
            if constexpr (!std::is_void_v<M>) root.AddComponent<M>();
            root.AddComponent<P>();
            if (extra) extra(root);
        });
    }
    void RegisterExplosion(const std::string& name, float radius = 50) {
        const int layer = platform::LayerMask::NameToLayer("PlayerProjectiles");
        platform::Templates::Register(name, [=](platform::GameObject& root) {
            root.SetLayer(layer);
            root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            auto* c = root.AddComponent<platform::CircleCollider2D>();
            c->SetRadius(radius);
            c->SetIsTrigger(true);
            root.AddComponent<HitBox>();
            platform::GameObject::Create("Smoke", &root)->AddComponent<platform::ParticleSystem>();
            root.AddComponent<PlayerExplosion>()->ShowParticleDelay = 0.1f;
        });
    }
    void RegisterTrap(const std::string& name, float radius = 40) {
        const int layer = platform::LayerMask::NameToLayer("PlayerProjectiles");
        platform::Templates::Register(name, [=](platform::GameObject& root) {
            root.SetLayer(layer);
            root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            auto* c = root.AddComponent<platform::CircleCollider2D>();
            c->SetRadius(radius);
            c->SetIsTrigger(true);
            root.AddComponent<HitBox>();
            root.AddComponent<PlayerTrap>();
        });
    }

    /// A player projectile taken from the pool and fired from `at` with `velocity`.
    template <class P = PlayerProjectile>
    P* Fire(const std::string& templ, platform::Vector2 at, platform::Vector2 velocity, Unit* from = nullptr,
            Unit* target = nullptr, int damage = 10) {
        auto* p = dynamic_cast<P*>(pool->DequeueProjectile(templ));
        if (!p) return nullptr;
        p->SetFrom(from, false, nullptr);
        p->InitData(velocity, at, templ, nullptr, target);
        p->SetDamage(damage, 1, 0, 1.5f, nullptr, false);
        return p;
    }

    static platform::Vector2 Pos(const platform::Component* c) {
        const platform::Vector3 p = c->transform()->position();
        return {p.x, p.y};
    }

    ProjectilesPool* pool = nullptr;
};

} // namespace bagfire::test
