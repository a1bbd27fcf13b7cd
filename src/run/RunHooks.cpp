/*
 * Supplies the table of replaceable functions through which the run rules reach texts, content,
 * players and battle. Defaults builds a fresh table, in which some hooks call real services and
 * others return neutral answers. Get holds the one shared table, and callers look a hook up there
 * at the time of use, so an installed function takes effect at once. A registered reset puts the
 * defaults back, and ListSeams sets the current table beside a fresh one for reporting.
 */
#include "run/RunHooks.h"

#include <fmt/format.h>

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "framework/text/TextService.h"
#include "platform/core/Reset.h"
#include "platform/core/SeamList.h"
#include "data/content/GameData.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"

namespace bagfire {

namespace {
// The effect descriptions go through the framework's text service.
std::string DefaultBuildText(const Effect& effect, const std::string& key, const std::vector<std::string>& args,
                             const std::vector<Sign>& signs) {
    TextService::EffectTextInfo info{effect.NeedingOperator, effect.NeedingPercent};
    std::vector<TextSign> textSigns;
    textSigns.reserve(signs.size());
    // The cast goes by number, so Sign and TextSign must keep the same values in the same order.
    for (Sign s : signs) textSigns.push_back(static_cast<TextSign>(static_cast<int>(s)));
    return TextService::GetText(info, key, args, textSigns);
}
} // namespace

RunHooks RunHooks::Defaults() {
    RunHooks h;
    h.BuildText = DefaultBuildText;
    h.Translate = [](const std::string& key) { return ExtensionsStatic::GetTranslation(key, std::vector<std::string>{}); };
    h.LevelText = [](int level) { return GameText::IntToStringLevelText(level); };
    h.TranslateStatName = [](const std::string& key) {
        // A missing translation shows the key as it was passed in, not the longer key built for
        // the lookup.
        return ExtensionsStatic::FindTranslation(GameText::EffectNameKey(key)).value_or(key);
    };
    h.CardTypeText = [](CardType type) {
        std::string_view textKey = GameText::CardTypeName(static_cast<int>(type));
        return ExtensionsStatic::FindTranslation(textKey).value_or(std::string(textKey));
    };
    // A scale of 1 shows the key alone; others put a whole percentage before it, with the fraction
    // cut off: 0.125 gives 12%.
    h.ScalingStatsText = [](std::string_view key, float scale) {
        if (scale == 1.0f) return std::string(key);
        return fmt::format("{}%{}", static_cast<int>(scale * 100.0f), key);
    };
    // The stat's total times the scale: a stat of 40 at 0.5 gives 20.
    h.ScalingStatsValue = [](RunData& run, std::string_view key, float scale) {
        return run.GetAllStat(key) * scale;
    };
    h.PrepareStats = [](RunData&, const WeaponStats*, const EffectList*, bool) { return PreparedStats{}; };
    h.PrepareRangedStats = [](RunData&, const RangedWeaponStats*, const EffectList*, bool) { return PreparedStats{}; };
    // Returns an unchanged copy, so the caller can alter the result without touching the base
    // rule.
    h.CompleteBurning = [](RunData&, const BurningData& base, bool, bool) { return base.Clone(); };
    h.ApplyCooldownReduction = [](float baseCooldown, const EffectList&) { return baseCooldown; };
    h.GetSet = [](CardType type) { return ItemService::ins().GetSet(type); };
    h.InitUnlockedPool = [] { ItemService::ins().InitUnlockedPool(); };
    h.Content = [] { return GameData::Instance(); };
    // Must answer even though nothing is shown: RunData::AddXP clears ShowSelectProp in this
    // callback, and without it no further pick would be requested. The check is there because
    // calling an empty std::function throws.
    h.OpenLevelUpPick = [](std::function<void()> onShown) {
        if (onShown) onShown();
    };
    // With 0 here, a level-up heal with positive regeneration comes out at its minimum of 1.
    h.LocalPlayerMaxHp = [] { return 0; };
    h.SilverParticle = [] {};
    h.ShowBonusGold = [](int) {};
    h.OtherPlayerLifeSteal = [](RunData&, int) {};
    h.ItemExplosionDamage = [](RunData&, const ItemExplodingEffect&, const EffectList&) { return 0; };
    h.Explode = [](RunData&, const ItemExplodingEffect&, int, platform::Vector2) {};
    h.PendingUpgrades = [] { return std::vector<int>{}; };
    h.UnopenedCrateItems = [] { return std::vector<CardPtr>{}; };
    h.GameCombatTime = [] { return 0.0f; };
    // Nullopt says there is no battle to count in, which a caller can tell apart from a battle
    // with 0 enemies left.
    h.LivingEnemies = []() -> std::optional<int> { return std::nullopt; };
    h.BattlePlayingOrPaused = [] { return false; };
    h.HealOtherPlayer = [](RunData&, int) {};
    return h;
}

RunHooks& RunHooks::Get() {
    // The initializer runs once, on first use, so the reset is registered once. The reset calls
    // Get() itself and so must not run until this initialization has finished. It assigns into the
    // same object, which keeps references from earlier Get() calls valid.
    static RunHooks hooks = [] {
        platform::RegisterReset("run.hooks", [] { RunHooks::Get() = RunHooks::Defaults(); });
        return Defaults();
    }();
    return hooks;
}

void RunHooks::ListSeams(platform::SeamList& list) {
    const RunHooks& now = Get();
    // A fresh table gives each listed hook its default to be compared with.
    const RunHooks standIn = Defaults();
#define BAGFIRE_RUN_SEAM(name) list.Hook("RunHooks::" #name, now.name, standIn.name)
    BAGFIRE_RUN_SEAM(ScalingStatsText);
    BAGFIRE_RUN_SEAM(ScalingStatsValue);
    BAGFIRE_RUN_SEAM(PrepareStats);
    BAGFIRE_RUN_SEAM(PrepareRangedStats);
    BAGFIRE_RUN_SEAM(CompleteBurning);
    BAGFIRE_RUN_SEAM(ApplyCooldownReduction);
    BAGFIRE_RUN_SEAM(LivingEnemies);
    BAGFIRE_RUN_SEAM(BattlePlayingOrPaused);
    BAGFIRE_RUN_SEAM(HealOtherPlayer);
    BAGFIRE_RUN_SEAM(OpenLevelUpPick);
    BAGFIRE_RUN_SEAM(LocalPlayerMaxHp);
    BAGFIRE_RUN_SEAM(SilverParticle);
    BAGFIRE_RUN_SEAM(ShowBonusGold);
    BAGFIRE_RUN_SEAM(OtherPlayerLifeSteal);
    BAGFIRE_RUN_SEAM(ItemExplosionDamage);
    BAGFIRE_RUN_SEAM(Explode);
    BAGFIRE_RUN_SEAM(PendingUpgrades);
    BAGFIRE_RUN_SEAM(UnopenedCrateItems);
    BAGFIRE_RUN_SEAM(GameCombatTime);
#undef BAGFIRE_RUN_SEAM
}

} // namespace bagfire
