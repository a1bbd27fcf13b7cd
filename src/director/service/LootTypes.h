#pragma once
// The loot of the map as the run service sees it: what a picked-up object reports, and
// what the service asks the loot pool to place.

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace bagfire {

class EquipData;

/// The kinds of loot on the map.
enum class LootKind : int { Gold = 0, Food = 1, Box = 2, LegendaryBox = 3, Diamond = 4, Equip = 5, Wood = 6 };

/// What a picked-up loot object tells the run service.
struct LootPickup {
    LootKind Type = LootKind::Gold;
    int Value = 1;
    bool Boosted = false;
    bool ToBeProcessedAtEndOfWave = false;
    platform::Vector2 Position;
    /// Who attracted it: the local player, a bot, or nothing (none of both).
    bool AttractedByLocalPlayer = false;
    bool AttractedByBot = false;
};

/// A loot object the run service wants on the map (the loot pool makes it).
struct LootDrop {
    LootKind Type = LootKind::Food;
    std::string Picture;
    bool ToBeProcessedAtEndOfWave = false;
    platform::Vector2 Start;
    /// Where it is pushed to when it appears.
    platform::Vector2 PushBack;
    float Rotation = 0;
    std::string Label;
    platform::Color LabelColor = platform::Color::white();
    bool LabelShown = false;
    bool ColliderOn = true;
    /// Where it flies by itself (wood flies home); none when `HasAttractedPos` is false.
    platform::Vector3 AttractedPos;
    bool HasAttractedPos = false;
    std::shared_ptr<EquipData> Equip;
};

} // namespace bagfire
