// What a player's bullet does when it meets a unit: push-back, split, bounce, pierce,
// life steal and the weapon's rules; its critical-hit reactions and its effects.
#include <algorithm>
#include <cmath>

#include "combat/projectiles/EffectPoolManager.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

using platform::Random;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr const char* BOUNCE_ON_CRIT = "effect_bounce_on_crit";
constexpr const char* PIERCE_ON_CRIT = "effect_pierce_on_crit";

// Accepts null, so list entries can be passed unchecked.
bool IsCritEffect(const Effect* e) { return e && (e->Key == BOUNCE_ON_CRIT || e->Key == PIERCE_ON_CRIT); }

/// damage − reduction × damage, at least 1, keeping the whole part.
int Reduced(int damage, float reduction) {
    const float d = static_cast<float>(damage);
    // Damage 10 with reduction 0.25 gives 7.5, so 7; damage 1 with reduction 0.5 is held at 1.
    return static_cast<int>(std::trunc(std::max(d - reduction * d, 1.0f)));
}

/// A whole angle from −180 to 179 degrees, as a unit vector.
Vector2 RandomHeading(float& degrees) {
    degrees = static_cast<float>(Random::Range(-180, 180));
    const float a = degrees * platform::Mathf::Deg2Rad;
    return {std::cos(a), std::sin(a)};
}

} // namespace

void PlayerProjectile::PushBack(Unit* unit) {
    if (unit) unit->SetRepel(repelTime + extraRepelTime, repelSpeed + extraRepelSpeed);
}

void PlayerProjectile::AreaHit(Unit* unit) {
    if (!unit) return;
    PushBack(unit);
    if (IHitWeapon* weapon = WeaponBase.get()) weapon->SetHitboxHitSomething(unit);
    if (!animator.empty())
        if (EffectPoolManager* fx = EffectPoolManager::Instance()) {
            // Shown at the unit, while a bullet's hit is shown at the bullet.
            const Vector3 at = unit->transform()->position();
            fx->PlayProjectileHitEffect(animator, {at.x, at.y}, {1, 0}, 1);
        }
}

void PlayerProjectile::OnHitBoxHitSomething(Unit* unit) {
    HitBox* hit = GetHitBox();
    if (!unit || !hit) return;
    // A piercing shot may still overlap the unit in later frames; ignoring it keeps one unit from
    // using up several pierces. The test avoids duplicate entries.
    if (!hit->Ignores(unit)) hit->IgnoredObjects.emplace_back(unit);
    PushBack(unit);
    // Splitting comes first, so the new bullets take the damage and the Bounce count from before
    // this hit lowers them.
    if (WeaponStats.SplitNum > 0) ProjectileSplit(WeaponStats.SplitProjectNum, Template, unit);
    // One hit uses up one count, bounces before pierces. With Bounce 1 and Piercing 2 and no
    // critical hits, the first hit bounces, the next two pierce and the fourth retires the shot.
    if (WeaponStats.Bounce > 0) {
        Bounce(unit);
    } else if (WeaponStats.Piercing > 0) {
        --WeaponStats.Piercing;
        // The test leaves damage of zero or less alone, which Reduced would otherwise lift to 1.
        if (hit->Damage > 0) hit->Damage = Reduced(hit->Damage, WeaponStats.PiercingDmgReduction);
    } else {
        SetTobeDisabled(unit);
    }
    // Everything from here on also runs for the hit that has just retired the shot.
    if (RunData* run = ProjectileHooks::Get().RunStateOf(From.get())) run->ManageLifeSteal(WeaponStats);
    if (IHitWeapon* weapon = WeaponBase.get()) weapon->SetHitboxHitSomething(unit);
    if (!animator.empty())
        if (EffectPoolManager* fx = EffectPoolManager::Instance()) {
            const Vector3 at = transform()->position();
            fx->PlayProjectileHitEffect(animator, {at.x, at.y}, {1, 0}, 1);
        }
}

void PlayerProjectile::ProjectileSplit(int n, std::string_view templateName, Unit* hitUnit) {
    // Counted even if the pool is absent and no bullet appears.
    --WeaponStats.SplitNum;
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!pool) return;
    const Vector3 here3 = transform()->position();
    const Vector2 here{here3.x, here3.y};
    const float speed = m_Velocity.magnitude();
    const int damage = GetDamage();
    for (int i = 0; i < n; ++i) {
        float degrees = 0;
        const Vector2 dir = RandomHeading(degrees);
        Projectile* taken = pool->DequeueProjectile(templateName);
        auto* p = dynamic_cast<PlayerProjectile*>(taken);
        if (!p) {
            // Not a player projectile: nothing of it can be set up, so it goes straight back.
            if (taken) pool->EnqueueProjectile(taken);
            // A failed take is not repeated, so fewer than n bullets may come out.
            continue;
        }
        p->SetFrom(From.get(), false, nullptr);
        p->InitData(dir * speed, here, templateName, m_Owner.get(), nullptr);
        p->SetDamage(damage, 1, 0, 0, nullptr, false);
        // Set after InitData and as a full copy, then cut down: the new bullets can still bounce,
        // but neither pierce nor split again, and their range is in effect unlimited.
        p->WeaponStats = WeaponStats;
        p->WeaponStats.Piercing = 0;
        p->WeaponStats.SplitNum = 0;
        p->WeaponStats.maxRange = 999999;
        p->MaxRange = 999999;
        if (HitBox* box = p->GetHitBox())
            if (hitUnit && !box->Ignores(hitUnit)) box->IgnoredObjects.emplace_back(hitUnit);
    }
}

