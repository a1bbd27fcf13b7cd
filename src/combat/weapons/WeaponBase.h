#pragma once
// A player weapon: the component that does the fighting of a playable character (the
// local player and every bot). It picks a unit inside its detection circle at random as
// its target, turns toward it, counts its cooldown down in ticks of 1/60 s and, when the
// cooldown is spent and the target in reach, fires through its shooting behaviour.
// MeleeWeapon hits with its own hit box; RangeWeapon fires projectiles through the
// weapon stat service.
//
// The detection circle is asked of the physics layer when a target is wanted (a query of
// the layers the weapon's layer meets), not kept as a trigger collider: a wave of a
// thousand units inside eight large circles would otherwise cost the physics step
// thousands of contacts every step for lists that are read only when a target dies. A
// target is kept while it lives and its centre stays inside the circle; the weapon
// registers nothing on the units it sees.
//
// One weapon object exists per weapon piece of the backpack while a wave is fought:
// the owner makes it from its melee or ranged template under its weapon container,
// gives it its backpack piece (DragItem) and the piece's temporary effects, calls
// WeaponEnable, and then drives it: OnUpdate once per frame, OnFixedUpdate once per
// physics step. The run service rebuilds its stats with InitWeaponStats(owner, false)
// whenever a stat of the run changes.
//
// Split by topic: WeaponBase.cpp (creation, stats, the frame and physics steps,
// target choice), WeaponBase_Shoot.cpp (firing, cooldowns, invincibility and the
// strengthen buff), WeaponBase_HitRules.cpp (what hits and kills of the weapon do).

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "combat/units/CombatCallback.h"
#include "combat/units/IHitWeapon.h"
#include "combat/units/Unit.h"
#include "framework/audio/SoundSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "run/effects/BurningData.h"
#include "run/stats/TempEffectData.h"

namespace bagfire {

namespace platform {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
struct Sprite;
} // namespace platform

class Effect;
class HitBox;
class LevelUpEffect;
class PlayerController;
class RangedWeaponStats;
class RunData;
class UIDragItem;
class Unit;
class WeaponCard;
class WeaponShootingBehavior;
class WeaponStats;

class WeaponBase : public platform::Component, public IHitWeapon {
public:
    /// Added to MaxRange for the radius of the detection circle.
    static constexpr int DETECTION_RANGE = 200;

    WeaponBase();
    ~WeaponBase() override;
    std::unique_ptr<platform::Component> Clone() const override { return nullptr; }

    // ---- Parts of the weapon's template, found when the weapon is created (by the
    // names "Sprite", "Muzzle", "Attach" and the components on them).
    platform::Ref<platform::SpriteRenderer> weaponSprite;
    platform::Ref<platform::Transform> Muzzle;
    platform::Ref<HitBox> Hitbox;
    platform::Ref<WeaponShootingBehavior> ShootingBehavior;
    platform::Ref<platform::BoxCollider2D> BoxCollider;
    platform::Ref<platform::Transform> Attach;

    // ---- The weapon's card and stats.
    /// The weapon's card.
    std::shared_ptr<WeaponCard> WeaponStats;
    /// The working stat copy built for the run.
    std::shared_ptr<bagfire::WeaponStats> CurrentStats;
    /// The backpack piece the weapon was made for; none for bots.
    UIDragItem* DragItem = nullptr;
    /// The piece's temporary effects (the owner gives the weapon the piece's own list).
    TempEffectData tempEffectData;

    int NumberEnmiesKilledThisWave = 0;
    int WeaponSlotIndex = 0;  ///< not read
    /// Consecutive projectile hits on the same living unit.
    int AttackSameTargetTimes = 0;
    /// Shots fired since the weapon was made.
    int AttackTimes = 0;

    // ---- Invincibility window (the local player asks its weapons on every hit).
    float invincibleTime = 0;
    float invincibleCoolDownTime = 0;
    /// Damage counted during the window (written by the local player).
    float damageWhenInvinciblility = 0;

    // ---- The strengthen buff a buffing weapon gives a random weapon of its owner.
    bool isStrenByJiuHu = false;
    float strenTimer = 0;
    float tempCrit = 0;         ///< crit chance bonus in percent
    float tempAttackSpeed = 0;  ///< attack speed bonus in percent
    std::shared_ptr<BurningData> tempBurndata;  ///< kept, not read

