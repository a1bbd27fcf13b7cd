#pragma once
// An enemy with phases, a life bar, an appear announcement and less health in the
// early waves. Its phases (BossState children, in hierarchy order) switch its
// movement and attack behaviours once its health falls to a phase's share or the
// phase's time has come; the check runs once per second of game time and phases
// only ever advance.
//
// Every life starts afresh: the phase index, the clock mark and the counted seconds
// are reset, and the movement and attack behaviours the boss was made with are put
// back before they are set up, so a boss taken again from its pool fights its first
// phase again from the beginning.

#include <memory>
#include <string>
#include <vector>

#include "combat/monsters/MonsterAssets.h"
#include "combat/monsters/MonsterController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class AttackBehavior;
class BossLifeBar;
class MovementBehavior;

/// One phase of a boss: a component on a child of the boss. Its behaviours are named
/// by path below the boss (empty: the ones on the phase's own object).
class BossState : public platform::Component {
public:
    float HpStart = 0.5f;     ///< share of max health at or below which the phase begins
    float TimerStart = 45;    ///< seconds counted since the boss appeared at which it begins
    std::string MovementBehaviorPath;
    std::string AttackBehaviorPath;

    /// The behaviours the phase switches to (found on first use; none keeps the boss's).
    MovementBehavior* GetMovementBehavior();
    AttackBehavior* GetAttackBehavior();
    void SetBehaviors(MovementBehavior* movement, AttackBehavior* attack);

    template <class V>
    void Fields(V& v) {
        v("HpStart", HpStart);
        v("TimerStart", TimerStart);
        v("MovementBehavior", MovementBehaviorPath);
        v("AttackBehavior", AttackBehaviorPath);
    }

private:
    void Resolve();
    platform::Ref<MovementBehavior> m_Movement;
    platform::Ref<AttackBehavior> m_Attack;
    bool m_Resolved = false;
};

class Boss : public MonsterController {
public:
    Boss();
    ~Boss() override;

    // ---- Authored.
    MonsterSound ChangeStateSound;  ///< played when a phase begins
    int AppearType = 0;             ///< first argument of the appear announcement
    int BossAppearType = 0;         ///< second argument; 0 or less: no announcement

    // ---- State.
    std::vector<platform::Ref<BossState>> m_BossStates;
    float m_ElapsedTime = 0;  ///< whole seconds counted by the phase check
    int m_CurrentState = -1;  ///< −1 before the first phase
    double m_Time = 0;        ///< game time of the last phase check

    /// The boss's life bar (made by the in-run screens); none without one.
    BossLifeBar* LifeBar() const { return m_LifeBar.get(); }

    // ---- Operations.

    /// A phase begins: the boss may move again. Kinds add to it.
    virtual void OnStateChange(int newState);

    void Init() override;
    void OnUpdate() override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;
    HitOutcome TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied, const ClipRef& custom_sound,
                          float base_effect_scale, bool bypass_invincibility, bool usedef) override;
    float GetGiantFactor() override;
    EntityType GetEntityType() const override { return EntityType::BOSS; }

    /// The life bar follows the health (shown on the first report).
    void OnHealthUpdated(float current, float max, bool force);

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("ChangeStateSound", ChangeStateSound.Path);
        v("AppearType", AppearType);
        v("BossAppearType", BossAppearType);
    }

protected:
    void Awake() override;
    /// The phase check of one frame (once per second of game time).
    void CheckPhases();

private:
    void EnterPhase(int n);

    std::unique_ptr<BossLifeBar> m_LifeBar;
    /// The behaviours the boss was made with, put back at every Init.
    platform::Ref<MovementBehavior> m_StartMovement;
    platform::Ref<AttackBehavior> m_StartAttack;
};

} // namespace bagfire
