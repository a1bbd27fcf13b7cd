#include "data/content/ContentServices.h"

#include <ctime>
#include <unordered_map>

#include "platform/core/Reset.h"

namespace bagfire {

namespace {

struct MemoryStore {
    std::unordered_map<std::string, int> ints;
    std::unordered_map<std::string, std::string> texts;
};

MemoryStore& Store() {
    static MemoryStore store;
    return store;
}

int64_t DeviceNow() { return static_cast<int64_t>(std::time(nullptr)); }

int64_t LocalDayNumber(int64_t unix) {
    std::time_t t = static_cast<std::time_t>(unix);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = 12;
    local.tm_min = local.tm_sec = 0;
    // Days since the epoch of the local calendar date, independent of DST shifts.
    return static_cast<int64_t>(timegm(&local)) / 86400;
}

void InstallDefaults(ContentServices& s) {
    s = ContentServices{};
    s.GetInt = [](const std::string& key, int def) {
        auto it = Store().ints.find(key);
        return it == Store().ints.end() ? def : it->second;
    };
    s.SetInt = [](const std::string& key, int value) { Store().ints[key] = value; };
    s.GetString = [](const std::string& key, const std::string& def) {
        auto it = Store().texts.find(key);
        return it == Store().texts.end() ? def : it->second;
    };
    s.SetString = [](const std::string& key, const std::string& value) { Store().texts[key] = value; };
    s.EnableLockRole = [] { return false; };
    s.IsMixRun = [] { return false; };
    s.IsTeachRunning = [] { return false; };
    s.HasSaveManager = [] { return false; };
    s.GetMaxPassLevel = [] { return -1; };
    s.GetBestWave = [](int) { return -1; };
    s.RegisterTime = [] { return DeviceNow(); };
    s.GetMetaLevel = [](int, int, int) { return 0; };
    s.AddGoods = [](int id, int amount) {
        const std::string key = "Goods_" + std::to_string(id);
        Store().ints[key] += amount;
    };
    s.UpdateGolds = [](int amount) { Store().ints["Golds"] += amount; };
    s.UpdateCurrency = [](int amount) { Store().ints["Diamond"] += amount; };
    s.UpdateStrength = [](int amount, bool) { Store().ints["Strength"] += amount; };
    s.AddLevelExp = [](int amount) { Store().ints["AccountExp"] += amount; };
    s.UpdateLockState = [](const std::string& name, int state) { Store().ints[name + "_LOCK"] = state; };
    s.AddGiftData = [](int, const std::string&, int64_t) {};
    s.Save = [] {};
    s.Translate = [](const std::string& key) { return key; };
    s.NowUnix = [] { return DeviceNow(); };
    s.DaysBetween = [](int64_t from, int64_t to) { return static_cast<int>(LocalDayNumber(to) - LocalDayNumber(from)); };
    s.DayOfMonth = [] {
        std::time_t t = static_cast<std::time_t>(DeviceNow());
        std::tm local{};
        localtime_r(&t, &local);
        return local.tm_mday;
    };
    s.SendLobbyMessage = [](int) {};
    s.GetGiftRate = [](int) { return -1; };
    s.OpenGiftMenu = [](int, std::function<void(int)>) {};
    s.AddGiftGoods = [](int) {};
    s.LoadAsset = [](const std::string&, const std::string&) { return std::shared_ptr<void>(); };
}

ContentServices& Instance() {
    static ContentServices services;
    static bool ready = false;
    if (!ready) {
        ready = true;
        InstallDefaults(services);
        platform::RegisterReset("ContentServices", [] { ResetContentServices(); });
    }
    return services;
}

} // namespace

ContentServices& Services() { return Instance(); }

void ResetContentServices() {
    Store().ints.clear();
    Store().texts.clear();
    InstallDefaults(Instance());
}

int StoredInt(const std::string& key, int defaultValue) { return Services().GetInt(key, defaultValue); }
void StoreInt(const std::string& key, int value) { Services().SetInt(key, value); }
std::string StoredString(const std::string& key, const std::string& defaultValue) {
    return Services().GetString(key, defaultValue);
}
void StoreString(const std::string& key, const std::string& value) { Services().SetString(key, value); }
std::string TranslateText(const std::string& key) { return Services().Translate(key); }

} // namespace bagfire

namespace bagfire {

bool ParseInt(const std::string& text, int& out) {
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return false;
    size_t end = text.find_last_not_of(" \t\r\n");
    const std::string body = text.substr(begin, end - begin + 1);
    size_t i = 0;
    if (body[0] == '-' || body[0] == '+') i = 1;
    if (i == body.size()) return false;
    long long value = 0;
    for (; i < body.size(); ++i) {
        if (body[i] < '0' || body[i] > '9') return false;
        value = value * 10 + (body[i] - '0');
        if (value > 2147483648LL) return false;
    }
    if (body[0] == '-') value = -value;
    if (value > 2147483647LL || value < -2147483648LL) return false;
    out = static_cast<int>(value);
    return true;
}

std::vector<std::string> SplitText(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        pieces.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return pieces;
}

} // namespace bagfire
