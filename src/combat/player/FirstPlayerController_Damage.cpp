// The local player's damage intake, its death with the last-chance skill offer and
// the revive check, and the revive itself.
#include <algorithm>
#include <cmath>

#include "combat/player/BattleState.h"
#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/player/PlayerHooks.h"
#include "combat/units/HitBox.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GoodsConfig.h"
#include "data/content/WeaponStats.h"
#include "data/save/SaveManager.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIServices.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"
#include "run/effects/OtherEffects.h"

namespace bagfire {

using platform::Vector2;

namespace {

/// How long the last-chance dialog may stay away before the offer counts as refused.
constexpr float OFFER_DIALOG_WAIT = 3.0f;
constexpr int REWARDED_AD_STYLE = 3;

// Gives the unit behind a hit box, or null when there is no box, no unit or a dead one, so callers
// need just one null check.
Unit* LivingAttacker(const HitBox* hit) {
    Unit* from = hit ? hit->From.get() : nullptr;
    return from && !from->IsDead ? from : nullptr;
}

} // namespace

// ---- Damage.

HitOutcome FirstPlayerController::TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied,
                                             const ClipRef& custom_sound, float base_effect_scale,
                                             bool bypass_invincibility, bool usedef) {
    // Tested ahead of everything else: during the end-of-wave clean-up neither damage nor a
    // healing box has an effect.
    if (m_CleaningUp) return {};
    // Healing comes before the invincibility checks, so an invincible player can still be healed.
    if (hitbox && hitbox->is_healing) {
        OnHealingEffect(value, false);
        return {};
    }
    if (m_IsInvincible && !bypass_invincibility) return {};
    // A shielding weapon swallows the whole hit and books the raw value, before armour.
    // bypass_invincibility skips the flag test above but not this one.
    if (WeaponBase* shield = GetInvincibleWeapon()) {
        shield->damageWhenInvinciblility += static_cast<float>(value);
        return {};
    }
    // Placed after the shield check on purpose: the hit that triggers a weapon's invincibility is
    // not swallowed by it and still reaches Unit::TakeDamage below.
    for (const auto& ref : CurrentWeapons)
        if (WeaponBase* w = ref.get(); w && w->FindWeaponEffect("effect_invincibility_on_hit") && w->CanEnterInvincible())
            w->EnterInvincible();

    // The base call settles dodge and loss; what follows reacts to its Dodged and Lost counts, so
    // it has to come first.
    const HitOutcome result = Unit::TakeDamage(value, hitbox, dodgeable, armor_applied, custom_sound, base_effect_scale,
                                               bypass_invincibility, usedef);
    RunData* run = Run();
    if (result.Dodged > 0) DodgeCounters(hitbox);
    // Lost health makes room for the consumables that were left lying while the player was at full
    // health.
    if (result.Lost > 0) AttractRememberedConsumables();
    // A dodge or a hit that costs nothing passes 0 here and still gets the shortest window. Hits
    // that cannot be dodged open none.
    if (dodgeable) StartInvincibilityTimer(GetIframes(static_cast<float>(result.Lost)));
    if (result.Lost > 0 && run) {
        if (EffectList* explode = run->GetEffects().GetList("explode_on_hit"))
            for (const EffectPtr& e : *explode)
                if (auto* first = dynamic_cast<const ExplodingEffect*>(e.get())) {
                    // The explosion needs the stats InitExplodingStats prepared; without them it
                    // is skipped. Either way the loop ends at the first matching effect.
                    if (const WeaponStats* s = m_ExplodeOnHitStats.get())
                        WeaponService::Explode(this, *first, Vector2(transform()->position()), s->Damage(), s->Accuracy(),
                                               s->CritChance(), s->CritDamage(), s->BurningData.get(), false, nullptr,
                                               nullptr);
                    break;
                }
        // Each hit that costs health adds every entry of the list once more, so three such hits
        // add an entry's value three times.
        if (EffectList* onHit = run->GetEffects().GetList("temp_stats_on_hit"))
            for (const EffectPtr& e : *onHit)
                if (e) run->mTempStats->AddStat(e->Key, e->value, false);
        if (run->CheckEquipWeapon(WeaponType::Mirror)) {
            const float chance = static_cast<float>(run->GetLevelUpEffectStat("enemy_donotmove"));
            Unit* attacker = LivingAttacker(hitbox);
            // The stat is a percentage: 25 succeeds for random values below 0.25, and 0 cannot
            // succeed. A hit without a living attacker has nobody to hold.
            if (platform::Random::value() < chance / 100.0f && attacker) {
                auto* rule = run->GetLevelUpEffect<TwoParamLevelUpEffect>("enemy_donotmove");
                // The hold lasts the rule's own seconds plus the attacker's attack cooldown: 2 and
                // 1.5 give 3.5 seconds. A missing rule counts as 0.
                const float seconds = static_cast<float>(rule ? rule->TwoParams : 0) +
                                      PlayerHooks::Get().MonsterAttackCooling(*attacker);
                attacker->SetNotMove(seconds);
            }
        }
        CheckHpRegen();
    }
    return result;
}

