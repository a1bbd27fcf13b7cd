#pragma once
// The burning look of a unit with its burn-spreading zone: a child of the unit made
// once from a template and reused with it. While the spread zone is on and the held
// record may still spread, the first live unit inside the zone that carries a burn
// record of its own receives the held one, once.

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/fx/Gradient.h"
#include "platform/physics/Collider2D.h"
#include "run/effects/BurningData.h"

namespace bagfire {

namespace platform {
class ParticleSystem;
}

class Unit;

class BurningParticles : public platform::Component, public platform::ITriggerListener2D {
public:
    BurningParticles() = default;
    BurningParticles(const BurningParticles& o) : Component(o), RedColor(o.RedColor), BlueColor(o.BlueColor) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<BurningParticles>(*this); }

    platform::Gradient RedColor{platform::Color{1, 0.35f, 0.1f, 1}, platform::Color{0.6f, 0.1f, 0, 0}};
    platform::Gradient BlueColor{platform::Color{0.3f, 0.6f, 1, 1}, platform::Color{0.1f, 0.2f, 0.8f, 0}};
    /// The record this zone spreads (the look's own burn record), or none.
    std::optional<BurningData> SpreadData;

    /// At every unit set-up: the spread zone goes off unless the local run's
    /// "burning_spread" is above 0 (otherwise it is left as it is).
    void InitData();
    /// Every frame, from the unit's update: passes the held record on (see above).
    void OnUpdate();
    void ActivateSpread();
    void DeactivateSpread();
    bool SpreadIsActive() const;
    /// Plays the particles and recolours them for the held record's kind.
    void StartEmitting();
    /// Stops emitting (particles alive finish).
    void StopEmitting();
    /// Red for burning and bleeding, blue for deceleration; other kinds and no record keep it.
    void UpdateColor();

    platform::ParticleSystem* System() const { return m_System.get(); }
    platform::Collider2D* SpreadCollider() const { return m_Spread.get(); }
    /// The live units inside the spread zone, in the order they entered.
    const std::vector<platform::Ref<Unit>>& Bodies() const { return m_Bodies; }

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

    template <class V>
    void Fields(V& v) {
        v("RedColor", RedColor);
        v("BlueColor", BlueColor);
    }

protected:
    void Awake() override;

private:
    platform::Ref<platform::ParticleSystem> m_System;
    platform::Ref<platform::Collider2D> m_Spread;
    std::vector<platform::Ref<Unit>> m_Bodies;
};

} // namespace bagfire
