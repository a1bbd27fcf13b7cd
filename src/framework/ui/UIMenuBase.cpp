/*
 * Supplies the steps menus have in common: finding the wrapper, reporting an opening, animating
 * in, closing through the manager and releasing the loaded asset. Setup must run before
 * ZoomInWrapper or GetUIPoint, as both rely on the pointers it caches.
 */
#include "framework/ui/UIMenuBase.h"

#include <string>

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bagfire {

using platform::ui::RectTransform;

void UIMenuBase::Setup() {
    Trans = RectTransform::Of(this);
    wrapper = nullptr;
    // Looks at direct children only and takes the first match; a deeper "Wrapper" is not found.
    for (platform::Transform* child : transform()->children()) {
        if (child->gameObject()->name() == "Wrapper") {
            wrapper = RectTransform::Of(child->gameObject());
            break;
        }
    }
}

void UIMenuBase::Init() {
    UIServices::Get().ReportEvent("OpenUI_" + std::string(MenuTypeName(MenuID)), "");
}

void UIMenuBase::ZoomInWrapper() {
    if (!wrapper) return;
    platform::Transform* t = wrapper->transform();
    // Completing jumps a running tween to its end, so it has to precede the reset to 0.
    platform::Tweens::Complete(t);
    t->SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(t, 1.0f, 0.25f).SetEase(platform::Ease::OutBack).SetRealTime();
}

void UIMenuBase::UIResponse_Close() {
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr) return;
    // The overlay test comes first, so a menu known as both is removed as an overlay.
    if (mgr->IsOverlayMenu(this)) mgr->RemoveOverlayMenu(this, true);
    else if (mgr->IsMenu(this)) mgr->RemoveMenuFromStack(this, true);
}

void UIMenuBase::Load(platform::AssetHandle loadHandle) { handle = std::move(loadHandle); }

void UIMenuBase::UnLoad() {
    if (!handle.IsValid()) return;
    ExtensionsStatic::RealeaseAsset(handle);
    handle = {};
}

platform::Vector2 UIMenuBase::GetUIPoint(platform::Vector3 worldPoint) const { return GetUIPoint(Trans, worldPoint); }

platform::Vector2 UIMenuBase::GetUIPoint(const RectTransform* rect, platform::Vector3 worldPoint) const {
    // Without a rect there is no local space to convert to, so x and y pass through unchanged.
    if (!rect) return {worldPoint.x, worldPoint.y};
    platform::Vector3 local = rect->transform()->InverseTransformPoint(worldPoint);
    return {local.x, local.y};
}

void UIMenuBase::FadeInOnRealTime(platform::ui::CanvasGroup* group, float seconds) {
    if (!group) return;
    platform::Tweens::Complete(group);
    // Set after the running fade is completed, which would otherwise overwrite it with that fade's
    // end value.
    group->alpha = 0;
    platform::Tweens::Fade(group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 1.0f,
                           seconds)
        .SetRealTime();
}

} // namespace bagfire
