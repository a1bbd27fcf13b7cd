#pragma once
// The host of analytics service B. Every host made becomes the current one (no host is
// destroyed) and starts the service, which starts once per process; when a host starts
// it sends "scene_Splash" through the fan-out. Events reach service B only while a host
// exists and the service has started.

#include <string>

#include "platform/engine/Component.h"

namespace bagfire {

class AnalyticsBSDKHost : public platform::Component {
public:
    static constexpr const char* CHANNEL = "App_Android";
    static constexpr const char* SPLASH_EVENT = "scene_Splash";

    /// The current host, or null.
    static AnalyticsBSDKHost* ins();
    /// Service B has been started (nothing stops it).
    static bool hasRun();

    /// Starts service B with the app key, once.
    void Run();

    /// An event by id, with a label unless the label is empty.
    static void Event(const std::string& id, const std::string& label);
    static void Event(const std::string& id);
    static void SetUserLevel(int level);
    static void RecordCdKeyFirst();
    static void RecordCdKeyMulti();
    static void StartLevel(const std::string& levelName);
    static void FinishLevel(const std::string& levelName);
    static void FailLevel(const std::string& levelName);
    static void StartLevel(int index);
    static void EndLevel(int index);
    static void UseItem(const std::string& itemId, int count, double price);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace bagfire
