#pragma once
// A pooled shot: a scene object made from a template, carrying a hit box, moved once
// a frame by the projectile pool and retired back to the pool when it hits, leaves the
// screen, runs out of range or reaches the end of its path. Base of the player's
// projectiles (PlayerProjectile and its kinds) and of the monsters' (EnemyProjectile).
//
// Firing one (what the weapon stat service and the monsters' shooting do):
//
//   Projectile* p = ProjectilesPool::Instance()->DequeueProjectile(templateName);
//   p->SetFrom(shooter, isFromStructure, weapon);            // source, weapon, hit layer
//   p->InitData(velocity, position, templateName, owner, target);
//   p->SetDamage(damage, accuracy, critChance, critDamage, burn, isHealing);
//   p->SetKnockbackVector(direction, amount);                // and any extras
//
// The object deactivates itself and goes back to the pool on retirement; a caller keeps
// it across frames only through a weak handle. Nothing here allocates once the pool and
// the object's lists have grown to their working sizes.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "combat/units/CombatCallback.h"
#include "combat/units/HitBox.h"
#include "combat/units/Unit.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class IHitWeapon;

class Projectile : public platform::Component {
public:
    Projectile() = default;
    /// A copy for a copied object keeps the authored values only.
    Projectile(const Projectile& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<Projectile>(*this); }

    // ---- Authored on the template.
    bool DestroyOnLeavingScreen = true;
    /// The push-back a hit gives (player projectiles).
    float repelTime = 0;
    float repelSpeed = 0;

    // ---- Per flight.
    /// Units per second (z always 0).
    platform::Vector3 m_Velocity;
    /// Set once retired; cleared by InitData.
    bool m_ToBeDetroy = false;
    bool m_IsHiding = false;
    /// Seconds left of the retirement countdown (2.5 at every InitData, plus AddDuration).
    float m_HideTime = 2.5f;
    /// The physics layer of the object, read when it was made.
    int m_Layer = 0;
    /// Push-back added by weapon effects; player projectiles clear it at InitData.
    float extraRepelTime = 0;
    float extraRepelSpeed = 0;
    /// The unit that fired it (SetFrom).
    platform::Ref<Unit> From;
    /// The template it was made from, under which the pool files it.
    std::string Template;
    /// The player weapon that fired it, or none.
    HitWeaponRef WeaponBase;

    static constexpr float HIDE_TIME = 2.5f;

    // ---- The projectile's operations, in this order for every kind.

    /// Prepares a dequeued projectile for flight: not retired, not hiding, 2.5 s of
    /// countdown; active at (x, y, 0) with the velocity, owner and target kept; the hit
    /// box active with its collider on; Template := `templateName`, or (none given) the
    /// template the object came from, or the pool's default projectile.
    virtual void InitData(platform::Vector2 velocity, platform::Vector2 position, std::string_view templateName,
                          Unit* owner, Unit* target);
    /// One frame (seconds): moves by the velocity; counts down while hiding and retires
    /// at 0; starts hiding when it leaves the battle camera's view.
    virtual void OnUpdate(float dt);
    /// The hit box hit a unit (the kinds subscribe it to their hit box). Nothing here.
    virtual void OnHitBoxHitSomething(Unit* unit) { (void)unit; }
    /// The hit box's SetDamage (a burn record is copied; none clears it).
    virtual void SetDamage(int value, float accuracy, float critChance, float critDamage,
                           const BurningData* burningData, bool isHealing);
    /// Retires the projectile (`hit`: the unit it hit, or none): the hit box inactive with
    /// its collider off and its ignore list emptied, the object inactive, the tie to its
    /// owner's death removed, back in the pool; a shot that hit nothing makes its weapon
    /// forget its same-target streak. A projectile is retired once per flight: a second
    /// call before the next InitData does nothing.
    virtual void SetTobeDisabled(Unit* hit);

    // ---- Hit data.

    int GetDamage() const;
    void SetKnockbackVector(platform::Vector2 direction, float amount);
    void SetKnockbackVector(float x, float y, float amount) { SetKnockbackVector({x, y}, amount); }
    void SetEffectScale(float scale);
    /// The hit box's ignore list becomes a copy of `units` (the caller's list is not shared).
    void SetIgnoredObjects(const UnitRefList& units);
    /// Sets From and WeaponBase, the hit box's source, and its layer: "Neutral_Projectiles"
    /// for a bot's shot while friendly fire is on, else the projectile's own layer.
    void SetFrom(Unit* from, bool isFromStructure, IHitWeapon* weapon, std::optional<HitProps> props = std::nullopt);
    /// Adds to the extra push-back of its hits.
    void AddRepel(float speed, float time);
    /// Adds seconds to the retirement countdown.
    void AddDuration(float time) { m_HideTime += time; }
    void EnableHitbox();
    void DisableHitBox();
    /// Retires the projectile with no unit hit. The monsters' shooting ties it to the
    /// shooter (`shooter->AddDeadAction(projectile->EntityDiedAction())`) so that its shots
    /// vanish with it.
    void OnEntityDied(Unit* unit);
    CombatCallback<Unit*> EntityDiedAction() { return CombatCallback<Unit*>::Bind<&Projectile::OnEntityDied>(this); }

    // ---- Parts and state.

    /// The hit box found among the object's children (kept from the first call).
    HitBox* GetHitBox() const;
    platform::Transform* CachedTransform() const { return transform(); }
    Unit* Owner() const { return m_Owner.get(); }
    /// The target while it is in the life it had when the shot was fired.
    Unit* Target() const { return m_Target.Get(); }
    bool IsRetired() const { return m_ToBeDetroy; }

    /// Whether the unit fires as a bot (a player other than the local one).
    static bool IsBot(const Unit* unit);
    /// The layer a bot's shots take while friendly fire is on ("Neutral_Projectiles").
    static int NeutralProjectilesLayer();

    template <class V>
    void Fields(V& v) {
        v("DestroyOnLeavingScreen", DestroyOnLeavingScreen);
        v("repelTime", repelTime);
        v("repelSpeed", repelSpeed);
    }

protected:
    /// The creation hook: reads the object's layer.
    void Awake() override;
    /// Moves by the velocity for `dt` and runs the hiding rules; the base frame step.
    void BaseStep(float dt);
    /// Counts the retirement countdown down while hiding; true when this frame was a
    /// hiding frame (the caller then does nothing else).
    bool StepHiding(float dt);
    /// Starts hiding once the point is outside the camera's view.
    void CheckLeftView(platform::Vector2 position);
    /// The retirement of this base: every kind calls it from its own SetTobeDisabled.
    void RetireBase(Unit* hit);
    /// SetFrom gave the projectile its (new) weapon. Nothing here.
    virtual void OnWeaponChanged() {}

    platform::Ref<Unit> m_Owner;
    UnitLifeRef m_Target;

private:
    friend class ProjectilesPool;
    mutable platform::Ref<HitBox> m_HitBox;
    /// The place in the pool's live list (-1 when not live) and whether it is idle in a queue.
    int m_PoolIndex = -1;
    bool m_InPool = false;
};

} // namespace bagfire
