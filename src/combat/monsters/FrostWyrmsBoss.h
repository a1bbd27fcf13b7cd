#pragma once
// The frost wyrm: born with its "Born" animation, attacks only while standing, and
// its first death by a killer grants, once per installation, a reward of diamonds
// (when its template sets FirstReward).

#include "combat/monsters/Boss.h"

namespace bagfire {

class FrostWyrmsBoss : public Boss {
public:
    /// The stored flag of the one-time reward.
    static constexpr const char* FIRST_REWARD_KEY = "FirstBossReward";
    static constexpr int FIRST_REWARD_DIAMONDS = 5000;

    bool FirstReward = false;

    void Init() override;
    bool CanUpdateAnimation() override;
    bool CanAttack() override;
    void AnimationListener(const std::string& type, const platform::ArmatureEvent& event) override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;

    template <class V>
    void Fields(V& v) {
        Boss::Fields(v);
        v("FirstReward", FirstReward);
    }

private:
    /// The one-time reward of a first kill: paused battle, the reward popup (granting
    /// the diamonds), the battle resumed when it closes. A kill without a killer (a
    /// status tick) leaves the reward for a later kill.
    void GrantFirstReward(Unit* killer);
};

} // namespace bagfire
