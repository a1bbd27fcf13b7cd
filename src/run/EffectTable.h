#pragma once
// The string-keyed table that holds every stat and rule switch of one run. Keys
// keep their insertion order (the snapshot writes them in that order); a value is
// an integer or one of a few list and record kinds.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "run/effects/BurningData.h"

namespace bagfire {

class Effect;
class CardBase;

using EffectPtr = std::shared_ptr<Effect>;
using EffectList = std::vector<EffectPtr>;
using CardPtr = std::shared_ptr<CardBase>;
using CardList = std::vector<CardPtr>;
using IntPair = std::array<int, 2>;

class EffectTable {
public:
    using Value = std::variant<int, EffectList, BurningData, IntPair, CardList>;
    using Entry = std::pair<std::string, Value>;

    bool Contains(std::string_view key) const;
    /// Stores the value under the key; an absent key is appended at the end.
    void Set(std::string_view key, Value value);
    /// The raw slot, or null when the key is absent. Never logs.
    Value* Find(std::string_view key);
    const Value* Find(std::string_view key) const;

    /// The integer under the key; 0 with an error line when the key is absent
    /// ("<key>:不存在") or holds another kind.
    int GetInt(std::string_view key) const;
    /// The list or record under the key; null with an error line when absent or of another kind.
    EffectList* GetList(std::string_view key);
    BurningData* GetBurning(std::string_view key);
    IntPair* GetIntPair(std::string_view key);
    CardList* GetCards(std::string_view key);

    /// Every effect of the list under the key that is of kind T, in list order (none
    /// with the missing-key line when the key is absent).
    template <class T>
    std::vector<T*> GetListOf(std::string_view key) {
        std::vector<T*> out;
        if (EffectList* list = GetList(key))
            for (auto& e : *list)
                if (auto* t = dynamic_cast<T*>(e.get())) out.push_back(t);
        return out;
    }

    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t Count() const { return m_entries.size(); }

    /// Name of the kind a value holds, for log lines and the snapshot.
    static const char* KindName(const Value& value);

private:
    template <class T>
    T* GetTyped(std::string_view key, const char* kind);

    // Looked up by string_view without building a key string: the battle reads the
    // table on every hit.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_index;
};

} // namespace bagfire
