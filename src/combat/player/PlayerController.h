#pragma once
// A playable character of the battle: a Unit that takes its stats from its player's
// run state instead of a unit stat asset, carries the weapons of its player's
// backpack, and runs the timers the run's rules attach to a player (health
// regeneration, health loss, invincibility, bonuses while moving or standing, gold
// per second). The local human player is FirstPlayerController, each bot an
// AIPlayerController; both call these operations and override some of them.
//
// Driving a player (what the run director does):
//   - make it from its template ("units/Player" for the local player) and set `Info`
//     (its roster entry, whose RunData is the player's run state) before the first wave;
//   - each wave: Init() (the subclass's), then OnUpdate() every frame and OnFixUpdate()
//     every physics step until the match state is Finish, CleanUp() at the wave's end;
//   - UpdatePlayerStats() after every stat change of the run (then InitWeaponStats on
//     each weapon), ResumedGameSetStats() when a stored run resumes;
//   - PlayCutscene() for the start, end and win poses; isInMoveArea for the live circle.
//
// What a bot overrides: Init, OnUpdate, OnFixUpdate, UpdateAnimation, TakeDamage,
// GetDamageValue, OnLifeStealEffect, UpdateHealthUI, OnItemAttractAreaEntered, Die,
// GameRoundOver, ApplyItemEffect and IsAIPlayer (true). It reuses the protected state
// and helpers below: the moving and standing bonuses, the pickup list, the
// invincibility timer, the exploding stats, the alien-eyes volley and weapon making.
//
// Split by topic: PlayerController.cpp (creation, Init, stats, the frame, poses,
// appearance), PlayerController_Timers.cpp (regeneration, health loss, invincibility,
// the gold and stat-damage rules, pickup areas), PlayerController_Weapons.cpp (making
// and destroying weapons and the lookups over them).

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/player/PlayerTemplates.h"
#include "combat/units/CombatTypes.h"
#include "combat/units/Unit.h"
#include "framework/audio/SoundSource.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/tween/Timer.h"

namespace bagfire {

namespace platform {
class Collider2D;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace platform

class AppearanceData;
class IPlayerLifeBar;
class IPlayerLoot;
class RangedWeaponStats;
class RunData;
class TriggerRelay;
class UIDragItem;
class UserInfo;
class WeaponBase;
class WeaponCard;
class WeaponStats;

class PlayerController : public Unit {
public:
    /// Seconds of invincibility after a hit that can be dodged, before the endless factor.
    static constexpr float MIN_IFRAMES = 0.2f;
    static constexpr float MAX_IFRAMES = 0.4f;
    /// World units of the attract circle before the run's pickup range.
    static constexpr int BASE_RADIUS = 150;
    static constexpr const char* WINHAND = "Win_02_Hand";
    static constexpr std::array<const char*, 1> STARTHAND{"Start_02_Hand"};
    static constexpr std::array<const char*, 2> ENDHAND{"End_Hand", "End_02_Hand"};

    PlayerController();
    ~PlayerController() override;

    // ---- Set by the battle controller.
    /// The player's roster entry (account, name, character, run state).
    std::shared_ptr<UserInfo> Info;

    // ---- Authored on the player's template.
    /// Template names of the weapons made for cards of attack type THRUST or SWEEP,
    /// and for cards of attack type SHOOT.
    std::string MeleeWeapon = PlayerTemplates::MELEE_WEAPON;
    std::string RangedWeapon = PlayerTemplates::RANGED_WEAPON;
    /// Parent of the weapons made for this player (child "WeaponContainer").
    platform::Ref<platform::Transform> WeaponContainer;
    /// Template of one appearance part (child "Body/Appearance"); its parent is the body.
    platform::Ref<platform::SpriteRenderer> AppearanceTemplate;
    std::vector<ClipRef> HpRegenSounds, StepSounds, AlienSounds;
    /// The circle in which loot starts to fly to the player, and the smaller one in
    /// which it is collected (children "AttractArea" and "PickupArea").
    platform::Ref<TriggerRelay> ItemAttractArea;
    platform::Ref<TriggerRelay> ItemPickupArea;

    // ---- State.
    MoveState CurrentMoveState = MoveState::Idle;
    platform::Ref<platform::GameObject> RunSmoke;
    /// Stats of the explosion of the "explode_on_hit" item, prepared for this run.
    std::shared_ptr<bagfire::WeaponStats> m_ExplodeOnHitStats;
    /// The player's live weapons, in creation order.
    std::vector<platform::Ref<WeaponBase>> CurrentWeapons;
    /// True from the end-of-wave clean-up to the next wave's Init: others leave the player be.
    bool m_CleaningUp = false;
    bool FaceRight = true;
    float MovingTimer = 0, NotMovingTimer = 0;
    float m_HealthRegenDuration = 0;
    /// Health per regeneration tick: 1, or 2 with "double_hp_regen".
    int m_HpRegenVal = 1;
    bool m_NotMovingBonusesApplied = false, m_MovingBonusesApplied = false;
    bool m_IsInvincible = false;
    float OutInMoveAreaTime = 0;

