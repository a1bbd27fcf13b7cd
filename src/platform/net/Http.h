#pragma once
// The HTTP client: GET with a time-out, url-encoded form POST, URL escaping.
//
// Transfers run on libcurl's multi interface and advance only inside Poll, which
// the engine runs at the start of every frame (EnginePhase::FrameStart) on the
// main thread; there are no worker threads of ours and game code never sees
// libcurl. Tests without frames may call Poll themselves.
//
// Time-outs count real time, measured on the client's clock rather than by
// libcurl's own timer: by default the engine's real-time clock
// (Time::realtimeSinceStartup), so in headless runs a time-out of 20 s passes after 20 s of virtual real time (1200
// stepped frames at 60 fps), not 20 s of wall time. Because a stepped clock can
// run far ahead of the wall, a time-out also waits for a little wall time to
// pass (MinimumWallSeconds, at most the time-out itself) so that a quick answer
// from a real server is not abandoned merely because frames were stepped fast.
// A test of "server slower than 20 s" therefore has the loopback server hold its
// answer for a second or so of wall time while the frames step past 20 s.

#include <functional>
#include <string>
#include <string_view>

#include "platform/net/HttpForm.h"
#include "platform/net/HttpRequest.h"

namespace bagfire::platform {

class Http {
public:
    /// Starts a GET. `timeoutSeconds` is real time (see above); 0 or less means no
    /// limit. The request runs from the next Poll on; it is never done before.
    static HttpRequest Get(std::string url, double timeoutSeconds = 0);
    /// Starts a POST of the form's fields, url-encoded.
    static HttpRequest Post(std::string url, const HttpForm& form, double timeoutSeconds = 0);

    /// Advances every transfer without blocking and completes finished and
    /// timed-out requests. Call once per frame from the main thread.
    static void Poll();
    /// Requests still running.
    static int ActiveCount();

    /// Percent-escapes everything but letters, digits and "-_.~" (space as "%20").
    static std::string EscapeURL(std::string_view text);
    /// Form escaping (application/x-www-form-urlencoded): as EscapeURL, but space as "+".
    static std::string EscapeForm(std::string_view text);
    /// Undoes either escaping ("+" reads as a space). Malformed "%" sequences are kept as written.
    static std::string UnescapeURL(std::string_view text);

    /// The real-time clock, in seconds, that time-outs are measured on. The default
    /// is the engine's Time::realtimeSinceStartup. Null restores the default.
    static void SetClock(std::function<double()> secondsNow);
    /// Wall seconds a time-out waits for at least (capped by the time-out). Default 1.
    static void SetMinimumWallSeconds(double seconds);
    static double MinimumWallSeconds();
    /// Largest response body accepted; a larger one fails the request with a
    /// connection error. Default 64 MiB.
    static void SetMaxBodyBytes(size_t bytes);

    /// Aborts every running request and forgets them (part of the global reset).
    static void Reset();

private:
    friend class HttpRequest;
    static void Abort(HttpRequest& request);
};

} // namespace bagfire::platform
