#include "combat/monsters/ChargingAttackBehavior.h"

#include <algorithm>

#include "combat/monsters/Grass.h"
#include "combat/monsters/MonsterController.h"
#include "combat/monsters/PooledEnemies.h"
#include "combat/units/CombatHooks.h"
#include "data/content/ServerGameConfig.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"

namespace bagfire {

using platform::Vector2;

namespace {

/// Where the point lies in the main camera's view: inside means x and y in [0, 1] and
/// in front of the camera. False without a camera (the enemy never counts as inside).
bool ViewportPoint(Vector2 world, platform::Vector3& out) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return false;
    out = camera->WorldToViewportPoint(platform::Vector3(world));
    return true;
}

bool Inside(const platform::Vector3& vp) { return vp.x >= 0 && vp.x <= 1 && vp.y >= 0 && vp.y <= 1 && vp.z > 0; }

} // namespace

// ---- ChargingAttackBehavior.

void ChargingAttackBehavior::Init(Unit* parent) {
    AttackBehavior::Init(parent);
    IsCharge = false;
    IsEdge = false;
    m_ChargeTimeLeft = 0;
}

void ChargingAttackBehavior::OnFixUpdate() {
    // Unlike the base, the cooldown runs during the attack too: it covers the charge.
    m_CurretnCD = std::max(m_CurretnCD - StepTicks(), 0.0f);
    if (m_CurretnCD == 0 && ParentCanAttack() && PlayerInRange()) {
        PlayAttackAnimation("Shoot", -1, false);
        m_CurretnCD = GetCD() + ChargeDuration * 60.0f;
    }
    if (!IsCharge) return;
    // The charge's ChargeDuration seconds of game time.
    m_ChargeTimeLeft -= platform::Time::fixedDeltaTime();
    if (m_ChargeTimeLeft <= 0) {
        if (Unit* parent = m_Parent.get()) EndCharge(*parent);
        return;
    }
    if (!ServerGameConfig::ins().RoleCanMove) Bounce();
}

void ChargingAttackBehavior::Bounce() {
    Unit* parent = m_Parent.get();
    platform::Vector3 vp;
    if (!parent || !ViewportPoint(ParentPosition(), vp)) return;
    if (Inside(vp)) {
        IsEdge = true;
        return;
    }
    if (!IsEdge) return;
    // Reflected off the side it left.
    Vector2 normal;
    if (vp.x < 0) normal = {1, 0};
    else if (vp.x > 1) normal = {-1, 0};
    else if (vp.y < 0) normal = {0, 1};
    else normal = {0, -1};
    const Vector2 d = m_ChargeDirection;
    m_ChargeDirection = d - normal * (2.0f * Vector2::Dot(d, normal));
    IsEdge = false;
    parent->CurrentMovement = m_ChargeDirection;
}

void ChargingAttackBehavior::StartShoot() {
    if (!m_Parent) return;
    Vector2 target = PlayerPosition();
    if (TargetType == TargetType::RAND_POINT_AROUND_PLAYER) {
        // The x range leans ahead of the player: it is not symmetric.
        const float r = static_cast<float>(MaxRange);
        target.x += platform::Random::Range(-0.2f * r, 0.5f * r);
        target.y += platform::Random::Range(-0.5f * r, 0.5f * r);
    }
    m_ChargeDirection = AimRush(target);
}

void ChargingAttackBehavior::Shoot() {
    Unit* parent = m_Parent.get();
    if (!parent) return;
    IsCharge = true;
    BeginRush(m_ChargeDirection, ChargeSpeed);
    m_ChargeTimeLeft = ChargeDuration;
}

void ChargingAttackBehavior::Interrupt() {
    if (!IsCharge) return;
    if (Unit* parent = m_Parent.get()) EndCharge(*parent);
    IsCharge = false;
}

void ChargingAttackBehavior::EndCharge(Unit& parent) {
    IsCharge = false;
    EndRush(parent);
}

void ChargingAttackBehavior::AnimationFinished(const std::string& anim_name) {
    // The idle animation plays twice as fast until the charge ends.
    if (anim_name == "Shoot") SetAnimTimeScale(AnimTimeScale() * 2.0f);
}

void ChargingAttackBehavior::OnHitSomething(Unit* hit) {
    (void)hit;
    if (ServerGameConfig::ins().RoleCanMove) return;
    Unit* parent = m_Parent.get();
    if (!parent) return;
    // Outside a charge the movement behaviour sets the movement again, so this only
    // turns a charge.
    m_ChargeDirection = CombatHooks::Get().ArenaRandomPoint(0) - ParentPosition();
    parent->CurrentMovement = m_ChargeDirection;
}

// ---- ChargingFrozenAttackBehavior.

void ChargingFrozenAttackBehavior::OnHitSomething(Unit* hit) {
    ChargingAttackBehavior::OnHitSomething(hit);
    if (hit && platform::Random::value() <= FreezeChance) hit->SetFreeze(FreezeTime);
}

// ---- CreateGrassChargingAttackBehavior.

void CreateGrassChargingAttackBehavior::Init(Unit* parent) {
    ChargingAttackBehavior::Init(parent);
    m_GrassTimer = CreateCoolDown;
}

void CreateGrassChargingAttackBehavior::OnFixUpdate() {
    ChargingAttackBehavior::OnFixUpdate();
    if (!IsCharge) return;
    m_GrassTimer -= platform::Time::fixedDeltaTime();
    if (m_GrassTimer > 0) return;
    m_GrassTimer = CreateCoolDown;
    const Vector2 here = ParentPosition();
    if (Grass::CheckGrassInRadiusAround(here)) return;
    if (std::shared_ptr<UnitStats> stats = EnemyToSpawnName.Stats()) PooledEnemies::Spawn(stats, here);
}

} // namespace bagfire
