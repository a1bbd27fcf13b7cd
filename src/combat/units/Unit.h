#pragma once
// A fighting body of the battle: its live stats, its movement with knockback and
// crowd control (slow, root, freeze, repel), its status records (burning,
// bleeding, poisoning, deceleration, slowing), its hit flash, its damage intake,
// its death with the death animation, and its two kinds of death callbacks.
// Monsters and bosses, players and bots, and neutral trees derive from it.
//
// A unit object is made once and lives many lives: the spawner or a pool takes it,
// sets Stats, calls Init (and its subclass's set-up), drives it with OnUpdate and
// OnFixUpdate until it dies, and takes it back in an on-dead action once the death
// animation has played. Init undoes everything the life before set up: timers,
// statuses, speeds, the charge lock, and the listeners added for that life.
//
// Split by topic: Unit.cpp (creation, Init, frame update, movement, crowd control,
// flash, materials), Unit_Stats.cpp (enemy stat set-up), Unit_Status.cpp (status
// records), Unit_Damage.cpp (damage intake and healing), Unit_Death.cpp (death,
// listeners, life timers).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "combat/units/CombatCallback.h"
#include "combat/units/CombatTypes.h"
#include "combat/units/Entity.h"
#include "combat/units/LiveStats.h"
#include "framework/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Timer.h"
#include "run/effects/BurningData.h"

namespace bagfire {

namespace platform {
class ArmatureAnimation;
class ArmatureComponent;
struct ArmatureEvent;
class Collider2D;
class GameObject;
class Material;
class Rigidbody2D;
} // namespace platform

class BurningParticles;
class HitBox;
class HurtBox;
class IHitWeapon;
class LevelUpEffect;
class MovementBehavior;
class ParticleObj;
class UnitStats;

class Unit : public Entity {
public:
    Unit();
    ~Unit() override;

    // ---- Authored on the unit's template.
    std::string DataName;  ///< the skeletal-animation data of the figure
    /// The child object carrying the figure; monsters mirror it. None: the unit's own object.
    platform::Ref<platform::GameObject> BoneContainer;
    int m_ScaleFactor = 100;
    std::string SortingLayerName = "Player";
    int SortingOrder = 0;
    bool IgnoreDebuff = false;  ///< immune to statuses, root, freeze, repel and slow-downs
    bool IgnoreFrozen = false;  ///< immune to freeze and slow-downs
    bool IgnoreRepel = false;
    bool mirro_sprite_with_movement = true;
    bool always_play_hurt_sound = false;

    static constexpr float MIN_DEATH_KNOCKBACK_AMOUNT = 15.0f;
    static constexpr float FLASHTIME = 0.1f;

    bool m_CanDropLoot = true;  ///< not read

    // ---- Events and listeners. A listener added once, when the object is made, stays
    // for all lives (the lists' default); one added for a single life passes
    // ListenerScope::ThisLife and the next Init drops it.
    /// Raised after every damage intake with (current health, max health, force).
    CombatCallbackList<float, float, bool> OnHealthUpdate;
    /// Raised at the end of every damage intake (after CombatHooks' handlers).
    CombatCallbackList<const TookDamageInfo&> OnTookDamage;

    /// The unit's stat asset, set by the spawner before Init.
    std::shared_ptr<UnitStats> Stats;
    /// A burn record offered for spreading to this unit by a neighbour's burning zone;
    /// Init clears it and nothing here sets it.
    std::optional<BurningData> OfferedBurningData;
    /// The active status records (one per kind), the ones waiting to become active at
    /// the next frame update, and the positions in burningDatas of those that ran out.
    std::vector<BurningData> burningDatas;
    std::vector<BurningData> needAddBurningDatas;
    std::vector<size_t> needRemoveBurningDatas;
    /// The battle's spawner (its EntitySpawnerManager), taken when the unit was made.
    platform::Ref<platform::Component> EntitySpawnerRef;