// Reflects part of a taken hit to its attacker. The reflected hit carries no hit box, so
// LivingAttacker finds nobody behind it and it cannot be reflected in turn through this path.
void FirstPlayerController::OnPlayerTookDamage(const TookDamageInfo& info) {
    Unit* attacker = LivingAttacker(info.hitBox);
    if (!attacker || attacker == this) return;
    const int pct = GetWeaponSkillEffect("effect_reverse_damage_pct");
    // Truncated toward zero: 7 damage at 20 percent gives 1.4 and reflects 1, while 4 damage gives
    // 0.8 and reflects nothing.
    const int reflected = static_cast<int>(std::trunc(static_cast<float>(info.value * pct) / 100.0f));
    // Nothing reflected deals nothing (the damage path would make it a hit of 1).
    if (reflected > 0) attacker->TakeDamage(reflected, nullptr, true, true, nullptr, 1.0f, false, true);
}

int FirstPlayerController::GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) {
    (void)hit;
    (void)is_crit;
    // The weapon reduction applies only while some def is left; at 0 the damage goes on unreduced.
    const int reduction = CurrentStats.def > 0 ? GetWeaponSkillEffect("effect_damage_reduction_with_def") : 0;
    const float d = static_cast<float>(damagevalue);
    // With 50 damage and a reduction of 15 this is 50 - 7.5 = 42.5, truncated to 42.
    const int b = static_cast<int>(std::trunc(d - d * static_cast<float>(reduction) * 0.01f));
    // This early return skips the minimum below, so a hit without armour can come out as 0,
    // whereas one with armour is raised to at least 1 before rounding.
    if (!armor_applied) return b;
    return ExtensionsStatic::FloatToInt(std::max(RunData::GetArmorCoef(CurrentStats.armor) * static_cast<float>(b), 1.0f));
}

// The window grows with the share of health lost, within bounds that shrink as the endless factor
// rises above 1. At factor 1 and 100 maximum health, losing 5 gives 0.134, raised to 0.2 seconds;
// losing 10 gives 0.268; losing 20 gives 0.536, cut to 0.4. At factor 2 the bounds are 0.1 and
// 0.2.
float FirstPlayerController::GetIframes(float amountLost) const {
    const float f = std::max(RunData::GetEndLessFactor(-1), 1.0f);
    const float lowest = MIN_IFRAMES / f;
    const float highest = MAX_IFRAMES / f;
    const float maxHp = static_cast<float>(std::max(MaxStats.health, 1));
    return std::clamp(amountLost / maxHp * highest * 6.7f, lowest, highest);
}

// ---- Death.

