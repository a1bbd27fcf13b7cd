#pragma once
// A laser beam: drawn from where it was fired to its target, it strikes the target
// directly every attackRate seconds for its Duration, each strike on the same target
// stronger with the piece's "effect_increased_damage_per_hit"; a target that dies is
// replaced by a random unit in the weapon's range.

#include <memory>
#include <string>
#include <vector>

#include "combat/projectiles/PlayerProjectile.h"

namespace bagfire {

namespace platform {
class Image;
class LineRenderer;
}

class PlayerLaserProjectile : public PlayerProjectile {
public:
    PlayerLaserProjectile() = default;
    PlayerLaserProjectile(const PlayerLaserProjectile& o)
        : PlayerProjectile(o), Duration(o.Duration), attackRate(o.attackRate), lineWidth(o.lineWidth),
          frame_rate(o.frame_rate), sequence_texs(o.sequence_texs) {}
    std::unique_ptr<platform::Component> Clone() const override {
        return std::make_unique<PlayerLaserProjectile>(*this);
    }

    float Duration = 0.5f;
    float attackRate = 0.1f;
    float attackTimer = 0;
    float lineWidth = 20;
    /// Beam texture frames a second.
    float frame_rate = 0.2f;
    /// The beam's texture frames, by picture name.
    std::vector<std::string> sequence_texs;
    float sequence_counter = 0;
    int texs_index = 0;
    int attackSameTargetNum = 0;

    void InitData(platform::Vector2 velocity, platform::Vector2 position, std::string_view templateName, Unit* owner,
                  Unit* target) override;
    /// Texture step, path, retargeting, the beam's end, the strike timer, the countdown.
    void OnUpdate(float dt) override;
    /// The hit (also through a strike): push-back, the weapon's rules, the hit animation.
    void OnHitBoxHitSomething(Unit* unit) override;
    /// One strike timer step; strikes when it runs out.
    void AttackTimer(float dt);
    /// Strikes the target with the hit box directly (no collider needed).
    void AttackTarget();

    Unit* CurrentTarget() const { return m_target.GetAlive(); }
    platform::LineRenderer* Beam() const { return m_Line.get(); }

    template <class V>
    void Fields(V& v) {
        PlayerProjectile::Fields(v);
        v("Duration", Duration);
        v("attackRate", attackRate);
        v("lineWidth", lineWidth);
        v("frame_rate", frame_rate);
        v("sequence_texs", sequence_texs);
    }

protected:
    void Awake() override;

private:
    void StepTexture(float dt);

    platform::Ref<platform::LineRenderer> m_Line;
    std::vector<std::shared_ptr<platform::Image>> m_Textures;
    UnitLifeRef m_target;
    UnitLifeRef last_Target;
};

} // namespace bagfire
