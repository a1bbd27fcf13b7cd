/*
 * Answers the questions put to a request handle from the state that its copies share. A handle
 * without state gets fixed fallback values instead, so the getters need no validity test by the
 * caller.
 */
#include "platform/net/HttpRequest.h"

#include "platform/net/Http.h"
#include "platform/net/HttpRequestState.h"

namespace bagfire::platform {

namespace {
// Static because the getters hand out references, which must outlive the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}
const std::string& InvalidError() {
    static const std::string text = "Invalid request handle";
    return text;
}
const HttpHeaders& EmptyHeaders() {
    static const HttpHeaders empty;
    return empty;
}
} // namespace

const std::string& HttpRequest::Url() const { return m_state ? m_state->url : EmptyText(); }
const std::string& HttpRequest::Method() const { return m_state ? m_state->method : EmptyText(); }

HttpResult HttpRequest::Result() const {
    // ConnectionError counts as done, so awaiting an empty handle does not suspend the task.
    return m_state ? m_state->result : HttpResult::ConnectionError;
}

bool HttpRequest::TimedOut() const { return m_state && m_state->timedOut; }

const std::string& HttpRequest::Error() const { return m_state ? m_state->error : InvalidError(); }
long HttpRequest::Status() const { return m_state ? m_state->status : 0; }
const std::string& HttpRequest::Body() const { return m_state ? m_state->body : EmptyText(); }
const HttpHeaders& HttpRequest::Headers() const { return m_state ? m_state->headers : EmptyHeaders(); }

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
    return Headers().Get(name);
}

double HttpRequest::TimeoutSeconds() const { return m_state ? m_state->timeoutSeconds : 0; }

void HttpRequest::Abort() {
    // Only a running request is passed on, so aborting a finished one leaves its result and body
    // alone.
    if (m_state && m_state->result == HttpResult::InProgress) Http::Abort(*this);
}

} // namespace bagfire::platform
