#pragma once
// Bullet-like enemies: shots that are monsters (they can be shot down), fired by the
// bullet-shooting attack from the projectile pool's enemies. A bullet flies straight
// at its own speed (no stat speed, bonus or knockback), dies on the first unit it
// touches, and dies 2.5 s after it leaves the view, whatever it does meanwhile. The
// icy kind freezes the unit it touches.

#include "combat/monsters/MonsterController.h"

namespace bagfire {

class BulletEnemy : public MonsterController {
public:
    static constexpr float HIDE_TIME = 2.5f;

    bool DestroyOnLeavingScreen = true;
    float Speed = 0;
    bool m_ToBeDetroy = false;
    float m_HideTime = HIDE_TIME;
    bool m_IsHiding = false;

    /// Fires the bullet: its speed, and the direction of its forward movement.
    virtual void InitData(float speed, platform::Vector2 dir);

    void Init() override;
    void OnUpdate() override;
    platform::Vector2 GetMoveInput() override;
    platform::Vector2 GetKnockBackValue() override { return {}; }
    void UpdateAnimation(platform::Vector2 movement) override { (void)movement; }
    void OnHitSomething(Unit* hit) override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        MonsterController::Fields(v);
        v("DestroyOnLeavingScreen", DestroyOnLeavingScreen);
        v("Speed", Speed);
    }
};

class IceBulletEnemy : public BulletEnemy {
public:
    float FrozenDurationTime = 1;  ///< seconds

    void OnHitSomething(Unit* hit) override;

    template <class V>
    void Fields(V& v) {
        BulletEnemy::Fields(v);
        v("FrozenDurationTime", FrozenDurationTime);
    }
};

} // namespace bagfire