    // ---- The player's run.
    /// The player's run state: its roster entry's, or the local one without an entry.
    RunData* Run() const;
    /// The small health bar over the character; none when the template has none.
    IPlayerLifeBar* LifeBar() const;

    // ---- Overrides of Entity and Unit.
    EntityType GetEntityType() const override { return EntityType::PLAYER; }
    void Init() override;
    /// The common frame part: the hit flash and the live-mode circle.
    void OnUpdate() override;
    /// Adds to the current health without a ceiling beyond the maximum (callers limit
    /// it); 0 while dead, and while "torture" holds for a heal that is not from it.
    int Heal(int value, bool is_from_torture) override;
    void AnimationListener(const std::string& type, const platform::ArmatureEvent& event) override;
    /// A player's object stays where it fell (a revive needs it); only its on-dead
    /// actions run.
    void DeathAniamtionFinished() override;
    int HitWeaponCount() const override;
    IHitWeapon* HitWeaponAt(int index) const override;

    // ---- The player's operations, in this order for every kind.
    /// Stats again from the run state, then full health (a stored run resumed).
    virtual void ResumedGameSetStats();
    /// End of a wave: timers, smoke, tasks and movement stop; the win or failed pose.
    virtual void CleanUp();
    /// A round over (bots stop); nothing here.
    virtual void GameRoundOver() {}
    /// Every frame while moving, respectively standing: a whole second of it pays the
    /// gold-per-second rule of that list.
    virtual void OnMovingTimerTimeout();
    virtual void OnNotMovingTimerTimeout();
    /// The "percent_materials" entries of the list under `key`: gold gained (at least 1)
    /// or, for a negative rule, lost.
    virtual void HandleGoldStat(std::string_view key);
    /// Rebuilds the maximum stat block from the run state (see PlayerController.cpp).
    virtual void UpdatePlayerStats();
    /// Starts the regeneration timer when due and restarts the per-health loss timer.
    virtual void CheckHpRegen();
    virtual void OnHealthRegenTimerTimeout();
    /// Heals by `value` limited to the missing health; sounds, the life display, a heal
    /// number and the "dmg_when_heal" stat damages follow a heal of something.
    virtual void OnHealingEffect(int value, bool fromTorture);
    /// The life bar (and, for the local player, its display) take the values.
    virtual void UpdateHealthUI(float current, float maximum, bool force);
    /// Loot entering the attract circle; each kind of player decides (nothing here).
    virtual void OnItemAttractAreaEntered(platform::Collider2D* other);
    virtual void OnItemPickupAreaEntered(platform::Collider2D* other);
    virtual void OnItemAttractAreaExited(platform::Collider2D* other);
    /// A life-steal heal; at most one per 0.1 s.
    virtual void OnLifeStealEffect(int value);
    /// Makes the player's weapons for the wave (the local player: from the backpack).
    virtual void ApplyItemEffect() {}
    /// True for a bot: its weapons and shots change layers under friendly fire.
    virtual bool IsAIPlayer() const { return false; }

    // ---- Plain operations.

    /// Plays a pose and returns its length in seconds; "Idle" and 0.6 s when the
    /// figure lacks it.
    float PlayCutscene(MoveState state, int playCount);
    bool isInMoveArea() const { return m_IsInMoveArea; }
    /// Setting false also restarts the count of time spent outside.
    void SetIsInMoveArea(bool inside);
    /// The chance stat damages of the list under `key`, dealt to one random enemy.
    void HandleStatDamages(std::string_view key);
    /// The summed value of the weapon effects of that key over the current weapons' cards.
    int GetWeaponSkillEffect(std::string_view key) const;
    /// The first level-up effect of type T under `key` over the current weapons' pieces.
    template <class T>
    T* GetWeaponLevelUpEffect(std::string_view key) const {
        return dynamic_cast<T*>(FindWeaponLevelUpEffectOfKind(key, [](LevelUpEffect* e) {
            return dynamic_cast<T*>(e) != nullptr;
        }));
    }
    /// Plays "Shoot" once when the unit may attack and its last animation was "Idle".
    void PlayShootAnim();
    /// Invincible for `duration` seconds (plus what is left of a running window).
    void StartInvincibilityTimer(float duration);
    /// The attract circle's radius from the run's "pickup_range".
    void SetPickRange();
    /// Prepares the stats of the first "explode_on_hit" entry.
    void InitExplodingStats();
    /// Every weapon's cooldown down to its stats' cooldown.
    void ResetWeaponCD();
    void UpdatePlayerSkin(const AppearanceData& part);
    void ClearAppeareance();
    void SwitchForward(bool right);
    void SetSpriteOrder(platform::SpriteRenderer* renderer, int order);
    /// Makes one weapon per backpack weapon piece of the run state, one per frame.
    platform::Task GenerateAllWeapons();
    /// Destroys the weapons from the last to the first, one per frame.
    platform::Task DestroyAllWeapons();
    void EnableHurtBox();
    void DisableHurtBox();

