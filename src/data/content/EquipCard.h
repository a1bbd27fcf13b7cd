/*
 * Adds an equipment type, a level and upgrade values to CardBase, and forwards equipping and
 * discarding to the base helpers.
 */
#pragma once
// Equipment (and, through WeaponCard, every weapon at one level).

#include <vector>

#include "data/content/CardBase.h"

namespace bagfire {

class EquipCard : public CardBase {
public:
    // The enum is written with its namespace because the field of the same name hides it inside
    // the class.
    bagfire::EquipType EquipType = bagfire::EquipType::Weapon;
    int EquipLevel = 0;
    std::vector<float> UpgradeValues;

    template <class V>
    void Fields(V& v) {
        CardBase::Fields(v);
        v("EquipType", EquipType);
        v("EquipLevel", EquipLevel);
        v("UpgradeValues", UpgradeValues);
    }

    const char* KindName() const override { return "EquipCard"; }
    int Level() const override { return EquipLevel; }
    int LevelUp() const override { return StoredKey(LevelUpKey, 1); }
    void EquipThis(RunData& run, int equipId) override { BaseEquip(run, equipId); }
    void DiscardThis(RunData& run, int equipId) override { BaseDiscard(run, equipId); }
};

} // namespace bagfire
