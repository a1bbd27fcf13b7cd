/*
 * Looks up goods definitions and turns a grant into account changes made through ContentServices.
 * Lookups read the ItemServiceContent asset and give null or an empty list when it is not loaded.
 * A grant runs from RewardDatas through RewardData to GoodsConfig::AddGoods, which branches on
 * GoodsType: random goods roll other goods, currencies and experience have their own service
 * calls, and the rest are stored by Id. The returned list holds what was granted, so for random
 * goods it differs from the goods asked for.
 */
#include "data/content/GoodsConfig.h"

#include <algorithm>

#include "data/content/ContentDatabase.h"
#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/LobbyContent.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/MissionData_SO.h"
#include "framework/text/GameText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace bagfire {

using platform::Log;

std::shared_ptr<ItemServiceContent> ItemServiceContent::Instance() { return ContentDatabase::Get<ItemServiceContent>(); }

// Null entries are skipped, and the first entry wins if two share an Id.
std::shared_ptr<GoodsConfig> ItemServiceContent::GetGoodsConfig(int id) const {
    for (const auto& config : GoodsConfigs)
        if (config && config->Id == id) return config;
    return nullptr;
}

std::vector<std::shared_ptr<GoodsConfig>> GoodsConfig::AllConfigs() {
    auto service = ItemServiceContent::Instance();
    if (!service) return {};
    return service->GoodsConfigs;
}

std::shared_ptr<GoodsConfig> GoodsConfig::Find(int id) {
    auto service = ItemServiceContent::Instance();
    return service ? service->GetGoodsConfig(id) : nullptr;
}

std::shared_ptr<GoodsConfig> GoodsConfig::FindByType(bagfire::GoodsType type) {
    for (const auto& config : AllConfigs())
        if (config && config->GoodsType == type) return config;
    return nullptr;
}

std::shared_ptr<GoodsConfig> GoodsConfig::FindDebris(int weaponCardNumber) {
    for (const auto& config : AllConfigs())
        if (config && config->GoodsType == GoodsType::WeaponDebris && config->Prop == weaponCardNumber) return config;
    return nullptr;
}

// Prop is read as a weapon card number only for fragments, so other types return before the
// lookup.
std::shared_ptr<WeaponCard> GoodsConfig::Weapon() const {
    if (GoodsType != GoodsType::WeaponDebris) return nullptr;
    auto game = GameData::Instance();
    return game ? game->GetWeaponCard(Prop) : nullptr;
}

std::string GoodsConfig::ItemName() const {
    if (GoodsType == GoodsType::WeaponDebris) {
        // "{0} {1}": level 1 has no numeral, so its name ends in the blank.
        if (auto weapon = Weapon())
            return TranslateText(weapon->ItemName) + " " + GameText::IntToStringLevelText(weapon->Level());
    }
    // Also reached by a fragment whose weapon card is not found, which then shows its own Name.
    return TranslateText(Name);
}

std::string GoodsConfig::ItemIcon() const {
    if (GoodsType == GoodsType::WeaponDebris) {
        if (auto weapon = Weapon()) return weapon->IconPath;
    }
    return IconTeam.empty() ? Icon : TranslateText(IconTeam);
}

std::string GoodsConfig::ItemDesc() const { return TranslateText(Desc); }

bool GoodsConfig::CanUse() const {
    return GoodsType == GoodsType::SelectDraw || GoodsType == GoodsType::SelectBox3 || GoodsType == GoodsType::SelectBox4;
}

// A fragment takes its weapon's rarity; its own Quality counts only when the weapon card is not
// found.
int GoodsConfig::Rarity() const {
    if (GoodsType == GoodsType::WeaponDebris) {
        if (auto weapon = Weapon()) return weapon->Rarity;
    }
    return Quality;
}

std::vector<GoodsItem> GoodsConfig::Roll(bagfire::GoodsType type, int rarity, int n) {
    std::vector<std::shared_ptr<GoodsConfig>> pool;
    for (const auto& config : AllConfigs()) {
        if (!config || config->GoodsType != type) continue;
        // Rarity filters fragments only; for other types the argument is ignored, so the Draw roll
        // can pass 0.
        if (type == GoodsType::WeaponDebris && config->Rarity() != rarity) continue;
        pool.push_back(config);
    }
    std::vector<GoodsItem> rolled;
    if (pool.empty()) {
        Log::ErrorF("Goods roll: no goods of type {} (rarity {}) to draw from", static_cast<int>(type), rarity);
        return rolled;
    }
    // Draws are made with replacement and repeats are merged: three draws A, B, A give A with 2
    // and B with 1, so the values add up to n.
    for (int i = 0; i < n; ++i) {
        auto pick = pool[platform::Random::Range(0, static_cast<int>(pool.size()))];
        auto it = std::find_if(rolled.begin(), rolled.end(), [&](const GoodsItem& g) { return g.Config == pick; });
        if (it != rolled.end()) ++it->Value;
        else rolled.emplace_back(pick, 1);
    }
    return rolled;
}

