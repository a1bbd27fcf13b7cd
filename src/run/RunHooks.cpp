#include "run/RunHooks.h"

#include <fmt/format.h>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Reset.h"
#include "data/content/GameData.h"
#include "run/ItemService.h"
#include "run/RunData.h"

namespace bagfire {

namespace {
std::string DefaultLevelText(int level) {
    static const char* const kRoman[] = {"Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ"};
    if (level >= 2 && level <= 6) return kRoman[level - 2];
    return {};
}

// Fills {i} with argument i, plainly: enough to read a description in logs and tests
// before the text service is installed.
std::string DefaultBuildText(const Effect&, const std::string& key, const std::vector<std::string>& args,
                             const std::vector<Sign>&) {
    std::string out = key;
    for (const auto& a : args) {
        out += ' ';
        out += a;
    }
    return out;
}
} // namespace

RunHooks RunHooks::Defaults() {
    RunHooks h;
    h.BuildText = DefaultBuildText;
    h.Translate = [](const std::string& key) { return ExtensionsStatic::GetTranslation(key, std::vector<std::string>{}); };
    h.LevelText = DefaultLevelText;
    h.TranslateStatName = [](const std::string& key) { return key; };
    h.CardTypeText = [](CardType type) { return std::to_string(static_cast<int>(type)); };
    h.ScalingStatsText = [](std::string_view key, float scale) {
        if (scale == 1.0f) return std::string(key);
        return fmt::format("{}%{}", static_cast<int>(scale * 100.0f), key);
    };
    h.ScalingStatsValue = [](RunData& run, std::string_view key, float scale) {
        return run.GetAllStat(key) * scale;
    };
    h.PrepareStats = [](RunData&, const WeaponStats*, const EffectList*, bool) { return PreparedStats{}; };
    h.PrepareRangedStats = [](RunData&, const RangedWeaponStats*, const EffectList*, bool) { return PreparedStats{}; };
    h.CompleteBurning = [](RunData&, const BurningData& base, bool, bool) { return base.Clone(); };
    h.ApplyCooldownReduction = [](float baseCooldown, const EffectList&) { return baseCooldown; };
    h.GetSet = [](CardType type) { return ItemService::ins().GetSet(type); };
    h.InitUnlockedPool = [] { ItemService::ins().InitUnlockedPool(); };
    h.Content = [] { return GameData::Instance(); };
    h.OpenLevelUpPick = [](std::function<void()> onShown) {
        if (onShown) onShown();
    };
    h.LocalPlayerMaxHp = [] { return 0; };
    h.SilverParticle = [] {};
    h.ShowBonusGold = [](int) {};
    h.OtherPlayerLifeSteal = [](RunData&, int) {};
    h.ItemExplosionDamage = [](RunData&, const ItemExplodingEffect&, const EffectList&) { return 0; };
    h.Explode = [](RunData&, const ItemExplodingEffect&, int, platform::Vector2) {};
    h.PendingUpgrades = [] { return std::vector<int>{}; };
    h.UnopenedCrateItems = [] { return std::vector<CardPtr>{}; };
    h.GameCombatTime = [] { return 0.0f; };
    h.LivingEnemies = []() -> std::optional<int> { return std::nullopt; };
    h.BattlePlayingOrPaused = [] { return false; };
    h.HealOtherPlayer = [](RunData&, int) {};
    return h;
}

RunHooks& RunHooks::Get() {
    static RunHooks hooks = [] {
        platform::RegisterReset("run.hooks", [] { RunHooks::Get() = RunHooks::Defaults(); });
        return Defaults();
    }();
    return hooks;
}

} // namespace bagfire
