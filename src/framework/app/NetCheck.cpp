/*
 * Polls reachability each frame and shows or hides the banner to match.
 */
#include "framework/app/NetCheck.h"

#include "framework/app/AppShell.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace bagfire {

void NetCheck::Awake() { gameObject()->SetActive(false); }

void NetCheck::Update() {
    m_Show = !AppShell::IsInternetReachable();
    // An alpha of 0 marks the banner as hidden, so the blink starts once per outage and not again
    // on each frame.
    if (m_Show && m_Canvas.alpha == 0) {
        platform::Tweens::Float(
            this, [this] { return m_BackAlpha; }, [this](float a) { m_BackAlpha = a; }, 0.0f, BLINK_SECONDS)
            .SetLoops(BLINK_LOOPS, platform::LoopType::Yoyo)
            .SetRealTime(true);
        m_Canvas.alpha = 1;
        m_Canvas.blocksRaycasts = true;
    } else if (!m_Show) {
        m_Canvas.alpha = 0;
        m_Canvas.blocksRaycasts = false;
    }
}

} // namespace bagfire
