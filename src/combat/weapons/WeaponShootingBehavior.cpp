/*
 * Drives a weapon's attack as a chain of timed stages on its sprite. Shoot records the sprite's
 * rest position, raises the weapon's shooting flag and starts the first stage; Update advances the
 * turn and the move, and a finished move passes m_Stage to OnStageDone, which starts the next
 * stage or clears the flag. The move therefore sets the pace, while a turn only accompanies it.
 * Init must have found a transform first, or Shoot does nothing.
 */
#include "combat/weapons/WeaponShootingBehavior.h"

#include <algorithm>
#include <cmath>

#include "combat/player/PlayerController.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/RangeWeapon.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/audio/AudioManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using platform::Ease;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;

/// The turn from `from` to `to` the shortest way round, in (-180, 180].
float ShortestTurn(float from, float to) {
    // fmod keeps the sign of its first operand, so d lies between -360 and 360 and one correction
    // is enough. From 170 to -170, d is -340 and becomes 20; exactly -180 becomes 180.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

} // namespace

// ---- The motion.

void WeaponShootingBehavior::Init(WeaponBase* weapon) {
    m_Weapon = weapon;
    // Without a sprite the weapon's own transform moves instead. A null weapon leaves the
    // transform null, which turns the later motion calls into no-ops.
    platform::SpriteRenderer* sprite = weapon ? weapon->weaponSprite.get() : nullptr;
    m_SpriteTrans = sprite ? sprite->transform() : (weapon ? weapon->transform() : nullptr);
}

void WeaponShootingBehavior::DoMoveAnimation(Vector2 end, float duration, Ease ease) {
    platform::Transform* t = m_SpriteTrans.get();
    if (!t) return;
    m_EndPos = end;
    // The move starts from wherever the sprite is now, so replacing a running move causes no jump.
    m_move = Track{true, Vector2(t->localPosition()), end, 0, 0, std::max(duration, 0.0f), 0, ease};
}

void WeaponShootingBehavior::DoRotationAnimation(Vector3 end, float duration, Ease ease) {
    platform::Transform* t = m_SpriteTrans.get();
    if (!t) return;
    m_EndAngle = end;
    const float from = t->localRotation();
    // Only z is used for the turn. The target is stored relative to the start and may pass 180:
    // from 170 to -170 it runs from 170 up to 190.
    m_turn = Track{true, {}, {}, from, from + ShortestTurn(from, end.z), std::max(duration, 0.0f), 0, ease};
}

void WeaponShootingBehavior::StopMotion() {
    m_move.active = false;
    m_turn.active = false;
}

bool WeaponShootingBehavior::Step(Track& track, float dt, bool isTurn) {
    platform::Transform* t = m_SpriteTrans.get();
    if (!track.active || !t) return false;
    track.elapsed += dt;
    // A zero duration counts as complete at once, which avoids dividing by zero; the sprite then
    // reaches its end on the next step.
    const float k = track.duration > 0 ? std::min(track.elapsed / track.duration, 1.0f) : 1.0f;
    const float e = platform::Easing::Evaluate(track.ease, k);
    if (isTurn) {
        t->SetLocalRotation(track.fromAngle + (track.toAngle - track.fromAngle) * e);
    } else {
        const Vector2 p = track.fromPos + (track.toPos - track.fromPos) * e;
        t->SetLocalPosition({p.x, p.y, 0});
    }
    if (k < 1.0f) return false;
    // Cleared before completion is reported, so OnStageDone can reuse this track for the next
    // stage.
    track.active = false;
    return true;
}

void WeaponShootingBehavior::Update() {
    const float dt = platform::Time::deltaTime();
    // The turn must step before the move. Both parts of a sweep stage last equally long, so the
    // turn reaches its end before OnStageDone overwrites it; in the other order the next turn
    // would start from an unfinished angle.
    Step(m_turn, dt, true);
    // A stage ends with its move; the next one may start right away.
    if (Step(m_move, dt, false)) OnStageDone(m_Stage);
}

void WeaponShootingBehavior::PlayShootSound() {
    WeaponBase* weapon = m_Weapon.get();
    ClipRef clip = weapon ? weapon->RandomShootClip() : nullptr;
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play2D(clip, -0.05f, 0.2f, false);
}

// ---- Melee strokes.

