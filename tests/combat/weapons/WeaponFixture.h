#pragma once
// Weapons held by the local player in a small battle: cards with stat assets of
// their own, weapons made from the shipped templates, and a backpack grid for the
// rules of the weapons' pieces.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <cmath>
#include <functional>

#include "combat/player/PlayerFixture.h"
#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/fx/ParticleSystem.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/RangeWeapon.h"
#include "combat/weapons/WeaponShootingBehavior.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire::test {

class WeaponFixture : public PlayerFixture {
protected:
    static std::shared_ptr<WeaponCard> MeleeCard(AttackType style = AttackType::THRUST, int maxRange = 150,
                                                 int cooldown = 60) {
        auto card = Card<MeleeWeaponStats>(9001, "Txt_Test_Melee", maxRange, cooldown);
        card->AttackType = style;
        card->WeaponAttackType = WeaponAttackType::Melee;
        card->WeaponType = WeaponType::Sword;
        return card;
    }
    static std::shared_ptr<WeaponCard> RangedCard(int maxRange = 400, int cooldown = 60) {
        auto card = Card<RangedWeaponStats>(9002, "Txt_Test_Gun", maxRange, cooldown);
        card->AttackType = AttackType::SHOOT;
        card->WeaponAttackType = WeaponAttackType::Range;
        card->WeaponType = WeaponType::Pistol;
        return card;
    }
    template <class S>
    static std::shared_ptr<WeaponCard> Card(int number, const char* name, int maxRange, int cooldown) {
        auto card = std::make_shared<WeaponCard>();
        card->CardNumber = number;
        card->ItemName = name;
        auto stats = std::make_shared<S>();
        stats->coolDown = cooldown;
        stats->damage = 10;
        stats->maxRange = maxRange;
        stats->critChance = 0;
        stats->accuracy = 1;
        card->Stats = stats;
        return card;
    }
    template <class S = WeaponStats>
    static S& StatsOf(const std::shared_ptr<WeaponCard>& card) {
        return *static_cast<S*>(card->Stats.get());
    }

    /// A weapon of `card` held by `p`, made as the player makes its weapons; with a
    /// piece when `piece` is given (placed on the fixture's grid).
    WeaponBase* Give(FirstPlayerController* p, const std::shared_ptr<WeaponCard>& card, UIDragItem* piece = nullptr) {
        const char* name = card->IsRangedWeapon() ? PlayerTemplates::RANGED_WEAPON : PlayerTemplates::MELEE_WEAPON;
        platform::GameObject* go = platform::Templates::Instantiate(name, p->WeaponContainer.get());
        auto* w = go->GetComponent<WeaponBase>();
        w->DragItem = piece;
        if (piece) w->tempEffectData = TempEffectData(piece->tempEffects);
        w->WeaponEnable(p, card);
        p->CurrentWeapons.emplace_back(w);
        w->AttachWeapon({0, -30, 0}, 0);
        return w;
    }
    /// A one-cell piece of `card` on the grid at (x, y).
    UIDragItem* Piece(const std::shared_ptr<WeaponCard>& card, int x = 0, int y = 0) {
        grid.AddCells({0, 0}, 5, 5);
        UIDragItem* piece = grid.AddPiece(card);
        EXPECT_TRUE(grid.Place(piece, {x, y}, {{0, 0}}));
        return piece;
    }
    /// A level-up effect of the run for the weapon type.
    template <class E = LevelUpEffect>
    std::shared_ptr<E> LevelUp(const char* key, int value, WeaponType type) {
        auto e = std::make_shared<E>();
        e->Key = key;
        e->value = value;
        e->WeaponType = type;
        run->GetEffects().GetList("levelup_effect")->push_back(e);
        return e;
    }
    static std::shared_ptr<Effect> WeaponEffect(const std::shared_ptr<WeaponCard>& card, const char* key, int value) {
        auto e = std::make_shared<Effect>();
        e->Key = key;
        e->value = value;
        card->WeaponEffects.push_back(e);
        return e;
    }
    /// Runs physics steps until the weapon fires (its shot count grows); the steps taken,
    /// or -1 when it never did within `limit`.
    static int StepsUntilShot(WeaponBase* w, int limit) {
        const int before = w->AttackTimes;
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (w->AttackTimes > before) return i;
        }
        return -1;
    }

    /// A template of a trigger circle on "PlayerProjectiles" with a hit box, completed by `kind`.
    static void RegisterArea(const std::string& name, float radius, std::function<void(platform::GameObject&)> kind) {
        platform::Templates::Register(name, [=](platform::GameObject& root) {
            root.SetLayer(platform::LayerMask::NameToLayer("PlayerProjectiles"));
            root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            auto* c = root.AddComponent<platform::CircleCollider2D>();
            c->SetRadius(radius);
            c->SetIsTrigger(true);
            root.AddComponent<HitBox>();
            kind(root);
        });
    }
    /// A straight bullet template (a player projectile on a direct path).
    static void RegisterBullet(const std::string& name, float radius = 6) {
        RegisterArea(name, radius, [](platform::GameObject& root) {
            root.AddComponent<DirectProjectileMoveBehavior>();
            root.AddComponent<PlayerProjectile>();
        });
    }
    /// The battle's projectile pool with `bullet` as its default projectile, an explosion
    /// template, the frame-hook dispatcher, and a camera view `view` across.
    ProjectilesPool* AddPools(const std::string& bullet, float view = 3000) {
        platform::GameObject::Create("updates")->AddComponent<UpdateManager>();
        RegisterBullet(bullet);
        RegisterArea("test/Explosion", 50, [](platform::GameObject& root) {
            platform::GameObject::Create("Smoke", &root)->AddComponent<platform::ParticleSystem>();
            root.AddComponent<PlayerExplosion>()->ShowParticleDelay = 0.1f;
        });
        pool = platform::GameObject::Create("pools")->AddComponent<ProjectilesPool>();
        pool->DefaulPlayerProjectile = bullet;
        pool->DefaultExplosionTemplate = "test/Explosion";
        ExtensionsStatic::SetBattleGeometry(
            {[view](platform::Vector2 p) { return std::abs(p.x) > view || std::abs(p.y) > view; }, {}, {}});
        return pool;
    }
    void TearDown() override {
        ExtensionsStatic::SetBattleGeometry({});
        PlayerFixture::TearDown();
    }
    /// The pool's projectiles in flight.
    std::vector<PlayerProjectile*> LiveShots() const {
        std::vector<PlayerProjectile*> out;
        if (!pool) return out;
        for (const auto& r : pool->UsingProjectiles())
            if (auto* p = dynamic_cast<PlayerProjectile*>(r.get()); p && !p->IsRetired()) out.push_back(p);
        return out;
    }
    /// The active hit areas of kind A in the scene (explosions, traps).
    template <class A>
    static std::vector<A*> ActiveAreas() {
        std::vector<A*> out;
        for (platform::GameObject* root : platform::SceneManager::GetActiveScene().GetRootGameObjects())
            for (A* a : root->GetComponentsInChildren<A>())
                if (a->gameObject()->activeInHierarchy()) out.push_back(a);
        return out;
    }

    BagGrid grid;
    ProjectilesPool* pool = nullptr;
};

} // namespace bagfire::test
