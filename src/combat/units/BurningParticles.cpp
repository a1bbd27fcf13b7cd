/*
 * Shows a unit's burning look and hands its burn record on to a unit close by. The trigger
 * callbacks keep the list of units inside the zone, and OnUpdate gives the record to the first one
 * that qualifies; the record is then spent until SpreadData is given a new Spread. The collider's
 * enabled flag is the zone's only on/off state, so entries are listed only while it is on.
 */
#include "combat/units/BurningParticles.h"

#include <algorithm>

#include "combat/units/Unit.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/ParticleSystem.h"
#include "run/RunData.h"

namespace bagfire {

void BurningParticles::Awake() {
    m_System = GetComponentInChildren<platform::ParticleSystem>(true);
    m_Spread = GetComponent<platform::Collider2D>();
}

void BurningParticles::InitData() {
    static const EffectKey kBurningSpread{"burning_spread"};  // read at every spawn
    RunData* run = RunData::ins();
    // Having no run counts as having no spread.
    if (!run || run->GetInt(kBurningSpread) <= 0) DeactivateSpread();
}

void BurningParticles::OnUpdate() {
    if (!SpreadIsActive() || !SpreadData || SpreadData->Spread <= 0 || m_Bodies.empty()) return;
    for (const auto& ref : m_Bodies) {
        Unit* body = ref.get();
        if (!body || body->IsDead || !body->OfferedBurningData) continue;
        // The receiver gets one spread fewer than was held, and the held record then drops to 0:
        // from 3, the receiver is given 2 and this zone passes on nothing more. From 1, the
        // receiver is given 0.
        SpreadData->Spread = std::max(SpreadData->Spread - 1, 0);
        body->ApplyBurning(*SpreadData);
        SpreadData->Spread = 0;
        // Leaving here keeps it to one receiver and ends the walk over the list straight after the
        // call into the unit.
        return;
    }
}

void BurningParticles::ActivateSpread() {
    if (m_Spread) m_Spread->SetEnabled(true);
}

void BurningParticles::DeactivateSpread() {
    if (m_Spread) m_Spread->SetEnabled(false);
    // Disabling reports the exits of everything inside; a zone that was never on has none.
    m_Bodies.clear();
}

bool BurningParticles::SpreadIsActive() const { return m_Spread && m_Spread->enabled(); }

void BurningParticles::StartEmitting() {
    if (auto* ps = m_System.get()) ps->Play(true);
    UpdateColor();
}

void BurningParticles::StopEmitting() {
    if (auto* ps = m_System.get()) ps->Stop(true);
}

void BurningParticles::UpdateColor() {
    platform::ParticleSystem* ps = m_System.get();
    if (!ps || !SpreadData) return;
    switch (SpreadData->BurningType) {
        case BurningType::Burning:
        case BurningType::Bleeding:
            ps->colorOverLifetimeEnabled = true;
            ps->colorOverLifetime = RedColor;
            break;
        case BurningType::Deceleration:
            ps->colorOverLifetimeEnabled = true;
            ps->colorOverLifetime = BlueColor;
            break;
        default: break;
    }
}

void BurningParticles::OnTriggerEnter2D(platform::Collider2D* other) {
    if (!SpreadIsActive() || !other) return;
    Unit* unit = other->GetComponentInParent<Unit>();
    if (!unit || unit->IsDead) return;
    // A unit can enter with more than one collider, so it is listed only once.
    for (const auto& ref : m_Bodies)
        if (ref.get() == unit) return;
    m_Bodies.emplace_back(unit);
}

void BurningParticles::OnTriggerExit2D(platform::Collider2D* other) {
    if (!other) return;
    // Inactive objects are searched too, so a unit switched off inside the zone is still found and
    // removed.
    Unit* unit = other->GetComponentInParent<Unit>(true);
    if (!unit) return;
    // Refs whose unit no longer exists are cleared out in the same pass.
    std::erase_if(m_Bodies, [unit](const platform::Ref<Unit>& ref) { return !ref || ref.get() == unit; });
}

} // namespace bagfire
