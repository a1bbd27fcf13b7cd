/*
 * Varies the plain bullet by wrapping its initialisation, frame step or retirement, with the base
 * version doing the flight itself. Steps that follow a base update first test whether that update
 * retired the shot. The taser bullets differ instead in Awake, where a shared helper hooks a
 * slowing reaction to a second hit box. The exploding bullet acts before the base retirement and
 * takes its explosion and trap from the pool, scaled by the weapon piece's level-up stats.
 */
#include "combat/projectiles/PlayerProjectileKinds.h"

#include <algorithm>
#include <cmath>

#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerTrap.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

// ---- Delayed.

void DelayedPlayerProjectile::InitData(Vector2 velocity, Vector2 position, std::string_view templateName, Unit* owner,
                                       Unit* target) {
    PlayerProjectile::InitData(velocity, position, templateName, owner, target);
    // Comes after the base initialisation, so the shot starts its flight with the hit box off
    // whatever the base did to it.
    DisableHitBox();
    m_Delay = platform::Random::Range(0.0f, 3.0f);
}

void DelayedPlayerProjectile::OnUpdate(float dt) {
    PlayerProjectile::OnUpdate(dt);
    // Without this test a shot retired in this frame could have its hit box switched on again.
    if (m_ToBeDetroy) return;
    // At 60 frames a second each update takes off 1: a delay of 2.4 goes to 1.4, 0.4 and -0.6, so
    // the hit box wakes in the third update.
    m_Delay -= 60 * dt;
    if (m_Delay <= 0)
        if (HitBox* hit = GetHitBox(); hit && hit->ColliderIsDisabled()) hit->EnableCollider();
}

// ---- Taser.

void TaserSlowField::SetUp(platform::Component& owner, HitBox* mainHitBox) {
    // Takes the first hit box that is not the main one; an object without a second box simply
    // slows nothing.
    for (HitBox* box : owner.GetComponentsInChildren<HitBox>(true))
        if (box != mainHitBox) {
            m_SlowHitBox = box;
            break;
        }
    HitBox* slow = m_SlowHitBox.get();
    if (!slow) return;
    slow->Deals_damage = false;
    slow->OnHitSomeThins.Add(CombatCallback<Unit*>::Owned(owner, 1, [](Unit* unit) { Slow(unit); }));
}

void TaserSlowField::Slow(Unit* unit) {
    if (!unit) return;
    unit->AddDecayingSpeed(SLOW_SPEED);
    EventHelper::DispatchOnSpeedRemoved(unit);
}

void TaserProjectile::Awake() {
    PlayerProjectile::Awake();
    // Done in Awake rather than InitData, because each SetUp adds a callback and a reused shot
    // would slow a unit several times per touch.
    m_Slow.SetUp(*this, GetHitBox());
}

void DelayedTaserProjectile::Awake() {
    DelayedPlayerProjectile::Awake();
    m_Slow.SetUp(*this, GetHitBox());
}

// ---- Growing.

void GoldenCudgelPlayerProjectile::SetData(int rotationSpeed, int scaleSpeed) {
    RotationSpeed = rotationSpeed;
    ScaleSpeed = static_cast<float>(scaleSpeed);
    ScaleTime = 0;
    transform()->SetLocalScale({1, 1, 1});
}

void GoldenCudgelPlayerProjectile::OnUpdate(float dt) {
    PlayerProjectile::OnUpdate(dt);
    if (m_ToBeDetroy || ScaleSpeed <= 0) return;
    ScaleTime += dt;
    // Growth is linear from scale 1, not compounded: ScaleSpeed 50 gives 1.5 after one second and
    // 2 after two.
    const float s = 1 + ScaleSpeed * ScaleTime / 100.0f;
    transform()->SetLocalScale({s, s, 1});
}

// ---- Exploding.

void ExplosionProjectile::SetTobeDisabled(Unit* hit) {
    // Needed besides the base's own test, because Explode runs before the base is reached and
    // would otherwise go off again on a repeated call.
    if (m_ToBeDetroy) return;
    Explode();
    PlayerProjectile::SetTobeDisabled(hit);
}

void ExplosionProjectile::Explode() {
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!pool) return;
    PlayerExplosion* x = pool->DequeueExplosion();
    if (!x) return;
    const Vector3 here = transform()->position();
    x->transform()->SetPosition({here.x, here.y, 0});

    IHitWeapon* weapon = WeaponBase.get();
    int p = WeaponStats.damage;  // the stats' damage, not what the hits left of it
    // Damage 40 with an explosion_damage of 25 gives 1.25 * 40 = 50; fractions are cut off.
    if (weapon) p = static_cast<int>(std::trunc((1 + static_cast<float>(weapon->PieceLevelUpStat("explosion_damage")) / 100.0f) *
                                                static_cast<float>(p)));
    // A bot's bullet explodes as the bot's (its layer under friendly fire, its kills);
    // every other one as the local player's.
    Unit* shooter = From.get();
    Unit* source = IsBot(shooter) ? shooter : Unit::LocalPlayer();
    RunData* run = ProjectileHooks::Get().RunStateOf(source);
    if (!run) run = RunData::ins();
    x->SetDamage(source, p, WeaponStats.accuracy, WeaponStats.critChance, WeaponStats.critDamage, nullptr, false,
                 nullptr);
    const float area =
        weapon ? 1 + static_cast<float>(weapon->PieceLevelUpStat("explosion_size")) / 100.0f : 1.0f;
    x->SetArea(run, area);

    auto* trapEffect =
        weapon ? dynamic_cast<CreateTrapLevelUpEffect*>(weapon->FindPieceLevelUpEffect("create_trap_disabled")) : nullptr;
    if (!trapEffect) return;
    // A local copy, so the scaling below does not pile up in the effect from one explosion to the
    // next.
    BurningData burn = trapEffect->BurningData;
    const float burnBonus = 1 + static_cast<float>(weapon->PieceLevelUpStat("effect_burning_damage")) / 100.0f;
    // The larger of the fixed burn and the share of the explosion damage counts, then the bonus.
    // With a fixed burn of 5, factor 0.2, p 50 and a bonus of 50 percent: max(5, 10) * 1.5 = 15.
    burn.Damage = std::max(burn.Damage, burn.GetDamageFactor() * static_cast<float>(p)) * burnBonus;
    PlayerTrap* trap = pool->DequeueTrap(trapEffect->TrapTemplate);
    if (!trap) return;
    trap->transform()->SetPosition({here.x, here.y, 0});
    // The trap takes the weapon's stats of this moment, whereas the explosion used the shot's own
    // copy.
    const bagfire::WeaponStats* now = weapon->HitWeaponStats();
    // Damage −1: a burn-only trap.
    trap->SetDamage(source, -1, now ? now->accuracy : 1, now ? now->critChance : 0, now ? now->critDamage : 0, &burn,
                    false, nullptr);
    trap->SetDuration(run, trapEffect->Duration, trapEffect->TrapTemplate);
}

} // namespace bagfire
