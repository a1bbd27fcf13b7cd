// The mid-run snapshot: a run written to the GameSave record and rebuilt from it.
#include <charconv>

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/EquipData.h"
#include "data/save/GameSave.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/Effect.h"

namespace bagfire {

using platform::Log;

namespace {
// Uses the id as a position in the list, so a card's ID must equal its index there: id 5 reads
// list[5]. A negative id, one past the end or an empty slot gives null with a warning, and callers
// leave that card out.
template <class T>
std::shared_ptr<T> At(const std::vector<std::shared_ptr<T>>& list, int id, const char* listName) {
    if (id >= 0 && static_cast<size_t>(id) < list.size() && list[static_cast<size_t>(id)])
        return list[static_cast<size_t>(id)];
    Log::WarningF("snapshot: {} has no card {}; it is skipped", listName, id);
    return nullptr;
}

/// The snapshot names its character by the card's ID, whatever the card's place in the
/// list; an ID the content lacks falls back to the first character (card 1001).
std::shared_ptr<CharacterCard> CharacterById(const GameData& content, int id) {
    for (const auto& character : content.AllCharacter)
        if (character && character->ID == id) return character;
    Log::WarningF("snapshot: no character with ID {}; character 1001 is used", id);
    return content.GetCharacter(1001);
}

// Replaces the old contents, so a record that is written repeatedly does not grow.
template <size_t N>
void CopyInto(std::vector<int>& out, const std::array<int, N>& in) {
    out.assign(in.begin(), in.end());
}

// Tolerates a vector of another length: {4, 7} read as three values gives {4, 7, 0}, and surplus
// values are ignored.
template <size_t N>
std::array<int, N> CopyFrom(const std::vector<int>& in) {
    std::array<int, N> out{};
    for (size_t i = 0; i < N && i < in.size(); ++i) out[i] = in[i];
    return out;
}

// The view may be a slice in the middle of an entry, so the end is taken from its size and not
// from a terminator. Leftover characters make it fail.
bool ParseNumber(std::string_view text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Returns a copy, so changes made to the piece during the run do not reach the account's
// equipment. A missing save manager is handled like a piece that is no longer owned.
std::shared_ptr<EquipData> OwnedEquip(int id) {
    SaveManager* save = SaveManager::Instance();
    EquipData* piece = save ? save->GetEquipData(id) : nullptr;
    if (!piece) {
        Log::WarningF("snapshot: equipment {} is no longer owned; it is skipped", id);
        return nullptr;
    }
    return std::make_shared<EquipData>(*piece);
}
} // namespace

// Fills the one record the run keeps and returns a shared pointer to it, so a later call changes
// what an earlier caller holds. The lists are cleared or assigned anew before filling, or entries
// of the previous snapshot would stay in them.
std::shared_ptr<GameSave> RunData::GetState(const std::vector<UIDragItem*>& shopItems, int curBagIndex, bool BagAD) {
    if (!m_GameSave) m_GameSave = std::make_shared<GameSave>();
    GameSave& s = *m_GameSave;
    s.RefreshTimes.assign(RefreshTimes.begin(), RefreshTimes.end());
    s.AdRefreshTimes.assign(AdRefreshTimes.begin(), AdRefreshTimes.end());
    s.ElitesSpawn.clear();
    // An elite is stored as wave#type#number, for example "11#1#205". ResumeFromState splits the
    // text at the same two signs, so both sides must change together.
    for (const auto& e : ElitesSpawn)
        s.ElitesSpawn.push_back(std::to_string(e.Wave) + "#" + std::to_string(static_cast<int>(e.Type)) + "#" +
                                std::to_string(e.CardNumber));
    s.Weapons.clear();
    // Repeated IDs are kept, so two copies of one weapon come back as two.
    for (const auto& w : Weapons)
        if (w) s.Weapons.push_back(w->ID);
    s.Items.clear();
    // Other cards in the list are passed over; the characters have ID fields of their own below
    // and are added from those on resume.
    for (const auto& item : Items)
        if (std::dynamic_pointer_cast<PropCard>(item)) s.Items.push_back(item->ID);
    s.Equips.clear();
    for (const auto& e : Equips)
        if (e) s.Equips.push_back(e->Id);
    s.BagEquips.clear();
    for (const auto& e : BagEquips)
        if (e) s.BagEquips.push_back(e->Id);
    s.Effects.clear();
    // Non-int values are left out. On resume the cards and gear are added again, and these numbers
    // then correct the ints that result.
    for (const auto& [key, value] : Effects->Entries())
        if (const int* i = std::get_if<int>(&value)) s.Effects.emplace_back(key, *i);
    // These pairs serve as a filter on resume: they select which of the rebuilt entries survive,
    // and do not create entries themselves.
    s.StatsNextWave.clear();
    if (Effects->Find("stats_next_wave"))
        if (EffectList* list = Effects->GetList("stats_next_wave"))
            for (const auto& e : *list)
                if (e) s.StatsNextWave.emplace_back(e->Key, e->value);
    s.LevelUpItems.clear();
    for (const auto& c : LevelUpItems)
        if (c) s.LevelUpItems.push_back(c->ID);
    s.LockedShopItems.clear();
    for (const auto& [number, offer] : LockedShopItems) {
        if (!offer.Card) continue;
        // The kind tells ResumeFromState which list the ID belongs to: 0 for weapons, 1 for props,
        // 2 for level-ups. The slot number is not stored, only the order of the offers.
        int kind = 2;
        if (std::dynamic_pointer_cast<WeaponCard>(offer.Card)) kind = 0;
        else if (std::dynamic_pointer_cast<PropCard>(offer.Card)) kind = 1;
        s.LockedShopItems.emplace_back(kind, offer.Card->ID, offer.WaveValue);
    }
    s.ShopItems.clear();
    // Shop pieces are stored by CardNumber, unlike the weapons above, which are stored by ID. The
    // two must not be mixed when reading.
    for (const UIDragItem* piece : shopItems)
        if (piece && piece->WeaponCard) s.ShopItems.push_back(piece->WeaponCard->CardNumber);
    s.UpgradesToProcess = RunHooks::Get().PendingUpgrades();
    s.BoxItems.clear();
    auto crates = RunHooks::Get().UnopenedCrateItems();
    // Written back to front: crates A, B, C are stored as C, B, A.
    for (auto it = crates.rbegin(); it != crates.rend(); ++it)
        if (std::dynamic_pointer_cast<PropCard>(*it)) s.BoxItems.push_back((*it)->ID);
    s.ShopRerollPrice = NPCShop.ShopRerollPrice;
    s.UpgradeRerollPrice = NPCShop.UpgradeRerollPrice;
    s.LastRerollPrice = NPCShop.LastRerollPrice;
    s.InitialFreeRerolls = NPCShop.InitialFreeRerolls;
    s.FreeRerolls = NPCShop.FreeRerolls;
    s.UpgradeCards.assign(NPCShop.UpgradeCards.begin(), NPCShop.UpgradeCards.end());
    s.GameCombatTime = RunHooks::Get().GameCombatTime();
    CopyInto(s.HomeLevels, m_homeLevels);
    CopyInto(s.WeaponLevels, m_weaponLevels);
    CopyInto(s.MinerLevels, m_minerLevels);
    CopyInto(s.SpeedLocks, m_speedLocks);
    s.BagItems.clear();
    for (const UIDragItem* piece : DragWeapons) {
        if (!piece) continue;
        SaveDragItem saved;
        // Pointers to bag cells cannot outlive the run, so the cells are stored by Id. A piece
        // without a place gets -1, one without a card gets number 0.
        saved.PlaceId = piece->PlaceBagItem ? piece->PlaceBagItem->Id : -1;
        saved.CardNumber = piece->WeaponCard ? piece->WeaponCard->CardNumber : 0;
        for (const UIBagItem* cell : piece->CurBagItems)
            if (cell) saved.BagItems.push_back(cell->Id);
        s.BagItems.push_back(std::move(saved));
    }
    s.BagUnLocks = BagUnLocks;
    s.CurBagIndex = curBagIndex;
    s.CurBagAD = BagAD;
    s.ExtraBagIndex = ExtraBagIndex;

    s.NumberofWaves = NumberofWaves;
    s.GameWave = GameWave;
    s.RebirthADCount = RebirthADCount;
    s.ShopBuyAssetCount = ShopBuyAssetCount;
    s.ShopBuyAssetADCount = ShopBuyAssetADCount;
    s.IsEndLessRun = IsEndLessRun;
    s.IsMixRun = IsMixRun;
    s.ShareReviveCount = ShareReviveCount;
    s.DifficultyID = Difficulty ? Difficulty->ID : 0;
    s.BonusGold = BonusGold;
    s.Gold = Gold;
    s.GameGold = GameGold;
    s.Wood = Wood;
    s.CurrentLevel = CurrentLevel;
    s.CurrentXp = CurrentXp;
    s.DiamondNumber = DiamondNumber;
    s.FreeRefreshTime = FreeRefreshTime;
    s.BuySliverTimes = BuySliverTimes;
    s.CurrentCharacterID = CurrentCharacter ? CurrentCharacter->ID : 0;
    // Absence is -1 here because ResumeFromState takes an ID of 0 or more as a second character.
    // EquipId below follows the same rule.
    s.CurrentOtherCharacterID = CurrentOtherCharacter ? CurrentOtherCharacter->ID : -1;
    s.EquipId = EquipWeapon ? EquipWeapon->Id : -1;
    s.StartingWeapon = StartingWeapon ? StartingWeapon->CardNumber : -1;
    return m_GameSave;
}

// Applies what the account brings into a run: talents, special talents, then the level and star
// effects of the weapon cards. Without content nothing happens; without a save manager only the
// talents are skipped. The effects are applied anew on each call, so it belongs once in a rebuild.
void RunData::ApplyAccountEffects() {
    auto content = RunHooks::Get().Content();
    SaveManager* save = SaveManager::Instance();
    if (!content) return;
    if (save) {
        for (int i = 0; i < save->state.TalentLevel; ++i) {
            // Indexes repeat as 0, 1, 0 for every three levels. A TalentLevel of 5 gives 0, 1, 0,
            // 0, 1, so the first effect is applied three times and the second twice.
            const size_t index = i % 3 == 1 ? 1 : 0;
            if (index < content->TalentEffects.size() && content->TalentEffects[index])
                content->TalentEffects[index]->Apply(*this);
        }
        for (int i = 0; i < save->state.SpecialTalentLevel; ++i) {
            // The index only grows, so the first level without an effect ends the loop, with one
            // warning instead of one for each further level.
            if (static_cast<size_t>(i) >= content->SpecialTalentEffects.size()) {
                Log::WarningF("snapshot: special talent {} has no effect in the content", i);
                break;
            }
            if (auto& e = content->SpecialTalentEffects[static_cast<size_t>(i)]) e->Apply(*this);
        }
    }
    for (const auto& card : content->GetWeaponCards(1, false)) {
        if (!card || card->WeaponType == WeaponType::Money) continue;
        const int levelUp = card->LevelUp();
        // Each threshold reached applies its own entry, so a card past two thresholds gets both
        // effects and not just the later one. A card with fewer entries than thresholds is
        // allowed.
        for (size_t i = 0; i < GameData::WeaponLevelUpEffectLv.size(); ++i)
            if (levelUp >= GameData::WeaponLevelUpEffectLv[i] && i < card->LevelUpEffects.size() && card->LevelUpEffects[i])
                card->LevelUpEffects[i]->Apply(*this);
        const int starUp = card->StarUp();
        // A card with two stars applies entries 0 and 1; stars beyond the list add nothing.
        for (int i = 0; i < starUp && static_cast<size_t>(i) < card->StarlUpEffects.size(); ++i)
            if (auto& e = card->StarlUpEffects[static_cast<size_t>(i)]) e->Apply(*this);
    }
}

// Rebuilds the run by adding its cards and gear again, then corrects the int effects to the saved
// numbers. Those corrections must stay behind everything that applies effects. The save is read
// until the end, so the caller must keep it alive itself; ResetLocalPlayer, for one, replaces
// m_GameSave.
void RunData::ResumeFromState(const GameSave& save) {
    Reset(false);
    ResumedFromState = true;

    NumberofWaves = save.NumberofWaves;
    GameWave = save.GameWave;
    RefreshTimes = CopyFrom<3>(save.RefreshTimes);
    AdRefreshTimes = CopyFrom<3>(save.AdRefreshTimes);
    RebirthADCount = save.RebirthADCount;
    ShopBuyAssetCount = save.ShopBuyAssetCount;
    ShopBuyAssetADCount = save.ShopBuyAssetADCount;
    IsEndLessRun = save.IsEndLessRun;
    IsMixRun = save.IsMixRun;
    ShareReviveCount = save.ShareReviveCount;

    auto content = RunHooks::Get().Content();
    // Cards cannot be looked up without content. The plain values copied above stay, and nothing
    // below is restored.
    if (!content) {
        Log::Error("snapshot: no master content; the run cannot be rebuilt");
        return;
    }
    SetDifficulty(At(content->AllDifficulty, save.DifficultyID, "AllDifficulty"));

    BonusGold = save.BonusGold;
    Gold = save.Gold;
    CurrentLevel = save.CurrentLevel;
    CurrentXp = save.CurrentXp;
    DiamondNumber = save.DiamondNumber;
    GameGold = save.GameGold;
    Wood = save.Wood;
    FreeRefreshTime = save.FreeRefreshTime;
    BuySliverTimes = save.BuySliverTimes;
    m_curBagIndex = save.CurBagIndex;
    m_curBagAD = save.CurBagAD;
    ExtraBagIndex = save.ExtraBagIndex;
    // Derived and not part of the snapshot, so it is computed once the saved level and xp are in
    // place.
    nextlevelxp = GetNextLevelXPNeeded();

    CurrentCharacter = CharacterById(*content, save.CurrentCharacterID);
    if (CurrentCharacter) AddItem(CurrentCharacter);
    if (save.CurrentOtherCharacterID >= 0) {
        CurrentOtherCharacter = CharacterById(*content, save.CurrentOtherCharacterID);
        if (CurrentOtherCharacter) AddItem(CurrentOtherCharacter);
    }

    for (int id : save.Equips)
        if (auto piece = OwnedEquip(id)) AddEquip(piece);
    // These pieces are only listed, while those in Equips above go through AddEquip.
    for (int id : save.BagEquips)
        if (auto piece = OwnedEquip(id)) BagEquips.push_back(piece);
    // Looked up separately, so this is its own copy even if the same Id is in one of the lists
    // above.
    EquipWeapon = save.EquipId >= 0 ? OwnedEquip(save.EquipId) : nullptr;
    if (EquipWeapon) EquipWeapon->EquipThis(*this);

    StartingWeapon.reset();
    // Only the pointer is restored. If the weapon is still held it returns through save.Weapons
    // below, and adding it here as well would double it.
    for (const auto& w : content->AllWeapon)
        if (w && w->CardNumber == save.StartingWeapon) {
            StartingWeapon = w;
            break;
        }

    ElitesSpawn.clear();
    for (const auto& text : save.ElitesSpawn) {
        const size_t a = text.find('#');
        // If the first sign is missing, b is npos too, so one test of b covers both. For
        // "11#1#205" a is 2 and b is 4, which cuts out "11", "1" and "205".
        const size_t b = a == std::string::npos ? a : text.find('#', a + 1);
        int wave = 0, type = 0, number = 0;
        // The position test comes first, as the slices after it need valid positions. The type is
        // held to 0 to 2 before the cast to the enum, and a third '#' makes the last number
        // unreadable.
        if (b == std::string::npos || !ParseNumber(std::string_view(text).substr(0, a), wave) ||
            !ParseNumber(std::string_view(text).substr(a + 1, b - a - 1), type) ||
            !ParseNumber(std::string_view(text).substr(b + 1), number) || type < 0 || type > 2) {
            Log::WarningF("snapshot: elite entry '{}' cannot be read; it is dropped", text);
            continue;
        }
        const auto eliteType = static_cast<ElitesSpawn::EliteType>(type);
        // The other types carry no monster: they get number 0 and null settings, whatever number
        // was saved.
        if (eliteType != ElitesSpawn::EliteType::ELITE) {
            ElitesSpawn.emplace_back(wave, eliteType, 0, nullptr);
            continue;
        }
        std::shared_ptr<MonsterSettings> monster;
        for (const auto& m : content->AllMonsters)
            if (m && m->Nubmer == number) {
                monster = m;
                break;
            }
        // An elite without stats would spawn as nothing; the wave goes without it.
        if (!monster) {
            Log::WarningF("snapshot: elite {} of wave {} is not in the monster list; it is dropped", number, wave);
            continue;
        }
        ElitesSpawn.emplace_back(wave, eliteType, monster->Nubmer, monster->Settings);
    }

    // This has to come before the saved ints are written back; after them, the account's effects
    // would be added on top of totals that already include them.
    ApplyAccountEffects();

    for (int id : save.Weapons)
        if (auto w = At(content->AllWeapon, id, "AllWeapon")) AddWeapon(w, false);
    for (int id : save.Items)
        if (auto p = At(content->AllProp, id, "AllProp")) AddItem(p);
    for (int id : save.LevelUpItems)
        if (auto l = At(content->AllLevelUpCards, id, "AllLevelUpCards")) AddLevelUpItem(l);

    // Locked offers come back first at the next roll, so they take the first slots in order.
    int lockedSlot = 0;
    for (const auto& [kind, id, waveValue] : save.LockedShopItems) {
        // The ID is a position in the list that the kind selects, so the same ID means a different
        // card under another kind.
        CardPtr card = kind == 0 ? CardPtr(At(content->AllWeapon, id, "AllWeapon"))
                       : kind == 1 ? CardPtr(At(content->AllProp, id, "AllProp"))
                                   : CardPtr(At(content->AllLevelUpCards, id, "AllLevelUpCards"));
        // The slot advances only when the card was found. If the second of three offers is gone,
        // the others take slots 0 and 1 with no gap.
        if (card) LockedShopItems[lockedSlot++] = ShopItem(card, waveValue, false);
    }
    NPCShop.ShopRerollPrice = save.ShopRerollPrice;
    NPCShop.UpgradeRerollPrice = save.UpgradeRerollPrice;
    NPCShop.LastRerollPrice = save.LastRerollPrice;
    NPCShop.InitialFreeRerolls = save.InitialFreeRerolls;
    NPCShop.FreeRerolls = save.FreeRerolls;
    // The array keeps its fixed size: places the save does not fill are set to -1 and surplus
    // saved values are ignored.
    for (size_t i = 0; i < NPCShop.UpgradeCards.size(); ++i)
        NPCShop.UpgradeCards[i] = i < save.UpgradeCards.size() ? save.UpgradeCards[i] : -1;

    for (const auto& [key, value] : save.Effects) {
        const EffectTable::Value* slot = Effects->Find(key);
        if (slot && std::holds_alternative<int>(*slot)) {
            // A number that the rebuild already reached is left alone. If the rebuild gave 4 and
            // the save says 6, 6 is passed on.
            if (std::get<int>(*slot) != value) UpdateEffectValue(key, value);
            continue;
        }
        if (slot) {
            Log::WarningF("snapshot: key {} holds a list now; its saved number is dropped", key);
            continue;
        }
        Log::ErrorF("{}:不存在", key);
        // An absent key that was saved as 0 stays absent.
        if (value != 0) UpdateEffectValue(key, value);
    }

    if (Effects->Find("stats_next_wave"))
        if (EffectList* list = Effects->GetList("stats_next_wave")) {
            EffectList kept;
            // Adding the cards may bring back entries that were no longer pending at the snapshot.
            // For each saved pair the first entry with the same key and value is kept, in saved
            // order: from (x, 3) and (y, 2), a saved (y, 2) keeps the second alone. With nothing
            // saved the list ends empty.
            for (const auto& [key, value] : save.StatsNextWave)
                for (const auto& e : *list)
                    if (e && e->Key == key && e->value == value) {
                        kept.push_back(e);
                        break;
                    }
            *list = std::move(kept);
        }

    // The sizes given here must match the array members, or the assignments do not compile.
    m_homeLevels = CopyFrom<6>(save.HomeLevels);
    m_weaponLevels = CopyFrom<48>(save.WeaponLevels);
    m_minerLevels = CopyFrom<6>(save.MinerLevels);
    m_speedLocks = CopyFrom<3>(save.SpeedLocks);

    BagItems.clear();
    // Each piece is copied, so changes to the layout during the run leave the save as it was.
    for (const auto& piece : save.BagItems) BagItems.push_back(std::make_shared<SaveDragItem>(piece));
    BagUnLocks = save.BagUnLocks;
}

} // namespace bagfire
