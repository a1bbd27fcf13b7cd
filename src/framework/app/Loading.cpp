#include "framework/app/Loading.h"

#include <algorithm>

#include "platform/core/Reset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace bagfire {
namespace {

platform::Ref<Loading>& Slot() {
    static platform::Ref<Loading> instance;
    static const bool registered = [] {
        platform::RegisterReset("Loading", [] { Loading::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return instance;
}

} // namespace

Loading* Loading::Instance() { return Slot().get(); }
void Loading::ResetStatics() { Slot().Reset(); }

void Loading::Start() { Slot() = this; }

void Loading::OnDestroy() {
    if (Slot().get() == this) Slot().Reset();
}

void Loading::ShowLoadingPage(std::function<void()> onClosed) {
    raycastTarget = true;
    if (m_LoadingTimer) StopTask(m_LoadingTimer);
    m_LoadingTimer = StartTask(Wipe(CLOSE_SECONDS, true, std::move(onClosed)));
}

void Loading::HideLoadingPage() {
    if (m_LoadingTimer) StopTask(m_LoadingTimer);
    m_LoadingTimer = StartTask(Wipe(OPEN_SECONDS, false, nullptr));
}

platform::Task Loading::Wipe(float seconds, bool closing, std::function<void()> onDone) {
    // A timer on real time: each frame sets the factor from the completed fraction.
    double elapsed = 0;
    while (true) {
        co_await platform::NextFrame();
        elapsed += platform::Time::unscaledDeltaTime();
        float done = static_cast<float>(std::min(1.0, elapsed / seconds));
        wipeFactor = closing ? std::min(1.0f, done + CLOSE_HEAD_START) : 1.0f - done;
        if (done >= 1.0f) break;
    }
    if (onDone) onDone();
}

} // namespace bagfire
