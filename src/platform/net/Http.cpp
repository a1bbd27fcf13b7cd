/*
 * Runs HTTP transfers through libcurl's multi interface without blocking the caller. Get and Post
 * fill a shared request state and hand it to StartRequest, which lists it as active; Poll, hooked
 * to the start of each frame, moves the transfers on, while the body and header callbacks write
 * into that state. Poll then settles finished, failed and timed-out requests and drops them from
 * the list. Everything shares one client without locking. The escaping helpers at the end stand
 * apart from this and keep no state.
 */
#include "platform/net/Http.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <curl/curl.h>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/net/HttpRequestState.h"

namespace bagfire::platform {

namespace {

using detail::HttpRequestState;

constexpr double DEFAULT_MINIMUM_WALL_SECONDS = 1.0;
constexpr size_t DEFAULT_MAX_BODY_BYTES = size_t(64) << 20;
constexpr long MAX_REDIRECTS = 8;

// Counts from the first call, so only differences between two readings mean anything.
double SteadySeconds() {
    using namespace std::chrono;
    static const steady_clock::time_point origin = steady_clock::now();
    return duration<double>(steady_clock::now() - origin).count();
}

// The active list shares ownership of the states because libcurl holds raw pointers to them. A
// state must stay listed until Release has freed its transfer.
struct Client {
    CURLM* multi = nullptr;
    std::vector<std::shared_ptr<HttpRequestState>> active;
    std::function<double()> clock;
    double minimumWallSeconds = DEFAULT_MINIMUM_WALL_SECONDS;
    size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;

    Client() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Client() {
        // The transfers have to leave the multi handle before that handle is cleaned up.
        for (auto& state : active) Release(*state);
        if (multi) curl_multi_cleanup(multi);
    }

    double Now() const { return clock ? clock() : Time::realtimeSinceStartupAsDouble(); }

    // Does nothing when the transfer is already gone, so completion, abort, reset and the
    // destructor can each call it.
    void Release(HttpRequestState& state) {
        if (!state.easy) return;
        auto* easy = static_cast<CURL*>(state.easy);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        state.easy = nullptr;
    }
};

// The first use of the client also registers the reset and the frame hook, so no separate start-up
// call is needed.
Client& TheClient() {
    static Client client;
    static const bool registered = [] {
        RegisterReset("platform.net", [] { Http::Reset(); });
        // Polled at the start of every frame; the hook stays for the process.
        Engine::AddHook(EnginePhase::FrameStart, [] { Http::Poll(); }).Release();
        return true;
    }();
    (void)registered;
    return client;
}

// The limit is checked before appending, so the body never grows past it. With a limit of 10 and 8
// bytes held, a chunk of 2 is taken, while a chunk of 3 is refused whole. The flag lets Finish
// tell this stop from other write errors.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpRequestState*>(user);
    size_t length = size * count;
    if (state->body.size() + length > TheClient().maxBodyBytes) {
        state->bodyTooLarge = true;
        return 0;  // anything short of `length` makes libcurl stop the transfer
    }
    state->body.append(data, length);
    return length;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// libcurl passes one header line per call, including the status line and the closing blank line.
// The full untrimmed length must be returned even for ignored lines, or the transfer is stopped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<HttpRequestState*>(user);
    size_t length = size * count;
    std::string_view line = Trim(std::string_view(data, length));
    if (line.substr(0, 5) == "HTTP/") {
        // A new response begins (after a redirect or an interim "100 Continue"):
        // only the last response's headers describe the result.
        state->headers.Clear();
        state->statusLine = std::string(line);
        return length;
    }
    // Splits at the first colon, so a value may contain colons itself. Lines without a name are
    // ignored.
    size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return length;
    state->headers.Add(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return length;
}

void Complete(HttpRequestState& state, HttpResult result, std::string error) {
    state.result = result;
    state.error = std::move(error);
}

// The status and error text are read before Release, which frees the transfer they come from. A
// status of 400 or more is a ProtocolError carrying the status line, such as "HTTP/1.1 404 Not
// Found"; a transfer that broke off is a ConnectionError, even if a status had arrived.
void Finish(Client& client, HttpRequestState& state, CURLcode code) {
    auto* easy = static_cast<CURL*>(state.easy);
    long status = 0;
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    state.status = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            std::string error = state.statusLine.empty() ? "HTTP/1.1 " + std::to_string(status) : state.statusLine;
            Complete(state, HttpResult::ProtocolError, std::move(error));
        } else {
            Complete(state, HttpResult::Success, {});
        }
    } else if (state.bodyTooLarge) {
        Complete(state, HttpResult::ConnectionError, "Response body too large");
    } else {
        // libcurl does not fill the buffer for every error, so the general text for the code
        // stands in.
        std::string error = state.errorBuffer[0] ? std::string(state.errorBuffer) : curl_easy_strerror(code);
        Complete(state, HttpResult::ConnectionError, std::move(error));
    }
    client.Release(state);
}