    LiveStats CurrentStats;
    LiveStats MaxStats;
    bool IsDeceleration = false;
    bool IsSlowing = false;
    float slowPct = 0;  ///< share of velocity taken away while slowed
    bool CanMove = true;
    bool MoveLocked = false;  ///< movement held at CurrentMovement (charges)
    bool CanDropLoot = true;  ///< not read
    int BonusSpeed = 0;
    int FrozenSlowDownSpeed = 0;  ///< zero or negative, from SetDeceleration
    float SlowDownSpeedTime = 0;
    float FrozenTime = 0;
    float RepelTime = 0;
    float RepelSpeed = 0;
    float NotMoveAndAttackTime = 0;
    float IdlePlaybackSpeed = 1;
    platform::Vector2 CurrentMovement;
    int HitProtection = 0;  ///< hits still fully blocked
    int MaxHp = 0;
    int CurHp = 0;

    // ---- The unit's operations, in this order for every kind (after Entity's).

    /// Builds the figure from DataName under BoneContainer and listens to its frame events.
    virtual void CreateArmatureComponent();
    /// Recomputes damage and speed with the boost factors (`hp_coef` is not used).
    virtual void UpdateStats(float hp_coef, float damage_coef, float speed_coef);
    /// Heals up to the maximum; returns the health actually restored (0 when dead).
    virtual int Heal(int value, bool is_from_torture);
    /// CurrentMovement scaled to the unit's effective speed (world units per second).
    virtual platform::Vector2 GetMoveInput();
    virtual platform::Vector2 GetKnockBackValue();
    /// Facing and walk animation; nothing here (monsters).
    virtual void UpdateAnimation(platform::Vector2 movement) { (void)movement; }
    /// The damage pipeline: dodge, hit protection, critical hit, armour, shield,
    /// health, life steal, knockback, death and the damage report. A dead unit
    /// returns zeros at once. `custom_sound` replaces the hit sound when given.
    virtual HitOutcome TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied,
                                  const ClipRef& custom_sound, float base_effect_scale, bool bypass_invincibility,
                                  bool usedef);
    /// With armour: the value minus armour, at least 1; without: the value.
    virtual int GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit);
    /// Advances the hit flash.
    virtual void Flash(float deltaTime);
    virtual void SetAttackCooling(Unit* unit) { (void)unit; }
    /// A unit came within (or left) the reach of this unit's hit box; nothing here.
    virtual void AddAttackTarget(Unit* unit) { (void)unit; }
    virtual void RemoveAttackTarget(Unit* unit) { (void)unit; }
    /// False while rooted or frozen.
    virtual bool CanAttack();
    /// A hit box touched the unit (`mult` is 1 from a hurt box): explosions, damage,
    /// burn, projectiles on hit, the hurt reaction, then the box's hit callbacks.
    virtual void OnHurtBoxAreaEntered(HitBox* hit, float mult);
    /// The figure's frame events: "DeathAniamtionFinished" and "DeactivateBurningSpread".
    virtual void AnimationListener(const std::string& type, const platform::ArmatureEvent& event);
    virtual void OnHitBoxBodyEntered(Unit* body) { (void)body; }

    // ---- Overrides of Entity.
    void Init() override;
    void OnUpdate() override;
    void OnFixUpdate() override {}
    void OnHurt() override {}
    void DeathAniamtionFinished() override;
    void DeactivateBurningSpread() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    // ---- Seams for players (after the operations above).

    /// The player weapons this unit holds, for the rules that read the run's level-up
    /// effects of a player's weapons. None for units in general; players return their
    /// current weapons.
    virtual int HitWeaponCount() const { return 0; }
    virtual IHitWeapon* HitWeaponAt(int index) const { (void)index; return nullptr; }
    /// The first level-up effect of that key found over the unit's weapons in order, in
    /// the local run state for each weapon's piece; none for units without weapons.
    virtual LevelUpEffect* FindWeaponLevelUpEffect(std::string_view key) const;

    // ---- Stats.

    /// Enemy stat set-up from Stats, the wave, the difficulty, the endless factor and
    /// the run's enemy values: full health, then ResetStats(0, 0, 0).
    void InitCurrentStats();
    /// Damage, speed and armour from Stats and the wave (health untouched); the
    /// maximum block follows the current one.
    void ResetStats(float dmg_coef, float speed_coef, float armor_coef);

    // ---- Movement and crowd control.

    /// CurrentMovement while MoveLocked, else the movement behaviour's wish (z 0).
    platform::Vector3 GetMovement();
    /// `num` percent of the speed (negative slows) for 2 s; the strongest holds.
    void SetDeceleration(int num);
    /// No moving or attacking for `time` seconds.
    void SetNotMove(float time);
    void SetFreeze(float time);
    void SetRepel(float time, float speed);
    /// Replaces the decaying speed bonus (5 % of it while already slowed, 0 past an
    /// 80 % slow). It decays by 60 per second and is not clamped at 0.
    void AddDecayingSpeed(float value);

    // ---- Status records.

    void ApplyBurning(const BurningData& burning_data);
    /// The first active record of that kind, or none.
    BurningData* GetBurningData(BurningType type);
    bool CheckDebuffState(BuffState Type) const;
    /// Advances one active record; a record that ran out goes on needRemoveBurningDatas.
    void BurningTimer(float dt, BurningData& record);
    /// The three steps of a frame: pending records become active, every active record
    /// advances, the ones that ran out are dropped. Players call it from their own update.
    void TickStatusRecords(float dt);

    // ---- Flash and materials.

    /// Sets "_hint_range" on every slot material of the figure.
    void SetFlashValue(float value);
    /// Gives every slot of the figure its own copy of `material`, keeping the slot's image.
    void SwitchMaterial(const std::shared_ptr<platform::Material>& material);
    void SetOutLineColor(platform::Color color, float lineWidth);

    // ---- Death callbacks.

    /// A death listener, run with (dead unit, killer) when the unit dies, the last added
    /// first. ThisLife listeners (weapons and turrets with the unit in range) are dropped
    /// by the next Init; a listener attached once when the unit object is made (the run
    /// service's kill listener, on the spawner's OnEntitySpawn) must be AllLives.
    void AddUnitDead(CombatCallback<Unit*, Unit*> action, ListenerScope scope = ListenerScope::ThisLife);
    bool RemoveUnitDead(const CombatCallback<Unit*, Unit*>& action);
    /// An on-dead action, run with the unit once its death animation has played, in the
    /// order added. The spawner's return-to-pool action is AllLives; the rest ThisLife.
    void AddDeadAction(CombatCallback<Unit*> call, ListenerScope scope = ListenerScope::ThisLife);
    bool RemoveDeadAction(const CombatCallback<Unit*>& call);
    const CombatCallbackList<Unit*, Unit*>& DeathListeners() const { return m_UnitDeadList; }
    const CombatCallbackList<Unit*>& DeadActions() const { return m_OnDead; }

    /// A one-shot timer of game time whose action runs only when the unit is still in
    /// the same life and alive as it ends (a charge released after its unit died or was
    /// reused changes nothing on it).
    platform::TimerHandle StartLifeTimer(float seconds, std::function<void(Unit&)> action);
    /// Counts the lives: Init starts a new one.
    uint32_t LifeId() const { return m_LifeId; }
    /// True once the on-dead actions of this life have run.
    bool DeathFinished() const { return m_DeathFinished; }

    // ---- Who is who.

    /// The local human player's unit (set by it when it is made); none outside a battle.
    static Unit* LocalPlayer();
    static void SetLocalPlayer(Unit* unit);
    bool IsLocalPlayer() const { return this == LocalPlayer(); }

    // ---- Parts found or made at creation.

    MovementBehavior* CurrentMovementBehavior() const;
    void SetMovementBehavior(MovementBehavior* behavior);
    BurningParticles* BurningParticlesObj() const;
    ParticleObj* FreezingParticle() const;
    ParticleObj* DefParticle() const;
    HurtBox* GetHurtBox() const;
    platform::Collider2D* BodyCollider() const;
    const std::vector<platform::Collider2D*>& SelfColliders() const { return m_SelfColliders; }
    platform::Transform* Pivot() const { return m_Pivot; }
    platform::ArmatureComponent* ArmatureComponent() const;
    /// The figure's animation player; none without a figure.
    platform::ArmatureAnimation* ArmatureAnimation() const;
    platform::Rigidbody2D* Rigidbody() const;

    // ---- Read access to the per-life state (tests and the screens).
    int SpeedRandValue() const { return m_SpeedRandValue; }
    platform::Vector2 KnockbackVector() const { return m_KnockbackVector; }
    void SetKnockbackVector(platform::Vector2 v) { m_KnockbackVector = v; }
    float DecayingBonusSpeed() const { return m_DecayingBonusSpeed; }
    float FlashTime() const { return m_FlashTime; }
    float BurningTimerRate() const { return m_BurningTimerRate; }

    /// Template fields.
    template <class V>
    void Fields(V& v) {
        v("DataName", DataName);
        v("BoneContainer", m_BoneContainerPath);
        v("m_ScaleFactor", m_ScaleFactor);
        v("SortingLayerName", SortingLayerName);
        v("SortingOrder", SortingOrder);
        v("IgnoreDebuff", IgnoreDebuff);
        v("IgnoreFrozen", IgnoreFrozen);
        v("IgnoreRepel", IgnoreRepel);
        v("mirro_sprite_with_movement", mirro_sprite_with_movement);
        v("always_play_hurt_sound", always_play_hurt_sound);
    }

