#pragma once
// Builds a monster template's object the way every monster is laid out, so that the
// shipped templates (MonsterTemplates) and hand-made ones share one shape:
//
//   root (layer "Enemy"): kinematic Rigidbody2D, trigger body circle, HurtBox on it
//     HitBox    (layer "EnemyProjectiles", touching players only): trigger circle, HitBox
//     Steering: the MovementBehavior
//     Attack:   the AttackBehavior (its inner behaviours as its children)
//     ...       the kind's own parts (zones on "MonsterArea", extra behaviours, phases)
//   the monster kind, added last, its DataName naming the figure
//
// Use inside a Templates::Register builder:
//   MonsterBuilder b(root, 22);
//   b.Steering<FollowPlayerMovementBehavior>();
//   b.Attack<AttackBehavior>()->MaxRange = 250;
//   b.Finish<MonsterController>("Slime");

// The body circle is the hurt box's collider too: one circle per monster on "Enemy",
// where a crowd of a thousand would pay for every pair of two. A kind that switches its
// body off on its own (bullets) asks for a separate hurt box child instead.

#include <string>

#include "combat/monsters/MonsterController.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

class TriggerRelay;

class MonsterBuilder {
public:
    /// Lays out the body with its hurt box (on a child of its own with `separateHurtBox`)
    /// and, unless `contactHitBox` is off, the contact hit box on `root`, all circles of
    /// `radius`.
    MonsterBuilder(platform::GameObject& root, float radius, bool contactHitBox = true, bool separateHurtBox = false);

    platform::GameObject& Root() const { return m_Root; }

    /// A child object named `name` under `parent` (the root when none).
    platform::GameObject* Child(const char* name, platform::GameObject* parent = nullptr) const;

    /// The movement behaviour on the "Steering" child.
    template <class M>
    M* Steering(const char* name = "Steering") const {
        return Child(name)->AddComponent<M>();
    }
    /// An attack behaviour on its own child (under `parent`, the root when none).
    template <class A>
    A* Attack(const char* name = "Attack", platform::GameObject* parent = nullptr) const {
        return Child(name, parent)->AddComponent<A>();
    }
    /// A trigger zone of `radius` on "MonsterArea" (it meets enemies only), relayed.
    TriggerRelay* Zone(float radius, const char* name = "Zone") const;
    /// A plain child holding a look (a shield, a charge glow): a looping particle system of
    /// `picture` particles tinted `color`.
    platform::GameObject* Look(const char* name, platform::Color color, bool active = false,
                               const char* picture = "Image/Game/Fx/Spark") const;

    /// Adds the monster kind last and names its figure.
    template <class K>
    K* Finish(const char* figure) const {
        K* k = m_Root.AddComponent<K>();
        k->DataName = figure;
        return k;
    }

private:
    platform::GameObject& m_Root;
};

} // namespace bagfire
