// The page bar's red points: each is worked out from stored state whenever the bar builds
// or a screen posts UpgradeRedPoint; none is stored.
#include "screens/lobby/Navigation.h"

#include "data/content/GameData.h"
#include "data/content/LobbyContent.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "platform/engine/GameObject.h"
#include "screens/lobby/LobbyHooks.h"
#include "screens/lobby/weapons/WeaponProgress.h"

namespace bagfire {

namespace {

// These values are slots in RedPoints, so they must match the order in which that list is filled.
// They start at 0, while the PAGE_ constants start at 1.
enum RedPoint : size_t { SHOP = 0, BATTLE = 1, LOADOUT = 2, ACTIVITIES = 3, TALENTS = 4 };

// The count key is built from the row's position: row 2 of the first list reads
// "ShopItem_2_Inventory". A row with no stored count falls back to its configured Inventory, and
// moving rows in the list would attach saved counts to different items.
bool FreeRowInStock(const std::vector<ShopData::ShopItem>& rows, const char* stem) {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].BuyType != ShopData::BuyType::ADFree) continue;
        const std::string key = std::string(stem) + std::to_string(i) + "_Inventory";
        if (prefs::GetInt(key, rows[i].Inventory) > 0) return true;
    }
    return false;
}

std::vector<OfferCondition> Conditions(const GiftPackData::ConditionGiftPack& pack) {
    std::vector<OfferCondition> out;
    for (const auto& c : pack.Conditions) out.push_back({static_cast<int>(c.CType), c.Num});
    return out;
}

} // namespace

void Navigation::SetRedPoint(size_t index, bool shown) {
    if (index < RedPoints.size() && RedPoints[index]) RedPoints[index]->SetActive(shown);
}

// Index 0 refreshes the whole set and 1 to 4 one button each; other values change nothing. The
// activities point has no index of its own and is refreshed only under 0.
void Navigation::InitRedPoints(int index) {
    switch (index) {
    case 0:
        SetRedPoint(ACTIVITIES, prefs::GetInt("ActivityTimes_1", 3) > 0);
        ChangeShopRedPoint();
        ChangeBattleRedPoint();
        ChangeBagRedPoint();
        ChangeTalentRedPoint();
        RefreshGiftStoreRP();
        break;
    case 1: ChangeShopRedPoint(); break;
    case 2: ChangeBattleRedPoint(); break;
    case 3: ChangeBagRedPoint(); break;
    case 4: ChangeTalentRedPoint(); break;
    default: break;
    }
}

void Navigation::ChangeShopRedPoint() {
    bool shown = prefs::GetInt("GemFree_IsGet", 0) == 0;
    // An unset "GemFree_IsGet" is enough to light the point, so the rows are scanned only after
    // that. They count only while HasMonthlyCard2 is set.
    if (!shown && SaveManager::HasMonthlyCard2)
        if (auto shop = ShopData::Instance())
            shown = FreeRowInStock(shop->ShopItems, "ShopItem_") || FreeRowInStock(shop->ShopItems2, "ShopItem2_");
    SetRedPoint(SHOP, shown);
}

void Navigation::ChangeBattleRedPoint() {
    auto content = GameData::Instance();
    bool shown = false;
    // Without content the bound is -1, so neither loop runs and the point goes dark. Otherwise
    // level 0 up to and including last is searched, three rewards each, until one such as
    // "Level4_Reward2_State" holds 1.
    const int last = content ? content->GetCurMaxLevel() : -1;
    for (int d = 0; d <= last && !shown; ++d)
        for (int r = 0; r < 3 && !shown; ++r)
            shown = prefs::GetInt("Level" + std::to_string(d) + "_Reward" + std::to_string(r) + "_State", 0) == 1;
    SetRedPoint(BATTLE, shown);
}

bool Navigation::AnyWeaponReady() {
    auto content = GameData::Instance();
    if (!content) return false;
    for (const auto& weapon : content->GetWeaponCards(1, true))
        if (WeaponProgress::IsReady(*weapon)) return true;
    return false;
}

void Navigation::ChangeBagRedPoint() { SetRedPoint(LOADOUT, AnyWeaponReady()); }

void Navigation::ChangeTalentRedPoint() {
    const auto& canLevelUp = LobbyHooks::Get().TalentCanLevelUp;
    // While the hook is unset the point stays dark; otherwise either of the two talent arguments
    // can light it.
    SetRedPoint(TALENTS, canLevelUp && (canLevelUp(0) || canLevelUp(1)));
}

void Navigation::RefreshGiftStoreRP() {
    for (size_t p = 0; p < StoreRPs.size(); ++p)
        if (StoreRPs[p]) StoreRPs[p]->SetActive(CheckGiftStoreRPPage(static_cast<int>(p)));
}

bool Navigation::CheckGiftStoreRPPage(int page) {
    auto gifts = GiftPackData::Instance();
    SaveManager* sm = SaveManager::Instance();
    if (!gifts || !sm) return false;
    if (page >= 0 && page <= 2) {
        const auto& packs = page == 0 ? gifts->DaySuggestGifts : page == 1 ? gifts->DayGifts : gifts->WeekGifts;
        // With nothing stored, a weekly pack counts as one in stock and a daily one as none. The
        // first free pack in stock then settles the answer, which is the monthly card flag itself.
        const int stockDefault = page == 2 ? 1 : 0;
        for (const auto& pack : packs) {
            if (pack.BuyType != ShopData::BuyType::ADFree && pack.BuyType != ShopData::BuyType::Free) continue;
            if (prefs::GetInt(pack.Name + pack.ProductId + "_Inventory", stockDefault) >= 1)
                return SaveManager::HasMonthlyCard2;
        }
        return false;
    }
    if (page == 3 || page == 4) {
        bool result = false;
        for (const auto& pack : page == 3 ? gifts->DayShoppingGifts : gifts->ExpendGifts) {
            const std::string key = pack.Name + "_State";
            const int state = prefs::GetInt(key, 0);
            // This check also writes: a pack whose conditions are first met moves from state 0 to
            // 1 and keeps its tab lit on later checks without testing them again. The loop has no
            // early exit, so every pack on the page gets its turn. States other than 0 and 1 light
            // nothing.
            if (state == 0 && sm->CheckConditions(Conditions(pack))) {
                prefs::SetInt(key, 1);
                result = true;
            } else if (state == 1) {
                result = true;
            }
        }
        return result;
    }
    return false;
}

bool Navigation::CheckGiftStoreRP() {
    for (int p = 0; p < GIFT_STORE_PAGES; ++p)
        if (CheckGiftStoreRPPage(p)) return true;
    return false;
}

} // namespace bagfire
