/*
 * Stores the lobby's listeners in one map from message id to slot, where a slot holds a callback
 * type and its entries in the order they were added. The templates in the header erase the
 * callback type before calling Add and cast back after CheckRemove or Snapshot has confirmed it,
 * so those type checks are what make the casts valid. Entries are removed by serial number, and an
 * id leaves the map together with its last entry.
 */
#include "framework/events/ClientMsgListener.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Reset.h"

namespace bagfire {

std::map<ClientListenerType, ClientMsgListener::Slot>& ClientMsgListener::Slots() {
    static std::map<ClientListenerType, Slot> slots;
    static bool registered = [] {
        platform::RegisterReset("ClientMsgListener", [] { Slots().clear(); });
        return true;
    }();
    (void)registered;
    return slots;
}

namespace {
uint64_t& NextSerial() {
    static uint64_t serial = 0;
    return serial;
}
} // namespace

uint64_t ClientMsgListener::Add(ClientListenerType id, std::type_index type, const std::string& typeName,
                                std::shared_ptr<const void> callback, bool once) {
    // Creates the slot on first use. A new slot has no entries, so the type check is skipped and
    // the first listener decides the type for the id.
    auto& slot = Slots()[id];
    if (!slot.entries.empty() && slot.type != type)
        throw ClientMsgListenerError(
            fmt::format("尝试为事件{}添加不同类型的委托{}", ClientListenerTypeName(id), typeName));
    slot.type = type;
    slot.typeName = typeName;
    // Serials start at 1, are shared by all ids and are not restarted by Clear. A Subscription
    // that outlives a Clear therefore cannot remove a listener added later.
    uint64_t serial = ++NextSerial();
    slot.entries.push_back({serial, once, std::move(callback)});
    return serial;
}

const std::vector<ClientMsgListener::Entry>& ClientMsgListener::CheckRemove(ClientListenerType id,
                                                                            std::type_index type,
                                                                            const std::string& typeName) {
    // The checks run from missing id to empty slot to wrong type, so the type is compared only
    // where listeners exist. The returned reference points into the map, and Off stops using it
    // once RemoveSerial has run.
    auto& slots = Slots();
    auto it = slots.find(id);
    if (it == slots.end())
        throw ClientMsgListenerError(fmt::format("移除监听错误：{}没有时间码", ClientListenerTypeName(id)));
    if (it->second.entries.empty())
        throw ClientMsgListenerError(
            fmt::format("移除监听错误：事件{}没有对应的委托", ClientListenerTypeName(id)));
    if (it->second.type != type)
        throw ClientMsgListenerError(fmt::format("移除监听错误：尝试为事件{}移除不同的类型的委托，移除的对象为{}",
                                                 ClientListenerTypeName(id), typeName));
    return it->second.entries;
}

void ClientMsgListener::RemoveSerial(ClientListenerType id, uint64_t serial) noexcept {
    auto& slots = Slots();
    auto it = slots.find(id);
    // An unknown id or serial is ignored, which lets a Subscription or a finished one-time
    // delivery remove an entry that is already gone.
    if (it == slots.end()) return;
    auto& entries = it->second.entries;
    auto e = std::find_if(entries.begin(), entries.end(), [serial](const Entry& x) { return x.serial == serial; });
    if (e == entries.end()) return;
    entries.erase(e);
    // Dropping the empty slot keeps HasEntry accurate and frees the id for a different callback
    // type.
    if (entries.empty()) slots.erase(it);
}

std::vector<ClientMsgListener::Entry> ClientMsgListener::Snapshot(ClientListenerType id, std::type_index type) {
    auto& slots = Slots();
    auto it = slots.find(id);
    if (it == slots.end() || it->second.type != type) return {};
    // Returns a copy, so listeners can add or remove others while Send iterates. One added during
    // delivery waits for the next message; one removed is still in the copy, and its shared
    // pointer keeps the callback valid.
    return it->second.entries;
}

bool ClientMsgListener::HasEntry(ClientListenerType id) { return Slots().count(id) != 0; }

int ClientMsgListener::ListenerCount(ClientListenerType id) {
    auto& slots = Slots();
    auto it = slots.find(id);
    return it == slots.end() ? 0 : static_cast<int>(it->second.entries.size());
}

void ClientMsgListener::Clear() { Slots().clear(); }

std::string ClientListenerTypeName(ClientListenerType id) {
    static const char* const names[CLIENT_LISTENER_TYPE_COUNT] = {
        "NULL",           "UpgradeCharacter",        "UpgradeWeapon",          "ChangeDiamond",
        "ChangeCharacter", "UpgradeRedPoint",        "ChangeGolds",            "UpgradePassLevelReward",
        "UpgradeMissionExp", "UpgradeMissionProgress", "UpgradeDailyTask",     "UpgradeWeeklyTask",
        "UpgradeDailyLevelUpTask", "UpgradeAchievement", "UpgradeFund",        "BannerChange",
        "RefreshGift",    "ChangeStrength",          "RefreshBag",             "AddAccountExp",
        "RefreshTime"};
    int v = static_cast<int>(id);
    // Guards the table lookup: 6 gives "ChangeGolds", while 21 and -1 come back as "21" and "-1".
    // The table must follow the order of the enum values.
    if (v < 0 || v >= CLIENT_LISTENER_TYPE_COUNT) return std::to_string(v);
    return names[v];
}

} // namespace bagfire