MeleeWeapon* MeleeWeaponShootingBehavior::Parent() const { return dynamic_cast<MeleeWeapon*>(m_Weapon.get()); }

void MeleeWeaponShootingBehavior::Shoot(float distance) {
    MeleeWeapon* weapon = Parent();
    platform::Transform* t = m_SpriteTrans.get();
    if (!weapon || !t || !weapon->WeaponStats || !weapon->CurrentStats) return;
    // The later stages are placed relative to this point and the last one returns to it, so it is
    // read before the sprite moves.
    m_P0 = Vector2(t->localPosition());
    // The authored asset, not the working copy: the run's attack speed is added here.
    const bagfire::WeaponStats* asset = weapon->WeaponStats->Stats.get();
    m_ShootingData.Init(weapon->Run(), asset ? *asset : *weapon->CurrentStats, true);
    weapon->SetShooting(true);
    if (weapon->NextAttackType == AttackType::THRUST) Thrust();
    else Sweep(distance);
}

// Relies on Shoot having checked the weapon and its stats. This first stage only pulls the sprite
// back by the recoil, with the hit box still untouched; the forward strike starts when it
// completes, and it goes to full range whatever the target's distance.
void MeleeWeaponShootingBehavior::Thrust() {
    const bagfire::WeaponStats& s = *Parent()->CurrentStats;
    m_Stage = THRUST_STRIKE;
    DoMoveAnimation({m_P0.x - static_cast<float>(s.Recoil), m_P0.y}, s.RecoilDuration, Ease::OutExpo);
}

void MeleeWeaponShootingBehavior::Sweep(float distance) {
    MeleeWeapon* weapon = Parent();
    const bagfire::WeaponStats& s = *weapon->CurrentStats;
    const float maxRange = static_cast<float>(s.MaxRange());
    // The range limit is applied last and wins over the minimum. With a range of 400, distances
    // 100 and 600 give 250 and 400; with a range of 200 the result is 200.
    m_Length = std::min(std::max(distance, static_cast<float>(MIN_SWEEP_DISTANCE)), maxRange);
    m_ShootingData.UpdateAttackDuration(m_Length);
    // Read after the duration has been updated for this length. The swing uses two stages of a
    // quarter each, so together they take half of AttackDuration, the same share as a thrust's
    // strike.
    m_Q = m_ShootingData.AttackDuration * 0.25f;
    const float r = static_cast<float>(s.Recoil);
    const float half = 0.5f * m_Length;
    platform::SpriteRenderer* sprite = weapon->weaponSprite.get();
    const bool flipped = sprite && sprite->flipY();
    // A flipped sprite mirrors the stroke. With a length of 400, the unflipped sweep runs from 200
    // below the rest position at -162 degrees to 200 above it at 162; the flipped one runs the
    // other way.
    m_Side = flipped ? -half : half;
    m_SwingAngle = flipped ? -162.0f : 162.0f;
    const float startAngle = flipped ? 162.0f : -162.0f;
    const Vector2 windUp{m_P0.x - r, flipped ? m_P0.y + half : m_P0.y - half};
    m_Stage = SWEEP_STRIKE;
    DoRotationAnimation({m_EndAngle.x, m_EndAngle.y, startAngle}, s.RecoilDuration, Ease::OutExpo);
    DoMoveAnimation(windUp, s.RecoilDuration, Ease::OutExpo);
}