std::vector<GoodsItem> GoodsConfig::AddGoods(int n, bool save) {
    ContentServices& s = Services();
    std::vector<GoodsItem> result;
    // Needs this object to be owned by a shared_ptr; on any other instance shared_from_this
    // throws.
    auto self = shared_from_this();
    // Rolled goods are stored straight by Id, without a nested GoodsConfig::AddGoods, so the lock
    // steps of the fragment case below do not run for them.
    auto addRolled = [&](const std::vector<GoodsItem>& rolled) {
        for (const GoodsItem& g : rolled) s.AddGoods(g.Config->Id, g.Value);
        result = rolled;
    };
    switch (GoodsType) {
    case GoodsType::RandomDraw: addRolled(Roll(GoodsType::Draw, 0, n)); break;
    case GoodsType::RandomBox4: addRolled(Roll(GoodsType::WeaponDebris, 4, n)); break;
    case GoodsType::RandomBox3: addRolled(Roll(GoodsType::WeaponDebris, 3, n)); break;
    case GoodsType::WeaponDebris: {
        auto weapon = Weapon();
        // Leaves before anything is stored or saved, so the caller gets an empty list.
        if (!weapon) {
            Log::ErrorF("Goods {}: fragment of weapon {}, which has no card; not granted", Id, Prop);
            return result;
        }
        s.AddGoods(Id, n);
        // The lock state is read before UpdateLockState below changes it. The timed offer is added
        // only for rarity 3 and up: with a LimitTime of 2 it ends 7200 seconds from now.
        if (weapon->IsLock() && !s.IsTeachRunning()) {
            if (weapon->Rarity > 2) {
                int hours = 0;
                if (auto gifts = GiftPackData::Instance()) {
                    if (auto pack = gifts->GetGiftPackByID(1)) hours = pack->LimitTime;
                    else Log::Warning("Goods: gift pack 1 is missing; the timed offer expires at once");
                }
                s.AddGiftData(1, weapon->ItemName, s.NowUnix() + static_cast<int64_t>(hours) * 3600);
            }
            s.UpdateLockState(weapon->ItemName, 1);
            // Counts one step per unlocked weapon, whatever n is.
            if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(2002, 1);
        }
        result.emplace_back(self, n);
        break;
    }
    case GoodsType::Golds: s.UpdateGolds(n); result.emplace_back(self, n); break;
    case GoodsType::Diamond: s.UpdateCurrency(n); result.emplace_back(self, n); break;
    case GoodsType::Strength: s.UpdateStrength(n, true); result.emplace_back(self, n); break;
    case GoodsType::Exp: s.AddLevelExp(n); result.emplace_back(self, n); break;
    default: s.AddGoods(Id, n); result.emplace_back(self, n); break;
    }
    // Saving comes last so that it covers every change made above.
    if (save) s.Save();
    return result;
}

std::vector<GoodsItem> RewardData::AddGoods(bool save) const {
    if (!Config) {
        Log::Error("Reward without goods; nothing granted");
        return {};
    }
    return Config->AddGoods(Value, save);
}

// Entries are independent: one without goods adds nothing and the rest are still granted. With
// save set, each granted entry saves on its own. Results are not merged, so the same goods in two
// entries appear twice.
std::vector<GoodsItem> RewardDatas::AddGoods(bool save) const {
    std::vector<GoodsItem> all;
    for (const RewardData& entry : Datas) {
        auto granted = entry.AddGoods(save);
        all.insert(all.end(), granted.begin(), granted.end());
    }
    return all;
}

// A random box is listed as itself, since nothing is rolled here, and an entry without goods
// yields an item with a null Config.
std::vector<GoodsItem> RewardDatas::GetGoods() const {
    std::vector<GoodsItem> all;
    for (const RewardData& entry : Datas) all.push_back(entry.GetGoods());
    return all;
}

} // namespace bagfire
