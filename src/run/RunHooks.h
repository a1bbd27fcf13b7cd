#pragma once
// Seams to the services that come after the run state (weapon stats, the run
// director, texts, the players). Each hook has a sound default so the run state
// works on its own; the later service installs its own function at start-up.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "run/EffectTable.h"
#include "run/effects/EffectTypes.h"

namespace bagfire::platform {
class SeamList;
}

namespace bagfire {

class RunData;
class Effect;
class WeaponStats;
class RangedWeaponStats;
class CardBase;
class GameData;
class ItemExplodingEffect;
struct SetContent;
using SuitCardEffect = SetContent;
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

    /// The master content the run rules read (cards by position, monsters, thresholds).
    std::function<std::shared_ptr<GameData>()> Content;
    /// Asks for the level-up pick screen as an overlay; `onShown` runs once it is shown
    /// (the default shows nothing and answers at once).
    std::function<void(std::function<void()> onShown)> OpenLevelUpPick;
    /// Maximum health of the run service's player (the level-up heal).
    std::function<int()> LocalPlayerMaxHp;
    /// The backpack's silver effect after silver was gained.
    std::function<void()> SilverParticle;
    /// Shows banked gold on the in-run player display.
    std::function<void(int bonusGold)> ShowBonusGold;
    /// A bot's life-steal heal (its controller's own rule).
    std::function<void(RunData& run, int amount)> OtherPlayerLifeSteal;
    /// Damage of one exploding item: the weapon stat service's base computation of its stats.
    std::function<int(RunData& run, const ItemExplodingEffect& entry, const EffectList& effects)> ItemExplosionDamage;
    /// One explosion at a position with the first entry as its effect.
    std::function<void(RunData& run, const ItemExplodingEffect& first, int damage, platform::Vector2 pos)> Explode;
    /// The run service's queue of levels waiting for a pick (the snapshot copies it).
    std::function<std::vector<int>()> PendingUpgrades;
    /// The run service's unopened crate items, in pick-up order.
    std::function<std::vector<CardPtr>()> UnopenedCrateItems;
    /// The battle controller's time in combat.
    std::function<float()> GameCombatTime;

    /// The installed hooks; reset to the defaults between tests.
    static RunHooks& Get();
    static RunHooks Defaults();
    /// The hooks whose default only stands in for a later layer, with whether that layer
    /// has filled them in. (The text, content and offer hooks default to the real thing.)
    static void ListSeams(platform::SeamList& list);
};

} // namespace bagfire
