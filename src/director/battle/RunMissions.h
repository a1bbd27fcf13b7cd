#pragma once
// The mission progress a run reports: at its start, per kill, per boss, per wave passed
// with 1 health, at its finish. Every report goes to all mission lists; nothing is
// reported when the mission asset does not load.

namespace bagfire {

class RunMissions {
public:
    /// Mission kinds the battle reports.
    enum Kind : int {
        CHAPTER_PASSED = 101,
        CHARACTER_USED = 102,
        RUN_DODGE = 108,
        RUN_CRIT_CHANCE = 109,
        RUN_MAX_HP = 110,
        RUN_ELEMENTAL_DAMAGE = 111,
        RUN_HP_REGENERATION = 112,
        MONSTERS_KILLED = 114,
        STRUCTURES_HELD = 115,
        WAVE_WITH_ONE_HEALTH = 116,
        BOSSES_KILLED = 117,
        CHARACTERS_USED = 1002,
        LEVELS_ENTERED = 1006,
        GAMES_PLAYED = 1012,
    };

    /// `UpdateMissionProgress` with the amount, the needed value and the parameter.
    static void Report(int kind, int amount, int needed = 0, int param = 0);
    /// A new run's start: the character used (102, 1002) and a level entered (1006).
    static void CountRunStart();
    /// The run's stat missions: 108 to 112 with the local run's stats as the needed value,
    /// 115 with its number of structures; nothing without a local run.
    static void CheckMissionGameEffect();
};

} // namespace bagfire
