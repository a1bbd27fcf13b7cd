#pragma once
// A small world for the bridge tests: the CSJ bridge stand-in with quick answers, the ad
// registry with its listener, a controllable trusted-clock second, and a recorder of the
// registry's events.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bridges/ads/ADMgr.h"
#include "bridges/ads/ADMgrListener.h"
#include "bridges/sim/DesktopSimulators.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/GameClock.h"
#include "platform/android/AndroidBridge.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace bagfire::test {

/// Every registry event as "<Event>:<code>:<message>", in order.
class ADEventLog {
public:
    void Attach(ADMgr& registry) {
        Hook(registry.OnADLoadOk, "LoadOk");
        Hook(registry.OnADLoadFail, "LoadFail");
        Hook(registry.OnADShow, "Show");
        Hook(registry.OnADClose, "Close");
        Hook(registry.OnADComplete, "Complete");
        Hook(registry.OnADClicked, "Clicked");
        Hook(registry.OnADSkiped, "Skiped");
    }
    std::vector<std::string> events;
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }

private:
    void Hook(ADMgr::ADEventList& list, std::string name) {
        m_subs.push_back(list.Subscribe(ADMgr::ADListener::Unowned([this, name](EADSDKType code, const std::string& m) {
            events.push_back(name + ":" + std::to_string(static_cast<int>(code)) + ":" + m);
        })));
    }
    std::vector<platform::Subscription> m_subs;
};

/// A bridge class that records every static call and answers each as `answer` says
/// (null by default); ThrowOn still makes a call fail.
class AnsweringBridge : public platform::JavaClassSimulator {
public:
    using JavaClassSimulator::JavaClassSimulator;
    std::function<platform::JavaValue(std::string_view method)> answer;

    platform::JavaValue CallStatic(std::string_view method, const platform::JavaArgs& args) override {
        Record(method, args, true, 0);
        ThrowIfAsked(method);
        return answer ? answer(method) : platform::JavaValue();
    }
    /// Makes one and registers it with the Android bridge.
    static std::shared_ptr<AnsweringBridge> Register(const std::string& javaClass) {
        auto bridge = std::make_shared<AnsweringBridge>(javaClass);
        platform::AndroidBridge::RegisterClass(bridge);
        return bridge;
    }
};

/// Quick answers, so that a test's ad runs in a few stepped frames.
inline AdSimBehaviour QuickAds() {
    AdSimBehaviour b;
    b.loadSeconds = 0.1;
    b.showSeconds = 0.1;
    b.watchSeconds = 1.0;
    b.autoCloseSeconds = 0.1;
    return b;
}

class BridgeWorld : public testing::Test {
protected:
    std::shared_ptr<AdNetworkSimulator> csj;
    ADMgr* registry = nullptr;
    ADEventLog events;
    int64_t clockSeconds = 1798452000;  // 2026-12-28 10:00 UTC

    void SetUp() override {
        GameClock::SetFixedUtcOffset(0);
        GameClock::SetDeviceClock([this] { return static_cast<double>(clockSeconds) * 1000.0; });
        csj = DesktopSimulators::MakeCSJ();
        csj->SetAllBehaviours(QuickAds());
        platform::AndroidBridge::RegisterClass(csj);
    }

    /// The registry and its listener on one object, as the start-up services make them.
    ADMgr& StartRegistry() {
        platform::GameObject* go = platform::GameObject::Create("ADMgr");
        registry = go->AddComponent<ADMgr>();
        go->AddComponent<ADMgrListener>();
        events.Attach(*registry);
        platform::Engine::Step();
        return *registry;
    }

    /// The configuration in force, changed by `edit`.
    static void Config(const std::function<void(ClientStaticConfig&)>& edit) {
        ClientStaticConfig config = ClientStaticConfig::Instance();
        edit(config);
        ClientStaticConfig::SetInstance(std::move(config));
    }

    static void Seconds(double realSeconds) { platform::Engine::StepSeconds(realSeconds); }
};

/// The ad networks' Java bridge classes, as the tests name them.
namespace java {
constexpr const char* CSJ = "com.zdq.csjsdk.CSJAdBridge";
constexpr const char* ADUNION = "com.zdq.adunion.AdUnionBridge";
constexpr const char* GDT = "com.tenk.gdtsdkbridge.GDTADBridge";
constexpr const char* HUAWEI = "com.zdq.hwad.HuaweiADBridge";
constexpr const char* KS = "com.zdq.kssdk.KSADBridge";
constexpr const char* WQ = "com.morvalist.wqsdkbridge.WqSdkBridge";
constexpr const char* METAAD = "com.zdq.metaad.MetaAdBridge";
constexpr const char* XM = "com.zdq.xiaomiad.XiaoMiADBridge";
} // namespace java

/// The bridge world with every ad network's stand-in registered, answering quickly.
class AdNetworksWorld : public BridgeWorld {
protected:
    std::vector<std::shared_ptr<AdNetworkSimulator>> networks;

    void SetUp() override {
        BridgeWorld::SetUp();
        registry = nullptr;  // a case that starts again after a reset has none yet
        events.events.clear();
        networks = DesktopSimulators::MakeAdNetworks();
        for (auto& network : networks) {
            network->SetAllBehaviours(QuickAds());
            platform::AndroidBridge::RegisterClass(network);
        }
        csj = networks.front();
    }
    AdNetworkSimulator& Network(const std::string& javaClass) {
        for (auto& n : networks)
            if (n->ClassName() == javaClass) return *n;
        ADD_FAILURE() << "no stand-in for " << javaClass;
        return *networks.front();
    }
    size_t CallsToNetworks() const {
        size_t calls = 0;
        for (const auto& n : networks) calls += n->Calls().size();
        return calls;
    }
};

} // namespace bagfire::test