void FirstPlayerController::Die(Unit* Killer, Vector2 knockback_vector, bool isClearUp) {
    Unit::Die(Killer, knockback_vector, isClearUp);
    // Opens the latch FinalDeath tests, so that this death can be finished once.
    m_FinalDeathDone = false;
    RunData* run = Run();
    const int level = RunData::Difficulty ? RunData::Difficulty->Level() : 0;
    // The offer needs a difficulty level above 0, no earlier grant counted in
    // GameFailUseSkillTimes and at most two uses in UseSkillTimes. A missing difficulty card reads
    // as level 0 and goes straight to the revive check.
    if (!run || level <= 0 || run->GameFailUseSkillTimes != 0 || run->UseSkillTimes > 2) {
        CheckRevive(Killer);
        return;
    }
    UIManagers* menus = UIManagers::Instance();
    if (!menus || menus->CreateToastLock) {
        platform::Log::Warning("FirstPlayerController: the last-chance offer cannot be shown now; the revive check follows");
        CheckRevive(Killer);
        return;
    }
    m_SkillOffer = SkillOffer{};
    m_SkillOffer.open = true;
    m_SkillOffer.killer = Killer;
    // The serial ties ad callbacks and the watcher to this offer; one that belongs to an earlier
    // offer sees a different number and does nothing.
    const uint64_t serial = ++m_OfferSerial;
    // The pause is lifted by CancelUseSkill or SkillSequence, so any new way out of the offer must
    // lift it too.
    PlayerHooks::Get().GamePause(true);
    platform::Ref<FirstPlayerController> self(this);
    menus->ShowAdToast(
        AdType::UseSkill, {}, [self] { if (self) self->ConfirmUseSkill(); },
        [self] { if (self) self->CancelUseSkill(); });
    StartTask(WatchSkillOffer(serial));
}

void FirstPlayerController::ConfirmUseSkill() {
    // adAsked blocks a second press while an ad is pending; the failure paths below clear it.
    if (!m_SkillOffer.open || m_SkillOffer.adAsked || m_SkillOffer.granted) return;
    m_SkillOffer.adAsked = true;
    platform::Ref<FirstPlayerController> self(this);
    const uint64_t serial = m_OfferSerial;
    const bool started = UIServices::Get().ShowAD(
        REWARDED_AD_STYLE, [self, serial] { if (self) self->OnSkillAdDone(serial); },
        [self, serial] {
            // A failed ad changes nothing: the offer may be confirmed again.
            if (self && self->m_OfferSerial == serial) self->m_SkillOffer.adAsked = false;
        },
        {});
    // Covers an ad that did not start. The serial and granted are tested again because a callback
    // may already have run inside ShowAD.
    if (!started && m_OfferSerial == serial && !m_SkillOffer.granted) m_SkillOffer.adAsked = false;
}

void FirstPlayerController::OnSkillAdDone(uint64_t serial) {
    // One grant per offer: a second completion, or one for an older offer, changes nothing.
    if (serial != m_OfferSerial || !m_SkillOffer.open || m_SkillOffer.granted) return;
    m_SkillOffer.granted = true;
    // Closed before the dialog is: should closing it call CancelUseSkill, that call finds no open
    // offer and cannot start a revive check beside the grant.
    m_SkillOffer.open = false;
    if (UIManagers* menus = UIManagers::Instance())
        if (auto* tips = menus->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips)) tips->SetCloseUI();
    StartTask(SkillSequence());
}

void FirstPlayerController::CancelUseSkill() {
    // Makes repeated refusals harmless, whether from the dialog or from WatchSkillOffer.
    if (!m_SkillOffer.open) return;
    m_SkillOffer.open = false;
    Unit* killer = m_SkillOffer.killer.get();
    PlayerHooks::Get().GamePause(false);
    CheckRevive(killer);
}

platform::Task FirstPlayerController::WatchSkillOffer(uint64_t serial) {
    // The dialog may never appear (no view, a menu manager gone) or be closed by
    // something else: the dead player must not wait behind nothing.
    float missing = 0;
    while (serial == m_OfferSerial && m_SkillOffer.open && !m_SkillOffer.granted) {
        co_await platform::NextFrame();
        UIManagers* menus = UIManagers::Instance();
        UIMenuBase* tips = menus ? menus->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips) : nullptr;
        const bool shown = tips && menus->IsOverlayMenu(tips) && tips->gameObject()->activeInHierarchy();
        // A requested ad may cover or replace the dialog, so the wait restarts as long as one is
        // pending.
        if (shown || m_SkillOffer.adAsked) {
            missing = 0;
            continue;
        }
        // Unscaled time, because the offer runs while the game is paused.
        missing += platform::Time::unscaledDeltaTime();
        if (missing >= OFFER_DIALOG_WAIT) {
            platform::Log::Warning("FirstPlayerController: the last-chance dialog is not shown; taken as refused");
            // Refusing closes the offer, which also ends this loop at its next test.
            CancelUseSkill();
        }
    }
}

