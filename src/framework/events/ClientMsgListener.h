#pragma once
// The lobby message bus: account state changes, the clock's tick and the ad listener
// post under a message id; lobby screens and the menu manager listen. Delivery is
// synchronous, in the order listeners were added.
//
// Misuse throws ClientMsgListenerError (the one place where the game throws across
// layers): adding a listener of another callback type under an id, and removing under
// an id that has no entry or no listener, or with another callback type. Removing a
// callback that was never added while others remain does nothing.

#include <any>
#include <map>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/events/Callback.h"
#include "framework/events/ClientListenerType.h"
#include "framework/events/TypeName.h"

namespace bagfire {

class ClientMsgListenerError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class ClientMsgListener {
public:
    using Listener = EventCallBack<std::any>;

    static void AddListener(ClientListenerType id, const Listener& callback) { On<std::any>(id, callback); }
    /// Like AddListener; the callback is removed again right after its first delivery.
    static void AddListenerOnce(ClientListenerType id, const Listener& callback) { Once<std::any>(id, callback); }
    static void RemoveListener(ClientListenerType id, const Listener& callback) { Off<std::any>(id, callback); }
    /// Calls every boxed-value listener of the id; an empty `arg` is "no argument".
    static void SendMessage(ClientListenerType id, const std::any& arg = {}) { Send<std::any>(id, arg); }

    template <class T>
    static void On(ClientListenerType id, const EventCallBack<T>& callback) {
        Add(id, std::type_index(typeid(EventCallBack<T>)), CallbackTypeName<T>(),
            std::make_shared<const EventCallBack<T>>(callback), false);
    }
    template <class T>
    static void Once(ClientListenerType id, const EventCallBack<T>& callback) {
        Add(id, std::type_index(typeid(EventCallBack<T>)), CallbackTypeName<T>(),
            std::make_shared<const EventCallBack<T>>(callback), true);
    }
    template <class T>
    static void Off(ClientListenerType id, const EventCallBack<T>& callback) {
        auto& listeners = CheckRemove(id, std::type_index(typeid(EventCallBack<T>)), CallbackTypeName<T>());
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            if (*static_cast<const EventCallBack<T>*>(it->callback.get()) == callback) {
                RemoveSerial(id, it->serial);
                return;
            }
        }
    }
    /// Reaches only listeners of type EventCallBack<T>.
    template <class T>
    static void Send(ClientListenerType id, const T& arg) {
        for (const auto& entry : Snapshot(id, std::type_index(typeid(EventCallBack<T>)))) {
            const auto& callback = *static_cast<const EventCallBack<T>*>(entry.callback.get());
            if (!callback.Alive()) {
                // Its owner is gone without removing it: drop it quietly.
                RemoveSerial(id, entry.serial);
                continue;
            }
            callback(arg);
            if (entry.once) RemoveSerial(id, entry.serial);
        }
    }

    /// Adds a listener that is removed when the returned subscription goes out of scope.
    /// The removal never throws, also when the bus was cleared meanwhile.
    template <class T>
    [[nodiscard]] static Subscription Listen(ClientListenerType id, const EventCallBack<T>& callback) {
        uint64_t serial = Add(id, std::type_index(typeid(EventCallBack<T>)), CallbackTypeName<T>(),
                              std::make_shared<const EventCallBack<T>>(callback), false);
        return Subscription([id, serial] { RemoveSerial(id, serial); });
    }
    [[nodiscard]] static Subscription Listen(ClientListenerType id, const Listener& callback) {
        return Listen<std::any>(id, callback);
    }

    /// Whether the id has an entry in the listener map (ids leave it with their last listener).
    static bool HasEntry(ClientListenerType id);
    static int ListenerCount(ClientListenerType id);
    /// Forgets every listener (part of the global reset).
    static void Clear();

private:
    struct Entry {
        uint64_t serial = 0;
        bool once = false;
        std::shared_ptr<const void> callback;
    };
    struct Slot {
        std::type_index type = std::type_index(typeid(void));
        std::string typeName;
        std::vector<Entry> entries;
    };
    static std::map<ClientListenerType, Slot>& Slots();

    static uint64_t Add(ClientListenerType id, std::type_index type, const std::string& typeName,
                        std::shared_ptr<const void> callback, bool once);
    static const std::vector<Entry>& CheckRemove(ClientListenerType id, std::type_index type,
                                                 const std::string& typeName);
    static void RemoveSerial(ClientListenerType id, uint64_t serial) noexcept;
    static std::vector<Entry> Snapshot(ClientListenerType id, std::type_index type);
};

} // namespace bagfire
