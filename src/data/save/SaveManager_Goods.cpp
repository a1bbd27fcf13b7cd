// Goods counts, held gift offers, the account level and the home-base meta levels.
#include "data/save/SaveHooks.h"
#include "data/save/SaveManager.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"

namespace bagfire {

using platform::Log;

namespace {
constexpr int MISSION_ACCOUNT_LEVEL = 2004;

/// Adds 1 at `index` when it lies inside the array; a bad index is logged, never written.
void RaiseEntry(std::vector<int>& values, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(values.size())) {
        Log::ErrorF("{}: index {} is outside 0..{}", what, index, static_cast<int>(values.size()) - 1);
        return;
    }
    values[static_cast<std::size_t>(index)] += 1;
}
} // namespace

// A missing id is appended, so the result is always a real entry, but even asking for a count can
// lengthen the list. The reference may go stale once another id is appended.
GoodsInfo& SaveManager::GetGoods(int goodsId) {
    for (auto& goods : state.GoodsDatas)
        if (goods.Id == goodsId) return goods;
    state.GoodsDatas.emplace_back(goodsId);
    return state.GoodsDatas.back();
}

int SaveManager::GetGoodsNum(int goodsId) { return GetGoods(goodsId).Num; }

// The amount is added with no lower bound; ReduceGoods is the call that refuses to go below what
// is held. Passing false for save lets a caller group several changes before one Save.
void SaveManager::AddGoods(int goodsId, int amount, bool save) {
    GetGoods(goodsId).Num += amount;
    if (save) Save();
}

bool SaveManager::ReduceGoods(int goodsId, int amount, bool save) {
    GoodsInfo& goods = GetGoods(goodsId);
    if (goods.Num < amount) return false;
    goods.Num -= amount;
    if (save) Save();
    return true;
}

void SaveManager::RemoveExpireGiftData() {
    const int64_t now = ExtensionsStatic::GetTimestampSeconds();
    bool removed = false;
    // Running from the back keeps the indices still to be visited valid after an erase. A gift
    // whose expiry equals the current second is already expired.
    for (int i = static_cast<int>(state.GiftDatas.size()) - 1; i >= 0; --i) {
        if (state.GiftDatas[static_cast<std::size_t>(i)].ExpireTime <= now) {
            state.GiftDatas.erase(state.GiftDatas.begin() + i);
            removed = true;
        }
    }
    if (removed) Save();
}

// Both id and name have to match, unlike GiftContainsName, which goes by the configured name
// alone.
bool SaveManager::GiftContains(const GiftData& gift) const {
    for (const auto& held : state.GiftDatas)
        if (held.Id == gift.Id && held.Name == gift.Name) return true;
    return false;
}

void SaveManager::AddGiftData(const GiftData& gift) {
    RemoveExpireGiftData();
    if (!GiftContains(gift)) {
        state.GiftDatas.push_back(gift);
        Save();
    }
    // Sent even when the gift was already held, since the expiry pass above may have changed the
    // list.
    ClientMsgListener::SendMessage(ClientListenerType::RefreshGift);
}

void SaveManager::RemoveGiftData(const GiftData& gift) {
    for (auto it = state.GiftDatas.begin(); it != state.GiftDatas.end(); ++it) {
        if (it->Id == gift.Id && it->Name == gift.Name) {
            state.GiftDatas.erase(it);
            Save();
            ClientMsgListener::SendMessage(ClientListenerType::RefreshGift);
            // Leaving at once matters, because the erase has invalidated the iterator. A gift that
            // is not held causes neither a save nor a message.
            return;
        }
    }
}

// Items are pairs of amount and weight, and the first running sum that reaches r decides. For {1,
// 50, 2, 30, 5, 20}, r = 50 gives 1 and r = 60 gives 2. If the sum never reaches r the result is
// 1, and an unpaired last item is ignored.
int SaveManager::PickGiftAmount(const std::vector<int>& items, int r) {
    int sum = 0;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        sum += items[i + 1];
        if (sum >= r) return items[i];
    }
    return 1;
}

void SaveManager::AddLevelExp(int experience) {
    state.Exp += experience;
    // One grant can raise several levels. The cost is subtracted before Level changes, so it is
    // the old level's cost that is paid. GetLevelExp has to stay above 0, or the loop could not
    // end.
    while (state.Exp >= GetLevelExp()) {
        state.Exp -= GetLevelExp();
        state.Level += 1;
        ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint);
        // The mission hook is optional; when set, it receives one step per level gained, not one
        // per call.
        if (auto& update = SaveHooks::Get().UpdateMissionProgress) update(MISSION_ACCOUNT_LEVEL, 1);
    }
    Save();
    ClientMsgListener::SendMessage(ClientListenerType::AddAccountExp);
}

// Searches from the back, so a card listed twice yields its last position. A missing card yields
// 0, the same as the first position, so callers that write must check membership first.
int SaveManager::WeaponListPosition(const std::vector<int>& weaponsList, int cardNumber) {
    for (int i = static_cast<int>(weaponsList.size()) - 1; i >= 0; --i)
        if (weaponsList[static_cast<std::size_t>(i)] == cardNumber) return i;
    return 0;
}

void SaveManager::AddMinerLevel(int index) {
    RaiseEntry(state.MinerLevels, index, "AddMinerLevel");
    Save();
}

void SaveManager::AddHomeLevel(int index) {
    RaiseEntry(state.HomeLevels, index, "AddHomeLevel");
    Save();
}

void SaveManager::SetSpeedUnLock(int index) {
    // Adds 1 to the entry rather than setting it, so a second call on the same index leaves 2.
    RaiseEntry(state.SpeedLocks, index, "SetSpeedUnLock");
    Save();
}

int SaveManager::ChangeDrawId(int shape) {
    static constexpr int GOODS_BY_SHAPE[] = {0, 5, 6, 6, 7, 7, 8, 10, 9, 8, 8, 11, 12, 8};
    // Entry 0 of the table is filler, as shapes run from 1 to 13. Shape 7 gives goods 10, shape 8
    // gives 9, and anything outside the range gives 0.
    if (shape < 1 || shape > 13) return 0;
    return GOODS_BY_SHAPE[shape];
}

} // namespace bagfire
