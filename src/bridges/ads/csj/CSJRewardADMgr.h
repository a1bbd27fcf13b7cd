#pragma once
// The CSJ network's rewarded video, through "com.zdq.csjsdk.CSJAdBridge". It reports a
// completion at most once per show (the show and close callbacks reset the flag), and
// makes the network's permission request once per installation.

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

class CSJRewardADMgr : public BridgedADManager<CSJRewardADMgr> {
public:
    static constexpr const char* JAVA_CLASS = "com.zdq.csjsdk.CSJAdBridge";
    /// Stored once the permission request has been made.
    static constexpr const char* PERMISSION_KEY = "CSJSDK";

    static const ADBridgeSpec& BridgeSpec();

    /// The position id (SetPOSID).
    const std::string& ADUINTREWARD() const { return PosID; }
    /// The bridge handle obtained by InitSDK.
    const platform::AndroidJavaClass& _ttADJC() const { return m_bridge; }

    /// Asks the bridge for the network's runtime permissions.
    void RequestPermissionIfNecessary();

protected:
    void AfterInit() override;
};

} // namespace bagfire
