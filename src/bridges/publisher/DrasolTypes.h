#pragma once
// The records of the publisher's reporting service: one report (DataInfo), the server's
// answer (ResponseInfo) and the report kinds.

#include <cstdint>
#include <string>

namespace bagfire::TalvoSDK {

enum class DrasolEvent { onlineTime = 0, load = 1, login = 2, video = 3 };

struct DataInfo {
    /// Empty: the reporter's app id at sending.
    std::string appid;
    /// Empty: the reporter's open id at sending.
    std::string userId;
    /// Seconds: the online time of an online-time report, the load time of a load report.
    int64_t len = 0;
    /// Step of a load report: 1 started, 2 finished.
    int type = 0;
    /// Unix seconds of the sending.
    int64_t timestamp = 0;
    DrasolEvent eType = DrasolEvent::onlineTime;
    /// The signature of the last sending.
    std::string sign;
    std::string videoName;
    /// The rewarded ad's stage, 1 to 4.
    int videoType = 0;
    std::string videoUnitId;
};

struct ResponseInfo {
    std::string openid;
};

} // namespace bagfire::TalvoSDK
