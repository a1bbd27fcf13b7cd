// What a weapon's hits and kills do beyond their damage: stats every so many kills,
// armour per kill from neighbouring pieces, a cooldown cut per kill and burning spread
// near a kill; traps, statuses, the same-target streak, slowing and freezing on
// projectile hits; life steal, one hit per stroke and explosions on melee hits.
// The rules come from the weapon's card and from the run's bonuses of its backpack
// piece, so a weapon without a piece (a bot's) skips every rule that needs one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/player/PlayerController.h"
#include "combat/units/HitBox.h"
#include "combat/units/Unit.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics2D.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire {

using platform::Vector2;

namespace {

bool IsMultiple(int count, int n) { return n > 0 && count % n == 0; }

Vector2 PositionOf(const Unit& u) { return Vector2(u.transform()->position()); }

/// A burn rule of a level-up effect scaled to the weapon's damage and its piece's
/// burning-damage bonus.
BurningData ScaledBurn(const BurningData& rule, const WeaponBase& weapon) {
    BurningData burn = rule.Clone();
    const float damage = weapon.CurrentStats ? static_cast<float>(weapon.CurrentStats->Damage()) : 0.0f;
    burn.Damage = std::max(burn.Damage, burn.GetDamageFactor() * damage) *
                  (1.0f + static_cast<float>(weapon.GetLevelUpEffectStat("effect_burning_damage")) * 0.01f);
    return burn;
}

} // namespace

// ---- Kills.

void WeaponBase::OnKilledSomething(Unit* killed) {
    ++NumberEnmiesKilledThisWave;
    PlayerController* owner = m_Player.get();
    const WeaponCard* card = WeaponStats.get();
    if (card && runData)
        for (const EffectPtr& e : card->Effects)
            if (auto* gain = dynamic_cast<const GainStatEveryKilledEnemiesEffect*>(e.get());
                gain && IsMultiple(NumberEnmiesKilledThisWave, gain->value))
                runData->AddState(gain->Stat, gain->StatNumber);

    if (DragItem && owner) {
        const int v = GetDefAndHpAfterKill();
        RunData* local = RunData::ins();
        const float p = local ? local->GetAllStat("stat_percent_def") : 0.0f;
        const float cap = (1 + p * 0.01f) * static_cast<float>(owner->MaxStats.health);
        owner->CurrentStats.def = std::min(owner->CurrentStats.def + static_cast<float>(v), cap);
        owner->OnHealthUpdate.Invoke(static_cast<float>(owner->CurrentStats.health),
                                     static_cast<float>(owner->MaxStats.health), false);
    }

    if (const Effect* cut = PieceWeaponEffect("effect_kill_reduces_cooldown"))
        CurrentCooldown = std::max(CurrentCooldown - static_cast<float>(cut->value), platform::Time::deltaTime());

    if (auto* spread = dynamic_cast<BurningLevelUpEffect*>(FindPieceLevelUpEffect("effect_near_burning")); spread && killed) {
        static std::vector<Unit*> near;
        WeaponService::GetNearEnemys(*killed, static_cast<float>(spread->value), near);
        if (!near.empty()) {
            BurningData burn = ScaledBurn(spread->BurningData, *this);
            burn.From = this;
            for (Unit* u : near) u->ApplyBurning(burn);
        }
    }
}

int WeaponBase::GetDefAndHpAfterKill() const {
    RunData* local = RunData::ins();
    if (!DragItem || !local) return 0;
    // The last neighbour that has the bonus counts; one without it does not undo it.
    int v = 0;
    for (const UIDragItem* other : m_Neighbours)
        if (LevelUpEffect* e = local->GetLevelUpEffect<LevelUpEffect>(other, "effect_near_def_after_kill")) v = e->value;
    return v;
}

// ---- Projectile hits.