void MeleeWeaponShootingBehavior::OnStageDone(int stage) {
    MeleeWeapon* weapon = Parent();
    if (!weapon || !weapon->CurrentStats) return;
    const auto* melee = weapon->MeleeStats();
    // With this set, the hit box stays on during the way back and is switched off only when the
    // motion ends.
    const bool onReturn = melee && melee->DealDmgOnReturen;
    const bagfire::WeaponStats& s = *weapon->CurrentStats;
    switch (stage) {
        case THRUST_STRIKE:
            PlayShootSound();
            weapon->EnableHitbox();
            m_Stage = THRUST_BACK;
            DoMoveAnimation({m_P0.x + static_cast<float>(s.MaxRange()), m_P0.y}, m_ShootingData.AttackDuration * 0.5f,
                            Ease::OutExpo);
            break;
        case THRUST_BACK:
            if (!onReturn) weapon->DisableHitbox();
            m_Stage = THRUST_END;
            DoMoveAnimation(m_P0, m_ShootingData.BackDuration, Ease::OutExpo);
            break;
        case SWEEP_STRIKE:
            PlayShootSound();
            weapon->EnableHitbox();
            m_Stage = SWEEP_SWING;
            // The swing passes through 0 as a separate stage because turns take the shortest way:
            // going straight from -162 to 162 would turn -36 degrees, round the back, instead of
            // 324 through the front.
            DoRotationAnimation({m_EndAngle.x, m_EndAngle.y, 0}, m_Q, Ease::Linear);
            // The length is cut to a whole number first: 300.7 gives a forward reach of 225.
            DoMoveAnimation({m_P0.x + 0.75f * std::trunc(m_Length), m_P0.y}, m_Q, Ease::Linear);
            break;
        case SWEEP_SWING:
            m_Stage = SWEEP_BACK;
            DoRotationAnimation({m_EndAngle.x, m_EndAngle.y, m_SwingAngle}, m_Q, Ease::Linear);
            DoMoveAnimation({m_P0.x - static_cast<float>(s.Recoil), m_P0.y + m_Side}, m_Q, Ease::Linear);
            break;
        case SWEEP_BACK:
            if (!onReturn) weapon->DisableHitbox();
            m_Stage = SWEEP_END;
            DoRotationAnimation({m_EndAngle.x, m_EndAngle.y, 0}, m_ShootingData.BackDuration, Ease::OutExpo);
            DoMoveAnimation(m_P0, m_ShootingData.BackDuration, Ease::OutExpo);
            break;
        case THRUST_END:
        case SWEEP_END:
            if (onReturn) weapon->DisableHitbox();
            // No further move is started here, so nothing more completes until the next Shoot.
            weapon->SetShooting(false);
            break;
        default: break;
    }
}

// ---- Ranged shots.

RangeWeapon* RangedWeaponShootingBehavior::Parent() const { return dynamic_cast<RangeWeapon*>(m_Weapon.get()); }

void RangedWeaponShootingBehavior::Shoot(float distance) {
    (void)distance;
    RangeWeapon* weapon = Parent();
    platform::Transform* t = m_SpriteTrans.get();
    if (!weapon || !t || !weapon->RangedStats) return;
    const RangedWeaponStats& stats = *weapon->RangedStats;
    PlayShootSound();
    m_P0 = Vector2(t->localPosition());
    weapon->SetShooting(true);

    const float a = weapon->transform()->localRotation();
    // The division turns radians into degrees, the unit of the weapon's rotation.
    const float s = stats.ProjectileSpread / DEG_TO_RAD;
    const int n = stats.NbProjectiles;
    platform::Transform* muzzle = weapon->Muzzle.get();
    const Vector2 from(muzzle ? muzzle->position() : weapon->transform()->position());
    const EffectList* effects = weapon->WeaponStats ? &weapon->WeaponStats->Effects : nullptr;
    for (int i = 0; i < n; ++i) {
        // Centres the fan on the weapon's angle, with s between neighbours. At angle 0 and s = 10,
        // three shots go to -10, 0 and 10, four to -15, -5, 5 and 15; a single shot keeps the
        // weapon's angle.
        const float c = a - 0.5f * s * static_cast<float>(n - 1) + s * static_cast<float>(i);
        const float rad = c * DEG_TO_RAD;
        // The vector passed points opposite to the angle c: at 0 degrees it is (-1, 0). A null
        // result is skipped and the rest of the fan continues.
        if (Projectile* shot = WeaponService::SpawnProjectile(c, stats, from, {-std::cos(rad), -std::sin(rad)},
                                                                       effects, weapon->Player(), false, weapon))
            weapon->OnProjectileShot(shot);
    }
    m_Stage = 1;
    DoMoveAnimation({m_P0.x - static_cast<float>(stats.Recoil), m_P0.y}, stats.RecoilDuration, Ease::OutExpo);
}

void RangedWeaponShootingBehavior::OnStageDone(int stage) {
    RangeWeapon* weapon = Parent();
    if (!weapon) return;
    if (stage == 1) {
        m_Stage = 2;
        // If the stats are gone the duration is 0, so the sprite still returns on the next step
        // and the shooting flag is still cleared.
        DoMoveAnimation(m_P0, weapon->RangedStats ? weapon->RangedStats->RecoilDuration : 0, Ease::OutExpo);
    } else {
        weapon->SetShooting(false);
    }
}

} // namespace bagfire
