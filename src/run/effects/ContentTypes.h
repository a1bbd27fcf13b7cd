#pragma once
// Content types that effect kinds carry but do not look into. Declared here so
// the run state does not need the content headers in every file.

namespace bagfire {

class WeaponStats;
class RangedWeaponStats;
enum class WeaponType;
enum class ShapeType;
enum class CardType;

} // namespace bagfire
