#pragma once
// Base of every enemy: a unit with a contact hit box and one attack behaviour. It
// derives its stats and shield when it spawns, faces its movement (or the player),
// switches between its "Idle" and "Walk" animations, routes the figure's events to
// its attack behaviour, takes the enemy-side damage rules and the run's speed
// removal, and runs its death listeners as it dies.
//
// Making one (what the spawner does): instantiate the template named by the monster's
// `UnitStats::TemplatePath`, then for every life set `Stats` and call `Init()` (which
// sets the stats up itself: do not call InitCurrentStats after it, that would drop the
// shield), then `OnUpdate()` every frame and `OnFixUpdate()` every physics step until
// the on-dead actions run. A template holds, in this order: a kinematic Rigidbody2D
// and a trigger body collider on the layer "Enemy"; a child with a trigger collider
// and a HurtBox (layer "Enemy"); a child with a trigger collider and the HitBox
// (layer "EnemyProjectiles", so that it touches players only); a child with the
// MovementBehavior; a child with the AttackBehavior; then the kind's own parts; and
// the MonsterController (or kind) added last, its DataName naming the figure.

#include <cstdint>
#include <string>

#include "combat/units/CombatTypes.h"
#include "combat/units/Unit.h"
#include "platform/core/Math.h"

namespace bagfire {

class AttackBehavior;
class HitBox;
class UnitStats;

class MonsterController : public Unit {
public:
    MonsterController();
    ~MonsterController() override;

    // ---- Authored.
    bool CanBeBoosted = true;              ///< a buffing enemy may boost it
    bool CanSwitchToOutLineShader = true;  ///< a boost gives it the outline material
    bool CanBeOutLine = false;             ///< outlined in OutLineColor from spawn
    platform::Color OutLineColor{1, 0, 0, 1};
    int m_Def = 0;  ///< the monster's own shield, a percentage of max health

    // ---- Per life.
    MoveState m_MoveState = MoveState::Idle;  ///< which of "Idle" and "Walk" plays
    /// Always 0; read by the player's root effect.
    float AttackCooling = 0;
    /// The monster lives in the projectile pool (bullet-like enemies, grass).
    bool UseBulletPool = false;
    bool FaceRight = true;

    bool IsBoosted() const { return m_IsBoosted; }
    /// Set in Init, cleared in Die; not read.
    bool MonsterEnable() const { return m_MonsterEnable; }
    /// The unit whose hurt box the hit box last entered, while it is in that life.
    Unit* AttackTarget() const { return m_AttackTarget.Get(); }

    // ---- The monster's operations, in this order for every kind (after Unit's).

    /// False while the last animation played is "Shoot" (kinds refine it).
    virtual bool CanUpdateAnimation();
    /// The run's "giant_crit_damage" × 0.01 (bosses: × 0.001).
    virtual float GetGiantFactor();
    /// The hit box touched a unit: a short slow-down, then the attack behaviour's reaction.
    virtual void OnHitSomething(Unit* hit);
    /// An attack behaviour asks for an enemy at a point: the battle's spawn request.
    virtual void OnAttackBehaviorWantedToSpawnAnEnemy(UnitStats* unit, platform::Vector2 at_position);

    // ---- Overrides.
    void Init() override;
    void OnUpdate() override;
    void OnFixUpdate() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;
    void UpdateStats(float hp_coef, float damage_coef, float speed_coef) override;
    void UpdateAnimation(platform::Vector2 movement) override;
    HitOutcome TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied, const ClipRef& custom_sound,
                          float base_effect_scale, bool bypass_invincibility, bool usedef) override;
    int GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) override;
    void SetAttackCooling(Unit* unit) override;
    void AddAttackTarget(Unit* unit) override;
    void RemoveAttackTarget(Unit* unit) override;
    void OnHurt() override;
    void AnimationListener(const std::string& type, const platform::ArmatureEvent& event) override;

    // ---- Facing, attacks, boosts.

    /// Faces the local player (skipped for pooled bullets and grass).
    void SetFaceRight();
    /// Forward to the current attack behaviour (animation events may be bound to them).
    void StartShoot();
    void Shoot();
    /// Boosted for this life: the outline material unless CanSwitchToOutLineShader is off.
    void SetBoosted();
    /// CanBeBoosted and not boosted yet this life.
    bool TheEnemyCanBeBoosted() const;

    // ---- Parts.

    HitBox* GetHitBox() const;
    AttackBehavior* CurrentAttackBehavior() const;
    void SetAttackBehavior(AttackBehavior* behavior);
    /// The transform mirrored to face left or right (the figure's container).
    platform::Transform* BoneContainerTransform() const { return m_CachedBoneContainerTransform; }
    /// The local player's position (the arena centre while there is none).
    static platform::Vector2 LocalPlayerPosition();
    platform::Vector2 Position2D() const;

    template <class V>
    void Fields(V& v) {
        Unit::Fields(v);
        v("CanBeBoosted", CanBeBoosted);
        v("CanSwitchToOutLineShader", CanSwitchToOutLineShader);
        v("CanBeOutLine", CanBeOutLine);
        v("m_Def", m_Def);
    }

protected:
    void Awake() override;
    void OnDisable() override;

    /// Mirrors the figure (true: facing right).
    void Face(bool right);
    /// Plays a looping animation of the figure at the idle time scale (state changes).
    void PlayLoop(const char* name, bool idleSpeed);
    /// The last animation played is `name` (false without a figure).
    bool LastAnimationIs(std::string_view name) const;
    bool LastAnimationStartsWith(std::string_view prefix) const;

    bool m_IsBoosted = false;
    bool m_MonsterEnable = true;

private:
    void ApplyShield();

    platform::Ref<AttackBehavior> m_CurrentAttackBehavior;
    platform::Transform* m_CachedBoneContainerTransform = nullptr;
    platform::Vector3 m_BoneContainerScale{1, 1, 1};
    platform::Ref<HitBox> m_HitBox;
    UnitLifeRef m_AttackTarget;
    /// The frame at which the monster turns to the player (one frame after Init); 0: done.
    int m_FaceRightFrame = 0;
};

} // namespace bagfire
