/*
 * Stores a run's values in insertion order and finds them by name through a hash index of
 * positions. Each table carries a process-wide serial, which an EffectKey remembers together with
 * the slot it found, so repeated reads can skip the hash lookup. A copied or assigned table takes
 * a new serial, which makes such keys search again. The typed getters all go through Find and log
 * when a key is absent or holds another kind.
 */
#include "run/EffectTable.h"

#include "platform/core/Log.h"

namespace bagfire {

using platform::Log;

namespace {
// Counts up before returning, so the first serial is 1 and 0 stays free to mean "no table yet" in
// EffectKey.
uint64_t NextSerial() {
    static uint64_t s_last = 0;
    return ++s_last;
}
std::string_view NameOf(std::string_view key) { return key; }
std::string_view NameOf(const EffectKey& key) { return key.Name(); }
void LogMissing(std::string_view key) { Log::ErrorF("{}:不存在", key); }
void LogWrongKind(std::string_view key, const char* wanted, const EffectTable::Value& held) {
    Log::ErrorF("{}:类型不符 (wanted {}, holds {})", key, wanted, EffectTable::KindName(held));
}
} // namespace

EffectTable::EffectTable() : m_serial(NextSerial()) {}

EffectTable::EffectTable(const EffectTable& other)
    : m_serial(NextSerial()), m_entries(other.m_entries), m_index(other.m_index) {}

EffectTable& EffectTable::operator=(const EffectTable& other) {
    // Assigning a table to itself keeps its serial, so slots that keys have already found stay
    // good.
    if (this == &other) return *this;
    m_entries = other.m_entries;
    m_index = other.m_index;
    // Slots found in this table before may name other keys now.
    m_serial = NextSerial();
    return *this;
}

// An absence is remembered with the entry count. A key missed at 10 entries is searched again once
// an 11th is added; until then the miss is answered without hashing.
void EffectTable::Resolve(const EffectKey& key) const {
    auto it = m_index.find(key.Name());
    key.m_table = m_serial;
    key.m_slot = it == m_index.end() ? EffectKey::kAbsent : it->second;
    key.m_searched = m_entries.size();
}

bool EffectTable::Contains(std::string_view key) const { return m_index.find(key) != m_index.end(); }

void EffectTable::Set(std::string_view key, Value value) {
    auto it = m_index.find(key);
    if (it != m_index.end()) {
        m_entries[it->second].second = std::move(value);
        return;
    }
    // The index entry comes first because the current size is the new entry's position: with three
    // keys stored, the fourth gets slot 3. The append may move the entries, so pointers from Find
    // mustn't be kept across it.
    m_index.emplace(std::string(key), m_entries.size());
    m_entries.emplace_back(std::string(key), std::move(value));
}

EffectTable::Value* EffectTable::Find(std::string_view key) {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

const EffectTable::Value* EffectTable::Find(std::string_view key) const {
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &m_entries[it->second].second;
}

// The quick path for a hit. A miss or a wrong kind goes to the overload by name, which logs it and
// returns 0.
int EffectTable::GetInt(const EffectKey& key) const {
    const Value* v = Find(key);
    if (v)
        if (const int* i = std::get_if<int>(v)) return *i;
    return GetInt(key.Name());  // the error line
}

int EffectTable::GetInt(std::string_view key) const {
    const Value* v = Find(key);
    if (!v) {
        LogMissing(key);
        return 0;
    }
    if (const int* i = std::get_if<int>(v)) return *i;
    LogWrongKind(key, "int", *v);
    return 0;
}

template <class T, class K>
T* EffectTable::GetTyped(const K& key, const char* kind) {
    Value* v = Find(key);
    if (!v) {
        LogMissing(NameOf(key));
        return nullptr;
    }
    if (T* t = std::get_if<T>(v)) return t;
    LogWrongKind(NameOf(key), kind, *v);
    return nullptr;
}

EffectList* EffectTable::GetList(std::string_view key) { return GetTyped<EffectList>(key, "effect list"); }
EffectList* EffectTable::GetList(const EffectKey& key) { return GetTyped<EffectList>(key, "effect list"); }
BurningData* EffectTable::GetBurning(std::string_view key) { return GetTyped<BurningData>(key, "BurningData"); }
IntPair* EffectTable::GetIntPair(std::string_view key) { return GetTyped<IntPair>(key, "int pair"); }
CardList* EffectTable::GetCards(std::string_view key) { return GetTyped<CardList>(key, "card list"); }

const char* EffectTable::KindName(const Value& value) {
    // The case numbers are positions in the Value variant, so a change of its order has to be made
    // here too.
    switch (value.index()) {
    case 0: return "int";
    case 1: return "effect list";
    case 2: return "BurningData";
    case 3: return "int pair";
    default: return "card list";
    }
}

} // namespace bagfire
