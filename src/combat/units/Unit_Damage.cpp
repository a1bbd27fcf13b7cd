// Damage intake: the touch of a hit box, the damage pipeline with dodge, hit
// protection, critical hits, armour, shield, life steal, knockback and death, and
// healing. Players and bots override TakeDamage, GetDamageValue and Heal and call
// through to these.
#include <algorithm>
#include <cmath>

#include "combat/units/CombatHooks.h"
#include "combat/units/CombatSounds.h"
#include "combat/units/HitBox.h"
#include "combat/units/IHitWeapon.h"
#include "combat/units/Unit.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Random.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

using platform::Random;
using platform::Vector2;

namespace {

// Without a run every such value reads as 0, which turns the rule that depends on it off.
int RunInt(const EffectKey& key) {
    RunData* run = RunData::ins();
    return run ? run->GetInt(key) : 0;
}

// Read on hits and kills: found once per table (see EffectKey).
const EffectKey kDodgeCap{"dodge_cap"};
const EffectKey kGoldOnCritKill{"gold_on_crit_kill"};
const EffectKey kHealOnCritKill{"heal_on_crit_kill"};

} // namespace

// Filters the touch, then either lets explosions replace the hit or passes the scaled damage to
// TakeDamage and rolls for burning. On-hit projectiles and OnHurt follow in both cases, provided
// the box deals damage.
void Unit::OnHurtBoxAreaEntered(HitBox* hit, float mult) {
    if (!hit || !hit->Active || hit->Ignores(this)) return;
    // A unit's own boxes pass through it, except those that come from a structure.
    if (hit->From.get() == this && !hit->IsFromStructure) return;

    const int a = ExtensionsStatic::FloatToInt(static_cast<float>(hit->Damage) * mult);
    if (hit->Deals_damage) {
        CombatHooks& hooks = CombatHooks::Get();
        bool exploded = false;
        // Every exploding effect rolls; several may go off, and any of them replaces the hit.
        for (const EffectPtr& effect : hit->Effects) {
            auto* exploding = dynamic_cast<const ExplodingEffect*>(effect.get());
            if (!exploding) continue;
            if (Random::value() < exploding->Chance) {
                hooks.Explode(*hit, *exploding, Position());
                exploded = true;
            }
        }
        if (!exploded) {
            // A negative amount skips the damage but not the burning roll below. An amount of 0
            // goes through, and the base GetDamageValue raises it to 1.
            if (a >= 0) {
                if (Unit* from = hit->From.get()) from->SetAttackCooling(this);
                TakeDamage(a, hit, true, true, nullptr, 1.0f, false, true);
            }
            // Rolled even when the hit was dodged or blocked.
            if (hit->Burning_data && !hit->is_healing && Random::value() < hit->Burning_data->Chance)
                ApplyBurning(*hit->Burning_data);
        }
        if (hit->ProjectilesOnHit) {
            // Copied so that the loop does not depend on the box's record while the hooks run.
            const bagfire::ProjectilesOnHit record = *hit->ProjectilesOnHit;
            Unit* from = hit->From.get();
            Unit* player = from && from->GetEntityType() == EntityType::PLAYER ? from : nullptr;
            for (int i = 0; i < record.Number; ++i)
                if (HitBox* spawned = hooks.SpawnProjectileOnHit(*this, player, record)) spawned->IgnoreOnly(this);
        }
        OnHurt();
    }
    // Told of every touch that passed the filters, including boxes that deal no damage.
    hit->HitSomething(this);
}

