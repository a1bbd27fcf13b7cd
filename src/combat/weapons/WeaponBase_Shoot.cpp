// Firing: the on-shot rules (a buff of a random weapon, armour and healing per shot),
// the random spread, the attack motion, the next cooldown and the cooldown picture;
// the invincibility window and the strengthen buff.
#include <algorithm>
#include <cmath>

#include "combat/player/PlayerController.h"
#include "combat/units/HitBox.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponShootingBehavior.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float BUFF_SECONDS = 5;

/// Whether `count` is a multiple of `n`; never for an authored n of 0 or below.
bool IsMultiple(int count, int n) { return n > 0 && count % n == 0; }

} // namespace

// Without working stats the call ends before the first rule, so neither counter moves and the old
// cooldown stays. Otherwise the on-shot rules run first, then the spread and the shot, and the
// cooldown comes last because it depends on the raised counters.
void WeaponBase::Shoot() {
    PlayerController* owner = m_Player.get();
    bagfire::WeaponStats* stats = CurrentStats.get();
    if (!stats) return;

    // A buffing weapon strengthens one of its owner's weapons, itself included.
    if (const Effect* buff = PieceWeaponEffect("effect_weapon_buff_every_5s"); buff && owner) {
        const int n = static_cast<int>(owner->CurrentWeapons.size());
        if (WeaponBase* w = n > 0 ? owner->CurrentWeapons[static_cast<size_t>(platform::Random::Range(0, n))].get()
                                  : nullptr) {
            LevelUpEffect* critBonus = FindPieceLevelUpEffect("effect_crit_chance_bonus_from_buffs");
            std::shared_ptr<BurningData> burn;
            if (FindPieceLevelUpEffect("effect_buffs_apply_burn")) {
                // The burn rule stays null unless the piece has the level-up, and a null rule is
                // passed on as it is.
                burn = std::make_shared<BurningData>();
                burn->BurningType = BurningType::Burning;
                burn->From = this;
                burn->Duration = 6;
                burn->m_BurningTimerRate = 0.5f;
            }
            w->StrenByJiuHu(critBonus ? static_cast<float>(critBonus->value) : 0.0f, static_cast<float>(buff->value),
                            std::move(burn));
        }
    }

    // Armour per shot, up to (1 + percent armour) x maximum health; the part above it
    // heals with "effect_transform_maxhp2def".
    float extra = 0;
    const float s = GetAllStat("stat_def");
    if (s > 0 && owner) {
        RunData* local = RunData::ins();
        const float p = local ? local->GetAllStat("stat_percent_def") : 0.0f;
        const float g = tempEffectData.GetEffectValue("gain_stat_def");
        const float cap = (1 + p * 0.01f) * static_cast<float>(owner->MaxStats.health);
        // With s 4, p 50, g 0, maximum health 100 and armour 147, the cap is 150 and armour
        // becomes 4 x 1.5 + 147 = 153. A transform value of 200 turns the 3 above the cap into 3 x
        // 0.01 x 200 = 6 healing.
        const float armour = s * (1 + p * 0.01f + g * 0.01f) + owner->CurrentStats.def;
        if (armour > cap)
            if (LevelUpEffect* transform = FindPieceLevelUpEffect("effect_transform_maxhp2def"))
                extra = (armour - cap) * 0.01f * static_cast<float>(transform->value);
        owner->CurrentStats.def = std::min(armour, cap);
        owner->OnHealthUpdate.Invoke(static_cast<float>(owner->CurrentStats.health),
                                     static_cast<float>(owner->MaxStats.health), false);
    }
    // The armour overflow is added after the healing gain, so that percentage does not scale it.
    const float h = GetAllStat("stat_heal") * (1 + tempEffectData.GetEffectValue("gain_stat_heal") * 0.01f) + extra;
    if (h > 0 && owner) owner->OnHealingEffect(static_cast<int>(std::trunc(h)), false);

    // Both counters rise before NextCooldown and the long cooldown test read them, so the first
    // shot counts as 1.
    ++AttackTimes;
    ++m_NbShotsTaken;

    // Accuracy 0.9 gives a spread of up to 0.1 radians either way, about 5.7 degrees.
    const float spreadLimit = 1 - stats->Accuracy();
    const float r = platform::Random::Range(-spreadLimit, spreadLimit);
    m_CurrentShootSpread = r;
    transform()->SetLocalRotation(transform()->localRotation() + r * RAD_TO_DEG);
    // The angle is read back after the spread was added, so the knockback follows the direction of
    // this shot and not the plain aim.
    const float theta = transform()->localRotation() * DEG_TO_RAD;
    if (HitBox* hit = Hitbox.get())
        hit->SetKnockBack(-std::cos(theta), -std::sin(theta), static_cast<float>(stats->Knockback()));

    if (WeaponShootingBehavior* behaviour = ShootingBehavior.get()) behaviour->Shoot(m_DistanceCache);
    if (owner && WeaponStats && WeaponStats->WeaponAttackType != WeaponAttackType::Defense) owner->PlayShootAnim();

    const int X = stats->AdditionalCooldownEveryXShots;
    // An X of -1 turns the rule off; with X 6 the long cooldown falls on shots 6, 12 and so on.
    const bool longCooldown = X != -1 && IsMultiple(m_NbShotsTaken, X);
    float e = NextCooldown(longCooldown);
    // The strengthen buff shortens whichever cooldown was chosen: 50 ticks with a 20 percent bonus
    // become 40. Without the buff the factor is 1.
    e *= 1 - tempAttackSpeed * 0.01f;
    CurrentCooldown = e;
    MaxCooldown = e;

    if ((longCooldown || X == -1) && WeaponStats && WeaponStats->Stats &&
        !WeaponStats->Stats->CustomOnCooldownSpritePath.empty())
        ShowCooldownSprite(true);
}

