/*
 * Turns a shop purchase into a mission step and an analytics event. The two are separate calls
 * because the step is stored data that belongs in the purchase's commit, while the event only
 * reports it afterwards.
 */
#include "screens/offers/shop/ShopReport.h"

#include "data/content/MissionData_SO.h"
#include "framework/ui/UIServices.h"

namespace bagfire {

std::string ShopReport::GoodsTypeName(GoodsType type) {
    switch (type) {
    case GoodsType::ExpBook: return "ExpBook";
    case GoodsType::RareExpBook: return "RareExpBook";
    case GoodsType::RandomDraw: return "RandomDraw";
    case GoodsType::SelectDraw: return "SelectDraw";
    case GoodsType::Draw: return "Draw";
    case GoodsType::RisingStar: return "RisingStar";
    case GoodsType::SelectBox3: return "SelectBox3";
    case GoodsType::SelectBox4: return "SelectBox4";
    case GoodsType::RandomBox4: return "RandomBox4";
    case GoodsType::RefreshEquip: return "RefreshEquip";
    case GoodsType::RefreshSkill: return "RefreshSkill";
    case GoodsType::Revive: return "Revive";
    case GoodsType::WeaponDebris: return "WeaponDebris";
    case GoodsType::RandomBox3: return "RandomBox3";
    case GoodsType::Golds: return "Golds";
    case GoodsType::Diamond: return "Diamond";
    case GoodsType::Strength: return "Strength";
    case GoodsType::Exp: return "Exp";
    }
    // A type without a case is reported by its number, so its event still has a distinct name.
    return std::to_string(static_cast<int>(type));
}

void ShopReport::CountPurchase() {
    // Without mission data the step is skipped and the purchase goes on.
    if (auto missions = MissionData_SO::Instance()) missions->UpdateMissionProgress(MISSION_SHOP_PURCHASE, 1);
}

void ShopReport::ReportPurchase(const GoodsConfig* goods) {
    if (!goods) return;
    // The hook may be unset, so it is tested before the call; Golds would send "Shop_Golds".
    if (auto& report = UIServices::Get().ReportEvent) report("Shop_" + GoodsTypeName(goods->GoodsType), "");
}

} // namespace bagfire