    /// Ticks of 1/60 s until the next shot.
    float CurrentCooldown = 0;
    /// The cooldown the current count started from (the head-up display shows
    /// CurrentCooldown / MaxCooldown).
    float MaxCooldown = 0;

    // ---- The weapon's operations, in this order for every kind.

    /// Enables the weapon for `player` (none: the local run state) and its card.
    virtual void WeaponEnable(PlayerController* player, std::shared_ptr<WeaponCard> card);
    /// Deactivates the weapon and its burning looks.
    virtual void DisableWeapon();
    /// Rebuilds the working stats for the run; `atWaveBegin` also restarts the cooldown
    /// count and the wave's kill count.
    virtual void InitWeaponStats(PlayerController* player, bool atWaveBegin);
    /// The reach the fire test allows: MaxRange + 50.
    virtual int GetMaxRange() const;
    /// Fires once (the on-shot rules, the spread, the motion and the next cooldown).
    virtual void Shoot();

    /// Once per frame from the owner: sprite flip, idle aim, buff and invincibility timers.
    void OnUpdate();
    /// Once per physics step from the owner: aim, cooldown, the fire test.
    void OnFixedUpdate();

    /// Places the weapon so that its grip point sits on `attachTo` (the owner's local
    /// space), with the idle aim `idleAngle` in degrees for an owner facing right.
    void AttachWeapon(platform::Vector3 attachTo, float idleAngle);
    /// Forgets the target (the units in range are asked for afresh).
    void CleanUp();

    // ---- Hit and kill rules (WeaponBase_HitRules.cpp).

    /// The weapon's hit box or one of its projectiles killed `killed`.
    void OnKilledSomething(Unit* killed);
    /// One of the weapon's projectiles hit `hit`.
    void SetHitboxHitSomething(Unit* hit) override;
    /// The weapon's own hit box (a melee stroke) hit `hit`.
    void OnHitboxHitSomething(Unit* hit);
    /// A projectile of the weapon went without hitting anything.
    void ClearHitbox() override;
    /// The armour a kill gives from the neighbouring pieces' "effect_near_def_after_kill"
    /// (the last neighbour that has it counts).
    int GetDefAndHpAfterKill() const;

    // ---- Lookups.

    /// A uniformly random unit inside the detection circle (a unit seen by two of its
    /// colliders counts twice); none when there is none.
    Unit* GetRandMonster() const override;
    /// The radius of the detection circle: MaxRange + DETECTION_RANGE.
    float DetectionRadius() const;
    /// Fills `out` with the living units inside the detection circle, as GetRandMonster
    /// picks from them; their number.
    int UnitsInRange(std::vector<Unit*>& out) const;
    /// The local run state's level-up stat of the weapon's piece (0 without a piece).
    int GetLevelUpEffectStat(std::string_view key) const;
    /// The piece's greatest level-up entry of that key, or none.
    LevelUpEffect* GetLevelUpEffectMaxStat(std::string_view key) const;
    /// (The card's stat + the level-up stat) x (1 + the level-up gain of the key / 100).
    float GetAllStat(std::string_view key) const;
    /// The weapon effect of that key on the card of the weapon's piece; none for a
    /// weapon without a piece.
    const Effect* PieceWeaponEffect(std::string_view key) const;

    bool IsInvincible() const { return invincibleTime > 0; }
    bool CanEnterInvincible() const { return invincibleCoolDownTime < 0; }
    /// The strengthen buff for 5 s: crit and attack speed bonuses in percent and a burn rule.
    void StrenByJiuHu(float critBonus, float attackSpeedBonus, std::shared_ptr<BurningData> burn);
    /// Counts the buff down by `dt`; it ends at 0 or less.
    void StrenTimer(float dt);
    /// Ends the buff.
    void BuffOver();
    /// The nearest unit inside the detection circle, its distance kept as the distance
    /// to the target; none when there is none.
    Unit* GetNearsetMonster();
    /// The idle aim for the owner's facing.
    void UpdateIdleAngle();
    /// Starts an invincibility window (0.5 s, 1 s with the extended-invincibility
    /// level-up) and its 15 s cooldown.
    void EnterInvincible();
    float GetMaxInvincibleTime() const;

