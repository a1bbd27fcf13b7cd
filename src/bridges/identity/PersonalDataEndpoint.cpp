/*
 * Decides which address personal data may be sent to. Resolve picks the setting, or the API server
 * with a default path, lets a configured address replace it only when SameServer agrees, and
 * passes the result through IsSecure last. Both tests rest on ParseOrigin, which reduces an
 * address to lowercase scheme and host plus a port; an address it cannot split fails either test.
 * An empty result means that nothing may be sent.
 */
#include "bridges/identity/PersonalDataEndpoint.h"

#include <algorithm>
#include <cctype>

#include "framework/config/GameSettings.h"
#include "platform/core/Log.h"

namespace bagfire {

namespace {

struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool hasUserInfo = false;
};

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool ParseOrigin(std::string_view url, Origin& out) {
    const size_t schemeEnd = url.find("://");
    // A scheme is required: "host/path" and "://host" both fail here.
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return false;
    out.scheme = Lower(url.substr(0, schemeEnd));
    std::string_view rest = url.substr(schemeEnd + 3);
    // The authority ends at the first slash, question mark or hash, so "host:8443?a=b" leaves
    // "host:8443". Without any of them the whole rest is taken.
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    out.hasUserInfo = authority.find('@') != std::string_view::npos;
    // The host begins after the last at sign: "a@b@c" has host "c". The flag stays set, and
    // IsSecure refuses such an address.
    if (out.hasUserInfo) authority = authority.substr(authority.rfind('@') + 1);
    std::string_view host = authority;
    std::string_view port;
    // A bracketed IPv6 host has colons of its own, so it is cut at the bracket: "[::1]:8080" gives
    // host "[::1]" and port "8080".
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        host = authority.substr(0, close + 1);
        if (close + 1 < authority.size() && authority[close + 1] == ':') port = authority.substr(close + 2);
    } else if (const size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return false;
    out.host = Lower(host);
    // The default port is filled in so that an https address without a port equals the same one
    // with 443. Other schemes keep an empty port.
    out.port = port.empty() ? (out.scheme == "https" ? "443" : out.scheme == "http" ? "80" : "") : std::string(port);
    return true;
}

/// "localhost", "[::1]" or a dotted address 127.x.y.z (not a name that merely starts so).
bool IsLoopback(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 1;
    bool digit = false;
    for (char c : host) {
        if (c == '.') {
            if (!digit) return false;
            ++parts;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            digit = true;
        } else {
            return false;
        }
    }
    return digit && parts == 4;
}

} // namespace

bool PersonalDataEndpoint::IsSecure(std::string_view url) {
    Origin origin;
    if (!ParseOrigin(url, origin) || origin.hasUserInfo) return false;
    return origin.scheme == "https" || (origin.scheme == "http" && IsLoopback(origin.host));
}

bool PersonalDataEndpoint::SameServer(std::string_view a, std::string_view b) {
    Origin x, y;
    if (!ParseOrigin(a, x) || !ParseOrigin(b, y)) return false;
    return x.scheme == y.scheme && x.host == y.host && x.port == y.port;
}

std::string PersonalDataEndpoint::Resolve(std::string_view who, std::string_view setting, std::string_view defaultPath,
                                          std::string_view configured) {
    std::string trusted(setting);
    if (trusted.empty()) {
        const std::string& api = GameSettings::Current().ApiServer;
        if (!api.empty()) trusted = GameSettings::JoinUrl(api, defaultPath);
    }
    if (trusted.empty()) {
        platform::Log::WarningF("{}: no server is set", who);
        return {};
    }
    std::string chosen = trusted;
    if (!configured.empty() && configured != trusted) {
        if (SameServer(configured, trusted)) chosen = std::string(configured);
        else platform::Log::WarningF("{}: the configured address is not on the trusted server; the setting is used", who);
    }
    // Tested on whichever address was chosen, so the setting itself also has to meet the rule.
    if (!IsSecure(chosen)) {
        platform::Log::WarningF("{}: personal data is sent over https only; the address is refused", who);
        return {};
    }
    return chosen;
}

} // namespace bagfire
