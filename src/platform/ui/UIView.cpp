/*
 * Finds objects below a view by name or path and logs the ones that are missing. Lookup does the
 * searching for UIView's own methods, FindUIChild and ResolveUIReference, which differ in where
 * they start and whether a miss is logged. Results are not cached, so each call walks the
 * hierarchy again.
 */
#include "platform/ui/UIView.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Log.h"

namespace bagfire::platform::ui {

namespace {
// Depth first, and `t` itself is never a match. A child's whole subtree is searched before its
// next sibling, so a deeply nested match under the first child wins over a direct second child of
// that name.
Transform* FindByName(Transform* t, std::string_view name) {
    for (Transform* child : t->children()) {
        if (child->gameObject()->name() == name) return child;
        if (Transform* deeper = FindByName(child, name)) return deeper;
    }
    return nullptr;
}

Transform* Lookup(Transform* root, std::string_view nameOrPath) {
    if (!root || nameOrPath.empty()) return nullptr;
    size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) return FindByName(root, nameOrPath);
    // The exact path from the root takes precedence over the looser search below.
    if (Transform* t = root->Find(nameOrPath)) return t;
    // A path may also start at a named object deeper down ("Options/Easy").
    Transform* first = FindByName(root, nameOrPath.substr(0, slash));
    // Only the first object with that name is tried; if the rest of the path is not under it, the
    // result is null.
    return first ? first->Find(nameOrPath.substr(slash + 1)) : nullptr;
}

// Falls back from the view's name to its object's name, then to the object of `from`, then to "?",
// so a log line can be built even for a null `from`.
std::string ViewLabel(const Component* from) {
    if (UIView* v = UIView::Of(from)) return v->viewName.empty() ? v->gameObject()->name() : v->viewName;
    return from && from->gameObject() ? from->gameObject()->name() : std::string("?");
}
} // namespace

std::string UITypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a buffer allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && d) ? d.get() : type.name();
    size_t colon = name.rfind("::");
    // Drops the namespaces: "bagfire::platform::ui::Button" becomes "Button".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

Transform* UIView::TryFindChild(std::string_view nameOrPath) const { return Lookup(transform(), nameOrPath); }

Transform* UIView::FindChild(std::string_view nameOrPath) const {
    Transform* t = TryFindChild(nameOrPath);
    if (!t) Log::ErrorF("View {}: no child '{}'", viewName.empty() ? name() : viewName, nameOrPath);
    return t;
}

void UIView::LogMissingComponent(std::string_view path, const std::type_info& type) const {
    Log::ErrorF("View {}: child '{}' has no {}", viewName.empty() ? name() : viewName, path, UITypeName(type));
}

UIView* UIView::Of(const GameObject* go) { return go ? go->GetComponentInParent<UIView>(true) : nullptr; }
UIView* UIView::Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

Transform* FindUIChild(const Component* from, std::string_view nameOrPath, bool logMissing) {
    Transform* t = from ? Lookup(from->transform(), nameOrPath) : nullptr;
    if (!t && logMissing) Log::ErrorF("View {}: no child '{}'", ViewLabel(from), nameOrPath);
    return t;
}

Transform* ResolveUIReference(const Component* from, std::string_view reference) {
    // An empty reference means none was set, so it returns null without logging.
    if (!from || reference.empty()) return nullptr;
    if (reference == ".") return from->transform();
    if (reference.front() == '/') {
        UIView* v = UIView::Of(from);
        // Outside any view, the topmost transform stands in for the view's root.
        Transform* root = v ? v->transform() : from->transform()->root();
        reference.remove_prefix(1);
        // A lone "/" refers to the root itself.
        if (reference.empty()) return root;
        Transform* t = Lookup(root, reference);
        if (!t) Log::ErrorF("View {}: no child '{}' (referenced from '{}')", ViewLabel(from), reference, from->name());
        return t;
    }
    Transform* t = Lookup(from->transform(), reference);
    if (!t) Log::ErrorF("View {}: no child '{}' (referenced from '{}')", ViewLabel(from), reference, from->name());
    return t;
}

} // namespace bagfire::platform::ui
