#pragma once
// Enumerations declared with the cards. Their numbers are stored in the content
// files and must keep these values.

namespace bagfire {

enum class CardType {
    Character = 0, Difficulty = 1, LevelUp = 2, Prop = 3, Unique = 4, Astrict = 5, Primitive = 6,
    Precise = 7, Heavy = 8, Ethereal = 9, Gun = 10, Support = 11, Unarmed = 12, Blunt = 13,
    Elemental = 14, Tool = 15, Blade = 16, Explosive = 17, Medical = 18, Medieval = 19,
    UnAvailable = 20, Defense = 21,
};

enum class CartState { Show = 0, Equip = 1, Discard = 2 };

enum class ShapeType {
    None = 0, One = 1, TwoV = 2, TwoH = 3, ThreeV = 4, ThreeH = 5, LShaped = 6, TShaped = 7,
    TwoTwo = 8, LShapedR = 9, LShapedS = 10, GunShaped = 11, LGunShaped = 12, LShapedRS = 13,
};

enum class WeaponAttackType { Melee = 0, Range = 1, Defense = 2 };

/// The attack style of a weapon card; SHOOT makes it ranged.
enum class AttackType { SHOOT = 0, THRUST = 1, SWEEP = 2 };

enum class EquipType { Weapon = 0, Head = 1, Body = 2, Legs = 3, Ring = 4, Arm = 5 };

enum class WeaponType {
    Glove = 0, Dagger = 1, Sword = 2, Hammer = 3, Spear = 4, Darts = 5, Boomerang = 6, Axe = 7,
    Shield = 8, Money = 9, Heal = 10, Explosive = 11, Pistol = 12, FrozenGun = 13, Crossbow = 14,
    MachineGun = 15, FlameThrower = 16, Rocket = 17, Damascus = 18, BowArrow = 19, Grenade = 20,
    NailRake = 21, GoldenCudgel = 22, FlameSpear = 23, PalmleafFanyin = 24, PalmleafFanyang = 25,
    GoldenHoop = 26, Cassock = 27, Mirror = 28, AlchemyFurnace = 29, BuddhismMinigun = 30,
    CleanBottle = 31,
};

/// The entity kind of a spawned unit (shared with the battle code).
enum class EntityType { PLAYER = 0, ENEMY = 1, NEUTRAL = 2, STRUCTURE = 3, BOSS = 4 };

} // namespace bagfire
