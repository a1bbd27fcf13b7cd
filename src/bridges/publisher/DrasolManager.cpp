/*
 * Builds, signs and posts report records. Awake reads the keys, Init settles the user id and sends
 * the login, and Update then counts down to the online-time reports. A new record passes through
 * report, which checks it and fills the fields of its kind, then through send, which stamps and
 * signs it and hands the form to httpRequest. The user ids and the switch are static, so they are
 * shared by instances and restored by the reset. Awake must run before Init, because the id, the
 * address and the signature depend on the keys.
 */
#include "bridges/publisher/DrasolManager.h"

#include <cmath>

#include "bridges/BridgeBuild.h"
#include "framework/config/GameSettings.h"
#include "framework/helpers/GameClock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/engine/Time.h"
#include "platform/net/Http.h"
#include "platform/serial/JsonNode.h"
#include "platform/serial/Md5.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire::TalvoSDK {

using platform::Log;

std::string DrasolManager::uuidStr;
std::string DrasolManager::openid;
bool DrasolManager::isopen = true;

namespace {

// Holds the registered reporter. The first call also registers the reset, once, so the statics are
// restored by it only after something has asked for the reporter.
platform::Ref<DrasolManager>& Registered() {
    static platform::Ref<DrasolManager> instance;
    static const bool registered = [] {
        platform::RegisterReset("DrasolManager", [] { DrasolManager::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return instance;
}

/// A value as text: a string's own text, anything else as written in JSON ("null", "200").
std::string TextForm(const platform::JsonNode& node) {
    // An absent field gives an empty text, while a JSON null gives "null"; OutData has to test for
    // both.
    if (!node.IsValid()) return {};
    if (node.IsString()) return node.AsString();
    return node.Dump();
}

int64_t SecondsSinceStart() { return static_cast<int64_t>(platform::Time::realtimeSinceStartupAsDouble()); }

} // namespace

DrasolManager* DrasolManager::Instance() { return Registered().get(); }
void DrasolManager::SetInstance(DrasolManager* reporter) { Registered() = reporter; }

void DrasolManager::ResetStatics() {
    Registered().Reset();
    uuidStr.clear();
    openid.clear();
    isopen = true;
}

// An empty server setting leaves baseAddress empty instead of "/v1", and that emptiness is what
// makes send drop reports.
void DrasolManager::Awake() {
    appid = BridgeBuild::Key(BridgeBuild::PUBLISHER_APP_ID);
    secret = BridgeBuild::Key(BridgeBuild::PUBLISHER_SECRET);
    const std::string server = BridgeBuild::Key(BridgeBuild::PUBLISHER_SERVER);
    baseAddress = server.empty() ? std::string() : GameSettings::JoinUrl(server, "/v1");
}

void DrasolManager::OnDestroy() {
    // Clears the registration only if it is still this object, so destroying an older reporter
    // does not unregister its successor.
    if (Registered().get() == this) Registered().Reset();
}

void DrasolManager::ReporterRewardAd(const std::string& videoName, int type, const std::string& UnitId) {
    DrasolManager* reporter = Instance();
    if (!reporter) return;
    // Steps 1 and 2 are reported with the fixed unit "video"; later steps carry the caller's unit
    // id.
    reporter->UpLoadVideoEvent(videoName, type, type == 1 || type == 2 ? std::string("video") : UnitId);
}

void DrasolManager::Init() {
    // The id comes first because report refuses a login without a user id. A new openid is also
    // the default user of later records.
    uuidStr = generateUUID();
    openid = uuidStr;
    DataInfo login;
    login.eType = DrasolEvent::login;
    login.userId = uuidStr;
    report(login, true);
    onLineTime = SecondsSinceStart();
    // updateTime is 0 until this line, which keeps Update from sending online time before Init.
    updateTime = static_cast<float>(FIRST_ONLINE_REPORT_SECONDS);
}

void DrasolManager::Update() {
    if (!sendDataList.empty()) {
        // The record leaves the queue before it is sent, and at most one goes out per frame.
        DataInfo next = std::move(sendDataList.front());
        sendDataList.pop_front();
        send(next, true);
    }
    if (updateTime > 0) {
        // Unscaled time keeps the reports going while the game is paused or slowed. The countdown
        // restarts from the full 30 s and drops any overshoot; the reported length is unaffected,
        // as it is measured from the clock.
        updateTime -= platform::Time::unscaledDeltaTime();
        if (updateTime <= 0) {
            updateTime = static_cast<float>(ONLINE_REPORT_SECONDS);
            UpLoadTimeEvent();
        }
    }
}

void DrasolManager::UpLoadTimeEvent() {
    const int64_t now = SecondsSinceStart();
    // Each report covers only the time since the previous mark, and the mark moves with it, so the
    // lengths add up without overlap: started at second 100 and reported at 110 and 140, the
    // lengths are 10 and 30.
    onlineTimeData.len = now - onLineTime;
    onLineTime = now;
    onlineTimeData.eType = DrasolEvent::onlineTime;
    Log::MessageF("UpLoadTimeEvent:{}", onlineTimeData.len);
    report(onlineTimeData, true);
}

void DrasolManager::UpLoadVideoEvent(const std::string& videoName, int type, const std::string& UnitId) {
    videoData.videoName = videoName;
    videoData.videoType = type;
    videoData.videoUnitId = UnitId;
    videoData.eType = DrasolEvent::video;
    report(videoData, true);
}

// Validates a record by its kind and may rewrite its fields and the static ids before passing it
// on. A record that fails its check is dropped without a log line.
void DrasolManager::report(DataInfo& data, bool isNowSend) {
    if (!isopen) return;
    switch (data.eType) {
    case DrasolEvent::login:
        if (data.userId.empty()) return;
        openid = data.userId;
        break;
    case DrasolEvent::load:
        // A load is reported in two steps that share uuidStr and loadStartTime. Step 1 at second
        // 1000 sends length 0, and step 2 at 1007 sends 7. Step 2 without any user id is dropped,
        // and without a recorded start its length is 0.
        if (data.type == 1) {
            uuidStr = generateUUID();
            if (uuidStr.empty()) return;
            loadStartTime = getTime();
            data.userId = uuidStr;
            data.len = 0;
        } else if (data.type == 2) {
            if (uuidStr.empty()) return;
            data.len = loadStartTime > 0 ? getTime() - loadStartTime : 0;
            data.userId = uuidStr;
        } else {
            return;
        }
        break;
    case DrasolEvent::onlineTime:
    case DrasolEvent::video: break;
    }
    send(data, isNowSend);
}

std::string DrasolManager::PathOf(DrasolEvent kind) {
    switch (kind) {
    case DrasolEvent::onlineTime: return "/online_time";
    // A load report goes to the base address itself.
    case DrasolEvent::load: return "";
    case DrasolEvent::login: return "/login";
    case DrasolEvent::video: return "/video";
    }
    return "";
}

platform::HttpForm DrasolManager::FormOf(const DataInfo& data) const {
    platform::HttpForm form;
    // These fields are common to all kinds. Both the signature and the request are made from this
    // form, so a field added here changes what is signed.
    form.AddField("appid", data.appid);
    form.AddField("userId", data.userId);
    form.AddField("platform", std::to_string(deviceFlag));
    form.AddField("source", std::to_string(userSourceId));
    form.AddField("node", std::to_string(nodeId));
    // The wire carries a 32-bit timestamp.
    form.AddField("timestamp", std::to_string(static_cast<int32_t>(data.timestamp)));
    switch (data.eType) {
    case DrasolEvent::onlineTime: form.AddField("len", std::to_string(data.len)); break;
    case DrasolEvent::video:
        form.AddField("name", data.videoName);
        form.AddField("type", std::to_string(data.videoType));
        form.AddField("unitId", data.videoUnitId);
        break;
    case DrasolEvent::load:
    case DrasolEvent::login: break;
    }
    return form;
}

void DrasolManager::send(DataInfo& data, bool isNowSend) {
    if (!isopen) return;
    // The record is taken by reference, so ids filled in here stay in the reused member records
    // for their later sendings.
    if (data.appid.empty()) data.appid = appid;
    if (data.userId.empty()) data.userId = openid;
    // Stamped at every sending: the reused online-time and video records would otherwise
    // carry the time of their first report forever.
    data.timestamp = getTime();
    if (!isNowSend) {
        if (!sendDataList.empty()) {
            sendDataList.push_back(data);
            return;
        }
    }
    if (baseAddress.empty()) {
        Log::Warning("[DrasolManager] no report address is set; the report is dropped");
        return;
    }
    platform::HttpForm form = FormOf(data);
    // The map puts the fields in name order for the signature, while the form keeps its wire
    // order. Values are copied from the form, so the texts signed are the texts sent.
    std::map<std::string, std::string> fields;
    for (const auto& [name, value] : form.Fields()) fields[name] = value;
    const std::string url = baseAddress + PathOf(data.eType);
    Log::MessageF("send: {}", url);
    // The signature is computed before it is added to the form, so it is not part of its own
    // input.
    data.sign = getMD5(object2String(fields, "&", secret));
    form.AddField("sign", data.sign);
    httpRequest(url, form, nullptr);
}

void DrasolManager::sendAll() {
    while (!sendDataList.empty()) {
        DataInfo next = std::move(sendDataList.front());
        sendDataList.pop_front();
        send(next, true);
    }
}

void DrasolManager::httpRequest(const std::string& url, const platform::HttpForm& form,
                                std::function<void(std::optional<ResponseInfo>)> callback) {
    // The request runs as a task of this component, so it is started only while the component is
    // active and enabled.
    if (!isActiveAndEnabled()) {
        Log::Warning("[DrasolManager] the reporter is not active; the report is dropped");
        return;
    }
    // Address and form are captured by value, because the request outlasts this call and send's
    // local form.
    StartTask([url, form, callback = std::move(callback)]() -> platform::Task {
        // The switch is read again here, when the task's body runs.
        if (!isopen || form.Empty()) co_return;
        platform::HttpRequest request = platform::Http::Post(url, form, REQUEST_TIMEOUT_SECONDS);
        co_await request;
        // A failed request is only logged: the callback is not called and the record is not queued
        // again.
        if (request.IsNetworkError() || request.IsHttpError()) {
            Log::MessageF("[DrasolManager] {}", request.Error());
        } else if (callback) {
            callback(OutData(request.Body()));
        }
        request.Abort();  // releases the exchange (nothing once it is done)
    });
}

std::optional<ResponseInfo> DrasolManager::OutData(const std::string& text) {
    platform::JsonNode doc = platform::JsonNode::Parse(text);
    // The answer can carry the player's id: only its code and size are logged.
    Log::MessageF("服务器返回数据 >>> code {} ({} bytes)", TextForm(doc["code"]), text.size());
    if (!doc.IsObject()) return std::nullopt;
    const platform::JsonNode data = doc["data"];
    const std::string dataText = TextForm(data);
    // Comparing texts accepts the code both as the number 200 and as the string "200". Missing and
    // null data are both refused.
    if (TextForm(doc["code"]) != "200" || dataText.empty() || dataText == "null") return std::nullopt;
    return ResponseInfo{TextForm(data["openid"])};
}

int64_t DrasolManager::getTime() {
    // nearbyint follows the current rounding mode; in the default one, halves go to the even
    // second, so 1500 ms and 2500 ms both give 2.
    return static_cast<int64_t>(std::nearbyint(GameClock::DeviceUnixMilliseconds() / 1000.0));
}

std::string DrasolManager::generateUUID() const { return LocalUserId(appid); }

std::string DrasolManager::LocalUserId(const std::string& idPart) {
    const std::string key = std::string(LOCAL_ID_KEY) + idPart;
    std::string stored = platform::PlayerPrefs::GetString(key);
    // Once stored, the id is returned unchanged, so the user stays the same across runs as long as
    // the preference remains.
    if (!stored.empty()) return stored;
    const int64_t s = getTime();
    // The time feeds the digits as well as the random value. For s = 1700000000, d starts at
    // 1700000 and n is 17.
    int64_t d = s / 1000;
    const int64_t n = (s / 100000000) % 1000000;
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string filled = "xx-xxx-yxx-xx";
    for (char& c : filled) {
        if (c != 'x' && c != 'y') continue;
        const double r = platform::Random::value();
        // Adds the lowest hex digit of d to the random one and wraps at 16. With d = 106250, whose
        // remainder is 10, and r = 0.5, it is 8 + 10 = 18, so v is 2. The modulo also keeps r = 1
        // inside the table.
        const int v = static_cast<int>(static_cast<int64_t>(r * 16 + static_cast<double>(d)) % 16);
        d /= 16;
        // The y place is limited to 8, 9, A or B: v = 6 gives (6 & 3) | 8 = 10, written A.
        c = HEX[c == 'x' ? v : ((v & 3) | 8)];
    }
    std::string id = "kvx_" + idPart + "_" + std::to_string(n) + "_" + filled;
    platform::PlayerPrefs::SetString(key, id);
    return id;
}

std::string DrasolManager::object2String(const std::map<std::string, std::string>& fields,
                                         const std::string& separator, const std::string& secret) {
    std::string text;
    // The separator follows the last pair too: a=1 and b=2 with "&" give "a=1&b=2&" and then the
    // secret.
    for (const auto& [key, value] : fields) text += key + "=" + value + separator;
    return text + secret;
}

std::string DrasolManager::getMD5(const std::string& text) { return platform::Md5Hex(text); }

} // namespace bagfire::TalvoSDK
