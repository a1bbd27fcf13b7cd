#pragma once
// The Xiaomi account bridge ("com.zdq.xiaomi.XiaoMiBridge"), channel 17 only: it binds the
// bridge to the current activity and hands the back key to the bridge's exit listener.
// On any other channel it removes its object, so that no store's bridge runs in another
// store's build. FaceBookBridge is a kept object with no behaviour.

#include <memory>

#include "platform/android/AndroidJavaClass.h"
#include "platform/engine/Component.h"

namespace bagfire {

class XiaomiLogin : public platform::Component {
public:
    static constexpr const char* BRIDGE_CLASS = "com.zdq.xiaomi.XiaoMiBridge";
    static constexpr const char* OBJECT_NAME = "XiaomiLogin";

    platform::AndroidJavaClass plugin;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<XiaomiLogin>(*this); }
    XiaomiLogin() = default;
    XiaomiLogin(const XiaomiLogin& o) : platform::Component(o) {}

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool m_homeLastFrame = false;
};

class FaceBookBridge : public platform::Component {
public:
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<FaceBookBridge>(*this); }

protected:
    void Awake() override;
};

} // namespace bagfire
