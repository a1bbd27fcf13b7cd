#pragma once
// A screen-covering canvas on the reference size, to lay the widgets' views on in tests
// and screenshots, and a way to place a view on it.

#include <string>

#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire::test {

inline platform::GameObject* MakeSheet(const std::string& name = "Sheet", bool backdrop = false) {
    namespace ui = platform::ui;
    platform::GameObject* go = platform::GameObject::Create(name);
    auto* rect = go->AddComponent<ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    go->AddComponent<ui::Canvas>()->sortingOrder = 10;
    go->AddComponent<ui::CanvasScaler>()->SetMatchWidthOrHeight(1);
    if (backdrop) go->AddComponent<ui::Image>()->sprite = "ui/backdrop";
    return go;
}

/// A copy of the view `view` under `parent`, centred `at` reference units from the parent's
/// centre; its component T (null when the view or the component is missing).
template <class T>
T* PlaceView(const std::string& view, platform::GameObject* parent, platform::Vector2 at = {0, 0}) {
    platform::GameObject* go = platform::ui::ViewAssets::Instantiate(view, parent->transform());
    if (!go) return nullptr;
    if (auto* rect = go->GetComponent<platform::ui::RectTransform>()) rect->SetAnchoredPosition(at);
    return go->GetComponent<T>();
}

} // namespace bagfire::test
