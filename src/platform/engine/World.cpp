/*
 * Holds the one World the engine shares and the lists of components to dispatch to. W() creates
 * the world on first use and registers a reset that tears it down and puts a new one in its place.
 * In a DispatchList, a component's m_slots entry must match its index.
 */
#include "platform/engine/World.h"

#include "platform/core/Reset.h"

namespace bagfire::platform::detail {
namespace {
World* g_world = nullptr;
}

World& W() {
    if (!g_world) {
        g_world = new World();
        RegisterReset("engine", [] {
            if (!g_world) return;
            g_world->DestroyEverything();
            // Objects made by OnDestroy callbacks of the teardown go with the old world.
            World* old = g_world;
            // Replaced before the delete, so a W() call during the old world's destruction reaches
            // the new one.
            g_world = new World();
            delete old;
        });
    }
    return *g_world;
}

World::World() = default;

World::~World() {
    // Free without callbacks: the world is being thrown away.
    tasks.clear();
    objects.clear();
}

TaskRecord::~TaskRecord() {
    if (root) root.destroy();
}

void DispatchList::Add(Component* c) {
    if (c->m_slots[m_kind] >= 0) return;
    c->m_slots[m_kind] = static_cast<int>(m_items.size());
    m_items.push_back({c, c->m_started});
}

void DispatchList::Remove(Component* c) {
    int& slot = c->m_slots[m_kind];
    if (slot < 0) return;
    // Leaves a hole instead of shifting, so other components' slots stay valid until Compact.
    m_items[static_cast<size_t>(slot)] = {nullptr, false};
    slot = -1;
    ++m_holes;
}

void DispatchList::MarkStarted(Component* c) {
    const int slot = c->m_slots[m_kind];
    if (slot >= 0) m_items[static_cast<size_t>(slot)].ready = true;
}

void DispatchList::Compact() {
    if (m_holes == 0) return;
    size_t w = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Entry e = m_items[i];
        if (!e.component) continue;
        // In [A, hole, C], C moves from slot 2 to 1.
        if (w != i) e.component->m_slots[m_kind] = static_cast<int>(w);
        m_items[w++] = e;
    }
    m_items.resize(w);
    m_holes = 0;
}

} // namespace bagfire::platform::detail
