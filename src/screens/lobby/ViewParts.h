#pragma once
// How the lobby's screens and cells find the parts of their views: by name or path below
// them. Optional parts (marks, texts a template may leave out) are looked for quietly;
// parts a screen needs log the view and the name when they are missing.

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/UIView.h"

namespace bagfire::lobby {

template <class T>
T* OptionalPart(const platform::Component* from, std::string_view name) {
    platform::Transform* t = from ? platform::ui::FindUIChild(from, name, false) : nullptr;
    return t ? t->GetComponent<T>() : nullptr;
}

inline platform::GameObject* OptionalObject(const platform::Component* from, std::string_view name) {
    platform::Transform* t = from ? platform::ui::FindUIChild(from, name, false) : nullptr;
    return t ? t->gameObject() : nullptr;
}

inline platform::GameObject* RequiredObject(const platform::Component* from, std::string_view name) {
    platform::Transform* t = platform::ui::FindUIChild(from, name);
    return t ? t->gameObject() : nullptr;
}

inline void Show(platform::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

} // namespace bagfire::lobby