// Settles one hit in a fixed order: dodge, hit protection, critical roll, shield, health, life
// steal, death, report. Status ticks come here too, with no hit box, so they have no weapon, no
// killer and a critical chance of 0.
HitOutcome Unit::TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied, const ClipRef& custom_sound,
                            float base_effect_scale, bool bypass_invincibility, bool usedef) {
    (void)bypass_invincibility;  // the players' invincibility reads it
    // A dead unit takes nothing more, so a later hit cannot run Die a second time.
    if (IsDead) return {};

    Vector2 dir;
    float amount = 0, cc = 0, cd = 0;
    IHitWeapon* weapon = hitbox ? hitbox->WeaponBase.get() : nullptr;
    if (hitbox) {
        cc = hitbox->Crit_chance;
        cd = hitbox->Crit_damage;
        dir = hitbox->Knockback_direction;
        amount = hitbox->Knockback_amount;
        // The boss bonus raises only the critical multiplier.
        if (weapon && GetEntityType() == EntityType::BOSS)
            if (LevelUpEffect* e = weapon->FindPieceLevelUpEffect("effect_increased_damage_pct_boss"))
                cd += static_cast<float>(e->value) * 0.01f;
    }

    int d = GetDamageValue(value, hitbox, armor_applied, false);
    bool dodged = false, blocked = false, crit = false;
    UnitHitSoundType sound = UnitHitSoundType::HURT;
    if (dodgeable) {
        // The same cap for every unit: the local run's "dodge_cap".
        const float chance = std::min(CurrentStats.dodge, static_cast<float>(RunInt(kDodgeCap)) * 0.01f);
        // A dodge of 0.8 under a cap of 60 gives a chance of 0.6. Without a run the cap is 0 and
        // nobody dodges.
        if (Random::value() < chance) {
            d = 0;
            sound = UnitHitSoundType::DODGE;
            dodged = true;
        }
    }
    if (!dodged) {
        // One charge is spent on each hit that was not dodged, whatever its size, including hits
        // that cannot be dodged.
        if (HitProtection > 0) {
            --HitProtection;
            d = 0;
            sound = UnitHitSoundType::DODGE;
            blocked = true;
        } else {
            m_FlashTime = FLASHTIME;
            if (d == 0) {
                sound = UnitHitSoundType::DODGE;
            } else if (Random::value() < cc) {
                // With value 20, multiplier 1.5 and armour 5, a plain hit deals 15 and a critical
                // one 30 - 5 = 25.
                crit = true;
                if (hitbox) hitbox->CriticallyHitSomething(this);
                // The multiplier applies to the raw value, and armour always to the result.
                d = GetDamageValue(ExtensionsStatic::FloatToInt(cd * static_cast<float>(value)), hitbox, true, true);
                sound = UnitHitSoundType::CRIT;
            }
        }
    }
    // A custom clip replaces whichever sound was chosen above, the dodge sound included.
    PlayHitSound(static_cast<int>(custom_sound ? UnitHitSoundType::CUSTOM : sound), custom_sound);

    int absorbed = 0, t = d;
    if (CurrentStats.def > 0 && usedef) {
        if (CurrentStats.def >= static_cast<float>(d)) {
            CurrentStats.def -= static_cast<float>(d);
            absorbed = d;
            t = 0;
        } else {
            // The shield is a float but damage is whole: a shield of 12.5 against 30 absorbs 12,
            // leaves 18 for health, and its fraction is dropped.
            absorbed = static_cast<int>(std::trunc(CurrentStats.def));
            CurrentStats.def = 0;
            t = d - absorbed;
            // Reached only when the hit exceeds the shield; one that exactly uses it up takes the
            // branch above and fires no burst.
            if (IsLocalPlayer()) {
                // Every weapon whose piece has the shield-break burst fires it from the player.
                for (int i = 0, n = HitWeaponCount(); i < n; ++i) {
                    IHitWeapon* w = HitWeaponAt(i);
                    auto* burst = w ? dynamic_cast<ExplodingLevelUpEffect*>(
                                          w->FindPieceLevelUpEffect("effect_explosion_on_armor_break"))
                                    : nullptr;
                    if (burst)
                        CombatHooks::Get().SpawnEffectProjectile(burst->ProjectileScene, *this, *this, Position(),
                                                                 nullptr);
                }
            }
        }
    }

    const int h = CurrentStats.health;
    // Overkill is not counted: 18 damage against 10 health loses 10.
    const int lost = t < 0 ? 0 : std::min(t, h);
    CurrentStats.health = std::max(h - t, 0);
    CurHp = CurrentStats.health;

    if (weapon)
        if (const Effect* steal = weapon->FindWeaponEffect("effect_lifesteal_as_damage_percent")) {
            // As the rule was written: the square of the effect's value over 100, not a share of the damage.
            const float v = static_cast<float>(steal->value);
            // A value of 20 gives 20 * 0.01 * 20 = 4, however much the hit dealt, and a dodged hit
            // sends it too.
            EventHelper::DispatchOnLifeSteal(ExtensionsStatic::FloatToInt(v * 0.01f * v));
        }

    // Set before the death step, because Die replaces it with the death knockback.
    m_KnockbackVector = {0, amount * dir.y};
    OnHealthUpdate.Invoke(static_cast<float>(CurrentStats.health), static_cast<float>(MaxStats.health), false);

    HitType hitType = HitType::NORMAL;
    if (CurrentStats.health <= 0) {
        // The box hears of the kill before Die changes the unit's state.
        if (hitbox) hitbox->KilledSomething(this);
        Unit* killer = hitbox ? hitbox->From.get() : nullptr;
        Die(killer, dir * std::max(amount, MIN_DEATH_KNOCKBACK_AMOUNT), false);

        // Only active burning records count, so a burn still waiting on the pending list does not
        // spread.
        if (killer && killer->GetEntityType() == EntityType::PLAYER && GetBurningData(BurningType::Burning))
            if (auto* spread = dynamic_cast<ExplodingLevelUpEffect*>(
                    killer->FindWeaponLevelUpEffect("effect_spread_burn_on_death")))
                CombatHooks::Get().SpawnEffectProjectile(spread->ProjectileScene, *killer, *this, Position(),
                                                         &spread->BurningData);

        if (crit) {
            // Each effect's value is a percent chance of one gold, so 25 passes about one time in
            // four. Passes from the run and from the box add up and are paid in one sum.
            int gold = 0;
            RunData* run = RunData::ins();
            if (run)
                if (EffectList* list = run->GetEffects().GetList(kGoldOnCritKill))
                    for (const EffectPtr& e : *list)
                        if (e && Random::value() <= static_cast<float>(e->value) * 0.01f) ++gold;
            if (hitbox)
                for (const EffectPtr& e : hitbox->Effects)
                    if (e && e->Key == "gold_on_crit_kill" && Random::value() <= static_cast<float>(e->value) * 0.01f)
                        ++gold;
            if (gold > 0 && run) {
                run->AddGold(gold);
                hitType = HitType::GOLD_ON_CRIT_KILL;
            }
            // The run's value is the chance in percent, not the amount: a success always heals 1.
            const int heal = RunInt(kHealOnCritKill);
            if (heal > 0 && Random::value() <= static_cast<float>(heal) * 0.01f) EventHelper::DispatchOnHealingEffect(1);
        }
    }

    // Reported last, so handlers find health and death already settled. Dodged and blocked hits
    // are reported as well, with value 0.
    TookDamageInfo info;
    info.unit = this;
    info.hitBox = hitbox;
    info.value = d;
    info.knockback_direction = {dir.x, dir.y, 0};
    info.knockback_amount = amount;
    info.is_crit = crit;
    info.is_miss = dodged;
    info.is_dodge = dodged;
    info.is_protected = blocked;
    info.effect_scale = base_effect_scale;
    info.hitType = hitType;
    ReportDamage(info);
    // The first number is the damage before the shield, the second what shield and health really
    // lost. A hit of 30 on shield 12 and health 10 returns 30 and 22.
    return {d, lost + absorbed, dodged ? 1 : 0};
}

