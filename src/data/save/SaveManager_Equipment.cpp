// The store of owned equipment: ids, creation, wearing, recycling and the roll.
#include <algorithm>

#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bagfire {

using platform::Log;

namespace {
// Indexed by the numeric value of EquipType and written into the wear keys, so changing the order
// or spelling would cut off wear records already stored.
constexpr const char* SLOT_NAMES[] = {"Weapon", "Head", "Body", "Legs", "Ring", "Arm"};
constexpr int FIRST_START_GOLD = 100;
constexpr int FIRST_START_GIFT_GOODS = 7;
constexpr int GUARANTEED_DRAW_AFTER = 10;

// Builds the key under which a character's worn piece is stored: card 3 with slot value 1 gives
// "EquipWeaponId_3_Head". Slot values outside 0 to 5 share the name "Unknown".
std::string WearKey(int characterCardNumber, EquipType slot) {
    const int s = static_cast<int>(slot);
    const char* name = (s >= 0 && s < 6) ? SLOT_NAMES[s] : "Unknown";
    return "EquipWeaponId_" + std::to_string(characterCardNumber) + "_" + name;
}
} // namespace

// Runs over owned and dropped pieces alike. A piece made by CreateEquip sits in both lists as one
// shared object, so InitEffect reaches it twice.
void SaveManager::InitEquipEffect() {
    for (auto& piece : state.EquipDatas)
        if (piece) piece->InitEffect();
    for (auto& piece : state.TempEquipDatas)
        if (piece) piece->InitEffect();
}

// Sets up a first start. Owned pieces are cleared before the starting weapons are handed out, so
// the order matters. Without GameData no weapons are given, but the gold and the goods are still
// attempted.
void SaveManager::InitEquipData() {
    state.EquipDatas.clear();
    if (auto data = GameData::Instance()) {
        for (const auto& character : data->AllCharacter)
            if (character) ActiveCharacter(*character);
    }
    if (CurrentSettings* cs = CurrentSettings::Instance()) cs->UpdateGolds(FIRST_START_GOLD);
    else Log::Error("First-start gold not granted: the currency service has not woken");
    AddGoods(FIRST_START_GIFT_GOODS, 1, true);
}

// Gives an unlocked character its first weapon, already worn. A locked character, or one with no
// first weapon, gets nothing and just the save happens. Nothing here checks for an earlier call,
// so calling it twice for one character creates two pieces.
void SaveManager::ActiveCharacter(const CharacterCard& character) {
    if (!character.IsLock() && !character.FirstWeapons.empty() && character.FirstWeapons[0]) {
        auto piece = std::make_shared<EquipData>();
        piece->Id = EquipId();
        // The counter moves on as soon as its value is taken, so the next piece created gets a
        // different id.
        EquipId(piece->Id + 1);
        piece->CardNumber = character.FirstWeapons[0]->CardNumber;
        piece->IsEquip = true;
        // The worn state lives in two places, the piece's IsEquip and the character's wear key,
        // and both have to be set together.
        SetEquipWeaponId(character.CardNumber, EquipType::Weapon, piece->Id);
        piece->CreateEffect();
        state.EquipDatas.push_back(std::move(piece));
    }
    Save();
}

void SaveManager::SetEquipWeaponId(int characterCardNumber, EquipType slot, int pieceId) const {
    WriteInt(WearKey(characterCardNumber, slot), pieceId);
}

int SaveManager::GetEquipWeaponId(int characterCardNumber, EquipType slot) const {
    return ReadInt(WearKey(characterCardNumber, slot), 0);
}

EquipData* SaveManager::GetEquipData(int characterCardNumber, EquipType slot) {
    const int id = GetEquipWeaponId(characterCardNumber, slot);
    // Ids start above 0 for worn pieces; 0 is what GetEquipWeaponId returns when nothing was
    // stored for the slot.
    return id > 0 ? GetEquipData(id) : nullptr;
}

// Owned pieces are searched before dropped ones. The returned pointer is borrowed from the list
// and stays valid while a shared owner still holds the piece.
EquipData* SaveManager::GetEquipData(int pieceId) {
    for (auto& piece : state.EquipDatas)
        if (piece && piece->Id == pieceId) return piece.get();
    for (auto& piece : state.TempEquipDatas)
        if (piece && piece->Id == pieceId) return piece.get();
    return nullptr;
}

// Puts a new piece in the temporary list alone and does not save. It becomes owned through
// AddDropEquip, or at once when CreateEquip makes the call.
EquipData* SaveManager::DropEquip(const EquipCard& card) {
    auto piece = std::make_shared<EquipData>();
    piece->Id = EquipId();
    EquipId(piece->Id + 1);
    piece->CardNumber = card.CardNumber;
    piece->CreateEffect();
    state.TempEquipDatas.push_back(piece);
    return piece.get();
}

