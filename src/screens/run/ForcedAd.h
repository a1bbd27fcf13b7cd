#pragma once
// The forced ads of the end-of-run screens: through the ad gate (nothing while forced ads
// are off for the day), at the end of the frame, an ad of the style a configuration field
// holds, with no callbacks; style 0 asks for none.

#include "framework/app/AdManagerSeam.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/Component.h"

namespace bagfire {

inline void RequestForcedAd(platform::Component& owner, int style) {
    if (style == 0) return;
    auto show = [style] {
        if (UIServices::Get().ShowAD) UIServices::Get().ShowAD(style, {}, {}, {});
    };
    if (AdManagerSeam::PlayAD) AdManagerSeam::PlayAD(owner, show);
    else show();
}

} // namespace bagfire
