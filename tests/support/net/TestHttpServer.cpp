/*
 * Runs an httplib server on a background thread and sends each GET or POST through one function,
 * which records the request, looks up its route and builds the reply. Start binds the port,
 * launches the thread and returns once the accept loop is up or has ended. Stop wakes delayed
 * replies before it joins that thread. Routes, recorded requests and the stop flag are shared
 * between the test and the server's threads, under one mutex.
 */
#include "support/net/TestHttpServer.h"

#include <atomic>

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bagfire::test {

// A missing field and a field with an empty value give the same result.
std::string HttpReceived::Param(const std::string& name) const {
    auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

// `mutex` guards `stopping`, `routes` and `received`. The two atomics are read without it.
struct TestHttpServer::Impl {
    httplib::Server server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::map<std::string, Handler> routes;
    std::vector<HttpReceived> received;
    std::atomic<bool> running{false};
    std::atomic<bool> listenEnded{false};
    int listenSocket = -1;

    void Serve(const httplib::Request& request, httplib::Response& response) {
        HttpReceived seen;
        seen.method = request.method;
        seen.path = request.path;
        seen.body = request.body;
        for (const auto& [name, value] : request.params) seen.params.emplace(name, value);
        for (const auto& [name, value] : request.headers) seen.headers.emplace(name, value);

        // The handler is copied out and called after the lock is released. A handler may thus call
        // Route or Requests without deadlock, and a slow one does not hold up other requests.
        Handler handler;
        {
            std::lock_guard lock(mutex);
            // Recorded before the route is looked up, so requests answered with 404 or cut short
            // by Stop are counted too.
            received.push_back(seen);
            auto it = routes.find(request.path);
            if (it != routes.end()) handler = it->second;
        }
        HttpReply reply = handler ? handler(seen) : HttpReply::Status(404, "not found");
        if (reply.delay.count() > 0) {
            std::unique_lock lock(mutex);
            // The wait releases the mutex, and the predicate keeps a spurious wake-up from ending
            // the delay early. A reply delayed by 30 seconds ends as 503 as soon as Stop sets the
            // flag.
            stopped.wait_for(lock, reply.delay, [&] { return stopping; });
            if (stopping) {
                response.status = 503;
                return;
            }
        }
        response.status = reply.status;
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        response.set_content(reply.body, reply.contentType.c_str());
    }
};

TestHttpServer::TestHttpServer() : m_impl(std::make_unique<Impl>()) {
    // The raw pointer stays valid because Impl owns the server that keeps this callback.
    auto serve = [impl = m_impl.get()](const httplib::Request& request, httplib::Response& response) {
        impl->Serve(request, response);
    };
    m_impl->server.Get(".*", serve);
    m_impl->server.Post(".*", serve);
    // One request per connection: a kept-alive connection would hold Stop until
    // the server's read time-out.
    m_impl->server.set_keep_alive_max_count(1);
    // httplib listens with a backlog of 5; more simultaneous connections than that
    // would see their SYNs dropped and retried a second later. Keep the socket so
    // Start can raise the backlog.
    m_impl->server.set_socket_options([impl = m_impl.get()](socket_t sock) {
        // Setting a callback replaces httplib's own default, so the default options are applied
        // here by hand.
        httplib::default_socket_options(sock);
        impl->listenSocket = sock;
    });
}

TestHttpServer::~TestHttpServer() { Stop(); }

void TestHttpServer::Route(const std::string& path, HttpReply reply) {
    Route(path, [reply = std::move(reply)](const HttpReceived&) { return reply; });
}

void TestHttpServer::Route(const std::string& path, Handler handler) {
    std::lock_guard lock(m_impl->mutex);
    m_impl->routes[path] = std::move(handler);
}

void TestHttpServer::EchoRoute(const std::string& path) {
    // The fields come from a sorted multimap: "b=2&a=1" is answered with the lines "a=1" and
    // "b=2".
    Route(path, [](const HttpReceived& request) {
        HttpReply reply;
        for (const auto& [name, value] : request.params) reply.body += name + "=" + value + "\n";
        return reply;
    });
}

bool TestHttpServer::Start() {
    if (m_impl->running) return true;
    {
        std::lock_guard lock(m_impl->mutex);
        // Clears the flag of an earlier Stop; left set, it would turn delayed replies into 503 at
        // once.
        m_impl->stopping = false;
    }
    int port = m_impl->server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return false;
    // The socket is already listening after the bind; this second call only raises its backlog.
    if (m_impl->listenSocket >= 0) ::listen(m_impl->listenSocket, SOMAXCONN);
    m_port = port;
    m_impl->running = true;
    // The socket already listens, so clients may connect before the accept loop runs.
    m_impl->listenEnded = false;
    m_impl->thread = std::thread([impl = m_impl.get()] {
        impl->server.listen_after_bind();
        // Lets the wait below finish even if the accept loop ends before is_running is seen as
        // true.
        impl->listenEnded = true;
    });
    // httplib's stop() is a no-op until the accept loop runs, so a quick Stop
    // would otherwise leave the thread listening for ever.
    while (!m_impl->server.is_running() && !m_impl->listenEnded) std::this_thread::sleep_for(std::chrono::microseconds(50));
    return true;
}

void TestHttpServer::Stop() {
    if (!m_impl->running) return;
    {
        // Setting the flag under the mutex keeps a delayed reply from missing the notification
        // between its check and its sleep.
        std::lock_guard lock(m_impl->mutex);
        m_impl->stopping = true;
    }
    // Has to precede the join, because the listening thread finishes only after its running
    // requests do.
    m_impl->stopped.notify_all();
    m_impl->server.stop();
    if (m_impl->thread.joinable()) m_impl->thread.join();
    m_impl->running = false;
}

bool TestHttpServer::Running() const { return m_impl->running; }

std::string TestHttpServer::Url(std::string_view path) const {
    std::string url = "http://127.0.0.1:" + std::to_string(m_port);
    // Both "time" and "/time" give the same address, and an empty path gives the root.
    if (path.empty() || path.front() != '/') url += '/';
    url += path;
    return url;
}

std::vector<HttpReceived> TestHttpServer::Requests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->received;
}

int TestHttpServer::RequestCount(std::string_view path) const {
    std::lock_guard lock(m_impl->mutex);
    int count = 0;
    for (const auto& request : m_impl->received)
        if (request.path == path) ++count;
    return count;
}

int TestHttpServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back. On failure the
    // result stays 0.
    address.sin_port = 0;
    int port = 0;
    socklen_t length = sizeof(address);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);  // never listened: connections to the port are refused
    return port;
}

std::string PatternBody(size_t size) {
    std::string body(size, '\0');
    // Letters advance by 7 (a, h, o, v, c), and each block of 4096 bytes shifts them by one more,
    // so swapped neighbouring blocks differ. The pattern repeats after 26 * 4096 = 106496 bytes.
    for (size_t i = 0; i < size; ++i) body[i] = char('a' + (i * 7 + i / 4096) % 26);
    return body;
}

} // namespace bagfire::test
