#pragma once
// The base of every menu the menu manager opens: a component at the root of a view.
// The manager calls the virtual operations in a fixed order as the menu is made,
// opened, covered, uncovered, closed and destroyed (see UIManagers).

#include "framework/ui/MenuType.h"
#include "platform/assets/AssetHandle.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform::ui {
class CanvasGroup;
class RectTransform;
}

class UIMenuBase : public platform::Component {
public:
    /// The menu's identity, set on the view; the manager registers the menu under it.
    MenuType MenuID = MenuType::None;
    platform::ui::RectTransform* Trans = nullptr;
    /// The direct child named "Wrapper"; null when the view has none.
    platform::ui::RectTransform* wrapper = nullptr;
    platform::AssetHandle handle;

    /// Caches Trans and wrapper; once per view instance, right after it is made.
    virtual void Setup();
    /// Every opening: reports "OpenUI_<MenuID name>". Overrides call the base first.
    virtual void Init();
    /// Zooms the wrapper in from scale 0 (0.25 s, out-back, real time); nothing without one.
    virtual void ZoomInWrapper();
    virtual void Suspend() {}
    virtual void Resume() {}
    virtual void Cleanup() {}
    virtual void OnUpdate() {}
    /// Closes this menu: removed from the overlays, or taken off the page stack (popped
    /// when it is the top page, else only removed), always with resume. Nothing when
    /// it is neither.
    virtual void UIResponse_Close();
    /// Keeps the handle of the load that produced this view.
    virtual void Load(platform::AssetHandle loadHandle);
    /// Releases the kept handle; nothing when it was never set or is already released.
    virtual void UnLoad();

    /// A world point as a local point of Trans (UI world space is screen space). No clamping.
    platform::Vector2 GetUIPoint(platform::Vector3 worldPoint) const;
    platform::Vector2 GetUIPoint(const platform::ui::RectTransform* rect, platform::Vector3 worldPoint) const;

    template <class V>
    void Fields(V& v) {
        v("MenuID", MenuID);
    }

    std::unique_ptr<platform::Component> Clone() const override = 0;

protected:
    /// Starts `group` transparent and fades it in over `seconds` of real time (menus
    /// open while the battle is paused), finishing any fade already running on it.
    static void FadeInOnRealTime(platform::ui::CanvasGroup* group, float seconds = 0.15f);

    UIMenuBase() = default;
    UIMenuBase(const UIMenuBase& o) : platform::Component(o), MenuID(o.MenuID) {}
};

} // namespace bagfire
