// The "recommended" mark of shop and level-up offers.
#include <algorithm>
#include <charconv>
#include <map>

#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/Effect.h"

namespace bagfire {

namespace {
// Card numbers that CheckRecommendWeapons accepts for a level-up offer when the run has no weapon
// slot. InTable searches from front to back, so the order has no effect. The size is repeated in
// the return type of RecommendLevelUpTable, and too large a size would pad the table with zeros
// that match card number 0.
constexpr std::array<int, 17> LEVEL_UP_TABLE = {101, 102, 112, 201, 202, 205, 212, 213, 301,
                                                302, 305, 312, 313, 401, 402, 412, 413};
// The prop counterpart of the table above. It is not sorted (100153 stands before 100011), so a
// binary search would miss entries.
constexpr std::array<int, 34> PROP_TABLE = {100001, 100002, 100003, 100004, 100006, 100153, 100011, 100017, 100019,
                                            100025, 100027, 100029, 100034, 100039, 100043, 100044, 100045, 100157,
                                            100160, 100070, 100078, 100082, 100088, 100090, 100092, 100093, 100095,
                                            100104, 100107, 100163, 100117, 100122, 100123, 100142};

// Succeeds only if the whole text is one number that fits an int: "12" gives 12, while "", " 12"
// and "12a" fail. On failure out may still have been written, so callers must not read it.
bool ParseNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

template <size_t N>
bool InTable(const std::array<int, N>& table, int number) {
    return std::find(table.begin(), table.end(), number) != table.end();
}
} // namespace

const std::array<int, 17>& RunData::RecommendLevelUpTable() { return LEVEL_UP_TABLE; }
const std::array<int, 34>& RunData::RecommendPropTable() { return PROP_TABLE; }

// Tests run from special cases to the general one, and the first that decides ends the search:
// early harvesting, low level late in the run, the fixed tables when there is no weapon slot, and
// last the lists of the weapon held most.
bool RunData::CheckRecommendWeapons(const CardBase* mCard) const {
    if (!mCard) return false;
    const bool isProp = dynamic_cast<const PropCard*>(mCard) != nullptr;
    const bool isLevelUp = dynamic_cast<const LevelUpCard*>(mCard) != nullptr;
    const bool isWeapon = dynamic_cast<const WeaponCard*>(mCard) != nullptr;

    // Gain keys exist only once something wrote one; an absent one is a gain of 0.
    const int harvestingGain = Effects->Find("gain_stat_harvesting") ? GetInt("gain_stat_harvesting") : 0;
    // A negative harvesting gain turns this shortcut off. GameWave 5 still qualifies and 6 does
    // not; an offer without a positive harvesting effect goes on to the tests below.
    if (GameWave <= 5 && harvestingGain >= 0 && (isProp || isLevelUp)) {
        for (const auto& e : mCard->Effects)
            if (e && e->Key == "stat_harvesting" && e->value > 0) return true;
    }
    // With GameWave 12 the sum is 13 and a level 1 upgrade is refused; with GameWave 11 it is 12
    // and the upgrade is still considered.
    if (GameWave + 1 >= 13 && isLevelUp && mCard->Level() < 2) return false;
    if (GetInt("weapon_slot") <= 0) {
        if (isProp) return InTable(PROP_TABLE, mCard->CardNumber);
        if (isLevelUp) return InTable(LEVEL_UP_TABLE, mCard->CardNumber);
        return false;
    }

    auto content = RunHooks::Get().Content();
    if (!content) return false;
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    for (const auto& w : Weapons) {
        if (!w) continue;
        // The post-increment yields the old count, so a name enters order once, at its first
        // weapon.
        if (counts[w->ItemName]++ == 0) order.push_back(w->ItemName);
    }
    int highest = 0;
    for (const auto& [name, count] : counts) highest = std::max(highest, count);
    for (const auto& name : order) {
        // Names tied for the highest count are all walked: with counts 2, 2 and 1 the first two
        // are used and the third is skipped. With no weapons order is empty and the result is
        // false.
        if (counts[name] != highest) continue;
        auto curCards = content->GetCardsFromItemName(0, name);
        if (isWeapon && CheckInCards(mCard, curCards)) return true;
        if (curCards.empty()) continue;
        // The recommendation lists are read from the front card alone, so entries on the other
        // cards of that name have no effect.
        auto base = std::dynamic_pointer_cast<WeaponCard>(curCards.front());
        if (!base) continue;
        const std::vector<std::string>* list = nullptr;
        int kind = 0;
        if (isWeapon) list = &base->RecommendWeapons, kind = 0;
        else if (isProp) list = &base->RecommendProps, kind = 1;
        else if (isLevelUp) list = &base->RecommendLevelUps, kind = 2;
        if (!list) continue;
        for (const auto& text : *list) {
            int r = 0;
            if (!ParseNumber(text, r)) continue;
            // Props and level-ups are compared by card number. A weapon entry is first resolved to
            // its card and then widened to the cards sharing its ItemName, so one number can
            // recommend several cards.
            if (!isWeapon) {
                if (mCard->CardNumber == r) return true;
                continue;
            }
            auto weaponCard = content->GetWeaponCard(r);
            if (weaponCard && CheckInCards(mCard, content->GetCardsFromItemName(kind, weaponCard->ItemName)))
                return true;
        }
    }
    return false;
}

} // namespace bagfire