protected:
    /// The creation hook: finds and makes the unit's parts (see Unit.cpp).
    void Awake() override;
    void OnDestroy() override;

    /// Runs the death listeners, the last added first (monsters and players call it in
    /// their deaths).
    void RunDeathListeners(Unit* killer);
    /// Also listens to another type of the figure's events (monsters add "complete").
    void ListenToArmature(const char* eventType);

    int m_SpeedRandValue = 0;
    platform::Vector2 m_KnockbackVector;
    float m_DecayingBonusSpeed = 0;
    float m_BurningTimerRate = 0.5f;  ///< set in Init, not read
    float m_BurningTimer = 0;         ///< set in Init, not read
    float m_FlashTime = -1;

    CombatCallbackList<Unit*> m_OnDead;
    CombatCallbackList<Unit*, Unit*> m_UnitDeadList;

private:
    friend class UnitDeathClock;

    void FindParts();
    void MakeParticles();
    void PlayIdle();
    platform::Vector2 Position() const;
    void SetPosition(platform::Vector2 p);
    void OnBurningTimerTimeout(BurningData& record);
    BurningData* FindStatus(BurningType type, bool includePending);
    void PlayHitSound(int soundKind, const ClipRef& custom);
    void ReportDamage(const TookDamageInfo& info);
    void FinishDeathByClock(uint32_t deathSerial);

    std::string m_BoneContainerPath;
    platform::Ref<MovementBehavior> m_CurrentMoveMentBehavior;
    platform::Ref<BurningParticles> m_BurningParticles;
    platform::Ref<ParticleObj> m_FreezingParticle;
    platform::Ref<ParticleObj> m_DefParticle;
    platform::Ref<HurtBox> m_HurtBox;
    platform::Ref<platform::Collider2D> m_Collision2D;
    std::vector<platform::Collider2D*> m_SelfColliders;
    platform::Transform* m_Pivot = nullptr;
    platform::Ref<platform::ArmatureComponent> m_ArmatureComponent;
    platform::Ref<platform::Rigidbody2D> m_Rigidbody;
    std::vector<platform::Subscription> m_ArmatureSubscriptions;

    uint32_t m_LifeId = 0;
    uint32_t m_DeathSerial = 0;
    bool m_DeathFinished = false;
};

/// A weak handle to one life of a unit: it reads as none once the unit is gone or has
/// been set up for a new life. What a weapon or behaviour keeps across frames about a
/// unit it does not own.
class UnitLifeRef {
public:
    UnitLifeRef() = default;
    UnitLifeRef(Unit* unit) : m_Unit(unit), m_Life(unit ? unit->LifeId() : 0) {}
    /// The unit while it is in the same life (dead or alive).
    Unit* Get() const {
        Unit* u = m_Unit.get();
        return (u && u->LifeId() == m_Life) ? u : nullptr;
    }
    /// The unit while it is in the same life and alive.
    Unit* GetAlive() const {
        Unit* u = Get();
        return (u && !u->IsDead) ? u : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    platform::Ref<Unit> m_Unit;
    uint32_t m_Life = 0;
};

} // namespace bagfire
