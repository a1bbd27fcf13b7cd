/*
 * Matches asynchronous answers of a kit library to the calls that wait for them, by a number
 * carried in a small JSON text. Begin opens a numbered call and returns a handle; Answer parses
 * the text, finds the call and fills in its reply. The handle owns the state and the table of open
 * calls only watches it, so dropping the handles forgets the call. No timer runs: a time-out takes
 * effect when somebody asks.
 */
#include "bridges/accounts/KitCall.h"

#include <atomic>

#include "platform/engine/Time.h"
#include "platform/serial/JsonNode.h"
#include "platform/serial/JsonOut.h"

namespace bagfire {

// Once done is true the reply is final: a time-out, an answer and a cancel each check it before
// writing.
struct KitCall::State {
    int id = 0;
    double start = 0;
    double timeout = 0;
    bool done = false;
    KitReply reply;

    void EndUnanswered() {
        done = true;
        reply = KitReply{};
        reply.message = "no answer";
    }
};

namespace {
int NextCallId() {
    // Ids stay unique for the whole process, so an answer to a forgotten call never
    // completes a newer one.
    static std::atomic<int> next{1};
    // Numbering starts at 1, which leaves 0 for an empty handle and for an answer without a "call"
    // field.
    return next++;
}
} // namespace

std::string KitReply::ToText(int callId) const {
    platform::JsonOut out;
    out.BeginObject();
    out.Key("call");
    out.Int(callId);
    out.Key("ok");
    out.Bool(ok);
    out.Key("user");
    out.Bool(hasUser);
    out.Key("code");
    out.Int(code);
    out.Key("message");
    out.String(message);
    out.EndObject();
    return out.Dump(-1);
}

bool KitReply::Parse(std::string_view text, int& callId, KitReply& out) {
    platform::JsonNode root = platform::JsonNode::Parse(text);
    if (!root.IsObject()) return false;
    // Filled locally and handed over at the end, so text that is not a JSON object leaves both
    // callId and out untouched.
    KitReply reply;
    reply.answered = true;
    reply.ok = root["ok"].AsBool(false);
    reply.hasUser = root["user"].AsBool(false);
    reply.code = root["code"].AsInt(0);
    reply.message = root["message"].AsString();
    callId = root["call"].AsInt(0);
    out = std::move(reply);
    return true;
}

int KitCall::Id() const { return m_state ? m_state->id : 0; }

bool KitCall::IsDone() const {
    // A handle without a call counts as done, so a caller polling it does not wait forever.
    if (!m_state) return true;
    State& s = *m_state;
    // Begun at 10.0 with a time-out of 5, a call is still open at 14.9 and ends unanswered when
    // asked at 15.0 or later. A time-out of 0 or less never expires.
    if (!s.done && s.timeout > 0 && platform::Time::realtimeSinceStartupAsDouble() - s.start >= s.timeout)
        s.EndUnanswered();
    return s.done;
}

const KitReply& KitCall::Reply() const {
    static const KitReply none = [] {
        KitReply r;
        r.message = "no answer";
        return r;
    }();
    // Called for its side effect: it applies a time-out that is due, so the reply read next is
    // current. A call still open gives the shared "no answer" reply.
    IsDone();
    return m_state && m_state->done ? m_state->reply : none;
}

KitCall KitCalls::Begin(double timeoutSeconds) {
    auto state = std::make_shared<KitCall::State>();
    state->id = NextCallId();
    state->start = platform::Time::realtimeSinceStartupAsDouble();
    state->timeout = timeoutSeconds;
    // Forget calls nobody holds any more.
    for (auto it = m_open.begin(); it != m_open.end();) it = it->second.expired() ? m_open.erase(it) : std::next(it);
    m_open[state->id] = state;
    return KitCall(state);
}

bool KitCalls::Answer(std::string_view text) {
    int id = 0;
    KitReply reply;
    if (!KitReply::Parse(text, id, reply)) return false;
    auto it = m_open.find(id);
    if (it == m_open.end()) return false;
    std::shared_ptr<KitCall::State> state = it->second.lock();
    // The entry goes whatever happens next, so a second answer with the same number finds nothing
    // and returns false.
    m_open.erase(it);
    if (!state) return false;
    KitCall call(state);
    if (call.IsDone()) return false;  // timed out before the answer came
    state->reply = std::move(reply);
    state->done = true;
    return true;
}

void KitCalls::CancelAll() {
    // Handles still held see their calls as done with "no answer"; calls already finished keep
    // their reply.
    for (auto& [id, weak] : m_open)
        if (auto state = weak.lock(); state && !state->done) state->EndUnanswered();
    m_open.clear();
}

} // namespace bagfire
