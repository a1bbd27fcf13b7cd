// A bot: creation, a wave's Init and weapons, the frame, damage intake, loot and death.
#include "combat/player/AIPlayerController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "combat/map/PickupLoot.h"
#include "combat/player/BattleState.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/units/HitBox.h"
#include "combat/units/HurtBox.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/AppearanceData.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer2D.h"
#include "run/RunData.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

using platform::Vector2;

AIPlayerController::AIPlayerController() = default;
// The record may already point to another controller; only a link to this one is cleared, so the
// record is not left with a dangling pointer.
AIPlayerController::~AIPlayerController() {
    if (Info && Info->PlayerController == this) Info->PlayerController = nullptr;
}

// Keeps the link two-way: the old record lets go of this bot before the new one points to it. Null
// just unbinds, and binding the same record again is harmless.
void AIPlayerController::BindRecord(const std::shared_ptr<UserInfo>& record) {
    if (Info && Info.get() != record.get() && Info->PlayerController == this) Info->PlayerController = nullptr;
    Info = record;
    if (record) record->PlayerController = this;
}

// ---- Creation.

void AIPlayerController::Awake() {
    PlayerController::Awake();
    OnHealthUpdate.Add(CombatCallback<float, float, bool>::Bind<&PlayerController::UpdateHealthUI>(this));
    // Without friendly fire the objects keep the layers they were made with.
    if (ServerGameConfig::ins().OpenFriendHurt()) {
        // Under friendly fire a bot is a body the other players' shots and weapons meet.
        gameObject()->SetLayer(platform::LayerMask::NameToLayer("AIPlayer"));
        if (HurtBox* hurt = GetHurtBox())
            hurt->gameObject()->SetLayer(platform::LayerMask::NameToLayer("Neutral_Projectiles"));
    }
}

// Hides or shows the bot without destroying it, which is what lets Init bring a dead one back for
// the next wave. Renderers and colliders are switched one by one, so the root object itself stays
// active.
void AIPlayerController::SetPresence(bool present) {
    platform::GameObject* root = gameObject();
    for (platform::Renderer2D* r : root->GetComponentsInChildren<platform::Renderer2D>(true)) r->SetEnabled(present);
    for (platform::Collider2D* c : root->GetComponentsInChildren<platform::Collider2D>(true)) c->SetEnabled(present);
    // The life bar is known only by its interface, so it must be cast to a component to reach its
    // game object.
    if (IPlayerLifeBar* bar = LifeBar())
        if (auto* c = dynamic_cast<platform::Component*>(bar)) c->gameObject()->SetActive(present);
}

// ---- A wave.

void AIPlayerController::Init() {
    // A bot that died in the last wave comes back.
    SetPresence(true);
    PlayerController::Init();
    // Loot remembered in the last wave must not be drawn in during this one.
    m_ConsumablesInRange.clear();
    m_CleaningUp = false;
    CanMove = true;
    m_LifeStealTimerIsStop = true;
    m_LifeStealTimer = 0;
    // A hit late in the last wave may have left the hurt box off.
    EnableHurtBox();
    SetPickRange();
    AddAIData();
    RunData* run = Run();
    // Without a run there are no items, weapons or starting health share to apply, so the rest is
    // skipped.
    if (!run) return;
    StartItemRules(*run);
    // Must come before the health shares below: it settles MaxStats.health and fills the current
    // health up to it.
    ApplyItemEffect();

    const int maxHp = MaxStats.health;
    // In whole numbers: in single precision 30 % of 40 came out as 11.
    const auto share = [maxHp](int pct) {
        // 30 % of 40 is 1200 / 100 = 12. The 64-bit product cannot overflow, and the floor of 1
        // keeps a small share from starting the bot at 0 health: 5 % of 10 would.
        return static_cast<int>(std::max<int64_t>(static_cast<int64_t>(pct) * maxHp / 100, 1));
    };
    CurrentStats.health = share(run->GetInt("hp_start_wave"));
    // A one-time share that replaces the usual one; 100 means none is set. Writing 100 back after
    // use makes it last a single wave.
    if (const int next = run->GetInt("hp_start_next_wave"); next != 100) {
        CurrentStats.health = share(next);
        run->UpdateEffectValue("hp_start_next_wave", 100);
    }
    CurHp = CurrentStats.health;
    CheckHpRegen();
    if (IPlayerLifeBar* bar = LifeBar()) bar->SetShowState(true);
    UpdateHealthUI(static_cast<float>(CurrentStats.health), static_cast<float>(MaxStats.health), true);
}

