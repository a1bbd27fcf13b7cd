#pragma once
// Seams to the services that come after the run state (weapon stats, the run
// director, texts, the players). Each hook has a sound default so the run state
// works on its own; the later service installs its own function at start-up.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "run/EffectTable.h"
#include "run/effects/EffectTypes.h"

namespace bagfire {

class RunData;
class Effect;
class WeaponStats;
class RangedWeaponStats;
class CardBase;
struct SuitCardEffect;
enum class CardType;

/// What an effect description needs of a weapon stat asset prepared for a run.
struct PreparedStats {
    int Damage = 0;
    int Bounce = 0;
    std::string ScalingIcons;
    /// The run's value of the asset's own scaling list.
    float ScalingValue = 0;
};

struct RunHooks {
    /// The effect description builder (text templates, operators, colours).
    std::function<std::string(const Effect& effect, const std::string& key, const std::vector<std::string>& args,
                              const std::vector<Sign>& signs)>
        BuildText;
    /// Translation of a text key; the key itself when it has none.
    std::function<std::string(const std::string& key)> Translate;
    /// Translation of a stat or effect key through the effect-name table.
    std::function<std::string(const std::string& key)> TranslateStatName;
    /// Translated class name of a card type.
    std::function<std::string(CardType type)> CardTypeText;
    /// Display text of a level number ("Ⅱ" for 2...).
    std::function<std::string(int level)> LevelText;
    /// Text of one scaling stat at a scale (1 is 100 %).
    std::function<std::string(std::string_view key, float scale)> ScalingStatsText;
    /// Value of a one-entry scaling list for a run.
    std::function<float(RunData& run, std::string_view key, float scale)> ScalingStatsValue;
    /// A stat asset as the weapon stat service prepares it for a run (no weapon, no level).
    std::function<PreparedStats(RunData& run, const WeaponStats* stats, const EffectList* effects, bool structureMode)>
        PrepareStats;
    /// The same for a ranged stat asset (projectile effects, turrets).
    std::function<PreparedStats(RunData& run, const RangedWeaponStats* stats, const EffectList* effects,
                                bool structureMode)>
        PrepareRangedStats;
    /// A burn rule completed for a run (plain: the run's own "burn_chance" is not added).
    std::function<BurningData(RunData& run, const BurningData& base, bool plain, bool structureMode)> CompleteBurning;
    /// A structure cooldown after the run's cooldown reduction effects.
    std::function<float(float baseCooldown, const EffectList& effects)> ApplyCooldownReduction;
    /// Live enemies and bosses; nothing when no battle controller exists.
    std::function<std::optional<int>()> LivingEnemies;
    /// Whether the battle is in its Playing or Pause state.
    std::function<bool()> BattlePlayingOrPaused;
    /// Heals the player of a run state that is not the local player (bots).
    std::function<void(RunData& run, int amount)> HealOtherPlayer;

    /// The class set of a weapon class (the offer service's sets); none when it has none.
    std::function<const SuitCardEffect*(CardType type)> GetSet;

    /// Has the offer service rebuild its unlocked pools (a local player's reset).
    std::function<void()> InitUnlockedPool;

    /// The installed hooks; reset to the defaults between tests.
    static RunHooks& Get();
    static RunHooks Defaults();
};

} // namespace bagfire
