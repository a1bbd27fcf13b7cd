/*
 * Resolves a class name to its simulator once and forwards static calls and field reads to it. A
 * handle that found nothing stays usable: each access logs a warning and returns an empty value.
 */
#include "platform/android/AndroidJavaClass.h"

#include "platform/android/AndroidBridge.h"
#include "platform/core/Log.h"

namespace bagfire::platform {

// The lookup isn't repeated, so a simulator registered later is not seen by this handle.
AndroidJavaClass::AndroidJavaClass(std::string_view className)
    : m_className(className), m_type(AndroidBridge::FindClass(className)) {
    if (!m_type) Log::WarningF("[AndroidBridge] no Java class {}", className);
}

JavaValue AndroidJavaClass::CallStaticWith(std::string_view method, const JavaArgs& args) const {
    if (!m_type) {
        // A default-constructed handle has no name, so the log shows "(none)" for it.
        Log::WarningF("[AndroidBridge] {} called on missing Java class {}", method,
                      m_className.empty() ? std::string("(none)") : m_className);
        return {};
    }
    return m_type->CallStatic(method, args);
}

JavaValue AndroidJavaClass::GetStaticBox(std::string_view field) const {
    if (!m_type) {
        Log::WarningF("[AndroidBridge] field {} read from missing Java class {}", field, m_className);
        return {};
    }
    return m_type->GetStatic(field);
}

} // namespace bagfire::platform
