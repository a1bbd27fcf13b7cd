#pragma once
// A real HTTP server on the loopback interface for tests. It listens on an
// ephemeral port (so test programs can run side by side), answers the routes a
// test gives it, and records every request it saw. Routes may hold their answer
// for a while; Stop (or the destructor) cuts such waits short, so a slow route
// costs a test only the time it actually needs.
//
//   TestHttpServer server;
//   server.Route("/time", HttpReply::Ok("1700000000000"));
//   server.Route("/slow", HttpReply::Ok("late").Delay(std::chrono::seconds(30)));
//   server.Route("/gone", HttpReply::Status(404, "no such file"));
//   ASSERT_TRUE(server.Start());
//   auto request = Http::Get(server.Url("/time"), 20);

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace bagfire::test {

/// What a route answers.
struct HttpReply {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string contentType = "text/plain";
    /// Wall time the server waits before it answers.
    std::chrono::milliseconds delay{0};

    static HttpReply Ok(std::string body = {}) { return Status(200, std::move(body)); }
    static HttpReply Status(int status, std::string body = {}) {
        HttpReply reply;
        reply.status = status;
        reply.body = std::move(body);
        return reply;
    }
    HttpReply& Header(std::string name, std::string value) {
        headers.emplace_back(std::move(name), std::move(value));
        return *this;
    }
    HttpReply& Delay(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    HttpReply& ContentType(std::string type) {
        contentType = std::move(type);
        return *this;
    }
};

/// A request as the server received it.
struct HttpReceived {
    std::string method;
    std::string path;
    std::string body;
    /// Query and url-encoded form fields, decoded (sorted by name; `body` keeps the order).
    std::multimap<std::string, std::string> params;
    std::multimap<std::string, std::string> headers;

    /// The first value of a query or form field, or empty.
    std::string Param(const std::string& name) const;
};

class TestHttpServer {
public:
    using Handler = std::function<HttpReply(const HttpReceived&)>;

    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// Answers GET and POST of `path` with a fixed reply. Routes may be added or
    /// replaced before or after Start.
    void Route(const std::string& path, HttpReply reply);
    /// Answers GET and POST of `path` with whatever `handler` makes of the request.
    void Route(const std::string& path, Handler handler);
    /// A route that answers 200 with the received form (or query) fields, one
    /// "name=value" line each, sorted by name (the raw body is in Requests()).
    void EchoRoute(const std::string& path);

    /// Binds 127.0.0.1 on a free port and starts answering. False when it cannot bind.
    bool Start();
    /// Stops answering and releases the port; waits of slow routes end at once.
    void Stop();
    bool Running() const;

    int Port() const { return m_port; }
    /// "http://127.0.0.1:<port>" followed by `path`.
    std::string Url(std::string_view path = "/") const;

    /// Every request received so far, in arrival order.
    std::vector<HttpReceived> Requests() const;
    int RequestCount(std::string_view path) const;

    /// A loopback port that nothing listens on: bound, then closed again, so a
    /// connection to it is refused.
    static int ClosedPort();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

/// A body of `size` bytes with a repeating, position-dependent pattern, so a
/// truncated or reordered transfer does not compare equal.
std::string PatternBody(size_t size);

} // namespace bagfire::test
