#pragma once
// The rows and reward cells of the offer screens: made from a template the first time an
// index is needed, reused by index afterwards, and hidden when a rebuild needs fewer.

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace bagfire {

template <class T>
class RowCells {
public:
    /// `templ` is hidden here; its copies go under `parent` and are named `prefix` + index.
    void Bind(T* templ, platform::Transform* parent, std::string prefix) {
        m_template = templ;
        m_parent = parent;
        m_prefix = std::move(prefix);
        if (templ) templ->gameObject()->SetActive(false);
    }
    /// Cells placed in the layout beforehand take the first indices.
    void Adopt(const std::vector<T*>& placed) {
        for (T* cell : placed)
            if (cell) m_cells.emplace_back(cell);
    }

    /// Row `index`, made when missing, shown. Null without a template to make it from.
    T* Show(size_t index) {
        while (m_cells.size() <= index) {
            if (!m_template || !m_parent) return nullptr;
            platform::GameObject* copy = platform::Object::Instantiate(m_template->gameObject(), m_parent.get());
            T* cell = copy ? copy->GetComponent<T>() : nullptr;
            if (!cell) return nullptr;
            copy->SetName(m_prefix + std::to_string(m_cells.size()));
            m_cells.emplace_back(cell);
        }
        T* cell = m_cells[index].get();
        if (cell) cell->gameObject()->SetActive(true);
        return cell;
    }
    /// Hides every row from `count` on.
    void HideFrom(size_t count) {
        for (size_t i = count; i < m_cells.size(); ++i)
            if (T* cell = m_cells[i].get()) cell->gameObject()->SetActive(false);
    }
    void HideAll() { HideFrom(0); }

    T* At(size_t index) const { return index < m_cells.size() ? m_cells[index].get() : nullptr; }
    size_t Made() const { return m_cells.size(); }
    /// The rows shown now.
    size_t Shown() const {
        size_t n = 0;
        for (const auto& cell : m_cells) n += cell && cell->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

private:
    platform::Ref<T> m_template;
    platform::Ref<platform::Transform> m_parent;
    std::string m_prefix;
    std::vector<platform::Ref<T>> m_cells;
};

} // namespace bagfire