// The shared handlers run before the unit's own listeners.
void Unit::ReportDamage(const TookDamageInfo& info) {
    CombatHooks::Get().TookDamageHandlers.Invoke(info);
    OnTookDamage.Invoke(info);
}

void Unit::PlayHitSound(int soundKind, const ClipRef& custom) {
    if (AudioManager* audio = CombatSounds::Manager())
        audio->PlayUnitHitSound(static_cast<UnitHitSoundType>(soundKind), Position(), 0, 0.2f, always_play_hurt_sound,
                                custom, IsLocalPlayer());
}

int Unit::GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) {
    (void)hit;
    (void)is_crit;
    if (!armor_applied) return damagevalue;
    // Armour is subtracted flat with a floor of 1: against armour 4, 10 becomes 6 and 3 becomes 1.
    // Only the path without armour can return 0.
    const int x = damagevalue - CurrentStats.armor;
    return x < 2 ? 1 : x;
}

int Unit::Heal(int value, bool is_from_torture) {
    (void)is_from_torture;  // the players' healing reads it
    // Healing never revives: a dead unit reports 0 restored.
    if (IsDead) return 0;
    const int before = CurrentStats.health;
    CurrentStats.health = std::min(CurrentStats.health + value, MaxStats.health);
    // What was restored, for the heal text: a unit 10 short of full healed by 50 gains 10.
    return CurrentStats.health - before;
}

} // namespace bagfire
