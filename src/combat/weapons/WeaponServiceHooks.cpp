// The hooks of earlier layers that the weapon stat service answers: the effect
// descriptions and the run's exploding items (RunHooks), and the weapon tooltips
// (WeaponStatsHooks), and the pictures of the stat icons the scaling texts name.
#include "combat/weapons/ShootingData.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "platform/ui/RichText.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

namespace {

// Fills the callback tables through which the run state, effect descriptions and weapon tooltips
// ask for prepared stats without calling the weapon service directly. The stat callbacks prepare a
// fresh copy of an asset, and Prepared reduces it to plain values, so nothing in the result points
// into that copy. The tooltip callbacks build shooting data for durations or hand back the
// prepared stat object itself. Each callback takes its run from the caller; installing again
// simply overwrites the same entries.
PreparedStats Prepared(RunData& run, const WeaponStats& prepared) {
    PreparedStats out;
    out.Damage = prepared.Damage();
    if (auto* ranged = dynamic_cast<const RangedWeaponStats*>(&prepared)) out.Bounce = ranged->Bounce;
    out.ScalingIcons = WeaponService::GetScalingStatsIcons(prepared.ScalingStats);
    out.ScalingValue = WeaponService::GetScalingStatsValue(run, prepared.ScalingStats);
    return out;
}

} // namespace

void WeaponService::InstallHooks() {
    // The scaling texts name each stat by its icon, "[0]" to "[15]": texts draw them inline.
    std::vector<std::string> statIcons;
    // The position in the list must match the number in the tag: entry 3, "ui/stat_3", is what
    // "[3]" draws.
    for (int i = 0; i < STAT_ICON_COUNT; ++i) statIcons.push_back("ui/stat_" + std::to_string(i));
    platform::ui::RichText::SetInlineIcons(std::move(statIcons));

    RunHooks& run = RunHooks::Get();
    run.ScalingStatsText = [](std::string_view key, float scale) { return GetScalingStatsText(key, scale); };
    // A stat of 40 at scale 0.5 counts as 20.
    run.ScalingStatsValue = [](RunData& r, std::string_view key, float scale) { return r.GetAllStat(key) * scale; };
    run.PrepareStats = [](RunData& r, const WeaponStats* stats, const EffectList* effects, bool structureMode) {
        // No weapon, card or class list stands behind these stats: card number -1 leaves out the
        // meta upgrades, and the null weapon skips the backpack rules.
        return Prepared(r, *InitBaseStats(r, stats, -1, -1, -1, nullptr, effects, structureMode, nullptr));
    };
    run.PrepareRangedStats = [](RunData& r, const RangedWeaponStats* stats, const EffectList* effects,
                                bool structureMode) {
        // The ranged preparation also works out the bounce, which Prepared then reports.
        return Prepared(r, *InitRangedStats(r, stats, -1, -1, -1, nullptr, effects, structureMode, nullptr));
    };
    run.CompleteBurning = [](RunData& r, const BurningData& base, bool plain, bool structureMode) {
        return InitBurningData(r, &base, plain, structureMode);
    };
    run.ItemExplosionDamage = [](RunData& r, const ItemExplodingEffect& entry, const EffectList& effects) {
        return InitBaseStats(r, entry.WeaponStats.get(), -1, -1, -1, nullptr, &effects, false, nullptr)->Damage();
    };

    WeaponStatsHooks& tooltips = WeaponStats::Hooks();
    tooltips.AttackDuration = [](RunData* r, const WeaponStats& stats) {
        // Melee and ranged weapons time their attacks differently, so the stat object's real type
        // picks the data class. Init must run before the duration is read.
        if (dynamic_cast<const MeleeWeaponStats*>(&stats)) {
            MeleeShootingData data;
            data.Init(r, stats, true);
            return data.GetShootingTotalDuration();
        }
        RangedShootingData data;
        data.Init(r, stats, true);
        return data.AttackDuration;
    };
    tooltips.PrepareForCard = [](RunData* r, const WeaponCard& card, int upgradeLevel,
                                 int equipId) -> std::shared_ptr<WeaponStats> {
        // Card stats can't be prepared without a run, so the tooltip gets none and must check for
        // it.
        if (!r) return nullptr;
        return InitCardStats(*r, card, upgradeLevel, equipId, nullptr);
    };
    tooltips.ScalingStatsIcons = [](const std::vector<ScalingStat>& scaling) { return GetScalingStatsIcons(scaling); };
}

} // namespace bagfire
