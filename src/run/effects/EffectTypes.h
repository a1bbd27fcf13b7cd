#pragma once
// Enumerations carried by effect assets. The numbers are stored in the assets,
// so they must never be renumbered.

namespace bagfire {

enum class EffectOwnerType { NONE = 0, CHARACTER = 1, WEAPON = 2, PROP = 3, UPGRADE = 4, LEVELUP = 5, TALENT = 6, WEAPONSKILL = 7 };

/// How Apply writes a plain integer key: add, join a list, or overwrite and restore later.
enum class StorageMethod { SUM = 0, KEY_VALUE = 1, REPLACE = 2 };

/// How a description colours its arguments. FROM_VALUE and FROM_ARG are resolved
/// by the effect before the text is built.
enum class Sign { POSITIVE = 0, NEGATIVE = 1, NEUTRAL = 2, FROM_VALUE = 3, FROM_ARG = 4 };

enum class ArgValue {
    USUAL = 0,
    VALUE = 1,
    KEY = 2,
    UNIQUE_WEAPONS = 3,
    ADDITIONAL_WEAPONS = 4,
    TIER = 5,
    SCALING_STAT = 6,
    SCALING_STAT_VALUE = 7,
    MAX_NB_OF_WAVES = 8,
};

enum class ArgFormat { USUAL = 0, PERCENT = 1, ARG_VALUE_AS_NUMBER = 2 };

enum class BurningType { Burning = 0, Bleeding = 1, Deceleration = 2, Poisoning = 3, Slowing = 4 };

} // namespace bagfire
