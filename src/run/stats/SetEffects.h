#pragma once
// Content records of the class set bonuses and of structure settings.

#include <memory>
#include <string>
#include <vector>

#include "data/content/CardTypes.h"
#include "run/EffectTable.h"

namespace bagfire {

/// The effects of one bonus step of a weapon-class set.
struct SetEffects {
    EffectList Effects;

    template <class V>
    void Fields(V& v) {
        v("Effects", Effects);
    }
};

/// The set bonuses of one weapon class: entry i is the bonus for i + 2 weapons of the class.
struct SuitCardEffect {
    CardType WeaponClass = CardType::Character;
    std::vector<SetEffects> SetBonuses;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("WeaponClass", WeaponClass);
        v("SetBonuses", SetBonuses);
        v("Remarks", Remarks);
    }
};

/// Authored structure settings; nothing reads them in play.
struct StructureEffectData {
    int SpawnCoolDown = 1;
    std::string Settings;

    template <class V>
    void Fields(V& v) {
        v("SpawnCoolDown", SpawnCoolDown);
        v("Settings", Settings);
    }
};

} // namespace bagfire
