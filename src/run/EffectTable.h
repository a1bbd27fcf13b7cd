#pragma once
// The string-keyed table that holds every stat and rule switch of one run. Keys
// keep their insertion order (the snapshot writes them in that order); a value is
// an integer or one of a few list and record kinds.

#include <array>
#include <cstddef>
#include <cstdint>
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

/// A key that the battle reads on every hit or kill, named once where it is read:
/// `static const EffectKey kDodgeCap{"dodge_cap"};`. The table finds the key's slot the
/// first time it is asked and then reads that slot without hashing the name again;
/// a new table (a new run state, a reset) is searched once more. The table never drops
/// a key, so a slot once found stays that key's for the table's life.
class EffectKey {
public:
    constexpr explicit EffectKey(std::string_view name) : m_name(name) {}
    EffectKey(const EffectKey&) = delete;
    EffectKey& operator=(const EffectKey&) = delete;
    std::string_view Name() const { return m_name; }

private:
    friend class EffectTable;
    static constexpr size_t kAbsent = static_cast<size_t>(-1);
    std::string_view m_name;
    mutable uint64_t m_table = 0;      // serial of the table the slot belongs to; 0 for none yet
    mutable size_t m_slot = kAbsent;   // the key's position in that table's entries
    mutable size_t m_searched = 0;     // entries that table held when the key was found absent
};

class EffectTable {
public:
    using Value = std::variant<int, EffectList, BurningData, IntPair, CardList>;
    using Entry = std::pair<std::string, Value>;

    EffectTable();
    /// A copy is a table of its own: keys looked up in the original are searched again in it.
    EffectTable(const EffectTable& other);
    EffectTable& operator=(const EffectTable& other);

    bool Contains(std::string_view key) const;
    /// Stores the value under the key; an absent key is appended at the end.
    void Set(std::string_view key, Value value);
    /// The raw slot, or null when the key is absent. Never logs.
    Value* Find(std::string_view key);
    const Value* Find(std::string_view key) const;
    /// The same by a key read on every hit (no hashing once the slot is known).
    Value* Find(const EffectKey& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const EffectKey& key) const {
        if (key.m_table != m_serial || (key.m_slot == EffectKey::kAbsent && key.m_searched != m_entries.size()))
            Resolve(key);
        return key.m_slot == EffectKey::kAbsent ? nullptr : &m_entries[key.m_slot].second;
    }

    /// The integer under the key; 0 with an error line when the key is absent
    /// ("<key>:不存在") or holds another kind.
    int GetInt(std::string_view key) const;
    int GetInt(const EffectKey& key) const;
    /// The list or record under the key; null with an error line when absent or of another kind.
    EffectList* GetList(std::string_view key);
    EffectList* GetList(const EffectKey& key);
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
    template <class T, class K>
    T* GetTyped(const K& key, const char* kind);
    void Resolve(const EffectKey& key) const;

    // Looked up by string_view without building a key string: the battle reads the
    // table on every hit.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    uint64_t m_serial;  // unique among every table made in this process, never 0
    std::vector<Entry> m_entries;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_index;
};

} // namespace bagfire
