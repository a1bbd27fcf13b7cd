#pragma once
// Listener lists of the widgets (onClick, onValueChanged...). Listeners are kept
// in the order added; one removed while the list is being invoked is skipped.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bagfire::platform::ui {

template <class... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Returns an id for RemoveListener.
    int AddListener(Listener fn) {
        auto e = std::make_shared<Entry>();
        e->id = ++m_nextId;
        e->fn = std::move(fn);
        m_entries.push_back(std::move(e));
        return m_nextId;
    }
    void RemoveListener(int id) {
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if ((*it)->id == id) {
                (*it)->removed = true;
                m_entries.erase(it);
                return;
            }
    }
    void RemoveAllListeners() {
        for (auto& e : m_entries) e->removed = true;
        m_entries.clear();
    }
    int GetListenerCount() const { return static_cast<int>(m_entries.size()); }

    void Invoke(Args... args) const {
        auto snapshot = m_entries;
        for (auto& e : snapshot)
            if (!e->removed && e->fn) e->fn(args...);
    }

private:
    struct Entry {
        int id = 0;
        Listener fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    int m_nextId = 0;
};

} // namespace bagfire::platform::ui
