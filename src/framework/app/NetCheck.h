#pragma once
// The no-network banner. It deactivates its own object when created; while a scene
// keeps it active it shows itself (and blocks touches) whenever the network is
// unreachable, with a short blinking of its background.

#include "platform/engine/Component.h"

namespace bagfire {

class NetCheck : public platform::Component {
public:
    static constexpr float BLINK_SECONDS = 0.15f;
    static constexpr int BLINK_LOOPS = 4;

    /// The banner's canvas group: its alpha and whether it blocks touches.
    struct CanvasGroup {
        float alpha = 0;
        bool blocksRaycasts = false;
    } m_Canvas;
    /// Alpha of the banner's background image.
    float m_BackAlpha = 1;
    /// The network was unreachable at the last check.
    bool m_Show = false;

protected:
    void Awake() override;
    void Update() override;
};

} // namespace bagfire