platform::Task FirstPlayerController::SkillSequence() {
    co_await platform::NextFrame();
    UIServices::Get().ReportEvent("DieUseSkillAD", "");
    // The player is alive, at full health and invincible before the pause is lifted, so play never
    // resumes with it dead.
    Rebirth();
    // Counting the grant makes Die skip the offer at the next death.
    if (RunData* run = Run()) run->GameFailUseSkillTimes += 1;
    PlayerHooks::Get().GamePause(false);
    PlayerHooks::Get().KillAllEnemies();
    PlayerHooks::Get().ShowSkillButton();
}

void FirstPlayerController::CheckRevive(Unit* killer) {
    bool canOffer = false;
    // Two ways lead to a revive offer: a refresh left together with at least one Revive item in
    // the save, or an ad refresh left.
    if (RunData::RefreshTimes[0] > 0)
        if (SaveManager* save = SaveManager::Instance()) canOffer = save->GetGoodsNum(GoodsType::Revive) >= 1;
    if (RunData::AdRefreshTimes[0] > 0) canOffer = true;
    const int level = RunData::Difficulty ? RunData::Difficulty->Level() : 0;
    // At level 0 no revive is offered from the last wave on: with 10 waves that is GameWave 9.
    if (level == 0 && RunData::GameWave >= RunData::NumberofWaves - 1) canOffer = false;
    // Without a listener nobody would ever finish the death: the run must go on to its end.
    if (canOffer && !EventHelper::onPlayerWillDie.Empty()) {
        platform::Ref<FirstPlayerController> self(this);
        platform::Ref<Unit> by(killer);
        // The listener receives the step that finishes the death. Until it is called or Rebirth
        // runs, the player stays dead with its death listeners waiting.
        EventHelper::DispatchPlayerWillDie([self, by] {
            if (self) self->FinalDeath(by.get());
        });
        return;
    }
    FinalDeath(killer);
}

void FirstPlayerController::FinalDeath(Unit* killer) {
    // The callback may arrive late or twice: a player revived meanwhile is left alone, and a
    // finished death does not run its listeners again.
    if (!IsDead || m_FinalDeathDone) return;
    m_FinalDeathDone = true;
    if (platform::ArmatureAnimation* anim = ArmatureAnimation()) {
        anim->timeScale = 1;
        anim->Play("Failed", 1);
    }
    RunDeathListeners(killer);
}

void FirstPlayerController::Rebirth() {
    if (IPlayerLifeBar* bar = LifeBar()) bar->SetShowState(true);
    IsDead = false;
    m_FinalDeathDone = false;
    if (platform::Collider2D* body = BodyCollider()) body->SetEnabled(true);
    m_HealthRegenTimer.Cancel();
    m_LifeStealTimerIsStop = true;
    m_LifeStealTimer = 0;
    CanMove = true;
    // Copying with false takes the health along as well, so the player returns at full health.
    CurrentStats.Copy(MaxStats, false);
    CurHp = CurrentStats.health;
    CurrentMovement = {};
    if (platform::Rigidbody2D* rb = Rigidbody()) {
        // Body and transform are both moved to the origin, so that physics and the drawn object
        // agree on the position.
        rb->SetPosition({0, 0});
        rb->SetVelocity({});
    }
    transform()->SetPosition({0, 0, 0});
    if (platform::ArmatureAnimation* anim = ArmatureAnimation()) anim->Play("Idle", 0);
    // Ends a hit flash that was still running at the moment of death.
    m_FlashTime = -1;
    SetFlashValue(0);
    SetKnockbackVector({});
    UpdateHealthUI(static_cast<float>(CurrentStats.health), static_cast<float>(MaxStats.health), true);
    StartInvincibilityTimer(2.0f);
}

} // namespace bagfire
