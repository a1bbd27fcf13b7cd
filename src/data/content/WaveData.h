#pragma once
// The records a battle is made of: waves, their spawn groups and unit entries.

#include <memory>
#include <string>
#include <vector>

#include "data/content/CardTypes.h"
#include "data/content/UnitStats.h"
#include "platform/core/Math.h"

namespace bagfire {

/// One unit entry of a spawn group.
class WaveUnitData {
public:
    std::string Number;
    EntityType UnitType = EntityType::ENEMY;
    int min_number = 1;
    int max_number = 1;
    float spawn_chance = 1;
    std::string MonsterSettingsContent;
    std::shared_ptr<MonsterSettings> UnitData;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("Number", Number);
        v("UnitType", UnitType);
        v("min_number", min_number);
        v("max_number", max_number);
        v("spawn_chance", spawn_chance);
        v("MonsterSettingsContent", MonsterSettingsContent);
        v("UnitData", UnitData);
        v("Remarks", Remarks);
    }
};

/// One spawn group. Wave code works on clones so the authored groups stay as written.
struct WaveGroupData {
    float spawn_chance = 1;
    int spawn_timing = 1;
    int repeating = 999;
    int repeating_interval = 3;
    int reduce_repeating_interval = 0;
    int min_repeating_interval = 1;
    int area = -1;
    int spawn_dist_away_from_edges = 0;
    bool spawn_edge_of_map = false;
    std::string WaveUnitsContents;
    std::vector<std::shared_ptr<WaveUnitData>> wave_units_data;
    bool is_neutral = false;
    bool is_boss = false;
    bool is_horde = false;
    int min_difficulty = 0;
    int max_difficulty = 99;
    int min_wave = 0;
    int max_wave = 99;
    platform::Vector2 BirthPoint;

    template <class V>
    void Fields(V& v) {
        v("spawn_chance", spawn_chance);
        v("spawn_timing", spawn_timing);
        v("repeating", repeating);
        v("repeating_interval", repeating_interval);
        v("reduce_repeating_interval", reduce_repeating_interval);
        v("min_repeating_interval", min_repeating_interval);
        v("area", area);
        v("spawn_dist_away_from_edges", spawn_dist_away_from_edges);
        v("spawn_edge_of_map", spawn_edge_of_map);
        v("WaveUnitsContents", WaveUnitsContents);
        v("wave_units_data", wave_units_data);
        v("is_neutral", is_neutral);
        v("is_boss", is_boss);
        v("is_horde", is_horde);
        v("min_difficulty", min_difficulty);
        v("max_difficulty", max_difficulty);
        v("min_wave", min_wave);
        v("max_wave", max_wave);
        v("BirthPoint", BirthPoint);
    }

    /// A member-by-member copy with its own unit list (holding the same entries).
    WaveGroupData Clone() const { return *this; }
};

/// One wave of a difficulty.
class WaveData {
public:
    int CardNumber = 0;
    std::string WaveNumber;
    std::vector<WaveGroupData> GroupsData;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("CardNumber", CardNumber);
        v("WaveNumber", WaveNumber);
        v("GroupsData", GroupsData);
        v("Remarks", Remarks);
    }

    /// A copy whose groups are clones (the battle hands copies to the spawner).
    std::shared_ptr<WaveData> Copy() const { return std::make_shared<WaveData>(*this); }
};

} // namespace bagfire