EquipData* SaveManager::CreateEquip(const EquipCard& card) {
    DropEquip(card);
    // The very piece just dropped becomes owned too.
    state.EquipDatas.push_back(state.TempEquipDatas.back());
    Save();
    return state.EquipDatas.back().get();
}

void SaveManager::AddDropEquip(int pieceId) {
    for (const auto& piece : state.TempEquipDatas) {
        if (piece && piece->Id == pieceId) {
            // Shares the object instead of copying it, so the piece stays in the temporary list
            // and changes made through either list show in both.
            state.EquipDatas.push_back(piece);
            break;
        }
    }
    Save();
}

void SaveManager::AddDropEquip(const EquipData& piece) {
    // The caller keeps its own piece; the list holds a separate object created from it, with no
    // link back.
    auto copy = std::make_shared<EquipData>(piece);
    state.EquipDatas.push_back(std::move(copy));
    Save();
}

void SaveManager::RemoveEquipData(int pieceId) {
    // Searches owned pieces alone. A dropped piece with the same id stays in the temporary list,
    // where GetEquipData can still find it.
    auto it = std::find_if(state.EquipDatas.begin(), state.EquipDatas.end(),
                           [pieceId](const std::shared_ptr<EquipData>& p) { return p && p->Id == pieceId; });
    if (it != state.EquipDatas.end()) state.EquipDatas.erase(it);
    Save();
}

// Lists the unworn pieces of one slot, best first. The card level is looked up once per piece and
// kept beside it for the sort. Pieces whose card cannot be found are left out.
std::vector<EquipData*> SaveManager::GetAllNoEquipData(EquipType slot) {
    struct Entry {
        EquipData* piece;
        int cardLevel;
    };
    std::vector<Entry> entries;
    for (auto& piece : state.EquipDatas) {
        if (!piece || piece->IsEquip) continue;
        auto card = piece->Card();
        if (card && card->EquipType == slot) entries.push_back({piece.get(), card->EquipLevel});
    }
    // Higher card level wins, then higher piece level; full ties keep their stored order. Pairs of
    // card and piece level (2,5), (3,1), (3,4) come out as (3,4), (3,1), (2,5).
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.cardLevel != b.cardLevel) return a.cardLevel > b.cardLevel;
        return a.piece->Level > b.piece->Level;
    });
    std::vector<EquipData*> result;
    result.reserve(entries.size());
    for (const auto& e : entries) result.push_back(e.piece);
    return result;
}

std::shared_ptr<EquipCard> SaveManager::GetRandGetEquip(int kind, int level) const {
    auto data = GameData::Instance();
    if (!data) return nullptr;
    std::vector<std::shared_ptr<EquipCard>> pool;
    // The level filters weapons alone; for other kinds the pool holds all equipment, whatever
    // level was asked for.
    if (kind == 1) {
        for (const auto& weapon : data->AllWeapon)
            if (weapon && weapon->EquipLevel == level) pool.push_back(weapon);
    } else {
        for (const auto& equip : data->AllEquips)
            if (equip) pool.push_back(equip);
    }
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(pool.size())))];
}

// Rolls a weapon level, then creates a weapon of that level as a drop or as an owned piece. The
// counter is changed before the card is looked up, so a counted roll stays counted even when no
// card fits and null is returned.
EquipData* SaveManager::CreateEquipData(bool isDrop, bool countDraw, const std::vector<float>& chances,
                                        int defaultLevel) {
    if (countDraw) ShopTimes(ShopTimes() + 1);
    if (chances.size() < 3) Log::WarningF("Equipment roll with {} chance thresholds instead of 3", chances.size());
    const float r = platform::Random::value();
    int level = 4;
    for (int i = 0; i < 3 && i < static_cast<int>(chances.size()); ++i) {
        // The thresholds are cumulative and the first one not below the roll wins. With 0.5, 0.8
        // and 0.95, a roll of 0.7 gives level 2 and a roll of 0.97 passes all three and stays at
        // level 4.
        if (r <= chances[static_cast<std::size_t>(i)]) {
            level = i + 1;
            break;
        }
    }
    // The tenth counted roll without a level 4 is forced to level 4. A counted level 4, lucky or
    // forced, starts the count again from 0.
    if (ShopTimes() >= GUARANTEED_DRAW_AFTER) level = 4;
    if (level == 4 && countDraw) ShopTimes(0);
    // A fixed level of 1 or more replaces the result last, after the counter was handled, so the
    // counter follows the roll and not the level handed out.
    if (defaultLevel >= 1) level = defaultLevel;
    auto card = GetRandGetEquip(1, level);
    if (!card) return nullptr;
    return isDrop ? DropEquip(*card) : CreateEquip(*card);
}

} // namespace bagfire
