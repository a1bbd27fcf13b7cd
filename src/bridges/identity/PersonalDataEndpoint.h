#pragma once
// Where personal data (a name, an identity number, a phone number) may be sent. The
// address comes from the settings; a downloaded configuration may move it to another path
// on the same server, never to another server. The data travels only encrypted (https),
// except to this machine (loopback), which tests and local servers use. It is always sent
// in a POST body, never in the address, so no address or log line carries it.

#include <string>
#include <string_view>

namespace bagfire {

class PersonalDataEndpoint {
public:
    /// The address to send to, or empty (with a warning naming `who`) when none is safe.
    /// `setting` is the settings' address; empty stands for `defaultPath` on the API
    /// server. `configured` is the downloaded configuration's address, if any.
    static std::string Resolve(std::string_view who, std::string_view setting, std::string_view defaultPath,
                               std::string_view configured = {});
    /// https, or http to a loopback host; never an address with user information.
    static bool IsSecure(std::string_view url);
    /// Same scheme, host and port.
    static bool SameServer(std::string_view a, std::string_view b);
};

} // namespace bagfire
