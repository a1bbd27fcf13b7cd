/*
 * Implements what components share: names and tags borrowed from the game object, enabling, tasks
 * and named messages. Dispatch lists and task records belong to the world, so enabling, stopping
 * updates and running tasks are passed on to it, while this side checks whether the component is
 * attached, active and not being destroyed.
 */
#include "platform/engine/Component.h"

#include "platform/core/Log.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/World.h"

namespace bagfire::platform {

Component::Component() = default;
Component::Component(const Component& other) : Object(), m_enabled(other.m_enabled) {}
Component::~Component() {
    // The census type is set only while the component is counted, and the census finds its entry
    // by it.
    if (m_censusType) detail::TypeCensus::Uncount(this);
}


const std::string& Component::name() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string empty;
    return m_gameObject ? m_gameObject->name() : empty;
}

void Component::SetName(std::string name) {
    if (m_gameObject) m_gameObject->SetName(std::move(name));
}

const std::string& Component::tag() const {
    static const std::string untagged = "Untagged";
    return m_gameObject ? m_gameObject->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The flag is stored even on an inactive object, but the world is told only when the object is
    // active.
    if (!m_gameObject || m_dying || !m_gameObject->activeInHierarchy()) return;
    auto& w = detail::W();
    if (enabled) w.MakeLive(this);
    else w.MakeDead(this);
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && !m_dying;
}

// Reached only for a type without its own version: it leaves the list for good.
void Component::Update() {
    // Each callback has its own bit, so a type lacking Update and LateUpdate ends with 1 | 4 = 5.
    m_noCallbacks |= NO_UPDATE;
    detail::W().lists[detail::LIST_UPDATE].Remove(this);
}
void Component::FixedUpdate() {
    m_noCallbacks |= NO_FIXED;
    detail::W().lists[detail::LIST_FIXED].Remove(this);
}
void Component::LateUpdate() {
    m_noCallbacks |= NO_LATE;
    detail::W().lists[detail::LIST_LATE].Remove(this);
}

TaskHandle Component::StartTask(Task task) {
    if (!task.valid()) return {};
    // The enabled flag isn't checked: a disabled component on an active object may start tasks.
    if (!m_gameObject || m_dying || m_gameObject->m_dying || !m_gameObject->activeInHierarchy()) {
        Log::WarningF("Task could not be started because the game object '{}' is inactive", name());
        return {};
    }
    auto* r = detail::W().StartTask(this, std::move(task));
    return detail::TaskRecord::MakeHandle(r);
}

void Component::StopTask(const TaskHandle& handle) {
    // An empty handle, or one whose record is gone, is ignored without a warning.
    if (!handle.m_state || !handle.m_state->record) return;
    auto* r = handle.m_state->record;
    if (r->owner != this) {
        Log::WarningF("StopTask on '{}': the task belongs to another component", name());
        return;
    }
    detail::W().StopTask(r);
}

void Component::StopAllTasks() { detail::W().StopTasksOf(this); }

void Component::RegisterMessageHandler(std::string method, std::function<void(const std::string&)> handler) {
    // Allocated on first registration, so components without handlers carry just a null pointer.
    if (!m_messages) m_messages = std::make_unique<std::vector<std::pair<std::string, std::function<void(const std::string&)>>>>();
    for (auto& [name, fn] : *m_messages)
        if (name == method) {
            fn = std::move(handler);
            return;
        }
    m_messages->emplace_back(std::move(method), std::move(handler));
}

bool Component::ReceiveMessage(std::string_view method, const std::string& text) {
    if (!m_messages) return false;
    // An entry holding an empty function is passed over, so the message counts as not handled.
    for (auto& [name, fn] : *m_messages)
        if (name == method && fn) {
            auto copy = fn;  // the handler may re-register itself
            copy(text);
            return true;
        }
    return false;
}

// A record marked dead counts as stopped even while the handle still reaches it.
bool TaskHandle::isRunning() const { return m_state && m_state->record && !m_state->record->dead; }

} // namespace bagfire::platform