void PlayerProjectile::Bounce(Unit* hitUnit) {
    (void)hitUnit;
    --WeaponStats.Bounce;
    const Vector3 here3 = transform()->position();
    const Vector2 here{here3.x, here3.y};
    float degrees = 0;
    Vector2 dir;
    if (Unit* enemy = ProjectileHooks::Get().RandomEnemy()) {
        const Vector3 e = enemy->transform()->position();
        const Vector2 to{e.x - here.x, e.y - here.y};
        // The angle is measured from the positive x axis: an enemy straight above gives 90 degrees
        // and the direction (0, 1).
        degrees = Vector2::SignedAngle({1, 0}, to);
        const float a = degrees * platform::Mathf::Deg2Rad;
        dir = {std::cos(a), std::sin(a)};
    } else {
        dir = RandomHeading(degrees);
    }
    // Only the direction changes; the new velocity keeps the old speed.
    const float speed = m_Velocity.magnitude();
    m_Velocity = {dir.x * speed, dir.y * speed, 0};
    transform()->SetRotation(degrees);
    // The path holds its own course, so it has to be started again from here with the new
    // velocity.
    if (ProjectileMoveBehavior* mb = m_MoveBehavior.get()) mb->Init(dir * speed, here, this, m_Owner.get(), nullptr);
    WeaponStats.maxRange = 99999;
    // SpawnPosition still marks the original start, so the old limit could retire the shot soon
    // after it turns.
    MaxRange = 99999;
    SetKnockbackVector({0, 0}, 0);
    if (HitBox* hit = GetHitBox(); hit && hit->Damage > 0) hit->Damage = Reduced(hit->Damage, WeaponStats.BounceDmgReduction);
}

void PlayerProjectile::OnHitboxCriticallyHitSomething(Unit* unit) {
    (void)unit;
    HitBox* hit = GetHitBox();
    if (!hit) return;
    EffectList& effects = hit->Effects;
    // Keeps the counts parallel to the list. An entry added here starts at 0, so its effect works
    // for one critical hit and is then removed.
    m_EffectUses.resize(effects.size(), 0);
    bool spent = false;
    for (size_t i = 0; i < effects.size(); ++i) {
        const Effect* e = effects[i].get();
        if (!IsCritEffect(e)) continue;
        if (e->Key == BOUNCE_ON_CRIT) ++WeaponStats.Bounce;
        else ++WeaponStats.Piercing;
        // An effect with 2 uses goes to 1 on the first critical hit and to 0 on the second, which
        // marks it for removal.
        spent |= --m_EffectUses[i] <= 0;
    }
    if (spent) {
        // Used-up effects leave the shot's list after the pass, their counts with them.
        size_t out = 0;
        // Closes the gaps in place and keeps the order: if the middle of three effects is used up,
        // the third moves to index 1 and both lists shrink to 2.
        for (size_t i = 0; i < effects.size(); ++i) {
            if (IsCritEffect(effects[i].get()) && m_EffectUses[i] <= 0) continue;
            if (out != i) {
                effects[out] = std::move(effects[i]);
                m_EffectUses[out] = m_EffectUses[i];
            }
            ++out;
        }
        effects.resize(out);
        m_EffectUses.resize(out);
    }
    // This bonus has no use count, so it is added on every critical hit for as long as the piece
    // holds the effect.
    if (IHitWeapon* weapon = WeaponBase.get())
        if (LevelUpEffect* extra = weapon->FindPieceLevelUpEffect("effect_extra_bounce_on_crit"))
            WeaponStats.Bounce += extra->value;
}

void PlayerProjectile::SetEffect(RunData* run, const EffectList& effects) {
    HitBox* hit = GetHitBox();
    if (!hit) return;
    // The caller may pass the hit box's own list, and assigning a container from its own range is
    // not allowed.
    if (&hit->Effects != &effects) hit->Effects.assign(effects.begin(), effects.end());
    m_EffectUses.assign(hit->Effects.size(), 0);
    for (size_t i = 0; i < hit->Effects.size(); ++i) {
        const Effect* e = hit->Effects[i].get();
        // The uses start from the effect's value and are counted down in m_EffectUses, so effects
        // shared with the weapon stay unchanged.
        if (IsCritEffect(e)) m_EffectUses[i] = e->value;
        auto* onHit = dynamic_cast<const ProjectilesOnHitEffect*>(e);
        if (!onHit || !onHit->weaponStats) continue;
        // Without a run the stats are cloned unprepared. The cast is unchecked, so the effect's
        // weaponStats must be ranged stats.
        std::shared_ptr<RangedWeaponStats> stats =
            run ? ProjectileHooks::Get().InitRangedStats(*run, *onHit->weaponStats)
                : std::static_pointer_cast<RangedWeaponStats>(onHit->weaponStats->Clone());
        hit->ProjectilesOnHit = bagfire::ProjectilesOnHit(onHit->value, std::move(stats), onHit->AutoTargetEnemy);
    }
}

} // namespace bagfire
