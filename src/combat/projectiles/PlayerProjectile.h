#pragma once
// A player's shot. Its path comes from the motion behaviour on its object; it keeps
// its own copy of the firing weapon's ranged stats, whose pierce, bounce and split
// counts its hits use up; its hits push units back, pierce, bounce, split, roll life
// steal, run the weapon's on-hit rules and show the hit animation.
//
// The weapon stat service fires one like this (after DequeueProjectile):
//
//   p->CachedTransform()->SetRotation(angle);
//   p->WeaponStats = stats;                     // copied into the shot's own object
//   p->MaxRange = stats.maxRange;
//   p->InitData(velocity, position, templateName, nullptr, weaponTarget);
//   p->SetEffect(run, effects);                 // the hit box's per-shot effect list
//   p->SetKnockbackVector(k, stats.knockback); p->SetEffectScale(stats.effectScale);
//   p->SetDamage(...); p->SetFrom(player, fromStructure, weapon, props);
//   then AddRepel / AddDuration / tempAngel / SetData for the level-up extras.
//
// Split by topic: PlayerProjectile.cpp (flight, range, retirement, end of path),
// PlayerProjectile_Hits.cpp (hit and critical-hit reactions, split, bounce, effects).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/projectiles/Projectile.h"
#include "data/content/WeaponStats.h"
#include "run/EffectTable.h"

namespace bagfire {

class ProjectileMoveBehavior;
class RunData;

class PlayerProjectile : public Projectile {
public:
    PlayerProjectile() = default;
    PlayerProjectile(const PlayerProjectile& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<PlayerProjectile>(*this); }

    static constexpr int PROJECTILE_ADDITIONAL_DISTANCE = 100;
    /// With manual aim the range limit adds this instead.
    static constexpr int MANUAL_AIM_ADDITIONAL_DISTANCE = 50;

    // ---- Authored on the template.
    bool EnablePhysicsProcess = false;  ///< not read
    /// Degrees added to the object's own rotation every frame (0: none). Per frame, not
    /// per second, as the templates are tuned.
    int RotationSpeed = 0;
    /// The object faces its direction of motion.
    bool followDirection = false;
    /// The hit animation template shown where it hits (empty: none).
    std::string animator;

    // ---- Per flight.
    /// The shot's own copy of the firing weapon's ranged stats (assign into it: the
    /// copy reuses this object's storage).
    RangedWeaponStats WeaponStats;
    platform::Vector3 SpawnPosition;
    int MaxRange = 300;
    /// The own rotation in degrees accumulated by RotationSpeed.
    float m_RotationRad = 0;
    /// An extra angular speed of circling paths and area shots (degrees a second),
    /// cleared at InitData.
    float tempAngel = 0;

    // ---- Operations.

    /// The base initialisation, the update flag on, the own rotation 0, SpawnPosition,
    /// the path started afresh, and the extra repel and angle cleared.
    void InitData(platform::Vector2 velocity, platform::Vector2 position, std::string_view templateName, Unit* owner,
                  Unit* target) override;
    /// Position from the path, facing, hiding, the range limit (straight paths only:
    /// MaxRange + 100, + 50 with manual aim, from the spawn point) and the own spin.
    void OnUpdate(float dt) override;
    /// A bullet's hit: ignore the unit from now on, push it back, split, bounce or pierce
    /// or retire, life steal, the weapon's on-hit rules, the hit animation.
    void OnHitBoxHitSomething(Unit* unit) override;
    /// The base retirement, then with a unit hit and the weapon's piece holding
    /// "effect_spawn_bullet_on_hit": that effect's projectile at the unit.
    void SetTobeDisabled(Unit* hit) override;
    /// Critical hits raise the bounce and pierce counts through the shot's
    /// "effect_bounce_on_crit" and "effect_pierce_on_crit" effects (each used up by one
    /// per critical hit) and the piece's "effect_extra_bounce_on_crit".
    virtual void OnHitboxCriticallyHitSomething(Unit* unit);
    /// The falling and arc paths reached their end: the card's "effect_on_bullet_end"
    /// projectile there, then retirement with no unit hit.
    virtual void OnArriveEndPos();

    void EnableUpdate() { m_UpdateEnabled = true; }
    bool UpdateEnabled() const { return m_UpdateEnabled; }
    /// The hit box's Effects become a copy of `effects`; the last projectiles-on-hit effect
    /// among them sets the hit box's ProjectilesOnHit with its stats prepared for `run`.
    /// The effects themselves are never changed (the critical-hit uses are counted on
    /// the shot), so the weapon may pass its own list without copying its effects.
    void SetEffect(RunData* run, const EffectList& effects);
    /// Critical-hit uses left of the shot's effect at that place in its hit box's list.
    int EffectUsesLeft(size_t index) const { return index < m_EffectUses.size() ? m_EffectUses[index] : 0; }
    /// `n` bullets of `templateName` from here in random directions (SplitNum drops by one).
    void ProjectileSplit(int n, std::string_view templateName, Unit* hit);
    /// Turns toward a random enemy (or a random heading), loses range limit and knockback,
    /// and loses damage by BounceDmgReduction (Bounce drops by one).
    void Bounce(Unit* hit);
    ProjectileMoveBehavior* MoveBehavior() const { return m_MoveBehavior.get(); }

    template <class V>
    void Fields(V& v) {
        Projectile::Fields(v);
        v("EnablePhysicsProcess", EnablePhysicsProcess);
        v("RotationSpeed", RotationSpeed);
        v("followDirection", followDirection);
        v("animator", animator);
        v("MaxRange", MaxRange);
    }

protected:
    void Awake() override;
    /// The first-frame hook: subscribes the hit reactions to the hit box.
    void Start() override;
    /// Subscribes the hit and critical-hit reactions once per object (also from InitData,
    /// so a shot made and hit within one frame already reacts).
    void SubscribeHitBox();
    /// Position from the path, then the facing; false when the path ended and retired
    /// the projectile.
    bool StepPath(float dt);
    /// The own spin: RotationSpeed degrees more every frame.
    void ApplySpin();
    /// Push-back, the weapon's on-hit rules and the hit animation at the unit: the hit of
    /// areas and lasers, which neither retire nor ignore the unit.
    void AreaHit(Unit* unit);
    void PushBack(Unit* unit);
    /// A projectile of `templateName` from the weapon's player, at `at` with zero
    /// velocity, damage `damage`, accuracy 1, no crit, and `burn` (or none).
    static Projectile* SpawnEffectShot(std::string_view templateName, Unit* player, platform::Vector2 at, int damage,
                                       const BurningData* burn);
    void OnWeaponChanged() override;

    platform::Ref<ProjectileMoveBehavior> m_MoveBehavior;
    bool m_UpdateEnabled = false;

private:
    bool m_Subscribed = false;
    /// Parallel to the hit box's Effects: the uses left of each critical-hit effect.
    std::vector<int> m_EffectUses;
};

} // namespace bagfire
