/*
 * Connects the framework's hooks to the bridge classes and queues the components behind them.
 * Start installs the simulators, then the hooks, then the services. The hooks are plain lambdas
 * that look up their target when called, so they can be set before the ad registry's component
 * exists. The components are made when AppFlow passes the services object to the queued lambdas.
 */
#include "bridges/BridgeServices.h"

#include "bridges/BridgeBuild.h"
#include "bridges/ads/ADMgr.h"
#include "bridges/ads/ADMgrListener.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/Advertisement.h"
#include "bridges/analytics/AnalyticsASDKHost.h"
#include "bridges/analytics/AnalyticsBSDKHost.h"
#include "bridges/analytics/Reporter.h"
#include "bridges/publisher/DrasolManager.h"
#include "bridges/sim/DesktopSimulators.h"
#include "framework/app/AdManagerSeam.h"
#include "framework/app/AppFlow.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::GameObject;
using platform::Log;

namespace {

/// A child object of the surviving services, so that it lives as long as they do.
GameObject* ServiceChild(GameObject& services, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(services.transform(), false);
    return go;
}

} // namespace

void BridgeServices::Start(bool headless) {
    // The simulators go in first, so they are in place before any hook or service installed below
    // can reach an SDK.
    DesktopSimulators::Install(headless);
    InstallSeams();
    AddStartupServices();
}

void BridgeServices::InstallSeams() {
    UIServices& ui = UIServices::Get();
    ui.ReportEvent = [](const std::string& name, const std::string& label) { Reporter::Event(name, label); };
    // Reads the flag at the moment of the call; copying its value here would freeze the state it
    // had at start-up.
    ui.AdPlaying = [] { return AdMgrHelper::AdPlaying; };
    // The three callbacks arrive by value and are moved on, so AdMgrHelper receives them and this
    // lambda keeps no copy.
    ui.ShowAD = [](int style, std::function<void()> success, std::function<void()> failure,
                   std::function<void()> shown) {
        return AdMgrHelper::ShowAD(style, std::move(success), std::move(failure), std::move(shown));
    };
    ui.GetRondomCharacters = [](int min, int max) { return AdMgrHelper::GetRondomCharacters(min, max); };
    ui.ReporterRewardAd = [](const std::string& adName, int step, const std::string& eventId) {
        TalvoSDK::DrasolManager::ReporterRewardAd(adName, step, eventId);
    };

    AdManagerSeam::InitSDK = [](const std::string& configText) {
        // The registry is made by the "ADMgr" service, so it has to be up before this hook is
        // called. Without it the configuration text is dropped after the log line; it is not kept
        // for a later try.
        if (ADMgr* registry = ADMgr::Instance()) registry->InitSDK(configText);
        else Log::Error("[ADMgr] the ad registry is not up; the configuration's ads are not registered");
    };
    AdManagerSeam::SetNoAD = [](bool noAd) { Advertisement::NOAD = noAd; };
    AdManagerSeam::PlayAD = [](platform::Component& owner, std::function<void()> callback) {
        // The ad sequence runs as a task of the component that asked for it, not of a bridge
        // object.
        owner.StartTask(Advertisement::PlayAD(std::move(callback)));
    };
}

bool BridgeServices::PublisherConfigured() {
    // All three values are needed: a server and an app id with an empty secret still count as not
    // configured.
    return !BridgeBuild::Key(BridgeBuild::PUBLISHER_SERVER).empty() &&
           !BridgeBuild::Key(BridgeBuild::PUBLISHER_APP_ID).empty() &&
           !BridgeBuild::Key(BridgeBuild::PUBLISHER_SECRET).empty();
}

void BridgeServices::AddStartupServices() {
    AppFlow::AddStartupService("ADMgr", [](GameObject& services) {
        GameObject* go = ServiceChild(services, "ADMgr");
        // Registry and listener share one object, while the two analytics hosts below get an
        // object each.
        go->AddComponent<ADMgr>();
        go->AddComponent<ADMgrListener>();
    });
    AppFlow::AddStartupService("Analytics", [](GameObject& services) {
        ServiceChild(services, "AnalyticsASDKHost")->AddComponent<AnalyticsASDKHost>();
        ServiceChild(services, "AnalyticsBSDKHost")->AddComponent<AnalyticsBSDKHost>();
    });
    AppFlow::AddStartupService("DrasolManager", [](GameObject& services) {
        // Checked when the service is started, not when it is registered, so the settings in force
        // at that moment decide. Without them no object is made and SetInstance is not called.
        if (!PublisherConfigured()) {
            Log::Message("[DrasolManager] the settings name no report service; publisher reports stay off");
            return;
        }
        auto* reporter = ServiceChild(services, "DrasolManager")->AddComponent<TalvoSDK::DrasolManager>();
        // The instance is set before Init, so the reporter can already be found through it while
        // Init runs.
        TalvoSDK::DrasolManager::SetInstance(reporter);
        reporter->Init();
    });
}

} // namespace bagfire
