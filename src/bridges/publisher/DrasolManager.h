#pragma once
// The client of the publisher's reporting service: signed form POSTs of a login when it
// starts, the online time every 30 s (the first after 10 s) and the steps of rewarded
// ads. It reports only once registered and started; the shipped game starts it when the
// settings name the service, its app id and its signing secret (they ship empty, so it
// stays off). The secret only ever enters the signature.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "bridges/publisher/DrasolTypes.h"
#include "platform/engine/Component.h"
#include "platform/net/HttpForm.h"

namespace bagfire::TalvoSDK {

class DrasolManager : public platform::Component {
public:
    static constexpr const char* LOCAL_ID_KEY = "kvx_bovn_local_uuid";
    static constexpr double ONLINE_REPORT_SECONDS = 30;
    static constexpr double FIRST_ONLINE_REPORT_SECONDS = 10;
    /// Real seconds a report may take before it is given up.
    static constexpr double REQUEST_TIMEOUT_SECONDS = 30;

    std::string appid;
    std::string secret;
    /// The service address followed by "/v1".
    std::string baseAddress;
    int64_t loadStartTime = 0;
    std::deque<DataInfo> sendDataList;
    DataInfo onlineTimeData;
    DataInfo videoData;
    int64_t onLineTime = 0;
    float updateTime = 0;
    int deviceFlag = 1;
    int userSourceId = 1;
    int nodeId = 1;

    static std::string uuidStr;
    static std::string openid;
    /// The reporting switch; nothing clears it.
    static bool isopen;

    /// The registered reporter, or null (the state of the shipped game unless its settings
    /// name the service).
    static DrasolManager* Instance();
    static void SetInstance(DrasolManager* reporter);

    /// One step of a rewarded-ad offer: 1 offered, 2 asked for, 3 shown, 4 rewarded.
    /// Nothing while no reporter is registered.
    static void ReporterRewardAd(const std::string& videoName, int type, const std::string& UnitId);

    /// Starts reporting: the user id, the login report, the online-time clock.
    void Init();
    void UpLoadVideoEvent(const std::string& videoName, int type, const std::string& UnitId);
    void UpLoadTimeEvent();
    void report(DataInfo& data, bool isNowSend);
    void send(DataInfo& data, bool isNowSend);
    /// Sends every queued record now, in order.
    void sendAll();
    /// POSTs `form` to `url` as a task of this component; `callback` gets the read answer.
    void httpRequest(const std::string& url, const platform::HttpForm& form,
                     std::function<void(std::optional<ResponseInfo>)> callback);

    /// The server's answer: its open id when "code" is "200" and "data" holds one.
    static std::optional<ResponseInfo> OutData(const std::string& text);
    /// The device's Unix seconds (UTC), rounded to the nearest.
    static int64_t getTime();
    /// The stored local user id of this app id, generated and stored the first time.
    std::string generateUUID() const;
    /// The local user id stored under "kvx_bovn_local_uuid" + `idPart`.
    static std::string LocalUserId(const std::string& idPart);
    /// "k1=v1&k2=v2&" in key order, followed by `secret`.
    static std::string object2String(const std::map<std::string, std::string>& fields, const std::string& separator,
                                     const std::string& secret);
    static std::string getMD5(const std::string& text);

    /// The request path of a report kind after the base address.
    static std::string PathOf(DrasolEvent kind);
    /// The form of one record, without its signature, in wire order.
    platform::HttpForm FormOf(const DataInfo& data) const;

    static void ResetStatics();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace bagfire::TalvoSDK
