#pragma once
// What the client keeps per request. Private to platform/net: game code sees
// only HttpRequest.

#include <string>

#include "platform/net/HttpHeaders.h"
#include "platform/net/HttpRequest.h"

namespace bagfire::platform::detail {

struct HttpRequestState {
    std::string url;
    std::string method;
    std::string postBody;
    double timeoutSeconds = 0;   // 0: none
    double startClock = 0;       // on the client's real-time clock
    double startWall = 0;        // on the steady clock

    HttpResult result = HttpResult::InProgress;
    bool timedOut = false;
    std::string error;
    long status = 0;
    std::string statusLine;      // "HTTP/1.1 404 Not Found" of the last response
    std::string body;
    HttpHeaders headers;
    bool bodyTooLarge = false;

    void* easy = nullptr;        // CURL*, owned by the client while in flight
    char errorBuffer[256] = {};
    unsigned long long generation = 0;  // client generation that owns `easy`
};

} // namespace bagfire::platform::detail
