#pragma once
// A handle to one HTTP exchange made by Http::Get or Http::Post. Copies share
// the exchange. Results are filled in by Http::Poll, which the engine runs once
// per frame on the main thread, so a request is never done in the call that
// made it. Dropping every handle does not cancel the request (it finishes and
// is forgotten); call Abort for that.
//
// Inside an engine task a request can be awaited; the task resumes in the first
// frame that finds it done, and the co_await yields the request:
//   HttpRequest config = co_await Http::Get(url, 20);
//   if (config.IsNetworkError() || config.IsHttpError()) Log::Message(config.Error());

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Task.h"
#include "platform/net/HttpHeaders.h"

namespace bagfire::platform {

namespace detail {
struct HttpRequestState;
}

enum class HttpResult {
    InProgress,
    Success,          // a response with status below 400
    ConnectionError,  // no response: refused, unreachable, time-out, aborted, bad URL
    ProtocolError,    // a response with status 400 or above (body and headers are kept)
};

class HttpRequest {
public:
    HttpRequest() = default;

    /// False for a default-constructed handle. Such a handle reads as done with a
    /// connection error, so code that forgets to test it fails soundly.
    bool IsValid() const { return m_state != nullptr; }
    explicit operator bool() const { return IsValid(); }

    const std::string& Url() const;
    /// "GET" or "POST".
    const std::string& Method() const;

    bool IsDone() const { return Result() != HttpResult::InProgress; }
    HttpResult Result() const;
    bool Succeeded() const { return Result() == HttpResult::Success; }
    /// No response at all; the time-out counts as one.
    bool IsNetworkError() const { return Result() == HttpResult::ConnectionError; }
    /// A response with an error status (400 and above).
    bool IsHttpError() const { return Result() == HttpResult::ProtocolError; }
    bool TimedOut() const;

    /// Why the request failed ("Request timeout", the connection failure, or the
    /// status line such as "HTTP/1.1 404 Not Found"); empty on success and while running.
    const std::string& Error() const;
    /// The response status, 0 until a response arrived.
    long Status() const;
    /// The response body as received (also for error statuses).
    const std::string& Body() const;
    const HttpHeaders& Headers() const;
    /// A response header by name, any case; nothing when absent.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;

    /// Seconds of real time the request may take; 0 means no limit.
    double TimeoutSeconds() const;

    /// Stops a running request: it becomes done with the connection error
    /// "Request aborted". Does nothing once done.
    void Abort();

    bool operator==(const HttpRequest& other) const { return m_state == other.m_state; }

    // Awaitable from an engine task (see above).
    bool await_ready() const { return IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        detail::SetWait(handle, handle.promise().record, detail::WaitKind::Condition, 0.0,
                        [request = *this] { return request.IsDone(); });
    }
    HttpRequest await_resume() const { return *this; }

private:
    friend class Http;
    explicit HttpRequest(std::shared_ptr<detail::HttpRequestState> state) : m_state(std::move(state)) {}
    std::shared_ptr<detail::HttpRequestState> m_state;
};

} // namespace bagfire::platform
