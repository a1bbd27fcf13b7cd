/*
 * Holds the steps that ad adapters share: the retry counter, the completed flag, and the passing
 * of events to the registry. An adapter's own load runs the step here first and then tests the
 * counter. Events travel the other way, through Raise, tagged with the adapter's SDK code.
 */
#include "bridges/ads/CADManager.h"

#include "bridges/ads/ADMgr.h"
#include "platform/core/Log.h"
#include "platform/engine/Object.h"

namespace bagfire {

using platform::Log;

// The static empty string gives the returned reference something lasting to refer to when there is
// no object.
const std::string& ADManagerBase::ObjectName() const {
    static const std::string none;
    const platform::Object* object = AdapterObject();
    return object ? object->name() : none;
}

void ADManagerBase::ADLoad(const std::string& /*userId*/, bool useCount) {
    if (useCount) {
        // Logged before the decrement, so the first counted load after a refill logs 5 and leaves
        // 4. The counter has no floor and can go below 0.
        Log::MessageF("ADLoad Times:{} Name:{}", m_WhenLoadFailTimes, ObjectName());
        --m_WhenLoadFailTimes;
    } else {
        m_WhenLoadFailTimes = m_WhenLoadFailCount;
    }
}

bool ADManagerBase::ADShow() {
    m_IsCompleted = false;
    return false;
}

void ADManagerBase::Raise(ADEvent event, const std::string& message) const {
    ADMgr* registry = ADMgr::Instance();
    if (!registry) return;
    const EADSDKType code = SDKType();
    switch (event) {
    case ADEvent::LoadOk: registry->TriggerADLoadOk(code, message); break;
    case ADEvent::LoadFail: registry->TriggerADLoadFail(code, message); break;
    case ADEvent::Show: registry->TriggerADShow(code, message); break;
    case ADEvent::Close: registry->TriggerADClose(code, message); break;
    case ADEvent::Complete: registry->TriggerADComplete(code, message); break;
    case ADEvent::Clicked: registry->TriggerADClicked(code, message); break;
    case ADEvent::Skiped: registry->TriggerADSkiped(code, message); break;
    }
}

void ADManagerBase::Trace(std::string_view text) const {
    if (m_IsDebug) Log::MessageF("from android/ios, {}", text);
}

} // namespace bagfire
