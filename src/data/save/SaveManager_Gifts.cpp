// Goods looked up through their definitions, weapon fragments, gift offers of the
// client configuration, the tower-weapon meta levels and the passed difficulty levels.
#include <algorithm>

#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "data/content/GoodsConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bagfire {

using platform::Log;

namespace {
constexpr int HOURS_TO_SECONDS = 3600;

/// The weapon's place in the meta-weapon list, or -1 (with a warning) when it has none:
/// writing such a weapon's progress into the first weapon's entry would corrupt it.
int PositionInWeaponsList(int cardNumber, const char* what) {
    const auto& list = GameData::WeaponsList;
    if (std::find(list.begin(), list.end(), cardNumber) == list.end()) {
        Log::WarningF("{}: weapon {} is not a meta weapon; nothing stored", what, cardNumber);
        return -1;
    }
    // WeaponListPosition answers 0 for a missing card as well as for the first one, which is why
    // membership is settled before this call.
    return SaveManager::WeaponListPosition(std::vector<int>(list.begin(), list.end()), cardNumber);
}
} // namespace

// Finds goods by the type in their definition and returns null when none are held. Unlike the
// lookup by id, it adds no entry. The pointer leads into GoodsDatas, so do not keep it across a
// call that may append goods.
GoodsInfo* SaveManager::GetGoods(GoodsType type) {
    for (auto& goods : state.GoodsDatas) {
        auto config = goods.Config();
        if (config && config->GoodsType == type) return &goods;
    }
    return nullptr;
}

int SaveManager::GetGoodsNum(GoodsType type) {
    GoodsInfo* goods = GetGoods(type);
    return goods ? goods->Num : 0;
}

bool SaveManager::ReduceGoods(GoodsType type, int amount) {
    GoodsInfo* goods = GetGoods(type);
    // All or nothing: too few goods leave the count untouched and nothing is saved.
    if (!goods || goods->Num < amount) return false;
    goods->Num -= amount;
    Save();
    return true;
}

bool SaveManager::AddWeaponDebris(const WeaponCard& weapon, int amount) {
    auto config = GoodsConfig::FindDebris(weapon.CardNumber);
    if (!config) {
        Log::ErrorF("No weapon fragment goods for weapon card {}", weapon.CardNumber);
        return false;
    }
    if (amount > 0) {
        AddGoods(config->Id, amount, true);
        return true;
    }
    // Zero and negative amounts end up here. An amount of -5 takes 5 fragments, and fails without
    // change when fewer than 5 are held.
    return ReduceGoods(config->Id, -amount, true);
}

int SaveManager::GetWeaponDebrisCount(const WeaponCard& weapon) {
    for (const auto& goods : state.GoodsDatas) {
        auto config = goods.Config();
        if (config && config->Prop == weapon.CardNumber) return goods.Num;
    }
    return 0;
}

// The pointer leads into the client configuration's own list and is null for an unknown id;
// callers must not free it.
const GiftConfig* SaveManager::GetGiftConfig(int id) {
    for (const auto& gift : ClientStaticConfig::Instance().Gifts)
        if (gift.Id == id) return &gift;
    return nullptr;
}

// Compares offers by configured name, so two ids that share a name count as the same offer. Held
// gifts whose configuration is gone are passed over.
bool SaveManager::GiftContainsName(int id) const {
    const GiftConfig* wanted = GetGiftConfig(id);
    if (!wanted) return false;
    for (const auto& held : state.GiftDatas) {
        const GiftConfig* config = GetGiftConfig(held.Id);
        if (config && config->Name == wanted->Name) return true;
    }
    return false;
}

void SaveManager::AddGiftData(const GiftConfig& config, int value) {
    // Expired offers go first; otherwise one of the same name would still block the new offer.
    RemoveExpireGiftData();
    if (GiftContainsName(config.Id)) return;
    GiftData gift;
    gift.Id = config.Id;
    gift.Value = value;
    // LimitTime is in hours: 24 becomes 86400 seconds from now. Widening before the multiplication
    // keeps a large limit from overflowing int.
    gift.ExpireTime = ExtensionsStatic::GetTimestampSeconds() + static_cast<int64_t>(config.LimitTime) * HOURS_TO_SECONDS;
    state.GiftDatas.push_back(gift);
    Save();
}