void StartRequest(const std::shared_ptr<HttpRequestState>& state);

} // namespace

HttpRequest Http::Get(std::string url, double timeoutSeconds) {
    auto state = std::make_shared<HttpRequestState>();
    state->url = std::move(url);
    state->method = "GET";
    // Zero, negative and NaN timeouts all become 0, which Poll takes as no time limit.
    state->timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : 0;
    StartRequest(state);
    return HttpRequest(state);
}

HttpRequest Http::Post(std::string url, const HttpForm& form, double timeoutSeconds) {
    auto state = std::make_shared<HttpRequestState>();
    state->url = std::move(url);
    state->method = "POST";
    state->postBody = form.Encode();
    state->timeoutSeconds = timeoutSeconds > 0 ? timeoutSeconds : 0;
    StartRequest(state);
    return HttpRequest(state);
}

namespace {

// Errors here are not returned to the caller: the state stays in the active list without a
// transfer, and Poll turns that into a ConnectionError. Get and Post can so always hand back a
// request.
void StartRequest(const std::shared_ptr<HttpRequestState>& state) {
    Client& client = TheClient();
    state->startClock = client.Now();
    state->startWall = SteadySeconds();
    // Listed before libcurl gets its raw pointers, so the state outlives the transfer even if the
    // caller drops the request.
    client.active.push_back(state);

    CURL* easy = client.multi ? curl_easy_init() : nullptr;
    if (!easy) {
        // Reported by the next Poll, like any other failure.
        state->error = "Could not create the HTTP transfer";
        return;
    }
    state->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, state->url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, state.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, state->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, state.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, state.get());
    // Keeps libcurl from using signals, which are unsuited to a process with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // Addresses come from downloaded configuration: never let one reach file:// or
    // other schemes, neither directly nor through a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "bagfire/" BAGFIRE_VERSION);
    if (state->method == "POST") {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes; without it the
        // body would end at its first zero byte.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(state->postBody.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, state->postBody.c_str());
    }
    if (curl_multi_add_handle(client.multi, easy) != CURLM_OK) {
        // Cleaned up directly, not through Release, because the handle never joined the multi
        // handle.
        curl_easy_cleanup(easy);
        state->easy = nullptr;
        state->error = "Could not start the HTTP transfer";
    }
}

} // namespace

