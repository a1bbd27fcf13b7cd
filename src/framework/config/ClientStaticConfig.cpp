/*
 * Keeps the one current configuration record and turns a configuration document into a checked
 * one. Parse fills only the record its caller passes in; that record takes effect once it is
 * handed to SetInstance. Until then Instance builds a record of defaults on first use. SetInstance
 * and ResetInstance destroy the old record, so a reference taken earlier from Instance dangles
 * after either call.
 */
#include "framework/config/ClientStaticConfig.h"

#include <memory>

#include "framework/config/GameSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/serial/Json.h"

namespace bagfire {
namespace {

std::unique_ptr<ClientStaticConfig>& Current() {
    static std::unique_ptr<ClientStaticConfig> current;
    static const bool registered = [] {
        platform::RegisterReset("ClientStaticConfig", [] { ClientStaticConfig::ResetInstance(); });
        return true;
    }();
    (void)registered;
    return current;
}

} // namespace

const ClientStaticConfig& ClientStaticConfig::Instance() {
    auto& current = Current();
    // The default verification address is read from GameSettings while this record is built, so
    // settings changed later do not reach a record that already exists.
    if (!current) current = std::make_unique<ClientStaticConfig>();
    return *current;
}

void ClientStaticConfig::SetInstance(ClientStaticConfig config) {
    Current() = std::make_unique<ClientStaticConfig>(std::move(config));
}

void ClientStaticConfig::ResetInstance() { Current().reset(); }

bool ClientStaticConfig::Parse(std::string_view text, ClientStaticConfig& out, std::string& error) {
    ClientStaticConfig parsed;
    platform::ReadStatus status = platform::FromJson(text, parsed, "config");
    if (!status.Ok()) {
        error = status.error;
        return false;
    }
    // Ok() alone does not cover fields of the wrong type; they are counted separately, and one is
    // enough to reject the whole document.
    if (status.fieldErrors > 0) {
        error = fmt::format("{} field(s) of the configuration have a value of the wrong type", status.fieldErrors);
        return false;
    }
    // Readers index these by tier, level or use without checking; a short array would
    // read past its end, so it keeps the built-in table instead.
    const ClientStaticConfig defaults;
    // A short array is replaced whole, not padded: three RecyclePrice entries give way to all four
    // built-in ones. Longer arrays pass unchanged.
    auto keepIfShort = [](const char* name, std::vector<int>& field, const std::vector<int>& fallback,
                          size_t needed) {
        if (field.size() >= needed) return;
        platform::Log::WarningF("config: {} has {} entries, {} are needed; keeping the built-in values", name,
                                field.size(), needed);
        field = fallback;
    };
    keepIfShort("RefreshTimes", parsed.RefreshTimes, defaults.RefreshTimes, 3);
    keepIfShort("AdRefreshTimes", parsed.AdRefreshTimes, defaults.AdRefreshTimes, 3);
    keepIfShort("OpenMode", parsed.OpenMode, defaults.OpenMode, defaults.OpenMode.size());
    keepIfShort("LevelUpCost", parsed.LevelUpCost, defaults.LevelUpCost, 10);
    // Four tiers of ten levels: tier 4 at level 9 reads index (4 - 1) * 10 + 9 = 39, the last of
    // 40.
    keepIfShort("WeaponLevelUpCost", parsed.WeaponLevelUpCost, defaults.WeaponLevelUpCost, 40);
    keepIfShort("RecyclePrice", parsed.RecyclePrice, defaults.RecyclePrice, 4);
    // The built-in copy leaves the address empty: the API server setting decides it.
    if (parsed.IDAuthenticateURL.empty()) parsed.IDAuthenticateURL = DefaultIDAuthenticateURL();
    out = std::move(parsed);
    return true;
}

std::string ClientStaticConfig::DefaultIDAuthenticateURL() {
    const std::string& api = GameSettings::Current().ApiServer;
    // The empty check comes first because JoinUrl would turn an empty base into the bare path
    // "/IDVerify".
    return api.empty() ? std::string() : GameSettings::JoinUrl(api, "/IDVerify");
}

} // namespace bagfire