int SaveManager::GetGiftEquip(const GiftConfig& config) {
    const int r = platform::Random::Range(0, 100);
    const int result = PickGiftAmount(config.Items, r);
    Log::MessageF("GetGiftEquip:{}", result);
    return result;
}

// Grants what an offer contains for two gift types; other types do nothing here. A role gift picks
// at random among the locked roles and does nothing when none are left.
void SaveManager::AddGiftGoods(const GiftConfig& config, int value) {
    if (config.TypeId == GiftType::Role) {
        auto data = GameData::Instance();
        if (!data) return;
        auto locked = data->GetLockRoles();
        if (locked.empty()) return;
        auto role = locked[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(locked.size())))];
        Log::MessageF("UnLock:{}", role->ItemName);
        // The lock state is written before ActiveCharacter runs, because that method skips a
        // character that still reads as locked.
        UpdateLockState(role->ItemName, 1);
        ActiveCharacter(*role);
    } else if (config.TypeId == GiftType::NotLevel) {
        // The gift's value multiplies the amount drawn from its items: a value of 200 with a drawn
        // 3 gives 600 gold.
        const int gold = value * GetGiftEquip(config);
        if (CurrentSettings* cs = CurrentSettings::Instance()) cs->UpdateGolds(gold);
        else Log::Error("Gift gold not granted: the currency service has not woken");
    }
}

void SaveManager::SetWeaponUnLock(int cardNumber) {
    const int p = PositionInWeaponsList(cardNumber, "SetWeaponUnLock");
    if (p < 0) return;
    if (p < static_cast<int>(state.WeaponLocks.size())) state.WeaponLocks[static_cast<std::size_t>(p)] = 1;
    Save();
}

void SaveManager::AddWeaponLevel(int slot, int cardNumber) {
    const int p = PositionInWeaponsList(cardNumber, "AddWeaponLevel");
    if (p < 0) return;
    // Each weapon owns four neighbouring entries, so slot 2 of the weapon at position 3 is entry
    // 14. The slot is checked on its own below, since slot 5 at position 0 would land in the next
    // weapon's entries.
    const int at = slot + p * 4;
    if (slot < 0 || slot > 3 || at >= static_cast<int>(state.WeaponLevels.size())) {
        Log::ErrorF("AddWeaponLevel: slot {} of weapon {} is outside the levels", slot, cardNumber);
    } else {
        state.WeaponLevels[static_cast<std::size_t>(at)] += 1;
    }
    Save();
}

int SaveManager::ChangeDrawId(ShapeType shape) { return ChangeDrawId(static_cast<int>(shape)); }

bool SaveManager::CheckPassLevelState(int level) const {
    auto data = GameData::Instance();
    if (!data) return false;
    // One character's record is enough. A missing record reads as -1, so level 0 counts as passed
    // just when something was stored for it.
    for (const auto& character : data->AllCharacter)
        if (character && ReadInt(character->ItemName + CardBase::LevelKey, -1) >= level) return true;
    return false;
}

// Walks the difficulties in list order and stops at the first one not passed, so the list has to
// be in ascending order. With levels 0 to 4 and a best record of 2 the result is 2; with no record
// it is -1.
int SaveManager::GetMaxPassLevel() const {
    auto data = GameData::Instance();
    if (!data) return -1;
    int passed = -1;
    for (const auto& difficulty : data->AllDifficulty) {
        if (!difficulty) continue;
        if (!CheckPassLevelState(difficulty->Level())) break;
        passed = difficulty->Level();
    }
    return passed;
}

int SaveManager::MaxTakeEquipNumber() {
    SaveManager* sm = Instance();
    // Without a save manager the limit is that of a player who has passed nothing, which is 6.
    return MaxTakeEquipNumberFor(sm ? sm->GetMaxPassLevel() : -1);
}

// Levels below 1 allow 6 pieces, 1 and 2 allow 7, and 3 or higher allow 8.
int SaveManager::MaxTakeEquipNumberFor(int passedLevel) {
    if (passedLevel > 2) return 8;
    if (passedLevel >= 1) return 7;
    return 6;
}

} // namespace bagfire
