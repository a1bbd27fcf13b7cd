#pragma once
// A damage record: how much, who caused it, with which weapon, whether critical.
// Kept with the effect records for the combat code; nothing builds one yet.

#include <memory>

#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform { class Transform; }
class WeaponCard;

struct DamageData {
    float Damage = 0;
    /// The scene transform that caused the damage (empty once it is gone).
    platform::Ref<platform::Transform> DamageCauser;
    std::shared_ptr<WeaponCard> Weapon;
    bool IsCrit = false;
};

} // namespace bagfire
