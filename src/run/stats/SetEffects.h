#pragma once
// Content records of the class set bonuses and of structure settings.

#include <memory>
#include <string>
#include <vector>

#include "data/content/CardTypes.h"
#include "data/content/ItemServiceContent.h"
#include "run/EffectTable.h"

namespace bagfire {

/// The set bonuses are the offer content's own records: entry i of `SetBonuses` is the
/// bonus for i + 2 weapons of the class.
using SetEffects = SetBonusContent;
using SuitCardEffect = SetContent;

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
