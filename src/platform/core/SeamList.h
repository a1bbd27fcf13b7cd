#pragma once
// The hooks an earlier layer calls and a later one fills in ("seams"), listed by name so
// that the start-up wiring can be checked: each hook struct lists its members here, and a
// test of the shipped wiring asks which of them are still the layer's own stand-in.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace bagfire::platform {

class SeamList {
public:
    struct Entry {
        std::string name;
        bool installed = false;
    };

    /// A hook that counts as installed once it holds something other than `standIn`
    /// (an empty stand-in: once it holds anything).
    template <class F>
    void Hook(std::string_view name, const std::function<F>& current, const std::function<F>& standIn = {}) {
        Add(name, Differs(current, standIn));
    }
    /// A seam whose state its owner reports itself (a registered step, a presenter...).
    void Add(std::string_view name, bool installed) { m_entries.push_back({std::string(name), installed}); }

    const std::vector<Entry>& Entries() const { return m_entries; }
    /// The entry of that name; null when no seam is called so.
    const Entry* Find(std::string_view name) const {
        for (const Entry& e : m_entries)
            if (e.name == name) return &e;
        return nullptr;
    }

private:
    template <class F>
    static bool Differs(const std::function<F>& current, const std::function<F>& standIn) {
        if (!current) return false;
        if (!standIn) return true;
        if (current.target_type() != standIn.target_type()) return true;
        // Two plain functions of one signature share a type: compare the functions themselves.
        using Pointer = F*;
        const Pointer* a = current.template target<Pointer>();
        const Pointer* b = standIn.template target<Pointer>();
        return a && b && *a != *b;
    }

    std::vector<Entry> m_entries;
};

} // namespace bagfire::platform