// Rebuilds weapons, looks and stats from the run's present lists. Everything old is removed first,
// so calling it again does not double anything. It ends with the bot at full health, and a caller
// that wants less must lower it afterwards, as Init does.
void AIPlayerController::ApplyItemEffect() {
    DestroyWeaponsNow();
    RunData* run = Run();
    if (run) {
        // The list as it is now: a growth step may change it while the weapons are made.
        const std::vector<std::shared_ptr<WeaponCard>> cards = run->Weapons;
        for (const auto& card : cards) AddWeapon(card);
    }
    // Placed in one go once all the weapons exist.
    WeaponService::SetWeaponsPos(CurrentWeapons);
    ClearAppeareance();
    if (run)
        for (const auto& part : run->AppearanceData)
            if (part) UpdatePlayerSkin(*part);
    // MaxStats must be up to date before it is copied into CurrentStats.
    UpdatePlayerStats();
    CurrentStats.Copy(MaxStats, false);
    CurHp = CurrentStats.health;
}

WeaponBase* AIPlayerController::AddWeapon(const std::shared_ptr<WeaponCard>& card) { return MakeWeapon(card, nullptr); }

// An empty movement also sets the body's velocity to zero, so the bot stops where it is.
void AIPlayerController::GameRoundOver() { UpdateAnimation({}); }

// ---- The frame.

void AIPlayerController::OnUpdate() {
    if (IsDead) return;
    const float dt = platform::Time::deltaTime();
    PlayerController::OnUpdate();
    TickStatusRecords(dt);
    if (IPlayerLifeBar* bar = LifeBar()) bar->FlashTime(dt);
    TickLifeStealLock(dt);
    if (CanMove) {
        CurrentMovement = Vector2(GetMovement());
        RunData* run = Run();
        // Unless the run allows attacks on the move, CurrentMovement is cleared. The bot still
        // walks, because UpdateAnimation gets the move input separately and sets the velocity from
        // it.
        if (!run || run->GetInt("can_attack_while_moving") <= 0) CurrentMovement = {};
        UpdateAnimation(GetMoveInput());
    } else {
        UpdateAnimation({});
    }
    // Going backwards by index, a weapon that removes itself during its update does not make the
    // loop skip another.
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) w->OnUpdate();
}

void AIPlayerController::OnFixUpdate() {
    if (IsDead) return;
    PlayerController::OnFixUpdate();
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) w->OnFixedUpdate();
}

// Drives the body as well as the picture: the given movement becomes the velocity. The moving and
// standing stat checks run only while the battle is being played, but the display, the timers and
// the velocity are handled at any time.
void AIPlayerController::UpdateAnimation(Vector2 movement) {
    if (BattleState::IsPlaying()) {
        CheckMovingStats(movement);
        CheckNotMovingStats(movement);
    }
    ShowMovement(movement);
    if (IsMoving(movement)) OnMovingTimerTimeout();
    else OnNotMovingTimerTimeout();
    if (platform::Rigidbody2D* rb = Rigidbody()) rb->SetVelocity(movement);
}

// ---- Damage.

