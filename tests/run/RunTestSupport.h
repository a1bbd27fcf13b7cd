#pragma once
// Helpers shared by the run-state tests.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/Effect.h"

namespace bagfire::test {

/// A readable dump of a table: one line per key with its kind and contents, so two
/// tables compare equal exactly when every value matches.
inline std::string Snapshot(const EffectTable& table) {
    std::ostringstream out;
    for (const auto& [key, value] : table.Entries()) {
        out << key << '=';
        if (auto* i = std::get_if<int>(&value)) out << *i;
        else if (auto* l = std::get_if<EffectList>(&value)) {
            out << '[';
            for (auto& e : *l) out << static_cast<const void*>(e.get()) << ' ';
            out << ']';
        } else if (auto* b = std::get_if<BurningData>(&value)) {
            out << "burn(" << b->Chance << ',' << b->Damage << ',' << b->Duration << ',' << b->Spread << ','
                << b->Stack << ',' << static_cast<int>(b->BurningType) << ')';
        } else if (auto* p = std::get_if<IntPair>(&value)) {
            out << '(' << (*p)[0] << ',' << (*p)[1] << ')';
        } else if (auto* c = std::get_if<CardList>(&value)) {
            out << "cards[";
            for (auto& card : *c) out << static_cast<const void*>(card.get()) << ' ';
            out << ']';
        }
        out << '\n';
    }
    return out.str();
}

inline size_t ListSize(RunData& run, const char* key) {
    EffectList* list = run.GetEffects().GetList(key);
    return list ? list->size() : 0;
}

inline bool ListHolds(RunData& run, const char* key, const Effect* effect) {
    EffectList* list = run.GetEffects().GetList(key);
    if (!list) return false;
    for (auto& e : *list)
        if (e.get() == effect) return true;
    return false;
}

/// Records what the effect description builder is asked to build.
struct TextRequest {
    std::string key;
    std::vector<std::string> args;
    std::vector<Sign> signs;
};

inline TextRequest& CaptureText() {
    static TextRequest last;
    RunHooks::Get().BuildText = [](const Effect&, const std::string& key, const std::vector<std::string>& args,
                                   const std::vector<Sign>& signs) {
        last = {key, args, signs};
        return key;
    };
    last = {};
    return last;
}

} // namespace bagfire::test