void WeaponBase::SetHitboxHitSomething(Unit* hit) {
    if (!hit) return;
    RunData* local = RunData::ins();
    const bagfire::WeaponStats* stats = CurrentStats.get();

    if (auto* trap = dynamic_cast<CreateTrapLevelUpEffect*>(FindPieceLevelUpEffect("create_trap")); trap && local && stats) {
        const float chance = static_cast<float>(local->GetLevelUpEffectStat("create_trap"));
        if (platform::Random::value() < chance * 0.01f) {
            const BurningData burn = ScaledBurn(trap->BurningData, *this);
            WeaponService::CreateTrap(Unit::LocalPlayer(), *trap, PositionOf(*hit), -1, stats->Accuracy(),
                                      stats->CritChance(), stats->CritDamage(), &burn, false, nullptr, nullptr);
        }
    }
    for (const char* key : {"effect_bleed_on_hit", "effect_burn_on_hit"})
        if (auto* status = dynamic_cast<const WeaponBurningEffect*>(PieceWeaponEffect(key))) {
            BurningData burn = status->burningData.Clone();
            burn.From = this;
            hit->ApplyBurning(burn);
        }
    if (LevelUpEffect* slow = FindPieceLevelUpEffect("effect_deceleration_on_hit")) {
        BurningData burn;
        burn.BurningType = BurningType::Deceleration;
        burn.From = this;
        burn.Duration = 1;
        burn.m_BurningTimerRate = static_cast<float>(slow->value);
        hit->ApplyBurning(burn);
    }
    if (auto* slowing = dynamic_cast<const WeaponBurningEffect*>(PieceWeaponEffect("effect_bullet_hit_slow"))) {
        BurningData burn = slowing->burningData.Clone();
        burn.From = this;
        if (LevelUpEffect* longer = FindPieceLevelUpEffect("effect_extended_slow_duration"))
            burn.m_BurningTimerRate += static_cast<float>(longer->value);
        hit->ApplyBurning(burn);
    }

    if (hit->IsDead) {
        m_PreTarget = UnitLifeRef();
        AttackSameTargetTimes = 0;
        return;
    }
    if (m_PreTarget.GetAlive() == hit) {
        ++AttackSameTargetTimes;
    } else {
        m_PreTarget = UnitLifeRef(hit);
        AttackSameTargetTimes = 1;
    }

    const int speed = GetLevelUpEffectStat("enemy_speed");
    if (speed < 0) hit->SetDeceleration(speed);
    const int frozen = GetLevelUpEffectStat("frozen");
    if (platform::Random::value() < static_cast<float>(frozen) * 0.01f) {
        auto* freeze = dynamic_cast<TwoParamLevelUpEffect*>(FindPieceLevelUpEffect("frozen"));
        hit->SetFreeze(static_cast<float>(freeze ? freeze->TwoParams : 0));
    }
}

void WeaponBase::ClearHitbox() {
    m_PreTarget = UnitLifeRef();
    AttackSameTargetTimes = 0;
}

// ---- Melee hits.

void WeaponBase::OnHitboxHitSomething(Unit* hit) {
    if (!hit) return;
    if (runData && CurrentStats) runData->ManageLifeSteal(*CurrentStats);
    HitBox* box = Hitbox.get();
    if (!box) return;
    // One stroke hurts a unit once: the list empties when the hit box is switched off.
    if (!box->Ignores(hit)) box->IgnoredObjects.emplace_back(hit);
    const WeaponCard* card = WeaponStats.get();
    if (!card) return;
    static UnitRefList ignored;
    for (size_t i = card->Effects.size(); i-- > 0;) {
        auto* exploding = dynamic_cast<const ExplodingEffect*>(card->Effects[i].get());
        if (!exploding || !(exploding->Chance > platform::Random::value())) continue;
        ignored.assign(1, platform::Ref<Unit>(hit));
        const BurningData* burn = box->Burning_data ? &*box->Burning_data : nullptr;
        WeaponService::Explode(m_Player.get(), *exploding, PositionOf(*hit), box->Damage, box->accuracy,
                               box->Crit_chance, box->Crit_damage, burn, box->is_healing, &ignored, this);
    }
}

} // namespace bagfire
