#pragma once
// A question put to a store's client library whose answer comes back later as a message
// to a scene object (the way the Java side answers). The answer text is a small JSON
// object naming the call it answers:
//   {"call": 3, "ok": true, "user": true, "code": 0, "message": ""}
// A call that gets no answer within its time-out (real time) ends unanswered, and an
// answer arriving after that is dropped: a silent kit is a failure, never a success.
//
//   KitCall call = m_calls.Begin(timeout);
//   TapTapKit::GetCurrentUser(receiverName, call.Id());
//   co_await call;                       // inside a task on the receiver
//   if (!call.Reply().answered) ...      // timed out

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Task.h"

namespace bagfire {

struct KitReply {
    /// False when the kit did not answer in time.
    bool answered = false;
    bool ok = false;
    /// A signed-in user came with the answer (the user itself is never kept or logged).
    bool hasUser = false;
    int code = 0;
    std::string message;

    /// The answer text of call `callId`, as the kit sends it.
    std::string ToText(int callId) const;
    /// Reads an answer text; false when it is no such object. `callId` is 0 when absent.
    static bool Parse(std::string_view text, int& callId, KitReply& out);
};

class KitCall {
public:
    KitCall() = default;

    /// The id the kit echoes in its answer; 0 for an empty handle.
    int Id() const;
    /// Answered, or out of time (checked on the real-time clock when asked).
    bool IsDone() const;
    /// The answer; unanswered (with the message "no answer") after a time-out.
    const KitReply& Reply() const;

    // Awaitable from an engine task: resumes in the first frame that finds it done.
    bool await_ready() const { return IsDone(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> handle) const {
        platform::detail::SetWait(handle, handle.promise().record, platform::detail::WaitKind::Condition, 0.0,
                                  [call = *this] { return call.IsDone(); });
    }
    KitCall await_resume() const { return *this; }

private:
    friend class KitCalls;
    struct State;
    explicit KitCall(std::shared_ptr<State> state) : m_state(std::move(state)) {}
    std::shared_ptr<State> m_state;
};

/// The calls one receiver has open.
class KitCalls {
public:
    /// Opens a call that times out after `timeoutSeconds` of real time (0: never).
    KitCall Begin(double timeoutSeconds);
    /// Completes the open call an answer text names. False (and nothing changes) when the
    /// text is unreadable or names no open call, such as one that already timed out.
    bool Answer(std::string_view text);
    /// Ends every open call unanswered.
    void CancelAll();

private:
    std::map<int, std::weak_ptr<KitCall::State>> m_open;
};

} // namespace bagfire