HitOutcome AIPlayerController::TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied,
                                          const ClipRef& custom_sound, float base_effect_scale,
                                          bool bypass_invincibility, bool usedef) {
    (void)usedef;
    if (!BattleState::IsPlaying()) return {};
    // Comes before the invincibility test, so healing also reaches a bot that cannot be hurt at
    // the moment.
    if (hitbox && hitbox->is_healing) {
        OnHealingEffect(value, false);
        return {};
    }
    if (m_IsInvincible && !bypass_invincibility) return {};
    // Invincibility has been settled above, so the base gets fixed values for its last two flags
    // instead of the caller's.
    const HitOutcome result =
        Unit::TakeDamage(value, hitbox, dodgeable, armor_applied, custom_sound, base_effect_scale, false, true);
    if (result.Dodged > 0) DodgeCounters(hitbox);
    // Losing health makes food useful: what was remembered at full health is now drawn in.
    if (result.Lost > 0) AttractRememberedConsumables();
    // Depends on the hit being dodgeable, not on its success: a dodged hit loses 0 and still gives
    // MIN_IFRAMES. A hit that cannot be dodged gives no invincible time.
    if (dodgeable) {
        DisableHurtBox();
        StartInvincibilityTimer(GetIframes(static_cast<float>(result.Lost)));
    }
    RunData* run = Run();
    // The hit may have killed the bot, and Die has then already destroyed its weapons; a dead bot
    // does not explode.
    if (result.Lost > 0 && run && !IsDead) {
        // Only the first ExplodingEffect in the list goes off, however many there are. Its damage
        // and chances come from m_ExplodeOnHitStats; without those nothing explodes.
        if (EffectList* explode = run->GetEffects().GetList("explode_on_hit"))
            for (const EffectPtr& e : *explode)
                if (auto* first = dynamic_cast<const ExplodingEffect*>(e.get())) {
                    if (const WeaponStats* s = m_ExplodeOnHitStats.get())
                        WeaponService::Explode(this, *first, Vector2(transform()->position()), s->Damage(),
                                               s->Accuracy(), s->CritChance(), s->CritDamage(), s->BurningData.get(),
                                               false, nullptr, nullptr);
                    break;
                }
        CheckHpRegen();
    }
    return result;
}

int AIPlayerController::GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) {
    (void)hit;
    (void)is_crit;
    // A hit that ignores armour passes unchanged, even at 0. Otherwise at least 1 is left: a
    // coefficient of 0.5 on 1 damage gives 0.5, raised to 1.
    if (!armor_applied) return damagevalue;
    return ExtensionsStatic::FloatToInt(
        std::max(RunData::GetArmorCoef(CurrentStats.armor) * static_cast<float>(damagevalue), 1.0f));
}

// Invincible time grows with the share of health lost. Losing 10 of 100 gives 0.67 of MAX_IFRAMES,
// and from about 15 % on the result stays at the maximum. Counting maximum health as at least 1
// avoids a division by zero.
float AIPlayerController::GetIframes(float amountLost) const {
    const float maxHp = static_cast<float>(std::max(MaxStats.health, 1));
    return std::clamp(amountLost / maxHp * MAX_IFRAMES * 6.7f, MIN_IFRAMES, MAX_IFRAMES);
}

void AIPlayerController::UpdateHealthUI(float current, float maximum, bool force) {
    PlayerController::UpdateHealthUI(current, maximum, force);
    // CurHp and MaxHp are whole-number copies that follow each health update: 12.9 is stored as
    // 12.
    CurHp = static_cast<int>(std::trunc(current));
    MaxHp = static_cast<int>(std::trunc(maximum));
}

// ---- Loot.

void AIPlayerController::OnItemAttractAreaEntered(platform::Collider2D* other) {
    // The collider may sit on a child of the loot, so the search goes up through its parents.
    PickupLoot* loot = other ? other->gameObject()->GetComponentInParent<PickupLoot>() : nullptr;
    // A bot takes only what heals it: the currencies belong to the local player's run.
    if (!loot || !loot->IsConsumable()) return;
    if (CurrentStats.health < MaxStats.health) {
        // A hurt bot draws food to it at once.
        loot->SetConsumablesAttractedBy(transform());
        return;
    }
    // At full health the food is left lying and only noted; TakeDamage draws it in once health is
    // lost.
    RememberConsumable(*loot);
}

void AIPlayerController::OnItemPickupAreaEntered(platform::Collider2D* other) {
    PickupLoot* loot = other ? other->gameObject()->GetComponentInParent<PickupLoot>() : nullptr;
    // Only loot flying to this bot is the bot's to collect.
    if (!loot || loot->AttractedBy.get() != transform()) return;
    // Forgotten before Pickup, which may end the loot's life. The same pass drops entries whose
    // loot is already gone.
    std::erase_if(m_ConsumablesInRange, [loot](const LootRef& r) { return !r.get() || r.loot == loot; });
    loot->Pickup(this);
}

// ---- Death.

void AIPlayerController::Die(Unit* Killer, Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    Unit::Die(Killer, knockback_vector, isClearUp);
    // Runs while the bot still has its weapons and looks, which the following lines remove.
    RunDeathListeners(Killer);
    StopTask(m_AlienEyesTask);
    DestroyWeaponsNow();
    ClearAppeareance();
    SetPresence(false);
}

} // namespace bagfire
