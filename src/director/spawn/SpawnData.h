#pragma once
// One spawn request: what to make (an enemy, a boss or a neutral unit from its unit
// stats, or a structure from its effect) and where. Requests are plain values: the
// queue and the birth marker each own their copy, so a request handed back for reuse
// can never change one still waiting on the field.
//
// RequestQueue is the first-in first-out queue of requests: a ring over one vector that
// only grows, so that queueing and releasing allocate nothing once it has its size.

#include <memory>
#include <variant>
#include <vector>

#include "data/content/CardTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"

namespace bagfire {

class UnitStats;
class StructureEffect;

class SpawnData {
public:
    EntityType UnitType = EntityType::ENEMY;
    platform::Vector2 SpawnPos;
    /// The unit stats (ENEMY, NEUTRAL, BOSS) or the structure effect (STRUCTURE).
    std::variant<std::monostate, std::shared_ptr<UnitStats>, std::shared_ptr<StructureEffect>> Stats;

    template <class T>
    void InitData(EntityType unitType, platform::Vector2 spawnPos, std::shared_ptr<T> data) {
        UnitType = unitType;
        SpawnPos = spawnPos;
        if (data) Stats = std::move(data);
        else Stats = std::monostate{};
    }

    /// The stored asset as a T; none when empty, and none with an error when it is
    /// another kind of asset.
    template <class T>
    T* GetData() const {
        if (std::holds_alternative<std::monostate>(Stats)) return nullptr;
        if (auto* p = std::get_if<std::shared_ptr<T>>(&Stats)) return p->get();
        platform::Log::Error("SpawnData: the request holds another kind of asset");
        return nullptr;
    }
    template <class T>
    std::shared_ptr<T> GetShared() const {
        if (auto* p = std::get_if<std::shared_ptr<T>>(&Stats)) return *p;
        return nullptr;
    }
    void Clear() { Stats = std::monostate{}; }
};

/// First-in first-out over a growing ring: no allocation once it has reached its size.
template <class T>
class RingQueue {
public:
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    void push(T value) {
        if (m_count == m_items.size()) Grow();
        m_items[(m_head + m_count) % m_items.size()] = std::move(value);
        ++m_count;
    }
    T& front() { return m_items[m_head]; }
    T pop() {
        T value = std::move(m_items[m_head]);
        m_items[m_head] = T{};
        m_head = (m_head + 1) % m_items.size();
        --m_count;
        return value;
    }
    void clear() {
        while (!empty()) pop();
        m_head = 0;
    }
    /// The i-th waiting entry from the front.
    T& at(size_t i) { return m_items[(m_head + i) % m_items.size()]; }

private:
    void Grow() {
        std::vector<T> bigger(m_items.empty() ? 16 : m_items.size() * 2);
        for (size_t i = 0; i < m_count; ++i) bigger[i] = std::move(m_items[(m_head + i) % m_items.size()]);
        m_items = std::move(bigger);
        m_head = 0;
    }
    std::vector<T> m_items;
    size_t m_head = 0;
    size_t m_count = 0;
};

} // namespace bagfire
