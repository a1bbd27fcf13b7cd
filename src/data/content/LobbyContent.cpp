/*
 * Gives access to the lobby assets through ContentDatabase and searches their lists. The searches
 * are linear, return the first match or null, and hand out pointers into the asset's own vectors,
 * so a result must not outlive the asset or a change to those vectors.
 */
#include "data/content/LobbyContent.h"

#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"

namespace bagfire {

std::shared_ptr<ActivityData> ActivityData::Instance() { return ContentDatabase::Get<ActivityData>(); }
std::shared_ptr<FundData> FundData::Instance() { return ContentDatabase::Get<FundData>(); }
std::shared_ptr<ShopData> ShopData::Instance() { return ContentDatabase::Get<ShopData>(); }
std::shared_ptr<GiftPackData> GiftPackData::Instance() { return ContentDatabase::Get<GiftPackData>(); }
std::shared_ptr<MonthlyCardData> MonthlyCardData::Instance() { return ContentDatabase::Get<MonthlyCardData>(); }
std::shared_ptr<PassLevelData> PassLevelData::Instance() { return ContentDatabase::Get<PassLevelData>(); }
std::shared_ptr<SignData> SignData::Instance() { return ContentDatabase::Get<SignData>(); }
std::shared_ptr<GameStoreData> GameStoreData::Instance() { return ContentDatabase::Get<GameStoreData>(); }

std::shared_ptr<void> PassItemData::Icon() {
    // Tried once: a picture that does not load stays absent instead of being asked for every frame.
    if (!m_iconTried) {
        // Set before the load, so an empty path or an unset LoadAsset hook also uses up the single
        // try.
        m_iconTried = true;
        if (!IconPath.empty() && Services().LoadAsset) m_icon = Services().LoadAsset(IconPath, NameOrKey);
    }
    return m_icon;
}

// The local shared_ptr ends with this call, so the returned pointer stays valid only while
// something else holds the asset.
const ActivityData::ActivityConfig* ActivityData::GetActivityConfigById(int id) {
    auto data = Instance();
    if (!data) return nullptr;
    for (const auto& activity : data->Activitys)
        if (activity.Id == id) return &activity;
    return nullptr;
}

const GiftPackData::GiftPack* GiftPackData::GetGiftPackByID(int id) const {
    for (const auto& pack : LimitTimeGifts)
        if (pack.Id == id) return &pack;
    return nullptr;
}

// Searches a different list from GetGiftPackByID, so the same id can name another pack here.
const GiftPackData::GiftPack* GiftPackData::GetCommonGiftPackByID(int id) const {
    for (const auto& pack : CommonGifts)
        if (pack.Id == id) return &pack;
    return nullptr;
}

const RewardDatas* PassLevelData::GetLevelReward(int bigLevel, int level) const {
    for (const auto& row : LevelData)
        if (row.BigLevel == bigLevel && row.Level == level) return &row.Datas;
    return nullptr;
}

// Rows keep their order in the asset and are not sorted by Level; an unknown bigLevel gives an
// empty list.
std::vector<const PassLevelData::PassLevelItemData*> PassLevelData::GetBigLevelReward(int bigLevel) const {
    std::vector<const PassLevelItemData*> rows;
    for (const auto& row : LevelData)
        if (row.BigLevel == bigLevel) rows.push_back(&row);
    return rows;
}

} // namespace bagfire
