#include "framework/config/ClientStaticConfig.h"

#include <memory>

#include "framework/config/GameSettings.h"
#include "platform/core/Reset.h"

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
    if (!current) current = std::make_unique<ClientStaticConfig>();
    return *current;
}

void ClientStaticConfig::SetInstance(ClientStaticConfig config) {
    Current() = std::make_unique<ClientStaticConfig>(std::move(config));
}

void ClientStaticConfig::ResetInstance() { Current().reset(); }

std::string ClientStaticConfig::DefaultIDAuthenticateURL() {
    const std::string& api = GameSettings::Current().ApiServer;
    return api.empty() ? std::string() : api + "/IDVerify";
}

} // namespace bagfire
