// The timers and rules the run attaches to a player: health regeneration and loss,
// invincibility, the moving and standing bonuses with their gold per second, the
// chance stat damages, life steal, and the attract and pickup areas.
#include <algorithm>
#include <cmath>

#include "combat/player/BattleState.h"
#include "combat/player/PlayerController.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/player/PlayerHooks.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/units/TriggerRelay.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/PlayerManager.h"
#include "data/content/WeaponStats.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/StatEffect.h"

namespace bagfire {

using platform::Vector2;

namespace {
// Turns the run's rules into health, damage, stat and gold changes on the player. Timer callbacks
// and per-frame calls read the current values from Run() and its effect lists each time, so a rule
// gained mid-run counts from the next tick. Healing from regeneration, life steal and dodging
// meets in OnHealingEffect, which can in turn set off HandleStatDamages. The moving and standing
// bonuses are added and removed as matched pairs guarded by a flag each, while their gold entries
// are paid separately through HandleGoldStat. Consumables near the player are kept in
// m_ConsumablesInRange, which the pickup and exit handlers prune.
constexpr float LIFE_STEAL_LOCK = 0.1f;
} // namespace

// Rule losses share the TakeDamage path, so the four flags alone decide what may soften or block
// them.
HitOutcome PlayerController::TakeRuleDamage(int value, bool dodgeable, bool armour, bool bypassInvincibility,
                                            bool useShield) {
    return TakeDamage(value, nullptr, dodgeable, armour, nullptr, 1.0f, bypassInvincibility, useShield);
}

// ---- Regeneration and health loss.

void PlayerController::ComputeRegeneration() {
    RunData* run = Run();
    if (!run) return;
    // The stat is truncated toward zero before the lookup, so 3.9 regenerates at the pace of 3.
    const int regen = static_cast<int>(std::trunc(run->GetAllStat("stat_hp_regeneration")));
    m_HealthRegenDuration = RunData::GetHpRegenerationTime(regen);
    // This overrides the stat-based time, so it has to come after the lookup. A torture of exactly
    // 1 keeps the looked-up time.
    if (run->GetInt("torture") > 1) m_HealthRegenDuration = 1;
    if (run->GetInt("double_hp_regen") > 0) m_HpRegenVal = 2;
}

// Can be called again whenever health or rules change: a regeneration timer that is still running
// is left alone and keeps the duration it was registered with.
void PlayerController::CheckHpRegen() {
    RunData* run = Run();
    if (!run) return;
    ComputeRegeneration();
    const bool regenerates = run->GetInt("torture") > 0 || run->GetAllStat("stat_hp_regeneration") > 0;
    if (regenerates && m_HealthRegenTimer.isDone() && CurrentStats.health < MaxStats.health && !m_CleaningUp)
        m_HealthRegenTimer = platform::Timers::Register(m_HealthRegenDuration, [this] { OnHealthRegenTimerTimeout(); },
                                                        {}, true, false, this);
    if (run->GetInt("lose_perhp_per_second") > 0) {
        // The flat loss and the per-health loss share one slot: this one takes it over.
        m_LostHpTimer.Cancel();
        // A repeated call restarts the one-second wait, since the old timer is cancelled first.
        m_LostHpTimer = platform::Timers::Register(1.0f, [this] { PerHealthLoss(); }, {}, true, false, this);
    }
}

// Works out one tick of healing, then stops the timer at full health; CheckHpRegen has to be
// called again after later damage to restart it.
void PlayerController::OnHealthRegenTimerTimeout() {
    RunData* run = Run();
    if (!run) return;
    int amount = m_HpRegenVal;
    // Integer division sets the threshold: with a maximum of 25 the half is 12, so 11 health
    // doubles the tick and 12 does not.
    if (run->GetInt("double_hp_regen_below_half_health") > 0 && CurrentStats.health < MaxStats.health / 2) amount *= 2;
    const int torture = run->GetInt("torture");
    // Torture replaces the amount rather than adding to it, so the doublings above have no effect
    // while it is active.
    if (torture > 0) amount = torture;
    // Caps the tick at the missing health: a torture of 5 at 98 of 100 heals 2. The floor of 0
    // covers health that stands above the maximum.
    amount = std::max(std::min(amount, MaxStats.health - CurrentStats.health), 0);
    OnHealingEffect(amount, torture > 0);
    if (CurrentStats.health >= MaxStats.health) m_HealthRegenTimer.Cancel();
}

// This loss ignores dodge, armour and invincibility but lets the shield take part, unlike
// PerHealthLoss, which passes the shield by.
void PlayerController::FlatHealthLoss() {
    if (RunData* run = Run()) TakeRuleDamage(run->GetInt("lose_hp_per_second"), false, false, true, true);
}

void PlayerController::PerHealthLoss() {
    if (!BattleState::IsPlaying()) return;
    // Takes at least 1 per tick, even if the rule's value has dropped to 0 since the timer was
    // started.
    if (RunData* run = Run()) TakeRuleDamage(std::max(run->GetInt("lose_perhp_per_second"), 1), false, false, true, false);
}

// Clamps again because life steal and dodge heals arrive here unclamped. Sound, health bar, tip
// and follow-up damage depend on what Heal reports as healed, so a heal at full health stays
// silent and triggers nothing.
void PlayerController::OnHealingEffect(int value, bool fromTorture) {
    value = std::min(value, MaxStats.health - CurrentStats.health);
    const int healed = Heal(value, fromTorture);
    if (healed <= 0) return;
    // Quick regeneration would repeat the sound often, so it plays quieter: -0.2 below 1 second,
    // -0.1 below 2.5 seconds. The same volume applies to heals from other sources.
    const float volume = m_HealthRegenDuration < 1.0f ? -0.2f : (m_HealthRegenDuration < 2.5f ? -0.1f : 0.0f);
    PlayRandom(HpRegenSounds, volume, 0.1f);
    UpdateHealthUI(static_cast<float>(CurrentStats.health), static_cast<float>(MaxStats.health), false);
    PlayerHooks::Get().ShowHealTip(healed, Vector2(transform()->position()), this);
    // Runs after the health has changed, so the damage rules see a heal that is already done.
    HandleStatDamages("dmg_when_heal");
}

// Life steal that arrives during the lock is dropped, not queued. The lock is taken before
// healing, so it also holds when the heal turns out to be zero.
void PlayerController::OnLifeStealEffect(int value) {
    if (!m_LifeStealTimerIsStop) return;
    m_LifeStealTimerIsStop = false;
    m_LifeStealTimer = LIFE_STEAL_LOCK;
    OnHealingEffect(value, false);
}

// Counts the lock down and reopens life steal once it reaches zero; without these calls the first
// life steal would block all later ones.
void PlayerController::TickLifeStealLock(float dt) {
    if (m_LifeStealTimer <= 0) return;
    m_LifeStealTimer -= dt;
    if (m_LifeStealTimer <= 0) m_LifeStealTimerIsStop = true;
}

// ---- Invincibility.

void PlayerController::StartInvincibilityTimer(float duration) {
    // Overlapping periods add up: with 0.5 seconds left, a new 1 second gives 1.5. The remaining
    // time has to be read before the timer is cancelled below.
    if (m_IsInvincible && !m_InvincibilityTimer.isDone()) duration += m_InvincibilityTimer.GetTimeRemaining();
    m_InvincibilityTimer.Cancel();
    m_IsInvincible = true;
    m_InvincibilityTimer = platform::Timers::Register(
        duration,
        [this] {
            // During cleanup the hurt box must not be switched back on, so the player stays
            // invincible.
            if (m_CleaningUp) return;
            EnableHurtBox();
            m_IsInvincible = false;
        },
        {}, false, false, this);
}

void PlayerController::PeriodicInvincibility() {
    if (!BattleState::IsPlaying()) return;
    RunData* run = Run();
    if (!run) return;
    // Each of these holds the last matching entry's duration, not a sum. With a base of 2 and an
    // extra of 0.5 the player gets 2.5 seconds; several base entries do not stack.
    float base = 0, extra = 0;
    for (auto* e : run->GetEffects().GetListOf<InvincibleLevelUpEffect>("levelup_effect")) {
        if (e->Key != "invincible") continue;
        if (e->CustomKey == "invincible") base = e->Duration;
        else if (e->CustomKey == "invincible_duration") extra = e->Duration;
    }
    StartInvincibilityTimer(base + extra);
}

// ---- Moving and standing.

void PlayerController::ApplyBonusList(std::string_view key, bool add) {
    // Adds or removes the stats of one list. It keeps no record of what was applied, so callers
    // must pair the two calls and the entries must hold the same values at both times.
    RunData* run = Run();
    EffectList* list = run ? run->GetEffects().GetList(key) : nullptr;
    if (!list) return;
    for (const EffectPtr& e : *list) {
        // These entries pay gold each second through HandleGoldStat and are not stats to add.
        if (!e || e->Key == "percent_materials") continue;
        if (add) run->mTempStats->AddStat(e->Key, e->value, false);
        else run->mTempStats->RemoveStat(e->Key, e->value, false);
    }
}

// Acts on the change between standing and moving, not on each call. The flag keeps the bonuses
// from stacking while movement continues and makes sure they are removed once.
void PlayerController::CheckMovingStats(Vector2 movement) {
    RunData* run = Run();
    EffectList* list = run ? run->GetEffects().GetList("temp_stats_while_moving") : nullptr;
    const bool moving = IsMoving(movement);
    if (!m_MovingBonusesApplied && list && !list->empty() && moving) {
        m_MovingBonusesApplied = true;
        ApplyBonusList("temp_stats_while_moving", true);
        // Weapon cooldowns are capped again after the stats change, in both directions, so a
        // running wait is not longer than the current cooldown.
        ResetWeaponCD();
    } else if (m_MovingBonusesApplied && !moving) {
        ApplyBonusList("temp_stats_while_moving", false);
        m_MovingBonusesApplied = false;
        ResetWeaponCD();
    }
}

// The mirror of CheckMovingStats with its own flag, so one set can be taken off and the other put
// on in the same frame, in either order.
void PlayerController::CheckNotMovingStats(Vector2 movement) {
    RunData* run = Run();
    EffectList* list = run ? run->GetEffects().GetList("temp_stats_while_not_moving") : nullptr;
    const bool standing = !IsMoving(movement);
    if (!m_NotMovingBonusesApplied && list && !list->empty() && standing) {
        m_NotMovingBonusesApplied = true;
        ApplyBonusList("temp_stats_while_not_moving", true);
        ResetWeaponCD();
    } else if (m_NotMovingBonusesApplied && !standing) {
        ApplyBonusList("temp_stats_while_not_moving", false);
        m_NotMovingBonusesApplied = false;
        ResetWeaponCD();
    }
}

// Sums frame time and pays once a full second is reached. The count restarts at zero, so the part
// of the last frame beyond the second is dropped.
void PlayerController::OnMovingTimerTimeout() {
    MovingTimer += platform::Time::deltaTime();
    if (MovingTimer >= 1.0f) {
        MovingTimer = 0;
        HandleGoldStat("temp_stats_while_moving");
    }
}

void PlayerController::OnNotMovingTimerTimeout() {
    NotMovingTimer += platform::Time::deltaTime();
    if (NotMovingTimer >= 1.0f) {
        NotMovingTimer = 0;
        HandleGoldStat("temp_stats_while_not_moving");
    }
}

// Pays or takes a percentage of the current gold for each matching entry. Gold is read afresh per
// entry, so a later entry works from what the earlier ones left.
void PlayerController::HandleGoldStat(std::string_view key) {
    RunData* run = Run();
    EffectList* list = run ? run->GetEffects().GetList(key) : nullptr;
    if (!list) return;
    for (const EffectPtr& e : *list) {
        if (!e || e->Key != "percent_materials") continue;
        // With a value of 5 and 250 gold this is 12.5, which ends as 12. With a value of 1 and 20
        // gold it is 0.2, which the minimum raises to 1.
        const float h = static_cast<float>(e->value) * 0.01f * static_cast<float>(run->Gold);
        float amount = std::max(std::fabs(h), 1.0f);
        // The cap comes after the minimum of 1, so a maximum of 0 turns the payment off.
        if (auto* capped = dynamic_cast<const StatWithMaxEffect*>(e.get()))
            amount = std::min(amount, static_cast<float>(capped->MaxValue));
        const int gold = static_cast<int>(std::trunc(amount));
        // The rule's own sign decides: a losing rule loses also when there is no gold.
        if (e->value < 0) {
            run->RemoveGold(gold);
        } else {
            run->AddGold(gold);
            if (Info && Info->HasControl()) EventHelper::DispatchOnStatAddTips(run, "stat_materials", gold);
        }
    }
}

// ---- Chance stat damages.

void PlayerController::HandleStatDamages(std::string_view key) {
    RunData* run = Run();
    EffectList* list = run ? run->GetEffects().GetList(key) : nullptr;
    if (!list || list->empty()) return;
    PlayerHooks& hooks = PlayerHooks::Get();
    // An unknown enemy count is treated as none, which also skips the rolls.
    if (hooks.LivingEnemies().value_or(0) <= 0) return;
    int sum = 0;
    for (const EffectPtr& e : *list) {
        auto* entry = dynamic_cast<const ChanceStatDamageEffect*>(e.get());
        if (!entry) continue;
        // A value of 50 with a stat of 30 gives 15 before GetDmg; a successful roll feeds in at
        // least 1, even from a zero or negative stat.
        if (platform::Random::value() < static_cast<float>(entry->Chance) / 100.0f)
            sum += run->GetDmg(std::max(static_cast<float>(entry->value) / 100.0f * run->GetAllStat(entry->Key), 1.0f));
    }
    Unit* enemy = hooks.RandomEnemy(nullptr);
    if (sum > 0 && enemy) enemy->TakeDamage(sum, nullptr, true, true, nullptr, 1.0f, false, true);
}

// Answers a dodge with damage first and healing second. The healing does not need an attacker.
void PlayerController::DodgeCounters(HitBox* hitbox) {
    RunData* run = Run();
    if (!run) return;
    Unit* attacker = hitbox ? hitbox->From.get() : nullptr;
    // A dead attacker cannot be struck back, but the dodge heals below still run.
    if (attacker && attacker->IsDead) attacker = nullptr;
    if (EffectList* counters = run->GetEffects().GetList("dmg_on_dodge"); counters && !counters->empty() && attacker) {
        int sum = 0;
        for (const EffectPtr& e : *counters)
            if (auto* entry = dynamic_cast<const ChanceStatDamageEffect*>(e.get());
                entry && platform::Random::value() < static_cast<float>(entry->Chance) / 100.0f)
                sum += run->GetDmg(std::max(static_cast<float>(entry->value) / 100.0f * run->GetAllStat(entry->Key), 1.0f));
        // A counter that rolled nothing deals nothing (the damage path would make it 1).
        if (sum > 0) attacker->TakeDamage(sum, nullptr, true, true, nullptr, 1.0f, false, true);
    }
    if (EffectList* heals = run->GetEffects().GetList("heal_on_dodge"); heals && !heals->empty()) {
        int sum = 0;
        for (const EffectPtr& e : *heals) {
            if (!e) continue;
            const auto* entry = dynamic_cast<const ChanceStatDamageEffect*>(e.get());
            // Entries without a chance of their own are rated at 100 percent.
            const float chance = entry ? static_cast<float>(entry->Chance) : 100.0f;
            if (platform::Random::value() < chance / 100.0f) sum += e->value;
        }
        OnHealingEffect(sum, false);
    }
}

// ---- Attract and pickup areas.

void PlayerController::SetPickRange() {
    TriggerRelay* attract = ItemAttractArea.get();
    RunData* run = Run();
    if (!attract || !run) return;
    if (auto* circle = dynamic_cast<platform::CircleCollider2D*>(attract->Collider()))
        circle->SetRadius(std::max(30.0f, (1.0f + static_cast<float>(run->GetInt("pickup_range")) / 100.0f) *
                                              static_cast<float>(BASE_RADIUS)));
}

void PlayerController::OnItemAttractAreaEntered(platform::Collider2D* other) { (void)other; }

void PlayerController::OnItemPickupAreaEntered(platform::Collider2D* other) {
    IPlayerLoot* loot = other ? other->gameObject()->GetComponentInParent<IPlayerLoot>() : nullptr;
    if (!loot) return;
    // The entry is removed before Pickup, so the list no longer points at the loot if picking it
    // up ends its life. Entries whose object is gone are cleared in the same pass.
    std::erase_if(m_ConsumablesInRange, [loot](const LootRef& r) { return !r.get() || r.loot == loot; });
    loot->Pickup();
}

void PlayerController::OnItemAttractAreaExited(platform::Collider2D* other) {
    IPlayerLoot* loot = other ? other->gameObject()->GetComponentInParent<IPlayerLoot>() : nullptr;
    if (!loot || !loot->IsConsumable()) return;
    std::erase_if(m_ConsumablesInRange, [loot](const LootRef& r) { return !r.get() || r.loot == loot; });
}

// Adding the same loot twice has no effect. The stored object reference goes with the raw
// interface pointer so that get() can be tested before the pointer is used.
void PlayerController::RememberConsumable(IPlayerLoot& loot) {
    for (const LootRef& r : m_ConsumablesInRange)
        if (r.get() == &loot) return;
    m_ConsumablesInRange.push_back({platform::Ref<const platform::Object>(&loot.LootObject()), &loot});
}

// Pulls the remembered consumables toward the player but leaves them listed; they are removed on
// pickup or on leaving the area.
void PlayerController::AttractRememberedConsumables() {
    for (size_t i = m_ConsumablesInRange.size(); i-- > 0;)
        if (IPlayerLoot* loot = m_ConsumablesInRange[i].get()) loot->SetConsumablesAttractedBy(transform());
}

// Counts live entries, so the result can be lower than the list's size until the next prune.
int PlayerController::ConsumablesInRange() const {
    int n = 0;
    for (const LootRef& r : m_ConsumablesInRange) n += r.get() ? 1 : 0;
    return n;
}

} // namespace bagfire
