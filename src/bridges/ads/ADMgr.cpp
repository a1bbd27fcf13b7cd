/*
 * Builds the ad adapters named in a JSON document, keeps them by code and drives their loading and
 * showing. InitSDK finds a key's class in the catalogue, applies its settings, initialises and
 * registers the adapter, and starts the first loads after the walk. The table, flag and id counter
 * are process-wide, while the list mAllADType belongs to the component; walks follow that list and
 * resolve its codes through Registered. Adapter events return through the handlers Awake adds: a
 * completed ad loads again at once, a failed load waits in m_retries for a later frame.
 */
#include "bridges/ads/ADMgr.h"

#include <algorithm>
#include <exception>

#include "bridges/ads/ADAdapterCatalog.h"
#include "bridges/ads/ADMgrListener.h"
#include "bridges/ads/AdMgrHelper.h"
#include "bridges/ads/IADManager.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/serial/JsonNode.h"

namespace bagfire {

using platform::JsonNode;
using platform::Log;

namespace {

struct Statics {
    std::map<int, ADMgrInfo> dic;
    bool hasInitSDK = false;
    int64_t idGen = 1;
};

Statics& S() {
    static Statics statics;
    // The first use of the state also registers its reset hook, once per process, so the global
    // reset covers it from then on.
    static const bool registered = [] {
        platform::RegisterReset("ADMgr", [] { ADMgr::ResetStatics(); });
        return true;
    }();
    (void)registered;
    return statics;
}

/// A setting's value as the text its operation takes.
bool SettingText(const JsonNode& value, std::string& out) {
    // Text passes unchanged, and whole numbers are tried before doubles, so 5001 becomes "5001"
    // through to_string. A value that is neither text, number nor flag gives false, and InitSDK
    // skips that setting with a warning.
    if (value.TryString(out)) return true;
    int64_t whole = 0;
    double number = 0;
    bool flag = false;
    if (value.TryInt64(whole)) {
        out = std::to_string(whole);
        return true;
    }
    if (value.TryDouble(number)) {
        out = fmt::format("{}", number);
        return true;
    }
    if (value.TryBool(flag)) {
        out = flag ? "true" : "false";
        return true;
    }
    return false;
}

} // namespace

std::map<int, ADMgrInfo>& ADMgr::mAdMgrDic() { return S().dic; }
bool ADMgr::HasInitSDK() { return S().hasInitSDK; }

IADManager* ADMgr::Registered(int code) {
    auto& dic = S().dic;
    auto it = dic.find(code);
    // A record can outlive its adapter; the weak reference then gives null, so callers test the
    // result even for codes taken from mAllADType.
    return it == dic.end() ? nullptr : it->second._adMgr.get();
}

void ADMgr::ResetStatics() {
    Statics& s = S();
    s.dic.clear();
    s.hasInitSDK = false;
    s.idGen = 1;
}

void ADMgr::Awake() {
    SingletonComponent<ADMgr>::Awake();
    // Only the component that holds the instance adds handlers; a second set would answer one
    // failure with two retries.
    if (Instance() != this) return;
    // Ours first: a completed ad loads the next one, a failed load is retried (counted).
    OnADComplete.Add(ADListener(this, &ADMgr::OnComplete));
    OnADLoadFail.Add(ADListener(this, &ADMgr::OnLoadFail));
    AdMgrHelper::Init();
}

void ADMgr::OnDestroy() {
    ReleaseInstance();
}

void ADMgr::OnComplete(EADSDKType code, const std::string&) { LoadAD(code, DEFAULT_USER, false); }

void ADMgr::OnLoadFail(EADSDKType code, const std::string&) {
    m_retries.push_back({code, platform::Time::frameCount()});
}

void ADMgr::Update() {
    if (m_retries.empty()) return;
    const int frame = platform::Time::frameCount();
    // Taken out first: a retry's own failure (a bridge that answers at once) waits for the next frame.
    std::vector<PendingRetry> due;
    std::erase_if(m_retries, [&](const PendingRetry& r) {
        // A failure stamped in frame 100 stays queued while the frame is 100 and comes due when
        // Update runs in frame 101.
        if (r.frame >= frame) return false;
        due.push_back(r);
        return true;
    });
    for (const PendingRetry& r : due) LoadAD(r.code, DEFAULT_USER, true);
}

bool ADMgr::InitSDK(const std::string& jsonConfig) {
    Statics& s = S();
    if (s.hasInitSDK) {
        Log::Message("[ADMgr] the ad adapters are registered already");
        return false;
    }
    // This return and the one for unreadable text leave hasInitSDK false, so a later call with a
    // good document can still register.
    if (jsonConfig.empty()) {
        Log::Warning("[ADMgr] no configuration: no ad adapter is registered");
        return false;
    }
    std::string error;
    JsonNode doc = JsonNode::Parse(jsonConfig, &error);
    if (!doc.IsObject()) {
        Log::ErrorF("[ADMgr] the configuration is not a JSON object ({}); no ad adapter is registered",
                    error.empty() ? doc.TypeName() : error);
        return false;
    }
    for (const auto& [key, settings] : doc.Members()) {
        const ADAdapterEntry* entry = ADAdapterCatalog::Find(key);
        if (!entry) continue;  // a field of the client configuration, or nothing of ours
        if (!settings.IsObject()) {
            Log::ErrorF("[ADMgr] {}: its settings are {}, not an object; the adapter is skipped", key,
                        settings.TypeName());
            continue;
        }
        IADManager* adapter = entry->instance();
        if (!adapter) {
            Log::ErrorF("[ADMgr] {}: the adapter could not be made; skipped", key);
            continue;
        }
        // Settings go in before the adapter's InitSDK, which therefore runs with whatever the
        // document gave.
        for (const auto& [name, value] : settings.Members()) {
            std::string text;
            if (name != "SetAPPKEY" && name != "SetPOSID") {
                Log::WarningF("[ADMgr] {}: \"{}\" is not a setting of the ad adapters; ignored", key, name);
                continue;
            }
            if (!SettingText(value, text)) {
                Log::WarningF("[ADMgr] {}: the value of {} is {}, not a text; ignored", key, name, value.TypeName());
                continue;
            }
            if (name == "SetAPPKEY") adapter->SetAPPKEY(text);
            else adapter->SetPOSID(text);
        }
        try {
            adapter->InitSDK();
        } catch (const std::exception& e) {
            // Adapters catch their bridge failures themselves; this is the last guard.
            Log::ErrorF("[ADMgr] {}: initialisation failed ({}); the adapter is skipped", key, e.what());
            continue;
        }
        // Reached only when InitSDK did not throw, so a failed adapter gets neither a table record
        // nor a first load.
        Register(*adapter);
    }
    FirstLoads();
    s.hasInitSDK = true;
    Log::MessageF("[ADMgr] {} ad adapter(s) registered", mAllADType.size());
    return true;
}

void ADMgr::Register(IADManager& adapter) {
    const int code = static_cast<int>(adapter.SDKType());
    mAdMgrDic()[code] = ADMgrInfo{platform::Ref<IADManager>(&adapter, adapter.AdapterObject())};
    mAllADType.push_back(code);
}

void ADMgr::FirstLoads() {
    std::vector<int> done;
    for (int code : mAllADType) {
        // The table keeps one record per code, but the list can hold a code twice, for instance
        // when ParseConfig appended it earlier; a repeat must not load again.
        if (std::find(done.begin(), done.end(), code) != done.end()) continue;
        done.push_back(code);
        IADManager* adapter = Registered(code);
        if (!adapter) continue;
        // The counter starts at 1 and is raised before use, so the first adapter loaded gets user
        // id "2" and the next "3".
        const std::string userId = std::to_string(++S().idGen);
        try {
            adapter->ADLoad(userId, false);
        } catch (const std::exception& e) {
            Log::ErrorF("[ADMgr] the first load of {} failed: {}", EADSDKTypeName(adapter->SDKType()), e.what());
        }
    }
}

void ADMgr::LoadAD(int code, const std::string& userId, bool useCount) {
    if (IADManager* adapter = Registered(code)) adapter->ADLoad(userId, useCount);
}

void ADMgr::ADLoad(int code) {
    if (!HasInitSDK()) return;
    auto loadIfNotReady = [this](int c) {
        IADManager* adapter = Registered(c);
        if (adapter && !adapter->HasCached()) LoadAD(c, DEFAULT_USER, false);
    };
    if (code == -1) {
        for (int c : mAllADType) loadIfNotReady(c);
    } else {
        loadIfNotReady(code);
    }
}

bool ADMgr::WalkShow(EADStyle style) {
    for (int code : mAllADType) {
        IADManager* adapter = Registered(code);
        if (!adapter || adapter->ADStyle() != style) continue;
        if (adapter->HasCached()) {
            // A ready adapter may still decline, and the walk then tries the next one. If the
            // first of three is not ready and the second shows, the first is asked to load and the
            // third is not touched.
            if (adapter->ADShow()) {
                // The ad is up, so the retry that ADShowBase registered is dropped.
                ADMgrListener::Clear();
                return true;
            }
        } else {
            LoadAD(code, DEFAULT_USER, false);
        }
    }
    return false;
}

void ADMgr::ADShowBase(EADStyle style) {
    if (!HasInitSDK()) return;
    platform::Ref<ADMgr> self(this);
    // Registered before the first walk because a successful walk clears it; registered afterwards,
    // it would stay and could show a second ad. The weak reference makes the retry do nothing once
    // this component is gone.
    ADMgrListener::Register([self, style](bool) {
        if (self) self->WalkShow(style);
    });
    WalkShow(style);
}

void ADMgr::ADForceClose(int code) {
    if (IADManager* adapter = Registered(code)) adapter->ADClose();
}

bool ADMgr::HasCached(int style) {
    if (!HasInitSDK()) return false;
    for (int code : mAllADType) {
        IADManager* adapter = Registered(code);
        if (adapter && static_cast<int>(adapter->ADStyle()) == style && adapter->HasCached()) return true;
    }
    return false;
}

bool ADMgr::HasCachedByType(int code) {
    IADManager* adapter = Registered(code);
    return adapter && adapter->HasCached();
}

// Counts records without looking at hasInitSDK, so a class registered through InitSDKByType alone
// is enough.
bool ADMgr::IsConfigAD() const { return !S().dic.empty(); }

EADStyle ADMgr::GetADStyle(int code) {
    IADManager* adapter = Registered(code);
    return adapter ? adapter->ADStyle() : EADStyle::RewardVideo;
}

void ADMgr::InitSDKByType(int code) {
    static constexpr int CODES[] = {201, 202, 401, 402, 403, 404, 405, 501, 502, 503, 701, 702, 703, 803};
    const bool listed = std::find(std::begin(CODES), std::end(CODES), code) != std::end(CODES);
    // A code must be in CODES and in the catalogue; otherwise it ends in the log line, even if the
    // catalogue has a class for it.
    const ADAdapterEntry* entry = listed ? ADAdapterCatalog::FindByCode(static_cast<EADSDKType>(code)) : nullptr;
    if (!entry) {
        Log::Message("other ad sdk");
        return;
    }
    IADManager* adapter = entry->instance();
    if (!adapter) return;
    adapter->InitSDK();
    // Only the table is written: lookups by code such as HasCachedByType find this adapter, while
    // walks over mAllADType pass it by unless the list already has its code.
    mAdMgrDic()[code] = ADMgrInfo{platform::Ref<IADManager>(adapter, adapter->AdapterObject())};
}

bool ADMgr::ParseConfig(const std::string& text) {
    if (text.empty()) return false;
    size_t start = 0;
    // For "201,202" the first part runs from 0 to 3, start becomes 4, the second part ends at 7,
    // and start 8 ends the loop. Because of the <=, a trailing comma yields one last empty part,
    // which stoi rejects and the catch logs.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        const std::string part = text.substr(start, comma - start);
        try {
            // This adds to the order list only; the loops skip such a code until Registered finds
            // an adapter for it.
            mAllADType.push_back(std::stoi(part));
        } catch (const std::exception&) {
            Log::WarningF("[ADMgr] \"{}\" is not an ad code; skipped", part);
        }
        start = comma + 1;
    }
    return true;
}

} // namespace bagfire
