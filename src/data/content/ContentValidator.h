#pragma once
// The load-time checks of the content: positions, references, and every id and
// list that the code relies on.

#include <memory>
#include <string>
#include <vector>

#include "data/content/ContentDatabase.h"

namespace bagfire {

class GameData;
class ItemServiceContent;
class MissionData_SO;
class ProgressData;
class ActivityData;
class FundData;
class GiftPackData;
class MonthlyCardData;
class PassLevelData;
class ShopData;
class SignData;
class GameStoreData;

/// The twelve top-level assets of one content folder.
struct ContentSet {
    std::shared_ptr<GameData> game;
    std::shared_ptr<ItemServiceContent> items;
    std::shared_ptr<MissionData_SO> missions;
    std::shared_ptr<ProgressData> progress;
    std::shared_ptr<ActivityData> activities;
    std::shared_ptr<FundData> funds;
    std::shared_ptr<GiftPackData> gifts;
    std::shared_ptr<MonthlyCardData> monthlyCards;
    std::shared_ptr<PassLevelData> passLevels;
    std::shared_ptr<ShopData> shop;
    std::shared_ptr<SignData> sign;
    std::shared_ptr<GameStoreData> store;

    /// Loads all twelve through one reader.
    static ContentSet Load(ContentReader& reader);
};

class ContentValidator {
public:
    /// Adds every problem of the set to the report. `contentDir` is where the
    /// translation tables are looked up.
    static void Validate(const ContentSet& set, const std::string& contentDir, ContentReport& report);
};

} // namespace bagfire