    /// Moving and standing bonuses for this frame's movement.
    void CheckMovingStats(platform::Vector2 movement);
    void CheckNotMovingStats(platform::Vector2 movement);

    // ---- Read access (tests and the screens).
    const platform::TimerHandle& HealthRegenTimer() const { return m_HealthRegenTimer; }
    const platform::TimerHandle& LostHpTimer() const { return m_LostHpTimer; }
    const platform::TimerHandle& InvincibilityTimer() const { return m_InvincibilityTimer; }
    const platform::TimerHandle& InvincibilityLevelUpTimer() const { return m_InvincibilityLevelUpTimer; }
    int ConsumablesInRange() const;

protected:
    /// The creation hook (the object is made).
    void Awake() override;
    /// The first-frame hook.
    void Start() override;
    void OnDestroy() override;

    /// Makes one weapon from the template matching the card under WeaponContainer,
    /// enabled for this player; none when the template is missing.
    WeaponBase* MakeWeapon(const std::shared_ptr<WeaponCard>& card, UIDragItem* piece);
    /// Destroys every weapon at once and empties the list (bots, tests).
    void DestroyWeaponsNow();
    /// Repeats the alien-eyes volley every 3 s (a task of the player; the clean-up stops it).
    platform::Task AlienEyesVolley();
    /// The wave-start rules of the run's items: the "explode_on_hit" stats and the
    /// "alien_eyes" volley, started afresh.
    void StartItemRules(RunData& run);
    /// The alien-eyes volley's 3 s wait has been made (first wave with the item).
    bool m_AlienEyesTimer = false;
    platform::TaskHandle m_AlienEyesTask;
    /// The consumables remembered while the player was at full health start flying to it.
    void AttractRememberedConsumables();
    void RememberConsumable(IPlayerLoot& loot);
    /// One random clip of the list on the 2D sound (nothing for an empty list).
    void PlayRandom(const std::vector<ClipRef>& clips, float volumeMod, float pitchRand) const;
    /// Moving means a movement of squared length 1e-10 or more.
    static bool IsMoving(platform::Vector2 movement) { return movement.sqrMagnitude() >= 1e-10f; }
    /// The look of this frame's movement: standing after moving stops the run smoke and
    /// plays "Idle"; walking after standing (or the win pose) starts it and plays "Walk2";
    /// the body turns with the horizontal part. The state follows.
    void ShowMovement(platform::Vector2 movement);
    /// A dodge's counter rules: the "dmg_on_dodge" damage to a living attacker and the
    /// "heal_on_dodge" heal.
    void DodgeCounters(HitBox* hitbox);
    /// A hit the player takes from a rule (no hit box, no sound, effect scale 1).
    HitOutcome TakeRuleDamage(int value, bool dodgeable, bool armour, bool bypassInvincibility, bool useShield);

    std::map<std::string, platform::Ref<platform::SpriteRenderer>> m_AppeareanceSprites;
    /// Parts worn in a slot of the figure (by position): the display the slot showed before.
    std::map<std::string, int> m_SlotSkinDefaults;
    platform::Ref<platform::Transform> m_Body;
    struct LootRef {
        platform::Ref<const platform::Object> object;
        IPlayerLoot* loot = nullptr;
        IPlayerLoot* get() const { return object ? loot : nullptr; }
    };
    std::vector<LootRef> m_ConsumablesInRange;
    bool m_IsInMoveArea = true;
    platform::TimerHandle m_HealthRegenTimer;
    platform::TimerHandle m_LostHpTimer;
    platform::TimerHandle m_InvincibilityTimer;
    platform::TimerHandle m_InvincibilityLevelUpTimer;
    platform::TaskHandle m_GenerateTask;
    /// The life-steal lock: while it runs, life steal heals nothing.
    float m_LifeStealTimer = 0;
    bool m_LifeStealTimerIsStop = true;
    /// Counts the life-steal lock down; the gate opens when it runs out.
    void TickLifeStealLock(float dt);
    /// The on-dead actions of this death have run.
    bool m_DeathActionsRan = false;

private:
    LevelUpEffect* FindWeaponLevelUpEffectOfKind(std::string_view key, bool (*isKind)(LevelUpEffect*)) const;
    void FlatHealthLoss();
    void PerHealthLoss();
    void PeriodicInvincibility();
    void ApplyBonusList(std::string_view key, bool add);
    /// The regeneration period and amount from the run state.
    void ComputeRegeneration();

    platform::Ref<platform::Component> m_LifeBar;
};

} // namespace bagfire