// CurrentStats must be set, which Shoot has checked. A burst gap is tested first and wins over the
// long cooldown: with MultShoot 3, shots 1 and 2 get the short gap and shot 3 a full cooldown.
float WeaponBase::NextCooldown(bool longCooldown) const {
    const bagfire::WeaponStats& stats = *CurrentStats;
    const float cd = static_cast<float>(stats.CoolDown());
    // A follow-up shot of a burst leaves on the first physics step after the motion.
    if (auto* ranged = dynamic_cast<const RangedWeaponStats*>(&stats); ranged && ranged->MultShoot > 1 &&
                                                                       !IsMultiple(AttackTimes, ranged->MultShoot))
        return 9 * platform::Time::fixedDeltaTime();
    if (longCooldown) return stats.AdditionalCooldownMultiplier * cd;
    PlayerController* owner = m_Player.get();
    const float n = static_cast<float>(owner ? std::max<size_t>(owner->CurrentWeapons.size(), 1) : 1);
    // The random margin grows with the number of weapons carried. A cooldown of 60 with three
    // weapons gives min(36, 15) = 15, so 45 to 75 ticks; a cooldown of 4 with six gives 4.8, and
    // the lower end is held at 1.
    const float f = std::min(0.2f * cd * n, 5 * n);
    return platform::Random::Range(std::max(cd - f, 1.0f), cd + f);
}

// Showing needs WeaponStats and its Stats to be set, which Shoot tests before the call; hiding
// does not read them.
void WeaponBase::ShowCooldownSprite(bool show) {
    m_ShowingCooldownSprite = show;
    platform::SpriteRenderer* renderer = weaponSprite.get();
    if (!renderer) return;
    if (!show) {
        renderer->SetSprite(m_OriginalSprite);
        return;
    }
    const std::string& path = WeaponStats->Stats->CustomOnCooldownSpritePath;
    // When the picture does not exist the current sprite stays, though the flag already says the
    // cooldown picture is shown.
    if (platform::Pictures::Exists(path)) renderer->SetSprite(platform::Pictures::Find(path));
}

// A second buff replaces the bonuses and the burn rule of a running one and restarts its 5
// seconds; nothing is stacked.
void WeaponBase::StrenByJiuHu(float critBonus, float attackSpeedBonus, std::shared_ptr<BurningData> burn) {
    tempBurndata = std::move(burn);
    tempCrit = critBonus;
    isStrenByJiuHu = true;
    tempAttackSpeed = attackSpeedBonus;
    strenTimer = BUFF_SECONDS;
}

void WeaponBase::StrenTimer(float dt) {
    // An ended buff leaves here, so BuffOver runs once, on the step that brings the timer to 0 or
    // below.
    if (strenTimer <= 0) return;
    strenTimer -= dt;
    if (strenTimer <= 0) BuffOver();
}

void WeaponBase::BuffOver() {
    isStrenByJiuHu = false;
    strenTimer = 0;
    tempCrit = 0;
    tempAttackSpeed = 0;
    tempBurndata.reset();
}

// ---- Invincibility.

void WeaponBase::EnterInvincible() {
    // The damage count restarts so that it covers this window alone. The cooldown set below also
    // closes CanEnterInvincible, which needs a value under 0.
    damageWhenInvinciblility = 0;
    invincibleTime = GetMaxInvincibleTime();
    invincibleCoolDownTime = 15;
}

float WeaponBase::GetMaxInvincibleTime() const {
    return FindPieceLevelUpEffect("effect_extended_invincibility_duration") ? 1.0f : 0.5f;
}

} // namespace bagfire
