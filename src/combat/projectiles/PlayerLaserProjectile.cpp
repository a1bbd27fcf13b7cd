/*
 * A beam stays tied to one living target and hurts it on a timer, through the hit box's data and
 * not by contact. Each frame settles the target first, so the drawn end and the strike use the
 * same unit, then strikes, then counts the life down. The strike timer starts at 0, so the first
 * strike falls in the first full frame.
 */
#include "combat/projectiles/PlayerLaserProjectile.h"

#include "combat/projectiles/PlayerAreaProjectile.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/LineRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Pictures.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

void PlayerLaserProjectile::Awake() {
    PlayerProjectile::Awake();
    m_Line = GetComponentInChildren<platform::LineRenderer>(true);
    if (platform::LineRenderer* line = m_Line.get()) {
        line->widthMultiplier = lineWidth;
        // Points 0 and 1 are written on every use, so both must exist.
        if (line->positionCount() < 2) line->SetPositionCount(2);
    }
    // Names without a loaded picture are skipped, so m_Textures can be shorter than sequence_texs;
    // the frame index wraps on the loaded count.
    for (const std::string& name : sequence_texs)
        if (auto sprite = platform::Pictures::Find(name); sprite && sprite->image) m_Textures.push_back(sprite->image);
}

void PlayerLaserProjectile::InitData(Vector2 velocity, Vector2 position, std::string_view templateName, Unit* owner,
                                     Unit* target) {
    PlayerProjectile::InitData(velocity, position, templateName, owner, target);
    m_IsHiding = true;
    m_HideTime = Duration;
    if (platform::LineRenderer* line = m_Line.get()) {
        line->SetPosition(0, SpawnPosition);
        // Both ends start at the spawn point, so a reused beam does not show its last line before
        // the first update.
        line->SetPosition(1, SpawnPosition);
    }
    m_target = UnitLifeRef(target);
    last_Target = UnitLifeRef(target);
    attackTimer = 0;
    attackSameTargetNum = 0;
}

void PlayerLaserProjectile::StepTexture(float dt) {
    sequence_counter += dt;
    // A rate of 0.2 changes the texture after more than 1 / 0.2 = 5 s; a rate of 0 or less keeps
    // the first one and avoids the division.
    if (frame_rate <= 0 || sequence_counter <= 1 / frame_rate) return;
    sequence_counter = 0;
    if (m_Textures.empty()) return;
    texs_index = (texs_index + 1) % static_cast<int>(m_Textures.size());
    if (platform::LineRenderer* line = m_Line.get())
        line->material()->SetTexture("_MainTex", m_Textures[static_cast<size_t>(texs_index)]);
}

void PlayerLaserProjectile::OnUpdate(float dt) {
    if (!m_UpdateEnabled || m_ToBeDetroy) return;
    StepTexture(dt);
    if (!StepPath(dt)) return;
    ApplySpin();
    if (!m_target.GetAlive())
        if (IHitWeapon* weapon = WeaponBase.get()) m_target = UnitLifeRef(weapon->GetRandMonster());
    Unit* target = m_target.GetAlive();
    // With no living target the beam shrinks to its spawn point.
    if (platform::LineRenderer* line = m_Line.get())
        line->SetPosition(1, target ? target->transform()->position() : SpawnPosition);
    AttackTimer(dt);
    if (m_ToBeDetroy) return;
    StepHiding(dt);
}

void PlayerLaserProjectile::AttackTimer(float dt) {
    // With a rate of 0.1 and frames of 0.03 s the timer goes 0.07, 0.04, 0.01, -0.02, so strikes
    // come every 0.12 s: the interval rounds up to whole frames.
    if (StepAttackTimer(attackTimer, attackRate, dt)) AttackTarget();
}

void PlayerLaserProjectile::AttackTarget() {
    Unit* target = m_target.GetAlive();
    HitBox* hit = GetHitBox();
    if (!target || !hit) return;
    IHitWeapon* weapon = WeaponBase.get();
    // The streak counted so far raises this strike; the count moves on after it.
    float mult = 1;
    // With a value of 10, the first strikes on the target given at initialisation are multiplied
    // by 1, 1.1 and 1.2.
    if (weapon)
        if (LevelUpEffect* e = weapon->FindPieceLevelUpEffect("effect_increased_damage_per_hit"))
            mult = 1 + static_cast<float>(e->value) / 100.0f * static_cast<float>(attackSameTargetNum);
    // Only the target leaves the ignore list, so it can be struck again while other ignored units
    // stay ignored.
    std::erase_if(hit->IgnoredObjects, [target](const platform::Ref<Unit>& u) { return u.get() == target; });
    target->OnHurtBoxAreaEntered(hit, mult);
    if (weapon)
        if (auto* splash = dynamic_cast<ExplodingLevelUpEffect*>(weapon->FindPieceLevelUpEffect("effect_splash_damage_on_hit"))) {
            const Vector3 at = target->transform()->position();
            if (Projectile* p = SpawnEffectShot(splash->ProjectileScene, weapon->HitWeaponOwner(), {at.x, at.y},
                                                splash->value, nullptr)) {
                const bagfire::WeaponStats* now = weapon->HitWeaponStats();
                const float s = now ? now->effectScale : 1;
                p->transform()->SetLocalScale({s, s, s});
            }
        }
    attackSameTargetNum = last_Target.Get() == target ? attackSameTargetNum + 1 : 0;
    last_Target = UnitLifeRef(target);
}

void PlayerLaserProjectile::OnHitBoxHitSomething(Unit* unit) { AreaHit(unit); }

} // namespace bagfire
