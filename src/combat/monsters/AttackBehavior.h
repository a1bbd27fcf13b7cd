#pragma once
// How an enemy attacks: a component on a child of the enemy's object, stepped by
// the enemy every physics step. The base keeps the attack cooldown (in ticks of
// 1/60 s), starts the "Shoot" animation once the cooldown has run out and the local
// player stands within [MinRange, MaxRange], and strikes the player when the
// animation's "Shoot" frame event comes: a contact strike through the player's own
// damage pipeline. The kinds below it charge, shoot, spawn or run boss skills.
//
// The enemy forwards the figure's "StartShoot" and "Shoot" frame events, the
// "complete" event of every animation and the touches of its hit box to its current
// behaviour. A figure without the attack animation attacks at once instead (its
// frame events and the animation's end follow immediately), so that no enemy is left
// waiting for an animation that never plays.

#include <functional>
#include <string>
#include <string_view>

#include "combat/units/Behavior.h"

namespace bagfire {

class HitBox;
class MonsterController;

class AttackBehavior : public Behavior {
public:
    // ---- Authored.
    float CoolDown = 180;        ///< ticks
    int MaxCDRandomization = 10; ///< ticks: half-width of the cooldown's spread
    int MinRange = 0;
    int MaxRange = 250;
    float AttackAnimSpeed = 1;

    // ---- State.
    bool m_IsShooting = false;   ///< an attack animation is running
    /// Told when a boss charge ends (the wild boar's return to its normal state).
    std::function<void(int)> CallBack;
    float m_CurretnCD = 0;       ///< ticks of cooldown left

    /// The parent when it is a monster, else none.
    MonsterController* m_Monster() const;

    // ---- The behaviour's operations, in this order for every kind.

    /// Keeps the unit and the local player's transform, rolls a cooldown and clears the
    /// attack flag.
    void Init(Unit* parent) override;
    /// One physics step of the attack logic.
    virtual void OnFixUpdate();
    /// The figure's "StartShoot" frame event. Nothing here.
    virtual void StartShoot() {}
    /// The figure's "Shoot" frame event: the contact strike on the local player.
    virtual void Shoot();
    /// An animation of the figure completed: "Shoot" rolls the next cooldown.
    virtual void AnimationFinished(const std::string& anim_name);
    /// The enemy's hit box touched a unit. Nothing here.
    virtual void OnHitSomething(Unit* hit) { (void)hit; }
    /// A cooldown in ticks, uniform in [max(CoolDown − MaxCDRandomization, 1),
    /// CoolDown + MaxCDRandomization].
    virtual float GetCD();
    /// The enemy switches to another behaviour (a boss's new phase) while this one may be
    /// mid-attack: what it started and would end itself (a charge) ends now. Nothing here.
    virtual void Interrupt() {}

    template <class V>
    void Fields(V& v) {
        v("CoolDown", CoolDown);
        v("MaxCDRandomization", MaxCDRandomization);
        v("MinRange", MinRange);
        v("MaxRange", MaxRange);
        v("AttackAnimSpeed", AttackAnimSpeed);
    }

    /// Ticks one physics step takes off a cooldown (60 × the step).
    static float StepTicks();

protected:
    /// The distance in the plane from the parent to the local player lies in
    /// [MinRange, MaxRange], both ends included.
    bool PlayerInRange() const;
    /// The parent exists, is alive and may attack (not rooted, not frozen).
    bool ParentCanAttack() const;
    /// Plays the attack animation `name` at AttackAnimSpeed (`playTimes` as the figure's
    /// player takes it) and, when `setShooting`, marks the attack as running. A figure
    /// without that animation runs its events and its end at once.
    void PlayAttackAnimation(std::string_view name, int playTimes, bool setShooting);
    /// The contact strike: the local player takes the enemy's hit box once.
    void StrikeLocalPlayer();
    /// The parent's animation time scale := `scale` (nothing without a figure).
    void SetAnimTimeScale(float scale);
    float AnimTimeScale() const;
    /// "Idle" (the data's play count) at the parent's idle time scale.
    void PlayIdle();

    // ---- Rushes (the charges).

    /// Aims a rush at `target`: the parent is rooted while it aims; the direction from it.
    platform::Vector2 AimRush(platform::Vector2 target);
    /// Rushes the parent along `direction` at `speed` on top of its own: movement locked.
    void BeginRush(platform::Vector2 direction, float speed);
    /// Ends a rush: movement free, the bonus speed gone, the idle time scale back, and the
    /// parent turned to the player.
    static void EndRush(Unit& parent);
};

} // namespace bagfire
