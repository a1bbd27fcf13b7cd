#pragma once
// Content records of the class set bonuses and of structure settings.

#include <memory>
#include <string>
#include <vector>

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