// Finished transfers are settled before timeouts are checked, so a response that completes in this
// call wins over a timeout due at the same moment.
void Http::Poll() {
    Client& client = TheClient();
    if (client.active.empty()) return;

    int running = 0;
    curl_multi_perform(client.multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(client.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequestState* state = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&state));
        // Copied out first, because Finish removes the handle and the message is no longer valid
        // after that.
        CURLcode code = message->data.result;
        if (state && state->result == HttpResult::InProgress) Finish(client, *state, code);
    }

    double now = client.Now();
    double wall = SteadySeconds();
    for (auto& state : client.active) {
        if (state->result != HttpResult::InProgress) continue;
        if (!state->easy) {
            Complete(*state, HttpResult::ConnectionError,
                     state->error.empty() ? std::string("Could not start the HTTP transfer") : state->error);
            continue;
        }
        if (state->timeoutSeconds <= 0) continue;
        // A timeout must pass on the client's clock and, up to the minimum, in real time. With a
        // minimum of 1, a 10 second timeout needs 10 seconds on the clock and 1 real second; a 0.5
        // second timeout needs 0.5 of each. A clock that jumps ahead thus cannot end a request
        // that has just started.
        double wallNeeded = std::min(state->timeoutSeconds, client.minimumWallSeconds);
        if (now - state->startClock >= state->timeoutSeconds && wall - state->startWall >= wallNeeded) {
            state->timedOut = true;
            client.Release(*state);
            Complete(*state, HttpResult::ConnectionError, "Request timeout");
        }
    }
    // Erased after the loop, since removing entries inside it would invalidate the iteration.
    std::erase_if(client.active, [](const auto& state) { return state->result != HttpResult::InProgress; });
}

int Http::ActiveCount() { return int(TheClient().active.size()); }

// Takes effect at once, without waiting for the next Poll. A request that is empty or already
// settled is left as it is.
void Http::Abort(HttpRequest& request) {
    Client& client = TheClient();
    auto state = request.m_state;
    if (!state || state->result != HttpResult::InProgress) return;
    client.Release(*state);
    Complete(*state, HttpResult::ConnectionError, "Request aborted");
    std::erase(client.active, state);
}

// Running requests end as aborted, so code still holding one sees a result. The multi handle and
// the frame hook stay in place for later requests.
void Http::Reset() {
    Client& client = TheClient();
    for (auto& state : client.active) {
        client.Release(*state);
        if (state->result == HttpResult::InProgress) Complete(*state, HttpResult::ConnectionError, "Request aborted");
    }
    client.active.clear();
    client.clock = nullptr;
    client.minimumWallSeconds = DEFAULT_MINIMUM_WALL_SECONDS;
    client.maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
}

void Http::SetClock(std::function<double()> secondsNow) {
    Client& client = TheClient();
    // Requests already running keep their start on the old clock; measure them
    // afresh from now on the new one so no request times out by the switch itself.
    double before = client.Now();
    client.clock = std::move(secondsNow);
    double after = client.Now();
    // Keeps the time already elapsed: a request started at 98 on a clock now at 100 has used 2
    // seconds. If the new clock reads 5, its start moves by -95 to 3, and 5 - 3 is still 2.
    for (auto& state : client.active) state->startClock += after - before;
}

// Negative values become 0, which leaves timeouts to the client's clock alone.
void Http::SetMinimumWallSeconds(double seconds) { TheClient().minimumWallSeconds = std::max(0.0, seconds); }
double Http::MinimumWallSeconds() { return TheClient().minimumWallSeconds; }
// Also applies to running transfers, as OnBody reads the limit for each chunk.
void Http::SetMaxBodyBytes(size_t bytes) { TheClient().maxBodyBytes = bytes; }

namespace {
// Plain ASCII ranges, independent of the locale; each byte of a multi-byte UTF-8 character is
// therefore escaped.
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~';
}

// "a b&c" becomes "a%20b%26c", or "a+b%26c" with spaceAsPlus. A literal plus turns into "%2B"
// either way, so it cannot be mistaken for a space.
std::string Escape(std::string_view text, bool spaceAsPlus) {
    static const char* HEX = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // The bytes must be unsigned: a negative char shifted by 4 would index outside HEX.
    for (unsigned char c : text) {
        if (Unreserved(c)) {
            out += char(c);
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

std::string Http::EscapeURL(std::string_view text) { return Escape(text, false); }
std::string Http::EscapeForm(std::string_view text) { return Escape(text, true); }

// Decodes both escaped forms in a single pass, so "%2541" gives "%41" and not "A". A percent sign
// without two hex digits after it is kept as text: "100%" and "%zz" come back unchanged.
std::string Http::UnescapeURL(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // Skips the two digits just used; the loop itself steps over the percent sign.
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace bagfire::platform