    /// Empties the hit box's ignore list and switches its collider off.
    void DisableHitbox();
    /// Switches the hit box's collider on.
    void EnableHitbox();
    void SetProjectileOnHit(int number, std::shared_ptr<RangedWeaponStats> stats, bool autoTarget);
    void DisableParticle();

    // ---- State for the owner, the shooting behaviours and the screens.

    PlayerController* Player() const { return m_Player.get(); }
    RunData* Run() const { return runData; }
    Unit* GetCurTarget() const;
    bool IsShooting() const { return m_IsShooting; }
    void SetShooting(bool shooting) { m_IsShooting = shooting; }
    /// CurrentCooldown / MaxCooldown for the head-up display; 0 while MaxCooldown is 0.
    float CooldownRatio() const { return MaxCooldown > 0 ? CurrentCooldown / MaxCooldown : 0.0f; }
    /// The distance to the target measured at the last physics step.
    float DistanceToTarget() const { return m_DistanceCache; }
    float CurrentShootSpread() const { return m_CurrentShootSpread; }
    float IdleAngle() const { return m_CurrentIdleAngle; }
    int ShotsTaken() const { return m_NbShotsTaken; }
    /// True while the stats' cooldown picture stands in for the weapon's own.
    bool ShowingCooldownSprite() const { return m_ShowingCooldownSprite; }
    /// A random one of the weapon's shooting sounds; none when it has none.
    ClipRef RandomShootClip() const;

    // ---- IHitWeapon.
    const platform::Object& HitWeaponObject() const override { return *this; }
    const WeaponCard* HitWeaponCard() const override { return WeaponStats.get(); }
    const UIDragItem* HitWeaponPiece() const override { return DragItem; }
    Unit* HitWeaponOwner() const override;
    const bagfire::WeaponStats* HitWeaponStats() const override { return CurrentStats.get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

    /// Makes or re-activates the burning look of the card.
    void SetupParticles();
    /// Muzzle placement from the in-game sprite.
    void PlaceMuzzle(const platform::Sprite* sprite, bool ranged);
    /// The in-game sprite of the card; none when the art has no such picture.
    static std::shared_ptr<platform::Sprite> CardSprite(const WeaponCard& card);

    platform::Ref<PlayerController> m_Player;
    std::shared_ptr<platform::Sprite> m_OriginalSprite;
    platform::Ref<platform::GameObject> m_ParticleSystemDatas[2];
    platform::Ref<Unit> m_CurrentTarget;
    UnitLifeRef m_PreTarget;
    float m_FlyBackTime = 0, m_LastAttackTime = 0;  ///< not read
    bool m_CanSwitchTarget = true;                  ///< not read
    float m_IdleAngle = 0;
    float m_CurrentIdleAngle = 0;
    float m_CurrentShootSpread = 0;
    float m_DistanceCache = 0;
    bool m_IsShooting = false;
    int m_NbShotsTaken = 0;
    RunData* runData = nullptr;

private:
    /// Whether a unit is one the weapon may aim at now: alive, not its owner, its centre
    /// inside the detection circle.
    bool InDetection(const Unit& unit) const;
    /// Whether a shot or stroke of the weapon reaches the unit from here.
    bool InReach(const Unit& unit) const;
    /// The unit to aim at: a random one the weapon reaches, else a random one of the circle.
    Unit* PickTarget() const;

    /// Aim in degrees: toward the target while it lives, else the idle aim.
    float GetDirectionAndCalculateTarget();
    float GetDirection();
    bool CanShouldShoot() const;
    bool ShouldShoot() const;
    /// The next cooldown after a shot, in ticks.
    float NextCooldown(bool longCooldown) const;
    void ShowCooldownSprite(bool show);

    /// The distinct pieces next to the weapon's piece, found when the stats are built
    /// (the backpack does not change during a wave).
    std::vector<const UIDragItem*> m_Neighbours;
    /// The layers the detection circle sees: those its layer meets.
    int32_t m_DetectionMask = 0;
    bool m_ShowingCooldownSprite = false;
    bool m_FlipY = false;
    std::vector<ClipRef> m_ShootClips;
};

} // namespace bagfire
