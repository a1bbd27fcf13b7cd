/*
 * Keeps a list of the units whose colliders are inside the range circle and turns it into shots.
 * Trigger enter and exit events fill and empty the list, and each physics step picks the nearest
 * entry, runs the cooldown down and may start the "Shoot" animation. The volley itself leaves when
 * TurretShootEvent sees that state begin, and the animation's end rolls the next cooldown.
 * m_IsShooting spans the time between, so one animation is not started over another. A list entry
 * goes together with a death listener on its unit, so code that drops live units from the list
 * must take the listener back too.
 */
#include "combat/map/Turret.h"

#include <algorithm>
#include <cmath>

#include "combat/map/MapHooks.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/units/CombatHooks.h"
#include "combat/units/CombatSounds.h"
#include "combat/units/HitBox.h"
#include "combat/units/TriggerRelay.h"
#include "data/content/WeaponStats.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/StructureEffect.h"

namespace bagfire {

using platform::Random;
using platform::Vector2;
using platform::Vector3;

namespace {

// Drops z, so that distances and angles are measured in the plane whatever depth an object is
// drawn at.
Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

} // namespace

// ---- Set-up.

void Turret::Awake() {
    Structure::Awake();
    // Only the first relay found is used, inactive children included. Without one the target list
    // stays empty and the turret does not fire.
    for (TriggerRelay* relay : GetComponentsInChildren<TriggerRelay>(true)) {
        m_Relay = relay;
        break;
    }
    if (TriggerRelay* relay = m_Relay.get()) {
        m_Range = relay->GetComponent<platform::CircleCollider2D>();
        relay->AddTriggerEnterListener(TriggerRelay::Listener::Bind<&Turret::OnTargetEntered>(this));
        relay->AddTriggerExitListener(TriggerRelay::Listener::Bind<&Turret::OnTargetExited>(this));
    }
    // Optional: without this child, shots start at the turret's own position.
    if (platform::Transform* muzzle = transform()->Find("Muzzle")) m_Muzzle = muzzle;
}

void Turret::OnDestroy() {
    ForgetTargets();
    Structure::OnDestroy();
}

// The cooldown is read afresh from the stats before the reductions are applied, so calling this
// again with stats present does not stack the same cuts.
void Turret::SetData(StructureEffect& effect) {
    Structure::SetData(effect);
    m_IsShooting = false;
    // OnFixUpdate may have left the animator at the shooting speed if an attack was cut short, so
    // it goes back to normal along with the flag.
    if (platform::Animator* a = m_Animator.get()) a->speed = 1;
    m_CurrentTarget = UnitLifeRef();
    if (WeaponsStats) {
        if (platform::CircleCollider2D* range = m_Range.get()) range->SetRadius(static_cast<float>(WeaponsStats->maxRange));
        m_MaxCooldown = static_cast<float>(WeaponsStats->coolDown);
    }
    if (RunData* run = RunData::ins())
        if (const EffectList* cuts = run->GetEffects().GetList("structures_cooldown_reduction"); cuts && !cuts->empty())
            m_MaxCooldown = RunHooks::Get().ApplyCooldownReduction(m_MaxCooldown, *cuts);
}

// The damage is written after the base set-up, so the value that leaves in the stats is replaced.
void FlameTurret::SetData(StructureEffect& effect) {
    Turret::SetData(effect);
    if (WeaponsStats) WeaponsStats->damage = 1;
}

// ---- Range bookkeeping.

void Turret::OnTargetEntered(platform::Collider2D* other) {
    Unit* unit = other ? other->GetComponentInParent<Unit>(true) : nullptr;
    if (!unit) return;
    // A unit is listed once and its colliders are counted. Body in gives 1, hurt box in gives 2;
    // body out gives 1 and the unit is still a target; hurt box out gives 0 and it is dropped. The
    // death listener is likewise added only with the first collider.
    for (InRange& entry : m_TargetsInRange)
        if (entry.unit.Get() == unit) {
            ++entry.colliders;
            return;
        }
    m_TargetsInRange.push_back({UnitLifeRef(unit), 1});
    unit->AddUnitDead(CombatCallback<Unit*, Unit*>::Bind<&Turret::OnTargetDied>(this), ListenerScope::ThisLife);
}

void Turret::OnTargetExited(platform::Collider2D* other) {
    Unit* unit = other ? other->GetComponentInParent<Unit>(true) : nullptr;
    if (!unit) return;
    // A unit that is no longer listed, for instance because it died inside the circle, matches
    // nothing here and its exit is ignored.
    for (size_t i = 0; i < m_TargetsInRange.size(); ++i) {
        if (m_TargetsInRange[i].unit.Get() != unit) continue;
        if (--m_TargetsInRange[i].colliders > 0) return;
        // Erasing in place keeps the order of the rest, which decides between targets at equal
        // distance.
        m_TargetsInRange.erase(m_TargetsInRange.begin() + static_cast<std::ptrdiff_t>(i));
        if (m_CurrentTarget.Get() == unit) m_CurrentTarget = UnitLifeRef();
        unit->RemoveUnitDead(CombatCallback<Unit*, Unit*>::Bind<&Turret::OnTargetDied>(this));
        return;
    }
}

void Turret::OnTargetDied(Unit* unit, Unit* killer) {
    (void)killer;
    // Entries whose reference no longer leads to a unit are swept out in the same pass.
    std::erase_if(m_TargetsInRange, [unit](const InRange& e) { return e.unit.Get() == unit || !e.unit; });
    if (m_CurrentTarget.Get() == unit) m_CurrentTarget = UnitLifeRef();
}

void Turret::ForgetTargets() {
    // The targets outlive the turret: each loses the death listener it was given.
    for (InRange& entry : m_TargetsInRange)
        if (Unit* unit = entry.unit.Get())
            unit->RemoveUnitDead(CombatCallback<Unit*, Unit*>::Bind<&Turret::OnTargetDied>(this));
    m_TargetsInRange.clear();
    m_CurrentTarget = UnitLifeRef();
}

// ---- Aiming and shooting.

Unit* Turret::GetNearsetMonster() {
    // Besides returning the unit, this stores its distance in m_DistanceCache, which ShouldShoot
    // reads. The two must therefore run in this order within a step, with m_CurrentTarget set from
    // the result in between.
    Unit* best = nullptr;
    float bestDistance = 0;
    const Vector2 here = Flat(transform()->position());
    for (const InRange& entry : m_TargetsInRange) {
        Unit* u = entry.unit.Get();
        if (!u) continue;
        const float d = Vector2::Distance(here, Flat(u->transform()->position()));
        if (!best || d < bestDistance) {
            best = u;
            bestDistance = d;
        }
    }
    m_DistanceCache = best ? bestDistance : 0;
    return best;
}

bool Turret::ShouldShoot() const {
    Unit* target = m_CurrentTarget.GetAlive();
    // Comparing a float with exactly 0 works because OnFixUpdate clamps the cooldown there.
    if (m_Cooldown != 0 || m_IsShooting || !target || !WeaponsStats) return false;
    // The circle reports a unit as soon as its edge touches, while this measures centre to centre.
    // A listed unit can thus still be too far away, or closer than minRange, and the turret waits.
    return static_cast<float>(WeaponsStats->minRange) <= m_DistanceCache &&
           m_DistanceCache <= static_cast<float>(WeaponsStats->maxRange);
}

void Turret::OnFixUpdate() {
    if (IsDead) return;
    // The cooldown is in ticks of 1/60 s. With a physics step of 0.02 s each step takes off 1.2,
    // so 60 ticks last 50 steps, or one second.
    m_Cooldown = std::max(m_Cooldown - 60 * platform::Time::fixedDeltaTime(), 0.0f);
    m_CurrentTarget = UnitLifeRef(GetNearsetMonster());
    if (!ShouldShoot()) return;
    // Set before the animation is triggered and held until it ends, so the following steps do not
    // trigger it again while the cooldown is still 0.
    m_IsShooting = true;
    if (platform::Animator* a = m_Animator.get()) {
        a->speed = m_ShootingSpeed;
        a->SetTrigger("Shoot");
    }
    const Vector2 to = Flat(m_CurrentTarget.Get()->transform()->position()) - Flat(transform()->position());
    m_NextProRotation = Vector2::Angle({1, 0}, to);
}

void Turret::RestartCooldown() {
    // For a cooldown of 60 this rolls between 42 and 78 ticks. The floor of 1 matters only for
    // very short cooldowns: at 1 the range is 1 to 1.3 instead of 0.7 to 1.3.
    m_Cooldown = Random::Range(std::max(0.7f * m_MaxCooldown, 1.0f), 1.3f * m_MaxCooldown);
}

void Turret::Shoot() {
    if (!WeaponsStats) return;
    Unit* target = m_CurrentTarget.GetAlive();
    const Vector3 muzzle = m_Muzzle ? m_Muzzle->position() : transform()->position();
    if (!target) {
        // Its target left during the animation: the volley still leaves, the last way noted.
        m_IsShooting = false;
        // The cooldown is still at 0 from the start of this attack. With the flag cleared and no
        // new roll, the next physics step could start another attack before this animation is
        // over.
        RestartCooldown();
    } else {
        // Aims again, since the target has moved since the animation began. The signed angle tells
        // up from down: a target straight below gives -90, one straight above 90.
        m_NextProRotation =
            Vector2::SignedAngle({1, 0}, Flat(target->transform()->position()) - Flat(transform()->position()));
    }
    const std::string sound = WeaponsStats->GetRandomShootAudioClip();
    if (!sound.empty())
        if (AudioManager* audio = CombatSounds::Manager())
            if (ClipRef clip = platform::AudioClip::TryLoad(sound)) audio->Play(clip, Flat(muzzle), -0.05f, 0.2f);
    // The spread is held in radians.
    const float spread = WeaponsStats->ProjectileSpread * platform::Mathf::Rad2Deg;
    // Each projectile rolls its own angle around the shared aim. A spread of 0.1 radians is about
    // 5.7 degrees, so an aim of 90 gives shots between 84.3 and 95.7.
    for (int i = 0; i < WeaponsStats->NbProjectiles; ++i) {
        const float angle = Random::Range(m_NextProRotation - spread, m_NextProRotation + spread);
        const float a = angle * platform::Mathf::Deg2Rad;
        // Opposite to the shot, as the turrets were tuned.
        const Vector2 knockback{-std::cos(a), -std::sin(a)};
        ProjectileHooks::Get().SpawnProjectile(angle, *WeaponsStats, Flat(muzzle), knockback, &Effects,
                                               Unit::LocalPlayer(), true, nullptr);
    }
}

void Turret::OnAnimationFinished(const std::string& name) {
    if (name != "Shoot") {
        Structure::OnAnimationFinished(name);
        return;
    }
    // Playing "idle" leaves "Shoot" again, which reports here again: once is enough.
    if (IsDead || m_Finishing) return;
    m_Finishing = true;
    m_IsShooting = false;
    RestartCooldown();
    // The animator's speed applies to whichever state plays, so it is put back before "idle"
    // starts.
    if (platform::Animator* a = m_Animator.get()) a->speed = 1;
    PlayState("idle");
    m_Finishing = false;
}

// The targets are let go before the base death runs, so units that die later do not call back into
// a dead turret.
void Turret::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    ForgetTargets();
    Structure::Die(Killer, knockback_vector, isClearUp);
}

