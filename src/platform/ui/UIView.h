#pragma once
// The root of an instantiated view asset. Screens find their parts through it
// by name or path, and learn at once (from one log line naming the view and the
// part) when a view lacks what the code expects.

#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/engine/GameObject.h"

namespace bagfire::platform::ui {

class UIView final : public Component {
public:
    /// The view asset's name ("MenuShop").
    std::string viewName;

    /// A child by path below the root ("Wrapper/Title"), or, for a plain name, the
    /// first object of that name anywhere below (depth first); a path whose first
    /// part is not a direct child starts at the first object of that name. Null, logged as an
    /// error naming the view and the child, when there is none.
    Transform* FindChild(std::string_view nameOrPath) const;
    /// As FindChild without the log line.
    Transform* TryFindChild(std::string_view nameOrPath) const;

    /// The component T on the child; null (logged) when the child or the component is missing.
    template <class T>
    T* Find(std::string_view nameOrPath) const {
        Transform* t = FindChild(nameOrPath);
        if (!t) return nullptr;
        if (auto* c = t->GetComponent<T>()) return c;
        LogMissingComponent(nameOrPath, typeid(T));
        return nullptr;
    }

    /// The view `c` belongs to (nearest UIView above, itself included); null when none.
    static UIView* Of(const Component* c);
    static UIView* Of(const GameObject* go);

    std::unique_ptr<Component> Clone() const override { return std::make_unique<UIView>(*this); }
    UIView() = default;
    UIView(const UIView& o) : Component(o), viewName(o.viewName) {}

private:
    void LogMissingComponent(std::string_view path, const std::type_info& type) const;
};

/// Finds `nameOrPath` below `from` the way a screen binds its fields, logging
/// misses with the name of the view `from` belongs to. Works without a UIView too.
Transform* FindUIChild(const Component* from, std::string_view nameOrPath, bool logMissing = true);
template <class T>
T* FindUIChild(const Component* from, std::string_view nameOrPath) {
    Transform* t = FindUIChild(from, nameOrPath, true);
    return t ? t->GetComponent<T>() : nullptr;
}

/// Resolves a reference written in a view asset: "" is none, "." the object
/// itself, "/a/b" a path from the view's root, anything else a path (or name)
/// below `from`'s object.
Transform* ResolveUIReference(const Component* from, std::string_view reference);

/// Readable name of a type for log lines ("Button", not a mangled name).
std::string UITypeName(const std::type_info& type);

} // namespace bagfire::platform::ui
