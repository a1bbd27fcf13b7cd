#pragma once
// One owned (or dropped) piece of equipment: an instance of an equipment card with
// its own id, upgrade level, worn flag and the bonus stats rolled when it was made.

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bagfire {

class Effect;

class EquipData {
public:
    static constexpr const char* TypeName = "EquipData";

    /// The affixes: (run-stat key, value), rolled once when the piece is made.
    std::vector<std::pair<std::string, int>> ExtraEffects;
    int Id = 0;
    int CardNumber = 0;
    bool IsEquip = false;
    int Level = 0;

    /// Effect objects built from ExtraEffects; never stored.
    std::vector<std::shared_ptr<Effect>> Effects;

    template <class V>
    void Fields(V& v) {
        v("ExtraEffects", ExtraEffects);
        v("Id", Id);
        v("CardNumber", CardNumber);
        v("IsEquip", IsEquip);
        v("Level", Level);
    }

    bool SameStoredValues(const EquipData& o) const {
        return ExtraEffects == o.ExtraEffects && Id == o.Id && CardNumber == o.CardNumber &&
               IsEquip == o.IsEquip && Level == o.Level;
    }
};

} // namespace bagfire