// The fruit appears at the garden itself, not at the muzzle, and also for a volley whose target
// left during the animation.
void Garden::Shoot() {
    Turret::Shoot();
    const Vector3 p = transform()->position();
    MapHooks::Get().SpawnFruit({p.x, p.y});
}

void TurretShootEvent::OnStateEnter(platform::Animator& animator, const platform::AnimatorStateInfo& state) {
    (void)state;
    // Shoot is virtual, so a garden's own version runs from the same animation state.
    if (auto* turret = animator.GetComponentInParent<Turret>(true)) turret->Shoot();
}

// ---- Wandering bot.

void WanderingBot::Awake() {
    Turret::Awake();
    for (HitBox* box : GetComponentsInChildren<HitBox>(true)) {
        m_SlowHitBox = box;
        break;
    }
    if (HitBox* slow = m_SlowHitBox.get()) {
        slow->OnHitSomeThins.Add(CombatCallback<Unit*>::Bind<&WanderingBot::OnSlowHit>(this));
        // The box only reports touches to OnSlowHit; contact with the bot slows a unit without
        // hurting it.
        slow->Deals_damage = false;
    }
}

void WanderingBot::Init() {
    Turret::Init();
    if (platform::Transform* holder = CombatHooks::Get().LocalPlayerHolder()) m_Player = holder;
    // A random starting angle, distance and speed keep several bots from moving as one. At these
    // speeds a full circle takes about 2.5 to 3.1 seconds.
    m_Angle = Random::Range(0.0f, 2 * platform::Mathf::PI);
    m_Distance = Random::Range(100.0f, 200.0f);
    m_RotationSpeed = Random::Range(2.0f, 2.5f);
}

