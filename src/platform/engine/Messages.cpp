/*
 * Sending copies the three strings into the world's queue; delivery looks each object name up at
 * that moment, so the receiver need not exist yet when the message is sent.
 */
#include "platform/engine/Messages.h"

#include "platform/core/Log.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

void SendMessage(std::string_view objectName, std::string_view method, std::string_view text) {
    detail::W().messages.push_back({std::string(objectName), std::string(method), std::string(text)});
}

void Messages::DeliverPending() {
    auto& w = detail::W();
    if (w.messages.empty()) return;
    // Moving the batch out first means a message sent by a receiver waits for the next delivery
    // instead of growing the vector being walked.
    auto batch = std::move(w.messages);
    w.messages.clear();
    for (auto& m : batch) {
        GameObject* go = GameObject::Find(m.objectName);
        if (!go) {
            Log::WarningF("SendMessage: no active object named '{}' for {}", m.objectName, m.method);
            continue;
        }
        go->SendMessage(m.method, m.text);
    }
}

int Messages::pendingCount() { return static_cast<int>(detail::W().messages.size()); }

} // namespace bagfire::platform
