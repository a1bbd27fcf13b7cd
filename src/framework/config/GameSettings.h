#pragma once
// Where the game's servers are. Read from the settings file in the content folder
// ("settings.json"), then overridden from the command line. The shipped file names no
// server, so the game starts offline on the device clock; tests point the addresses at
// loopback servers.

#include <map>
#include <string>
#include <string_view>

namespace bagfire {

struct GameSettings {
    static constexpr const char* TypeName = "GameSettings";

    /// The maker's resource server (configuration document, consent pages); empty: none.
    std::string ResourceServer;
    /// The maker's API server ("/time", verification, feedback); empty: none.
    std::string ApiServer;
    /// The public web site whose "DATE" header stands in for the time endpoint; empty: none.
    std::string DateSite;
    /// Ask the maker's time endpoint (true) or read the public site's "DATE" header (false).
    bool UseMyServer = true;
    /// A clock that cannot be had ends in the quit-only dialog (true) or falls back to the
    /// device clock (false). The built-in value is the shipped file's.
    bool ForceServer = false;
    /// Keys and secrets of the SDKs and outside services, by name (analytics app ids, the
    /// publisher's signing secret...). The shipped file leaves every one empty; they are
    /// never written to the log.
    std::map<std::string, std::string> SdkKeys;

    // Accounts and identity. The store logins' identifiers are SDK keys: "TaptapClientId"
    // (18 lower-case letters and digits), "TaptapClientToken", "TapTapServerUrl" (the app's
    // TapTap cloud server) and "HykbGameId" (the 4399 game box's 5 digits).
    /// Real seconds a channel login may stay unanswered before it counts as failed.
    double LoginTimeoutSeconds = 60;
    /// The identity verification endpoint; empty: "/IDVerify" on the API server. The
    /// downloaded configuration may only pick another path on the same server.
    std::string IDAuthenticateURL;
    /// The feedback endpoint; empty: "/FeedBack" on the API server.
    std::string FeedBackURL;

    template <class V>
    void Fields(V& v) {
        v("ResourceServer", ResourceServer);
        v("ApiServer", ApiServer);
        v("DateSite", DateSite);
        v("UseMyServer", UseMyServer);
        v("ForceServer", ForceServer);
        v("SdkKeys", SdkKeys);
        v("LoginTimeoutSeconds", LoginTimeoutSeconds);
        v("IDAuthenticateURL", IDAuthenticateURL);
        v("FeedBackURL", FeedBackURL);
    }

    /// The SDK key `name`; empty when the settings leave it out.
    std::string SdkKey(std::string_view name) const;

    /// Reads the settings file "settings" from the content folder over the defaults and
    /// makes the result current. A missing or unreadable file is logged and leaves the
    /// defaults; a field of the wrong type is logged with its name and keeps its default
    /// while the other fields apply. False when anything was wrong.
    static bool Load();
    /// Reads a settings text over the defaults into `out` (`source` names it in log lines);
    /// false, logged, when anything was wrong (what read is kept in `out`).
    static bool Read(std::string_view text, const std::string& source, GameSettings& out);

    /// `base` followed by `path`, with exactly one "/" between them.
    static std::string JoinUrl(std::string_view base, std::string_view path);

    /// The settings in force (defaults until Load or Set).
    static const GameSettings& Current();
    static void Set(GameSettings settings);
    /// Back to the defaults (part of the global reset).
    static void Reset();
};

} // namespace bagfire