void WanderingBot::OnUpdate() {
    if (IsDead) return;
    m_Angle += m_RotationSpeed * platform::Time::deltaTime();
    const Vector3 centre = m_Player ? m_Player->position() : Vector3{};
    // The place is worked out from the angle each frame rather than moved step by step, so the
    // circle shifts with the player at once. With the player at (50, 0), a distance of 150 and a
    // quarter turn, the bot is at (50, 150). With no player it circles the world's origin.
    transform()->SetPosition(
        {centre.x + m_Distance * std::cos(m_Angle), centre.y + m_Distance * std::sin(m_Angle), 0});
}

void WanderingBot::OnSlowHit(Unit* unit) {
    if (!unit) return;
    // Loaded at the first touch and kept; if loading fails, the next touch tries again and this
    // one is silent.
    if (!m_SlowClip && !SlowSound.empty()) m_SlowClip = platform::AudioClip::TryLoad(SlowSound);
    if (m_SlowClip)
        if (AudioManager* audio = CombatSounds::Manager()) audio->Play(m_SlowClip, Flat(unit->transform()->position()), -0.05f, 0.2f);
    unit->AddDecayingSpeed(SLOW_SPEED);
    EventHelper::DispatchOnSpeedRemoved(unit);
}

} // namespace bagfire
