// What weapons and effects put into the arena: the weapons' layout under their player
// and the enemies near a point.
#include <cmath>

#include "combat/units/Unit.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics2D.h"

namespace bagfire {

void WeaponService::SetWeaponsPos(const std::vector<platform::Ref<WeaponBase>>& weapons) {
    for (const auto& ref : weapons)
        if (WeaponBase* w = ref.get()) w->AttachWeapon({0, -30, 0}, 0);
}

void WeaponService::GetNearEnemys(const Unit& unit, float distance, std::vector<Unit*>& out) {
    out.clear();
    if (distance < 0) return;
    static std::vector<platform::Collider2D*> hits;
    static const int32_t enemies = platform::LayerMask::GetMask({"Enemy"});
    const platform::Vector2 centre(unit.transform()->position());
    // Every unit whose centre is inside the circle overlaps it with its own colliders.
    platform::Physics2D::OverlapCircleNonAlloc(centre, distance, hits, enemies);
    const float limit = distance * distance;
    for (platform::Collider2D* c : hits) {
        Unit* u = c ? c->gameObject()->GetComponentInParent<Unit>() : nullptr;
        if (!u || u == &unit || u->IsDead) continue;
        const EntityType kind = u->GetEntityType();
        if (kind != EntityType::ENEMY && kind != EntityType::BOSS) continue;
        if ((platform::Vector2(u->transform()->position()) - centre).sqrMagnitude() > limit) continue;
        bool listed = false;
        for (Unit* seen : out) listed = listed || seen == u;
        if (!listed) out.push_back(u);
    }
}

} // namespace bagfire
