#pragma once
// A unit's live stat block. Every unit carries two: its current values and its
// maxima. Damage, healing, movement and the screens read and write the fields
// directly; the two copy operations decide what survives a stat refresh.

namespace bagfire {

class UnitStats;

struct LiveStats {
    int health = 0;  ///< hit points left (current block) or the ceiling (maximum block)
    int speed = 0;   ///< world units per second, before bonuses and slow-downs
    int damage = 0;  ///< a monster's own attack or contact damage
    int armor = 0;   ///< flat reduction per hit for monsters; the armour stat for players
    float dodge = 0; ///< chance to dodge a dodgeable hit, 0..1
    float def = 0;   ///< the shield, used up before health; lives in the current block only

    /// Takes speed, damage, armour and dodge from `stats`, and health unless
    /// `ignore_health`. The shield is never copied, so a running shield survives every
    /// refresh and revive.
    void Copy(const LiveStats& stats, bool ignore_health);
    /// Takes the base values of a unit stat asset: health, the final speed (four times
    /// the asset's speed while roles can move) and damage. Armour, dodge and the shield stay.
    void Copy_State(const UnitStats& stats);

    bool operator==(const LiveStats&) const = default;
};

} // namespace bagfire
