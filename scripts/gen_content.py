#!/usr/bin/env python3
"""Writes the authored content set of the game into content/.

Everything here is our own design: names, numbers and balance. The script is
deterministic (no randomness), so running it again reproduces the committed
files exactly; `bagfire --check-content` and the content tests validate the
result. Run from the repository root:  python3 scripts/gen_content.py [output folder]
"""
import json
import os
import sys

# The output folder; a test passes another one to compare with the committed files.
OUT = sys.argv[1] if len(sys.argv) > 1 else "content"
TR = {"cards": {}, "units": {}, "lobby": {}, "missions": {}}


def tr(table, key, zh, en):
    TR[table][key] = {"zh": zh, "en": en}
    return key


def write(rel, doc):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- effects
def stat(key, value, owner=0):
    """A plain stat change, summed into the run's table."""
    e = {"kind": "WeaponBonusEffect", "Key": key, "value": value}
    if owner:
        e["EffectOwnerType"] = owner
    return e


def kind(k, key="", value=0, **fields):
    e = {"kind": k}
    if key:
        e["Key"] = key
    if value:
        e["value"] = value
    e.update(fields)
    return e


def text(key, zh, en):
    """The text key of an effect's description, with its texts ({0}, {1}, ... are the effect's arguments)."""
    return tr("cards", "Txt_Effect_" + key, zh, en)


def burning(chance, damage, duration, spread=0, btype=0):
    return {"Chance": chance, "Damage": damage, "Duration": duration, "Spread": spread, "BurningType": btype}


# ---------------------------------------------------------------- units
UNIT_STATS = {}
MONSTERS = []  # (name, number, zh, en, stats)


def unit(name, template, health, hp_wave, speed, damage, dmg_wave, coins=1, armor=0, attack_cd=1.0,
         knock=0.0, info=""):
    UNIT_STATS[name] = {
        "TemplatePath": "units/" + template, "Health": health, "HealthIncreaseEachWave": hp_wave,
        "Speed": speed, "SpeedRandomization": 30, "Damage": damage, "DamageIncreaseEachWave": dmg_wave,
        "CoinsDropped": coins, "BaseDropChance": 1.0, "ItemDropChance": 0.02, "AttackCD": attack_cd,
        "knockback_resistance": knock, "Armor": armor, "ArmorIncreaseEachWave": 0.1 if armor else 0.0,
        "UnitInformation": info}
    return "stats/units:" + name


def monster(name, number, zh, en, stats_ref):
    MONSTERS.append({"name": name, "ID": len(MONSTERS), "Nubmer": number,
                     "Name": tr("units", "Txt_Monster_" + name, zh, en), "Settings": stats_ref})
    return "units/monsters:" + name


# Every enemy kind of the battle code has one monster; plain chasers, shooters
# and chargers use the base monster class with other behaviours.
M = {}
M["Slime"] = monster("Slime", 5001, "史莱姆", "Slime", unit("Slime", "Monster_Slime", 4, 2.5, 220, 1, 0.6))
M["Bat"] = monster("Bat", 5002, "蝙蝠", "Bat", unit("Bat", "Fly_Bat", 3, 2, 300, 1, 0.6))
M["Charger"] = monster("Charger", 5003, "冲锋兽", "Charger", unit("Charger", "Monster_Charger", 8, 4, 260, 2, 0.8, knock=0.3))
M["Spitter"] = monster("Spitter", 5004, "喷吐者", "Spitter", unit("Spitter", "Monster_Spitter", 6, 3, 180, 1, 0.7, attack_cd=2.5))
M["Bullet"] = monster("Bullet", 5005, "飞弹", "Flying Shot", unit("Bullet", "BulletEnemy_Shot", 1, 0, 420, 1, 0.5, coins=0))
M["IceBullet"] = monster("IceBullet", 5006, "冰弹", "Ice Shot", unit("IceBullet", "IceBulletEnemy_Shot", 1, 0, 380, 1, 0.5, coins=0))
M["CorruptedTree"] = monster("CorruptedTree", 5007, "腐化树人", "Corrupted Tree", unit("CorruptedTree", "CorruptedTree", 30, 10, 90, 2, 1.0, coins=3, armor=2))
M["Divider"] = monster("Divider", 5008, "分裂者", "Divider", unit("Divider", "Division", 10, 4, 200, 1, 0.8, coins=2))
M["Grass"] = monster("Grass", 5009, "迷雾草丛", "Misty Grass", unit("Grass", "Grass", 20, 5, 0, 0, 0, coins=0))
M["Healer"] = monster("Healer", 5010, "治疗者", "Healer", unit("Healer", "HealerEnemy", 9, 4, 210, 1, 0.6, coins=2))
M["Lurker"] = monster("Lurker", 5011, "草中潜伏者", "Lurker", unit("Lurker", "InGrassEnemy", 7, 3, 240, 1, 0.7))
M["Lamprey"] = monster("Lamprey", 5012, "七鳃鳗", "Lamprey", unit("Lamprey", "LampreyEnemy", 14, 5, 230, 2, 0.9, coins=2))
M["Pursuer"] = monster("Pursuer", 5013, "追猎者", "Pursuer", unit("Pursuer", "Pursuer", 9, 4, 160, 2, 0.8))
M["SlasherEgg"] = monster("SlasherEgg", 5014, "利刃蛋", "Slasher Egg", unit("SlasherEgg", "SlasherEgg", 12, 4, 0, 0, 0))
M["Slasher"] = monster("Slasher", 5015, "利刃兽", "Slasher", unit("Slasher", "Monster_Slasher", 10, 4, 320, 3, 1.0))
M["Spawner"] = monster("Spawner", 5016, "孵化母体", "Brood Mother", unit("Spawner", "SpawnerEnemy", 18, 6, 120, 1, 0.7, coins=3))
M["Tentacle"] = monster("Tentacle", 5017, "触手", "Tentacle", unit("Tentacle", "TentacleEnemy", 16, 6, 60, 2, 0.8, coins=2))
M["Buffer"] = monster("Buffer", 5018, "鼓舞者", "Rallier", unit("Buffer", "Buffer", 12, 4, 190, 1, 0.6, coins=2))
M["Tree"] = monster("Tree", 5019, "果树", "Fruit Tree", unit("Tree", "Neutral_Tree", 10, 0, 0, 0, 0, coins=3))
# Elites: tougher monsters scheduled by the run (at least three).
M["EliteBrute"] = monster("EliteBrute", 6001, "精英蛮兵", "Elite Brute", unit("EliteBrute", "Elite_Brute", 400, 60, 230, 5, 1.5, coins=20, armor=3, knock=0.8))
M["EliteWitch"] = monster("EliteWitch", 6002, "精英女巫", "Elite Witch", unit("EliteWitch", "Elite_Witch", 320, 50, 200, 4, 1.2, coins=20, attack_cd=2.0, knock=0.6))
M["EliteHound"] = monster("EliteHound", 6003, "精英猎犬", "Elite Hound", unit("EliteHound", "Elite_Hound", 280, 45, 340, 4, 1.2, coins=20, knock=0.6))
M["EliteGolem"] = monster("EliteGolem", 6004, "精英石像", "Elite Golem", unit("EliteGolem", "Elite_Golem", 520, 70, 160, 6, 1.6, coins=25, armor=5, knock=1.0))
# Bosses: one per boss kind.
BOSSES = [
    ("FrostWyrm", 7001, "霜龙", "Frost Wyrm", "FrostWyrmsBoss"),
    ("Invoker", 7002, "召唤师", "Invoker", "InvokeBoss"),
    ("JadeQueen", 7003, "玉面魔后", "Jade Queen", "JadeMagicQueenBoss"),
    ("Monk", 7004, "武僧", "Iron Monk", "MonkBoss"),
    ("MortarTitan", 7005, "迫击巨人", "Mortar Titan", "MortarTitanBoss"),
    ("Predator", 7006, "掠食者", "Predator", "Predator"),
    ("Rhino", 7007, "铁甲犀牛", "Armoured Rhino", "RhinoBoss"),
    ("WildBoar", 7008, "野猪王", "Boar King", "WildBoarBoss"),
]
for i, (name, number, zh, en, template) in enumerate(BOSSES):
    M[name] = monster(name, number, zh, en, unit(name, template, 2500 + 500 * i, 300, 180, 8 + i, 2.0, coins=60, armor=4, attack_cd=3.0, knock=1.0))

UNIT_STATS["Player"] = {"TemplatePath": "units/Player", "Health": 10, "HealthIncreaseEachWave": 0, "Speed": 450,
                        "Damage": 0, "DamageIncreaseEachWave": 0, "CoinsDropped": 0, "can_drop_consumables": False}
UNIT_STATS["AIPlayer"] = dict(UNIT_STATS["Player"], TemplatePath="units/AIPlayer")

WAVE_UNITS = {}


def wave_unit(name, monster_ref, lo, hi, utype=1, chance=1.0):
    WAVE_UNITS[name] = {"UnitType": utype, "min_number": lo, "max_number": hi, "spawn_chance": chance,
                        "UnitData": monster_ref}
    return "waves/units:" + name


# ---------------------------------------------------------------- weapons
# (number, key, zh, en, WeaponType, WeaponAttackType, AttackType, classes, shape, rarity, default-unlocked, unlock-level)
WEAPONS = [
    (20069, "Pistol", "手枪", "Pistol", 12, 1, 0, [10, 7], 1, 1, True, 0),
    (20048, "Darts", "飞镖", "Darts", 5, 1, 0, [7, 6], 1, 1, True, 0),
    (20044, "Boomerang", "回旋镖", "Boomerang", 6, 1, 0, [6, 15], 3, 2, False, 1),
    (20062, "FrostGun", "冰霜枪", "Frost Gun", 13, 1, 0, [10, 14], 11, 3, False, 3),
    (20001, "MachineGun", "机枪", "Machine Gun", 15, 1, 0, [10, 8], 12, 2, True, 0),
    (20056, "Crossbow", "十字弩", "Crossbow", 14, 1, 0, [7, 19], 5, 2, False, 2),
    (20005, "RocketLauncher", "火箭筒", "Rocket Launcher", 17, 1, 0, [17, 10], 11, 1, True, 0),
    (20016, "Longbow", "长弓", "Longbow", 19, 1, 0, [7, 6], 4, 2, False, 2),
    (20009, "FlameThrower", "喷火器", "Flamethrower", 16, 1, 0, [14, 10], 12, 1, True, 0),
    (20024, "NailRake", "钉耙", "Nail Rake", 21, 1, 0, [15, 6], 6, 3, False, 4),
    (20028, "BuddhaMinigun", "佛光机枪", "Buddha Minigun", 30, 1, 0, [10, 9], 13, 4, False, 6),
    (20026, "BlastCannon", "爆破炮", "Blast Cannon", 11, 1, 0, [17, 8], 8, 3, False, 5),
    (20021, "Gauntlet", "拳套", "Gauntlet", 0, 0, 1, [12, 13], 1, 1, True, 0),
    (20037, "Broadsword", "大刀", "Broadsword", 2, 0, 2, [16, 19], 4, 1, True, 0),
    (20049, "TowerShield", "塔盾", "Tower Shield", 8, 2, 1, [21, 8], 8, 2, False, 1),
    (20077, "WarHammer", "战锤", "War Hammer", 3, 0, 2, [13, 8], 7, 3, False, 3),
    (20002, "Dagger", "匕首", "Dagger", 1, 0, 1, [16, 7], 2, 1, True, 0),
    (20003, "Spear", "长矛", "Spear", 4, 0, 1, [6, 19], 4, 2, False, 1),
    (20004, "BattleAxe", "战斧", "Battle Axe", 7, 0, 2, [16, 8], 6, 2, False, 2),
    (20006, "GoldPurse", "钱袋", "Gold Purse", 9, 2, 1, [11, 15], 1, 1, False, 0),
    (20007, "HealingStaff", "治疗法杖", "Healing Staff", 10, 2, 0, [18, 11], 4, 2, False, 2),
    (20008, "DamascusBlade", "大马士革刀", "Damascus Blade", 18, 0, 2, [16, 7], 5, 3, False, 4),
    (20010, "Grenade", "手雷", "Grenade", 20, 1, 0, [17, 15], 1, 2, False, 1),
    (20011, "GoldenCudgel", "金箍棒", "Golden Cudgel", 22, 0, 2, [13, 9], 4, 4, False, 7),
    (20012, "FlameSpear", "火尖枪", "Flame Spear", 23, 0, 1, [14, 19], 4, 3, False, 5),
    (20013, "YinFan", "阴芭蕉扇", "Yin Palm Fan", 24, 1, 0, [14, 9], 3, 3, False, 6),
    (20014, "YangFan", "阳芭蕉扇", "Yang Palm Fan", 25, 1, 0, [14, 9], 3, 3, False, 6),
    (20015, "GoldenHoop", "金刚圈", "Golden Hoop", 26, 1, 0, [9, 6], 8, 4, False, 8),
    (20017, "Cassock", "袈裟", "Cassock", 27, 2, 1, [21, 9], 8, 3, False, 4),
    (20018, "DemonMirror", "照妖镜", "Demon Mirror", 28, 2, 0, [9, 11], 2, 4, False, 8),
    (20019, "AlchemyFurnace", "炼丹炉", "Alchemy Furnace", 29, 1, 0, [14, 15], 8, 4, False, 9),
    (20020, "PureVase", "净瓶", "Pure Vase", 31, 2, 0, [18, 9], 2, 3, False, 5),
]
# Ranged traits of the meta weapons: bounce, pierce, split, explode.
TRAITS = {20001: "bounce", 20044: "bounce", 20048: "bounce", 20062: "bounce", 20009: "pierce", 20016: "pierce",
          20024: "pierce", 20028: "pierce", 20056: "pierce", 20005: "split", 20026: "explode", 20069: "replace"}
LEVELS = 4
UPGRADE_LEVELS = 30
SHAPES = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]
CARDS_WEAPONS = {}
WEAPON_UPGRADES = {}
ALL_WEAPON_REFS = []
GOODS = {}


def weapon_number(base, level):
    return base + 1000 * (level - 1)


def make_weapon_stats(w, level):
    number, key, zh, en, wtype, watype, atype, classes, shape, rarity, default, unlock = w
    scale = 1 + 0.6 * (level - 1)
    base_damage = {1: 5, 2: 7, 3: 10, 4: 14}[rarity]
    stats = {
        "coolDown": max(12, int(70 - 6 * level - 4 * rarity)),
        "damage": int(round(base_damage * scale)),
        "accuracy": 0.95 if atype == 0 else 1.0,
        "critChance": round(0.03 + 0.02 * (level - 1), 2),
        "critDamage": 1.5 + 0.25 * (rarity - 1),
        "minRange": 0,
        "maxRange": (400 if atype == 0 else 150) + 25 * level,
        "knockback": 5 if atype != 0 else 0,
        "effectScale": 1.0,
        "lifeSteal": 0.02 * (level - 1) if wtype in (18, 2) else 0.0,
        "ScalingStats": [{"StatName": "stat_ranged_damage" if atype == 0 else "stat_melee_damage",
                          "StatScale": 0.5 + 0.25 * (level - 1)}],
        "ShootingSoundPaths": ["audio/sfx/weapon_" + key.lower()],
        "IsHealing": wtype in (10, 31),
        "Recoil": 25 if atype == 0 else 10,
    }
    if wtype == 15:
        stats["AdditionalCooldownEveryXShots"] = 8
        stats["AdditionalCooldownMultiplier"] = 3.0
    if atype == 0:
        stats["kind"] = "RangedWeaponStats"
        stats.update({"NbProjectiles": 1, "MultShoot": 1, "ProjectileSpeed": 2600 + 100 * level,
                      "ProjectileTemplatePath": "projectiles/" + key})
        trait = TRAITS.get(number)
        if trait == "bounce":
            stats["Bounce"] = level
        elif trait == "pierce":
            stats["Piercing"] = level
        elif trait == "split":
            stats["SplitNum"] = 1
            stats["SplitProjectNum"] = 2 + level
        if wtype in (13, 24, 25):
            stats["NbProjectiles"] = 1 + level // 2
            stats["ProjectileSpread"] = 0.3
    else:
        stats["kind"] = "MeleeWeaponStats"
        stats["DealDmgOnReturen"] = atype == 2
        stats["AlternateAttackType"] = wtype == 22
    return stats


def make_weapons():
    for w in WEAPONS:
        number, key, zh, en, wtype, watype, atype, classes, shape, rarity, default, unlock = w
        name = tr("cards", "Txt_Weapon_" + key, zh, en)
        upgrades = []
        for u in range(1, UPGRADE_LEVELS + 1):
            rec = {"kind": "WeaponUpgradeData", "CardNumber": number, "Damage": 1 if u % 2 == 0 else 0,
                   "CritChance": 0.01 if u % 5 == 0 else 0.0}
            if u % 3 == 0:
                rec["CoolDown"] = -1
            if u % 10 == 0:
                rec["ScalingStats"] = [{"StatName": "stat_percent_damage", "StatScale": 0.05}]
            WEAPON_UPGRADES["%s_%d" % (key, u)] = rec
            upgrades.append("stats/weapon_upgrades:%s_%d" % (key, u))
        levelup_effects = []
        for i, threshold in enumerate([5, 15, 25, 35]):
            levelup_effects.append(kind("WeaponEffect", "stat_percent_damage" if i % 2 == 0 else "gain_stat_max_hp",
                                        5 + 5 * i, EffectKey="weapon_levelup_effect", EffectOwnerType=2))
        star_effects = [kind("WeaponStarEffect", "stat_percent_damage", 4 * (s + 1), EffectKey="weapon_star_effect",
                             StarLv=s + 1, Shapes=[shape]) for s in range(5)]
        for level in range(1, LEVELS + 1):
            card_number = weapon_number(number, level)
            ref_name = "%s_%d" % (key, level)
            effects = []
            if watype == 2:
                effects.append(stat("stat_max_hp", 2 * level, owner=2))
            if wtype in (10, 31):
                effects.append(stat("stat_hp_regeneration", level, owner=2))
            if wtype == 9:
                effects.append(stat("stat_harvesting", 5 * level, owner=2))
            # The burn rule, the exploding mark and the stacking bonus are read from the
            # card's effects when its stats are prepared; weapon effects are found by key.
            weapon_effects = []
            if wtype in (16, 23):
                effects.append(kind("BurningEffect", BurningData=burning(1.0, 3 + level, 3 + level),
                                    TextKey=text("WeaponBurning", "灼烧：{0}{2}伤害，共{1}次", "Burns: {0} {2} damage, {1} times")))
            if wtype in (11, 17, 20):
                effects.append(kind("ExplodingEffect", Chance=1.0, Scale=1.0 + 0.1 * level,
                                    TextKey=text("WeaponExploding", "命中时爆炸（{0}%几率）", "Explodes on hit ({0}% chance)")))
            # Neighbour bonuses of defence pieces: what the pieces lying next to them in the backpack get.
            if wtype == 8:
                weapon_effects.append(kind("NullEffect", "near_allweapon_stat", level, CustomKey="stat_armor"))
            if wtype == 27:
                weapon_effects.append(kind("NullEffect", "near_defense_stat", 2 * level, CustomKey="stat_max_hp"))
            if wtype == 28:
                weapon_effects.append(kind("NullEffect", "near_allweapon_stat", 2 * level, CustomKey="stat_crit_chance"))
            if wtype == 1:
                effects.append(kind("WeaponStackEffect", "", level, WeaponStackedName=name,
                                    WeaponStackedID=name, StatDisplayedName="stat_melee_damage",
                                    TextKey=text("WeaponStack", "每携带一把{2}，{1}+{0}", "+{0} {1} for each {2} you carry")))
            card = {
                "kind": "WeaponCard", "CardNumber": card_number, "CardTypes": classes, "ItemName": name,
                "ItemType": "Txt_CardType_Weapon", "IconPath": "Image/UI/Weapon/Weapon_%d" % number,
                "Effects": effects, "UpgradeDatas": upgrades,
                "EquipType": 0, "EquipLevel": level,
                "UpgradeValues": [0.5 if watype == 2 else 0.25] * UPGRADE_LEVELS,
                "AttackType": atype, "InGameSpritePath": "Image/Game/Weapon/Weapon_%d" % number,
                "BaseWeaponPrice": int(round((10 + 8 * rarity) * (1 + 0.9 * (level - 1)))),
                "WeaponDefaultLock": default, "Stats": make_weapon_stats(w, level),
                "HigherLevelCard": ("cards/weapons:%s_%d" % (key, level + 1)) if level < LEVELS else None,
                "UpgradePrices": [100 * (i + 1) for i in range(10)],
                "ShapeType": shape, "WeaponType": wtype, "WeaponAttackType": watype,
                "Rarity": rarity, "UnLockCondition": unlock if not default else 0,
                "LevelUpEffects": levelup_effects, "StarlUpEffects": star_effects, "WeaponEffects": weapon_effects,
            }
            if number in TRAITS and level == 1:
                card["Remarks"] = "meta weapon: " + TRAITS[number]
            CARDS_WEAPONS[ref_name] = card
            ALL_WEAPON_REFS.append("cards/weapons:" + ref_name)
        if wtype != 9:
            GOODS["Debris_%s" % key] = {"Id": 100000 + number, "GoodsType": 12, "Name": "", "Desc": "",
                                        "Icon": "Image/UI/Weapon/Weapon_%d" % number, "Prop": number, "Quality": rarity}


make_weapons()


def wref(number):
    for w in WEAPONS:
        if w[0] == number:
            return "cards/weapons:%s_1" % w[1]
    raise KeyError(number)


# ---------------------------------------------------------------- props
PROPS = []  # (number, key, zh, en, tier, price, effects, extra)


def prop(number, key, zh, en, tier, effects, **extra):
    PROPS.append((number, key, zh, en, tier, effects, extra))


RULES = [
    ("stat_max_hp", 3, "强健之心", "Sturdy Heart"), ("stat_armor", 1, "铁片", "Iron Plate"),
    ("stat_dodge", 3, "羽毛", "Feather"), ("stat_speed", 5, "轻便鞋", "Light Shoes"),
    ("stat_crit_chance", 3, "幸运骰", "Lucky Die"), ("stat_percent_damage", 5, "磨刀石", "Whetstone"),
    ("stat_melee_damage", 2, "护指", "Knuckles"), ("stat_ranged_damage", 2, "瞄准镜", "Scope"),
    ("stat_elemental_damage", 2, "火种", "Tinder"), ("stat_attack_speed", 5, "发条", "Clockwork"),
    ("stat_hp_regeneration", 2, "草药", "Herbs"), ("stat_lifesteal", 2, "獠牙", "Fang"),
    ("stat_luck", 5, "四叶草", "Clover"), ("stat_harvesting", 5, "镰刀", "Sickle"),
    ("stat_range", 20, "望远镜", "Spyglass"), ("stat_engineering", 2, "扳手", "Wrench"),
]
REQ_PROPS = [100001, 100002, 100003, 100004, 100006, 100011, 100017, 100019, 100025, 100027, 100029, 100034,
             100039, 100043, 100044, 100045, 100070, 100078, 100082, 100088, 100090, 100092, 100093, 100095,
             100104, 100107, 100117, 100122, 100123, 100142, 100153, 100157, 100160, 100163]
for i, number in enumerate(REQ_PROPS[:16]):
    key, value, zh, en = RULES[i]
    tier = 1 + i % 4
    prop(number, "Stat_%d" % number, zh, en, tier, [stat(key, value * tier, owner=3)])
BURN_CHANCE_TEXT = text("BurnChance", "命中时{0}%几率点燃敌人：{1}{3}伤害，共{2}次",
                        "{0}% chance to set an enemy on fire: {1} {3} damage, {2} times")
SPECIAL = [
    (100070, "Pacifist", "和平主义", "Pacifist", 3, [kind("PacifistEffect", "pacifist", 60,
                TextKey=text("Pacifist", "波次结束时，每个存活的敌人给予{0}银币", "Gain {0} silver for each enemy alive at the end of a wave"))]),
    (100078, "GlassCannon", "玻璃大炮", "Glass Cannon", 3,
     [stat("stat_percent_damage", 25, 3), kind("HpCapEffect", "hp_cap", 0, SetCapToCurrentMaxHp=True,
                                           TextKey=text("HpCap", "最大生命值不再超过{0}", "Max HP can no longer rise above {0}"))]),
    (100082, "Campfire", "篝火", "Campfire", 2, [kind("BurnChanceEffect", "burn_chance", 0, BurningData=burning(0.1, 3, 3), TextKey=BURN_CHANCE_TEXT)]),
    (100088, "LuckyCoin", "幸运币", "Lucky Coin", 2,
     [kind("ChanceStatDamageEffect", "stat_luck", 100, CustomKey="dmg_when_pickup_gold_from_luck", Chance=10)]),
    (100090, "Alchemy", "炼金术", "Alchemy", 3,
     [kind("ConvertStatEffect", "stat_harvesting", -1, EffectKey="convert_stats_end_of_wave", PctConverted=25.0,
           ToStat="stat_max_hp", ToValue=1)]),
    (100092, "Hoard", "藏宝", "Hoard", 3,
     [kind("GainStatForEveryStatEffect", "stat_percent_damage", 1, NumberStatScaled=30, StatScaled="materials")]),
    (100093, "Sprinter", "短跑者", "Sprinter", 2,
     [kind("StatEffect", "stat_percent_damage", 10, EffectKey="temp_stats_while_moving")]),
    (100095, "Turret", "炮台", "Turret", 3,
     [kind("TurretEffect", "", 0, SpawnCooldown=-1, TemplatePath="structures/Turret",
           Stats={"kind": "RangedWeaponStats", "damage": 5, "coolDown": 70, "maxRange": 500, "ScalingStats": [{"StatName": "stat_engineering", "StatScale": 1.0}]},
           TextKey=text("Turret", "建造一座炮台：每次射出{3}发，造成{0}{1}伤害", "Builds a turret: {3} shot(s) of {0} {1} damage"))]),
    (100104, "Landmine", "地雷", "Landmine", 2,
     [kind("StructureEffect", "", 0, SpawnCooldown=600, TemplatePath="structures/Landmine",
           Stats={"kind": "RangedWeaponStats", "damage": 10, "ScalingStats": [{"StatName": "stat_engineering", "StatScale": 1.0}]},
           TextKey=text("Landmine", "每10秒埋下一颗地雷，敌人踩中即爆炸", "Lays a landmine every 10 seconds; it blows up under an enemy"))]),
    (100107, "ExplosiveShells", "爆裂弹壳", "Explosive Shells", 3,
     [kind("ItemExplodingEffect", "explode_on_hit", 0, Chance=0.1,
           WeaponStats={"damage": 8, "ScalingStats": [{"StatName": "stat_percent_damage", "StatScale": 0.5}]},
           TextKey=text("ExplodeOnHit", "命中时{0}%几率爆炸，造成{1}{2}伤害", "{0}% chance on hit to explode for {1} {2} damage"))]),
    (100117, "SpiritOrbs", "灵魂之球", "Spirit Orbs", 3,
     [kind("ProjectileEffect", "projectiles_on_death", 1, AutoTargetEnemy=True,
           WeaponStats={"kind": "RangedWeaponStats", "damage": 4, "ProjectileTemplatePath": "projectiles/Orb"},
           TextKey=text("ProjectilesOnDeath", "敌人死亡时射出{0}颗灵魂之球：{1}{3}伤害，命中{2}次",
                        "A slain enemy lets out {0} orb(s): {1} {3} damage, {2} hit(s)"))]),
    (100122, "AlienEyes", "异形之眼", "Alien Eyes", 4,
     [kind("AlienEyesEffect", "alien_eyes", 6, AutoTargetEnemy=True,
           WeaponStats={"kind": "RangedWeaponStats", "damage": 6, "Bounce": 1, "ProjectileTemplatePath": "projectiles/Eye"},
           TextKey=text("AlienEyes", "每{4}秒向四周射出{0}只眼睛：{1}{3}伤害，命中{2}次",
                        "Every {4} s, {0} eyes fly out around you: {1} {3} damage, {2} hit(s)"))]),
    (100123, "ArenaBadge", "竞技徽章", "Arena Badge", 1, [stat("stat_max_hp", 5, 3), stat("stat_armor", 2, 3)]),
    (100142, "FrostCharm", "寒霜护符", "Frost Charm", 2, [kind("RemoveSpeedEffect", "remove_speed", 5, MaxRemoved=25,
     TextKey=text("RemoveSpeed", "敌人移动速度降低{0}%（最多{1}%）", "Enemies move {0}% slower (at most {1}%)"))]),
    (100153, "Backpack", "大背包", "Big Backpack", 4,
     [kind("ReplaceEffect", "weapon_slot", 8, TextKey=text("WeaponSlot", "最多携带{0}把武器", "Carry up to {0} weapons")), stat("stat_speed", -5, 3)]),
    (100157, "Ration", "口粮", "Ration", 1, [kind("HealingEffect", "consumable_heal", 0,
     TextKey=text("Healing", "买下时立即回复生命", "Heals you at once when bought"))]),
    (100160, "Shrinker", "缩小药水", "Shrink Potion", 2,
     [kind("StatGainsModificationEffect", "", 10, StatDisplayed="stat_dodge", StatsModified=["stat_dodge"],
           TextKey=text("StatGains", "获得的{0}提高{1}%", "+{1}% of every {0} gain"))]),
    (100163, "Battery", "电池", "Battery", 3,
     [kind("StatWithMaxEffect", "stat_engineering", 1, CustomKey="consumable_stats_while_max", MaxValue=10)]),
]
for number, key, zh, en, tier, effects in SPECIAL:
    extra = {}
    if number in (100070, 100153):
        extra["NumberLimit"] = 1
    prop(number, key, zh, en, tier, effects, **extra)
prop(100170, "MixedSoul", "混血之魂", "Mixed Soul", 4, [kind("MixEffect", "", 1, TextKey=text("Mix", "同时拥有{0}的特性", "Also gain the traits of {0}"))], PropDefaultLock=False, NumberLimit=1)
prop(100171, "Twin", "双生", "Twin Copy", 3, [], NumberLimit=1)
# A few more props: a class bonus, a tier marker, a starting item and a level-up gated one.
prop(100005, "BladeOil", "刀油", "Blade Oil", 2,
     [kind("ClassBonusEffect", "", 10, CardType=16, StatDisplayedName="stat_damage", StatName="Damage",
           TextKey=text("ClassBonus", "{2}武器{1}+{0}", "+{0} {1} for {2} weapons"))])
prop(100007, "Medal", "勋章", "Medal", 4, [kind("TierEffect", "max_weapon_tier", 3,
     TextKey=text("MaxWeaponTier", "商店中的武器最高为{0}级", "Shop weapons go up to tier {0}"))])
prop(100008, "SpareKnife", "备用小刀", "Spare Knife", 2,
     [kind("StartingItemEffect", "starting_item", 1, ItemType=2, ItemNumber=20002, Item=wref(20002))])
prop(100009, "GunsmithNotes", "枪匠笔记", "Gunsmith Notes", 3,
     [kind("LevelUpEffect", "stat_ranged_damage", 3, WeaponType=12, Level=2), stat("stat_ranged_damage", 3, 3)])
prop(100010, "GoldenPan", "金锅", "Golden Pan", 2, [stat("items_price", -5, 3), stat("weapons_price", -5, 3)])
prop(100012, "Thorns", "荆棘", "Thorns", 2,
     [kind("ChanceStatDamageEffect", "stat_armor", 200, CustomKey="dmg_on_dodge", Chance=50)])

CARDS_PROPS = {}
ALL_PROP_REFS = []
for number, key, zh, en, tier, effects, extra in PROPS:
    name = tr("cards", "Txt_Prop_" + key, zh, en)
    card = {"kind": "PropCard", "CardNumber": number, "CardTypes": [3] + ([4] if extra.get("NumberLimit") == 1 else []),
            "ItemName": name, "ItemType": "Txt_CardType_Prop", "IconPath": "Image/UI/Prop/Prop_%d" % number,
            "Effects": effects, "PropLevel": tier, "BasePropPrice": 12 + 14 * tier,
            "PropDefaultLock": extra.get("PropDefaultLock", tier <= 3), "NumberLimit": extra.get("NumberLimit", 99),
            "Tags": ["tier%d" % tier]}
    CARDS_PROPS[key] = card
    ALL_PROP_REFS.append("cards/props:" + key)

# ---------------------------------------------------------------- level-up cards
LEVELUP = [101, 102, 103, 112, 201, 202, 203, 205, 212, 213, 301, 302, 303, 305, 312, 313, 401, 402, 412, 413]
LV_STATS = {1: ("stat_max_hp", 3, "生命强化", "Vitality"), 2: ("stat_percent_damage", 5, "力量强化", "Might"),
            3: ("stat_attack_speed", 5, "迅捷强化", "Haste"), 5: ("stat_armor", 1, "护甲强化", "Toughness"),
            12: ("stat_crit_chance", 3, "精准强化", "Precision"), 13: ("stat_hp_regeneration", 2, "再生强化", "Recovery")}
CARDS_LEVELUPS = {}
ALL_LEVELUP_REFS = []
for number in LEVELUP:
    tier, kindn = divmod(number, 100)
    key, value, zh, en = LV_STATS[kindn]
    name = tr("cards", "Txt_LevelUp_%d" % number, "%s %s" % (zh, "I" * tier if tier < 4 else "IV"),
              "%s %s" % (en, ["I", "II", "III", "IV"][tier - 1]))
    CARDS_LEVELUPS["LevelUp_%d" % number] = {"kind": "LevelUpCard", "CardNumber": number, "CardTypes": [2],
                                              "ItemName": name, "ItemType": "Txt_CardType_LevelUp",
                                              "IconPath": "Image/UI/LevelUp/LevelUp_%d" % kindn,
                                              "Effects": [stat(key, value * tier, owner=5)], "LevelUpCardLevel": tier}
    ALL_LEVELUP_REFS.append("cards/levelups:LevelUp_%d" % number)

# ---------------------------------------------------------------- equipment
EQUIPS = [(1, "Helmet", "头盔", "Helmet", "stat_armor"), (2, "Vest", "背心", "Vest", "stat_max_hp"),
          (3, "Boots", "靴子", "Boots", "stat_speed"), (4, "Ring", "戒指", "Ring", "stat_luck"),
          (5, "Bracer", "护腕", "Bracer", "stat_attack_speed")]
CARDS_EQUIPS = {}
ALL_EQUIP_REFS = []
# Twelve pieces: every slot at level 1, and every level 1 to 4 present.
EQUIP_PLAN = {1: [1, 2, 3, 4, 5], 2: [1, 2, 3], 3: [4, 5], 4: [1, 2]}
for level in range(1, 5):
    for slot, key, zh, en, statkey in EQUIPS:
        if slot not in EQUIP_PLAN[level]:
            continue
        number = 30000 + slot * 100 + level
        name = tr("cards", "Txt_Equip_%s_%d" % (key, level), "%s·%s" % (zh, "一二三四"[level - 1]),
                  "%s %s" % (en, ["I", "II", "III", "IV"][level - 1]))
        CARDS_EQUIPS["%s_%d" % (key, level)] = {
            "kind": "EquipCard", "CardNumber": number, "ItemName": name, "ItemType": "Txt_CardType_Equip",
            "IconPath": "Image/UI/Equip/%s_%d" % (key, level), "Effects": [stat(statkey, 2 * level, owner=2)],
            "EquipType": slot, "EquipLevel": level, "UpgradeValues": [0.5 * level] * 20}
        ALL_EQUIP_REFS.append("cards/equips:%s_%d" % (key, level))

# ---------------------------------------------------------------- characters
CHARACTERS = [
    (1001, "Ranger", "游侠", "Ranger", True, [20069, 20048, 20021, 20037], ["20069"],
     [stat("stat_max_hp", 5, 1), stat("stat_ranged_damage", 1, 1)]),
    (1018, "Brawler", "拳师", "Brawler", False, [20021, 20002, 20037], ["20021"],
     [stat("stat_melee_damage", 3, 1), stat("stat_armor", 1, 1), stat("stat_ranged_damage", -2, 1)]),
    (1030, "Alchemist", "炼金师", "Alchemist", False, [20009, 20005, 20001], ["20009"],
     [stat("stat_elemental_damage", 3, 1), kind("BurnChanceEffect", "burn_chance", 0, BurningData=burning(0.05, 2, 3),
                                                  TextKey=BURN_CHANCE_TEXT)]),
    (1036, "Engineer", "工程师", "Engineer", False, [20001, 20048, 20069], ["20001"],
     [stat("stat_engineering", 4, 1), kind("TurretEffect", "", 0, SpawnCooldown=-1, TemplatePath="structures/Turret",
                                             Stats={"kind": "RangedWeaponStats", "damage": 4, "coolDown": 80, "maxRange": 450},
                                             TextKey="Txt_Effect_Turret")]),
]
CARDS_CHARS = {}
ALL_CHAR_REFS = []
for number, key, zh, en, default, first, rec, effects in CHARACTERS:
    name = tr("cards", "Txt_Character_" + key, zh, en)
    CARDS_CHARS[key] = {
        "kind": "CharacterCard", "CardNumber": number, "CardTypes": [0], "ItemName": name,
        "ItemType": "Txt_CardType_Character", "IconPath": "Image/UI/Role/Role_%d" % number, "Effects": effects,
        "DefaultLockState": default, "FirstWeapons": [wref(x) for x in first],
        "AppearanceDatas": [{"CardNumber": number, "SpritePath": "Image/Game/Role/%s_body" % key, "Position": "Body",
                             "DisplayPriority": 1, "Depth": 0}],
        "WantedTags": ["tier2", "tier3"], "RecommendWeapons": rec}
    ALL_CHAR_REFS.append("cards/characters:" + key)

# ---------------------------------------------------------------- waves and difficulties
MAPS = ["Map_Base", "Map_01", "Map_02", "Map_03", "Map_04", "Map_05"]
FODDER = ["Slime", "Bat", "Charger", "Spitter", "Lurker", "Pursuer", "Healer", "Buffer", "Divider", "Slasher"]
# Bullets and grass are not sent by waves: the monsters' attacks make them (the tentacle's
# and the witch's shots, the lurker's, the hound's and the jade queen's grass).
SPECIALS = ["Lamprey", "Spawner", "Tentacle", "CorruptedTree", "SlasherEgg"]
for name in FODDER + SPECIALS:
    wave_unit(name, M[name], 1, 3)
    wave_unit(name + "_Pack", M[name], 3, 6)
for name, *_ in BOSSES:
    wave_unit(name, M[name], 1, 1, utype=4)
wave_unit("Tree", M["Tree"], 1, 2, utype=2)
wave_unit("EliteBrute", M["EliteBrute"], 1, 1)
DIFFICULTY_NAMES = ["新手林地", "荒野小径", "落日峡谷", "迷雾沼泽", "寒霜高原", "熔岩裂谷", "古树密林", "沙暴荒漠",
                    "幽暗洞窟", "雷鸣山巅", "腐化之地", "冰封王座", "烈焰神殿", "深渊边缘", "星陨废墟", "龙骨荒原",
                    "幻影迷宫", "无尽长夜", "混沌之门", "终焉战场", "试炼之巅"]
DIFFICULTY_EN = ["Greenwood", "Wild Trail", "Sunset Canyon", "Misty Marsh", "Frost Plateau", "Lava Rift",
                 "Elder Forest", "Sandstorm Waste", "Dark Cavern", "Thunder Peak", "Blighted Land", "Frozen Throne",
                 "Flame Temple", "Abyss Edge", "Fallen Star Ruins", "Dragonbone Plain", "Phantom Maze",
                 "Endless Night", "Chaos Gate", "Final Battlefield", "Summit of Trials"]
WAVES = {}
CARDS_DIFFS = {}
ALL_DIFF_REFS = []


def group(units, timing=1, repeating=999, interval=3, chance=1.0, edge=False, area=-1, boss=False, horde=False,
          neutral=False, reduce=0):
    g = {"spawn_chance": chance, "spawn_timing": timing, "repeating": repeating, "repeating_interval": interval,
         "reduce_repeating_interval": reduce, "min_repeating_interval": 1, "area": area,
         "spawn_edge_of_map": edge, "wave_units_data": units}
    if boss:
        g["is_boss"] = True
    if horde:
        g["is_horde"] = True
    if neutral:
        g["is_neutral"] = True
    return g


for level in range(21):
    name = tr("cards", "Txt_Difficulty_%02d" % level, DIFFICULTY_NAMES[level], DIFFICULTY_EN[level])
    wave_refs = []
    for w in range(1, 21):
        groups = []
        # The first monster types come early; later waves add more kinds and faster releases.
        kinds = FODDER[: min(len(FODDER), 2 + (w + level) // 3)]
        for i, k in enumerate(kinds[-3:]):
            pack = "_Pack" if (w + level) > 12 and i == 0 else ""
            groups.append(group(["waves/units:" + k + pack], timing=1 + 3 * i, interval=max(2, 5 - (w + level) // 8),
                                reduce=0))
        if w >= 3:
            special = SPECIALS[(w + level) % len(SPECIALS)]
            groups.append(group(["waves/units:" + special], timing=8, repeating=3 + w // 4, interval=9,
                                chance=0.8))
        if w % 5 == 0 and w < 20:
            groups.append(group(["waves/units:EliteBrute"], timing=15, repeating=0, chance=0.5 + 0.02 * level))
        if w in (10, 20):
            boss = BOSSES[(level + (0 if w == 20 else 3)) % len(BOSSES)][0]
            groups.append(group(["waves/units:" + boss], timing=2, repeating=0, boss=True))
        key = "D%02d_W%02d" % (level, w)
        WAVES.setdefault("difficulty_%02d" % level, {})[key] = {
            "CardNumber": 40000 + level, "WaveNumber": str(w), "GroupsData": groups}
        wave_refs.append("waves/difficulty_%02d:%s" % (level, key))
    CARDS_DIFFS["Difficulty_%02d" % level] = {
        "kind": "DifficultyCard", "ID": level, "CardNumber": 40000 + level, "CardTypes": [1], "ItemName": name,
        "ItemType": "Txt_CardType_Difficulty", "IconPath": "Image/UI/Map/Map_%02d" % level,
        "Effects": ([stat("enemy_health", 5 * level, 0), stat("enemy_damage", 3 * level, 0)] if level else []),
        "DifficultyLevel": level, "LevelTime": [20 + min(40, 3 * w) for w in range(20)],
        "MaxEnemies": 80 + 5 * level, "MaxWave": 20, "EnemyHPIncrease": 1 + level // 4,
        "EnemyHPEachWaveIncrease": 1 + level // 6, "BossHPIncrease": 1 + level // 3,
        "BossHPEachWaveIncrease": 1 + level // 5, "DropChance": 0.1, "DropEquipChances": [0.05, 0.02, 0.01, 0.005],
        "EliteDropChance": [0.5], "EliteDropEquipChances": [0.2, 0.1, 0.05, 0.02],
        "DifficultyMapInfor": {"IconName": "Image/UI/Map/MapIcon_%02d" % level, "MapAssetName": MAPS[level % len(MAPS)],
                               "AnimName": "", "BGMPaths": ["audio/music/battle_%02d" % (1 + level % 4)],
                               "MapColor": [1, 1, 1, 1]},
        "AllWaveData": wave_refs, "AddExp": round(1.0 + 0.05 * level, 2), "CurMaxEnemies": 80 + 5 * level}
    ALL_DIFF_REFS.append("cards/difficulties:Difficulty_%02d" % level)

# ---------------------------------------------------------------- goods
GOODS_BASE = [
    (1, 0, "ExpBook", "经验书", "Experience Book", "用于升级天赋。", "Used to learn talents.", 2),
    (2, 1, "RareExpBook", "稀有经验书", "Rare Experience Book", "用于升级特殊天赋。", "Used to learn special talents.", 4),
    (3, 9, "RefreshTicket", "刷新券", "Refresh Ticket", "免费刷新一次背包商店。", "Refreshes the backpack shop once.", 2),
    (4, 10, "SkillTicket", "重选券", "Reroll Ticket", "免费刷新一次升级选择。", "Rerolls a level-up pick once.", 2),
    (13, 2, "RandomBlueprint", "随机图纸", "Random Blueprint", "获得时随机变为一张图纸。", "Becomes a random blueprint.", 2),
    (14, 3, "SelectBlueprint", "自选图纸", "Chosen Blueprint", "打开后选择一张图纸。", "Open it to choose a blueprint.", 3),
    (15, 6, "SelectBox3", "史诗自选箱", "Epic Choice Box", "选择一件史诗武器的碎片。", "Choose fragments of an epic weapon.", 3),
    (16, 7, "SelectBox4", "传说自选箱", "Legendary Choice Box", "选择一件传说武器的碎片。", "Choose fragments of a legendary weapon.", 4),
    (17, 13, "RandomBox3", "史诗随机箱", "Epic Random Box", "随机获得史诗武器碎片。", "Gives random epic weapon fragments.", 3),
    (18, 8, "RandomBox4", "传说随机箱", "Legendary Random Box", "随机获得传说武器碎片。", "Gives random legendary weapon fragments.", 4),
    (19, 11, "ReviveToken", "复活币", "Revive Token", "战斗中复活一次。", "Revives you once in battle.", 3),
    (20, 5, "RisingStar", "升星石", "Star Stone", "用于武器升星。", "Used to add stars to weapons.", 3),
    (1000, 101, "Golds", "金币", "Gold", "通用货币。", "The common currency.", 1),
    (1001, 102, "Diamond", "钻石", "Diamonds", "珍贵的货币。", "The precious currency.", 4),
    (1002, 103, "Strength", "体力", "Stamina", "开始战斗需要消耗体力。", "Starting a battle costs stamina.", 2),
    (1003, 104, "Exp", "账号经验", "Account Experience", "提升账号等级。", "Raises the account level.", 2),
]
SHAPE_NAMES = {5: ("单格图纸", "Single-Cell Blueprint"), 6: ("双格图纸", "Two-Cell Blueprint"),
               7: ("三格图纸", "Three-Cell Blueprint"), 8: ("L形图纸", "L-Shaped Blueprint"),
               9: ("方形图纸", "Square Blueprint"), 10: ("T形图纸", "T-Shaped Blueprint"),
               11: ("枪形图纸", "Gun-Shaped Blueprint"), 12: ("长枪形图纸", "Long Gun Blueprint")}
for gid, (zh, en) in SHAPE_NAMES.items():
    GOODS_BASE.append((gid, 4, "Blueprint_%d" % gid, zh, en, "用于升级对应形状的武器。", "Upgrades weapons of its shape.", 2))
for gid, gtype, key, zh, en, dzh, den, q in GOODS_BASE:
    GOODS[key] = {"Id": gid, "GoodsType": gtype, "Name": tr("lobby", "Txt_Goods_" + key, zh, en),
                  "Icon": "Image/UI/Goods/Goods_%d" % gid, "Desc": tr("lobby", "Txt_GoodsDesc_" + key, dzh, den),
                  "Quality": q}
GOODS = dict(sorted(GOODS.items(), key=lambda kv: kv[1]["Id"]))
G = {k: "goods/goods:" + k for k in GOODS}


def reward(*pairs):
    return {"Datas": [{"Config": G[k], "Value": v} for k, v in pairs]}


# ---------------------------------------------------------------- missions
MISSION_TEXT = {
    101: ("通关章节{0}", "Clear chapter {0}"), 103: ("开启宝箱{0}次", "Open {0} chests"),
    104: ("装满武器栏{0}次", "Fill the weapon slots {0} times"), 105: ("升级武器{0}次", "Upgrade weapons {0} times"),
    106: ("穿戴全部装备", "Wear a full loadout"), 107: ("升级角色{0}次", "Upgrade characters {0} times"),
    108: ("闪避达到{0}", "Reach {0} dodge"), 109: ("暴击率达到{0}", "Reach {0} critical chance"),
    110: ("最大生命值达到{0}", "Reach {0} maximum health"), 111: ("元素伤害达到{0}", "Reach {0} elemental damage"),
    112: ("生命再生达到{0}", "Reach {0} health regeneration"), 113: ("砍倒{0}棵树", "Cut down {0} trees"),
    114: ("击杀{0}只怪物", "Defeat {0} monsters"), 115: ("拥有{0}个建筑", "Own {0} structures"),
    116: ("以1点生命通过一波", "Clear a wave with 1 health"), 117: ("击杀{0}个首领", "Defeat {0} bosses"),
    999: ("完成当日全部任务", "Complete a day of tasks"), 1001: ("每日登录", "Log in today"),
    1003: ("角色提升{0}次", "Improve your character {0} times"), 1004: ("领取巡逻奖励{0}次", "Claim patrol rewards {0} times"),
    1005: ("商店购买{0}次", "Buy in the shop {0} times"), 1007: ("武器祈愿{0}次", "Make {0} weapon draws"),
    1008: ("扫荡{0}次", "Sweep {0} times"), 1009: ("购买体力{0}次", "Buy stamina {0} times"),
    1011: ("累计登录{0}天", "Log in on {0} days"), 1012: ("进行{0}场游戏", "Play {0} games"),
    1999: ("完成所有每日任务", "Complete every daily task"), 2001: ("解锁{0}个天赋", "Unlock {0} talents"),
    2002: ("解锁{0}件武器", "Unlock {0} weapons"), 2003: ("消耗{0}钻石", "Spend {0} diamonds"),
    2004: ("账号等级达到{0}", "Reach account level {0}"), 2005: ("获得{0}金币", "Gain {0} gold"),
}


def mission(kind, mid, value, exp=10, op=3, need=0):
    return {"MissionName": kind, "missionID": mid, "Exp": exp, "Value": value, "OperateType": op, "NeedValue": need}


new_player = []
NP_PLAN = [[(1001, 1), (1012, 1), (114, 100)], [(101, 1, 0, 0), (1003, 5), (2004, 2)],
           [(1007, 1), (105, 2), (114, 300)], [(101, 1, 3, 1), (1004, 2), (1005, 1)],
           [(2001, 1), (117, 1), (1012, 5)], [(101, 1, 3, 3), (2002, 2), (2005, 5000)],
           [(1011, 7), (2003, 200), (114, 1000)]]
mid = 1001
for day, plan in enumerate(NP_PLAN):
    ms = []
    for entry in plan:
        if len(entry) == 4:
            k, v, op, need = entry
            ms.append(mission(k, mid, v, 20, op, need))
        else:
            ms.append(mission(entry[0], mid, entry[1], 20))
        mid += 1
    new_player.append({"missions": ms, "Datas": reward(("Diamond", 50 + 10 * day), ("Golds", 500 + 200 * day))})
daily = [mission(1001, 2001, 1, 10), mission(1012, 2002, 3, 20), mission(114, 2003, 200, 20),
         mission(1005, 2004, 1, 10), mission(1007, 2005, 1, 10), mission(1004, 2006, 1, 10),
         mission(1009, 2007, 1, 10), mission(117, 2008, 1, 20), mission(1999, 2009, 1, 0)]
weekly = [mission(1011, 3001, 5, 40), mission(1012, 3002, 15, 40), mission(114, 3003, 3000, 40),
          mission(117, 3004, 5, 40), mission(2003, 3005, 500, 40), mission(1999, 3006, 5, 60)]
levelup_daily = [mission(1012, 5001, 2, 10), mission(114, 5002, 300, 10), mission(105, 5003, 1, 10),
                 mission(1003, 5004, 10, 10), mission(117, 5005, 1, 10)]
achievements = []
for i, (k, value, add, mx, op, need, addneed) in enumerate([
        (101, 1, 1, 19, 3, 0, 1), (114, 500, 500, 20, 3, 0, 0), (117, 3, 3, 20, 3, 0, 0), (113, 20, 20, 10, 3, 0, 0),
        (2002, 3, 3, 8, 3, 0, 0), (2004, 5, 5, 10, 3, 0, 0), (2005, 10000, 10000, 20, 3, 0, 0),
        (108, 1, 0, 0, 3, 30, 0), (109, 1, 0, 0, 3, 30, 0), (110, 1, 0, 0, 3, 100, 0), (111, 1, 0, 0, 3, 20, 0),
        (112, 1, 0, 0, 3, 15, 0), (115, 1, 0, 0, 3, 3, 0), (116, 1, 0, 0, 3, 0, 0), (1012, 10, 10, 20, 3, 0, 0)]):
    a = mission(k, 4001 + i, value, 0, op, need)
    a.update({"AddValue": add, "AddNeedValue": addneed, "Max": mx,
              "description": "Txt_Mission_%d" % k, "Datas": reward(("Diamond", 20 + 10 * (i % 3)))})
    achievements.append(a)
used_kinds = sorted({m["MissionName"] for day in new_player for m in day["missions"]} |
                    {m["MissionName"] for m in daily + weekly + levelup_daily + achievements})
mission_datas = []
for k in used_kinds:
    zh, en = MISSION_TEXT[k]
    mission_datas.append({"MissionName": k, "description": tr("missions", "Txt_Mission_%d" % k, zh, en)})
MISSIONS = {
    "NewPlayerMissionConfig": new_player,
    "NewPlayerMissionDatas": [reward(("Diamond", 30 * (i + 1)), ("ExpBook", 2 * (i + 1))) for i in range(5)],
    "DailyMissionConfig": daily,
    "DailyMissionRewards": [{"Datas": reward(("Golds", 300 * (i + 1)), ("Diamond", 10 * (i + 1))), "Progress": 20 * (i + 1)} for i in range(5)],
    "WeeklyMissionConfig": weekly,
    "WeeklyMissionRewards": [{"Datas": reward(("Diamond", 50 * (i + 1)), ("RandomBlueprint", i + 1)), "Progress": 40 * (i + 1)} for i in range(5)],
    "AchievementConfig": achievements,
    "DailyLevelUpMissionConfig": levelup_daily,
    "DailyLevelUpMissionRewards": [{"FreeDatas": reward(("Golds", 200 * (i + 1))), "CardDatas": reward(("Diamond", 20 * (i + 1)))} for i in range(5)],
    "missionDatas": mission_datas,
}

# ---------------------------------------------------------------- lobby assets
def pack(pid, key, zh, en, rewards, buy=3, price=0, discount=0, inventory=1, limit=-1, product="", cells=None):
    # A bag gift's description is the list of backpack cells it opens (the backpack reads it).
    desc = ",".join(str(c) for c in cells) if cells else tr("lobby", "Txt_GiftDesc_" + key, zh + "，限时优惠。", en + ", for a limited time.")
    return {"Rewards": rewards, "ProductId": product, "Id": pid, "Name": tr("lobby", "Txt_Gift_" + key, zh, en),
            "BuyType": buy, "Price": price, "DiscountPrice": discount or price, "Inventory": inventory,
            "LimitTime": limit, "Description": desc,
            "Icon": "Image/UI/Gift/Gift_%s" % key}


def cond_pack(key, zh, en, rewards, conditions, desc_zh=None, desc_en=None):
    # The description's {0} is the number of the first condition.
    return {"Name": tr("lobby", "Txt_Gift_" + key, zh, en),
            "Desc": tr("lobby", "Txt_GiftDesc_" + key, desc_zh or zh, desc_en or en),
            "Rewards": rewards, "Conditions": [{"CType": c, "Num": n} for c, n in conditions]}


GIFTS = {
    "LimitTimeGifts": [pack(1, "RareWeapon", "稀有武器礼包", "Rare Weapon Pack", reward(("SelectBox3", 1), ("Diamond", 100)), price=300, discount=198, limit=24),
                       pack(2, "FirstGift", "首充礼包", "First Gift", reward(("Diamond", 300), ("SelectBox4", 1)), price=600, discount=60, limit=-1),
                       pack(3, "SpeedGift", "加速礼包", "Speed Pack", reward(("Golds", 5000), ("Strength", 30)), price=200, discount=120, limit=72)],
    "DaySuggestGifts": [pack(101, "DaySuggest", "每日推荐", "Daily Pick", reward(("Golds", 2000), ("ExpBook", 5)), buy=0)],
    "DayGifts": [pack(201, "DayFree", "每日免费", "Daily Freebie", reward(("Golds", 500)), buy=4),
                 pack(202, "DayGem", "每日钻石礼包", "Daily Diamond Pack", reward(("RandomBlueprint", 3), ("Golds", 3000)), price=80)],
    "WeekGifts": [pack(301, "WeekGem", "每周礼包", "Weekly Pack", reward(("RandomBox3", 3), ("Strength", 60)), price=300),
                  pack(302, "WeekAd", "每周广告礼包", "Weekly Ad Pack", reward(("RisingStar", 2)), buy=0, inventory=3)],
    "DayShoppingGifts": [cond_pack("DaySpend", "今日消费礼", "Spend-Today Gift", reward(("Diamond", 30)), [(3, 100)],
                                   "今日消费 {0} 钻石", "Spend {0} diamonds today"),
                         cond_pack("SpendDays", "连续消费礼", "Spending Days Gift", reward(("SelectBox3", 1), ("Golds", 3000)),
                                   [(2, 3), (4, 300)], "累计 {0} 天单日消费满 30", "Spend 30 or more on {0} days")],
    "ExpendGifts": [cond_pack("TotalSpend", "累计消费礼", "Big Spender Gift", reward(("SelectBox3", 1)), [(4, 1000)],
                              "累计消费 {0} 钻石", "Spend {0} diamonds in all"),
                    cond_pack("AdFan", "广告达人礼", "Ad Fan Gift", reward(("Diamond", 50)), [(5, 20)],
                              "观看 {0} 次广告", "Watch {0} ads")],
    "BagGifts": [pack(401, "BagSmall", "背包小礼包", "Small Bag Pack", reward(("RefreshTicket", 5)), buy=0, price=1,
                      cells=[26, 27, 28, 29]),
                 pack(402, "BagBig", "背包大礼包", "Big Bag Pack", reward(("RefreshTicket", 20), ("SkillTicket", 10)), price=120,
                      cells=[2, 3, 4, 5, 26, 27, 28, 29])],
    "CommonGifts": [pack(1, "LevelUpCard", "升级卡", "Level-Up Card", reward(("Diamond", 200)), price=300)],
}
MONTHLY = {
    "MonthlyCard1Gift": pack(1, "MonthlyCard1", "体力月卡", "Stamina Card", reward(("Strength", 20), ("Diamond", 30)), price=300),
    "MonthlyCard2Gift": pack(2, "MonthlyCard2", "扫荡月卡", "Sweep Card", reward(("Golds", 3000), ("Diamond", 30)), price=680),
    "MonthlyCardsGift": cond_pack("MonthlyBoth", "双月卡奖励", "Both Cards Bonus", reward(("Diamond", 50)), []),
}
PASS_LEVEL = {
    "LevelData": [{"BigLevel": big, "Level": lv, "Datas": reward(("Golds", 300 * big + 50 * lv), ("Diamond", 5 * big))}
                  for big in range(1, 6) for lv in range(1, 5)],
    "LevelOverRewards": [reward(("Diamond", 50 + 10 * level), ("Golds", 1000 + 250 * level), ("RandomBlueprint", 1 + level // 5))
                         for level in range(21)],
}
SHOP_BOX = tr("lobby", "Txt_ShopBox_Name", "第{0}章宝盒", "Chapter {0} box")
CHAPTER_GIFT = tr("lobby", "Txt_ChapterGift_Name", "第{0}关礼包", "Level {0} pack")
SHOP = {
    # Row 0 of each list is free while the day's free diamonds are not taken; then the first
    # list's row 0 sells its diamonds for one ad each.
    "ShopItems": [{"Data": {"Config": G["Diamond"], "Value": 20}, "BuyType": 0, "Price": 1, "Inventory": 3},
                  {"Data": {"Config": G["Golds"], "Value": 5000}, "BuyType": 3, "Price": 50, "Inventory": -1},
                  {"Data": {"Config": G["Strength"], "Value": 30}, "BuyType": 3, "Price": 60, "Inventory": 5},
                  {"Data": {"Config": G["ExpBook"], "Value": 5}, "BuyType": 2, "Price": 2000, "Inventory": 5}],
    "ShopItems2": [{"Data": {"Config": G["Golds"], "Value": 2000}, "BuyType": 0, "Price": 2, "Inventory": 2},
                   {"Data": {"Config": G["RandomBlueprint"], "Value": 1}, "BuyType": 3, "Price": 40, "Inventory": 10},
                   {"Data": {"Config": G["RisingStar"], "Value": 1}, "BuyType": 3, "Price": 100, "Inventory": 5},
                   {"Data": {"Config": G["ReviveToken"], "Value": 1}, "BuyType": 2, "Price": 3000, "Inventory": 3}],
    "StoreItems": [{"Data": {"Config": G["SelectBox3"], "Value": 1}, "BuyType": 3, "Price": 500, "Inventory": 1},
                   {"Data": {"Config": G["RandomBox4"], "Value": 1}, "BuyType": 3, "Price": 900, "Inventory": 1},
                   {"Data": {"Config": G["SkillTicket"], "Value": 5}, "BuyType": 2, "Price": 3000, "Inventory": 3}],
    # Box i is offered once i difficulties past the first are open, while its stock lasts.
    "GiftDatas": [{"Rewards": reward(("RandomBox3", 1 + i // 2), ("Golds", 2000 * (i + 1)), ("Diamond", 50 + 25 * i)),
                   "Name": SHOP_BOX, "Id": i + 1, "BuyType": 3, "Price": 480 + 160 * i, "DiscountPrice": 240 + 80 * i,
                   "Inventory": 1, "Icon": "Image/UI/Shop/Chest_%d" % (i % 2)} for i in range(5)],
    "FreeChapterGifts": [{"Rewards": reward(("Diamond", 30 + 10 * level), ("Golds", 500 * level)), "Name": CHAPTER_GIFT,
                          "Id": level, "BuyType": 4, "Price": 0} for level in range(1, 21, 2)],
    # Each priced twin carries its free gift's Name and Id: the chapter's state is stored under them.
    "ChapterGifts": [{"Rewards": reward(("Diamond", 150 + 30 * level), ("SelectBox3", 1)), "Name": CHAPTER_GIFT,
                      "Id": level, "BuyType": 3, "Price": 300, "DiscountPrice": 198} for level in range(1, 21, 2)],
}
SIGN = {
    "Datas": [{"Datas": reward(("Diamond", 50 * (i + 1))), "Progress": p} for i, p in enumerate([3, 7, 14, 21, 28])],
    "SignDatas": [reward(("Golds", 500 + 250 * d), ("Strength", 10) if d % 3 == 2 else ("Diamond", 10 + 5 * d)) for d in range(7)],
}
FUND = {
    "ProductIds": ["fund_level", "fund_draw", "fund_player"],
    "ProductCustomGem": [680, 980, 1280],
    "LevelDatas": [{"Datas": reward(("Diamond", 100 + 20 * i)), "Progress": i} for i in range(0, 20, 2)],
    "LevelDrawDatas": [{"Datas": reward(("RandomBlueprint", 2 + i)), "Progress": i} for i in range(0, 20, 2)],
    "PlayerLevelDrawDatas": [{"Datas": reward(("Diamond", 80 + 10 * i), ("ExpBook", 3)), "Progress": 5 * (i + 1)} for i in range(10)],
}
ACTIVITY = {"Activitys": [
    {"Id": 1, "Name": tr("lobby", "Txt_Activity_1", "每日挑战", "Daily Challenge"), "DayMaxTimes": 3,
     "Rewards": reward(("Golds", 2000), ("ExpBook", 3)),
     "ScoreRewards": [{"Score": s, "Rewards": reward(("Diamond", s // 10))} for s in (100, 300, 600, 1000)]},
    {"Id": 2, "Name": tr("lobby", "Txt_Activity_2", "首领试炼", "Boss Trial"), "DayMaxTimes": 2,
     "Rewards": reward(("RisingStar", 1)), "ScoreRewards": [{"Score": 500, "Rewards": reward(("SelectBox3", 1))}]},
]}
PASS_LEVELS = 30
PASS_DIAMOND = tr("lobby", "Txt_Pass_Diamond", "钻石", "Diamonds")
PASS_DIAMOND_INFO = tr("lobby", "Txt_Pass_Diamond_Info", "获得 {0} 钻石", "Gain {0} diamonds")
PASS_BOOST_INFO = tr("lobby", "Txt_Pass_Boost_Info", "每局开始时 +{0}", "+{0} at the start of every run")
PASS_CARD_INFO = tr("lobby", "Txt_Pass_Card_Info", "解锁此卡；已拥有则获得 20 钻石",
                    "Unlocks this card; 20 diamonds when it is owned already")
PASS_BOOSTS = ["stat_max_hp", "stat_armor", "stat_luck"]  # pass counters a run adds to its effect table
PASS_CARDS = [(2, 20069), (4, 100001), (3, 1), (2, 20048), (4, 100002), (3, 2)]  # (kind, card number / character)


def pass_item(kind, value, icon, name, info, limit=False):
    return {"IconPath": icon, "NameOrKey": name, "Info": info, "IsLimit": limit, "ItemCardType": kind, "Value": value}


# Pictures the art already draws: the diamond goods, the cards' own icons, the pass level badge.
PASS_DIAMOND_ICON = "Image/UI/Goods/Goods_1001"


def pass_card_icon(kind, value):
    if kind == 2:
        return "Image/UI/Weapon/Weapon_%d" % value
    if kind == 4:
        return "Image/UI/Prop/Prop_%d" % value
    return "Image/UI/Role/Role_%d" % CHARACTERS[value][0]


def pass_free(lv):
    if lv % 5 == 0:
        key = PASS_BOOSTS[(lv // 5 - 1) % len(PASS_BOOSTS)]
        return pass_item(1, 1 + lv // 10, "Image/UI/Pass/Pass_%d" % lv, key, PASS_BOOST_INFO)
    return pass_item(5, 20 + 5 * lv, PASS_DIAMOND_ICON, PASS_DIAMOND, PASS_DIAMOND_INFO)


def pass_paid(lv):
    if lv % 5 == 0:
        kind, value = PASS_CARDS[(lv // 5 - 1) % len(PASS_CARDS)]
        return pass_item(kind, value, pass_card_icon(kind, value), "Txt_Pass_Card_%d" % lv, PASS_CARD_INFO, True)
    return pass_item(5, 40 + 10 * lv, PASS_DIAMOND_ICON, PASS_DIAMOND, PASS_DIAMOND_INFO)


for lv in range(5, PASS_LEVELS + 1, 5):
    tr("lobby", "Txt_Pass_Card_%d" % lv, "通行证奖励 %d" % lv, "Pass reward %d" % lv)
STORE = {"LowToMiddleCurrencyRatio": 10, "MiddleToHighCurrencyRatio": 10, "PassMaxEX": 100.0,
         "PassData": [{"IsFree": True, "PassItemDatas": [pass_free(lv) for lv in range(1, PASS_LEVELS + 1)]},
                      {"IsFree": False, "PassItemDatas": [pass_paid(lv) for lv in range(1, PASS_LEVELS + 1)]}]}
PROGRESS = {"EnemyScaling": {"Health": 1.0, "Damage": 1.0, "Speed": 1.0}}

# ---------------------------------------------------------------- master asset
home = []
miner = []
for lv in range(11):
    home.append({"HP": 20 + 10 * lv, "HPPrice": 5 + 5 * lv, "AddHP": round(0.1 + 0.05 * lv, 2), "AddHPPrice": 10 + 10 * lv,
                 "PropNum": 2 + min(lv, 3), "PropPrice": 25 + 25 * lv, "GoldRate": round(0.3 + 0.1 * min(lv, 5), 2),
                 "GoldRatePrice": 50 + 50 * lv, "SkipWave": lv, "SkipWavePrice": 150 + 100 * lv,
                 "WaitEnemy": 10 + 2 * min(lv, 6), "WaitEnemyPrice": 50 + 50 * lv})
    miner.append({"CollectTime": round(max(2.5, 7.5 - 0.5 * lv), 2), "CollectPrice": 3 + 3 * lv, "WoodNum": min(lv, 8),
                  "WoodPrice": 10 + 10 * lv, "MinerNum": 1 + min(lv, 8), "MinerPrice": 10 + 15 * lv,
                  "MoveSpeed": 200 + 20 * min(lv, 8), "MoveSpeedPrice": 10 + 10 * lv, "AddNum": 1 + 0.5 * min(lv, 8),
                  "AddNumPrice": 20 + 20 * lv, "IgnoreEnemy": lv >= 1, "IgnorePrice": 5000})

ai_weapons = []
for number, key, zh, en, default, first, rec, effects in CHARACTERS:
    entries = []
    for w in range(30):
        picks = [first[i % len(first)] for i in range(1 + min(5, w // 4))]
        entries.append(",".join(str(weapon_number(p, 1 + min(3, w // 8))) for p in picks) if w % 7 != 6 else "")
    ai_weapons.append({"CardNumber": number, "WeaponIds": entries})

GAME = {
    "ArmatureOffset": [3, -7, 0],
    "LevelTextColors": ["#FFFFFF", "#FFFFFF", "#4FC3F7", "#BA68C8", "#FFB300", "#FF5252"],
    "OutLineMaterial": "materials/Outline", "FlashMaterial": "materials/Flash",
    "PlayerStats": "stats/units:Player", "LocalPlayerTemplate": "units/Player",
    "AIPlayerTemplate": "units/AIPlayer", "AIPlayerStats": "stats/units:AIPlayer",
    "TalentEffects": [stat("stat_max_hp", 1, 6), stat("stat_percent_damage", 1, 6)],
    "SpecialTalentEffects": [stat(k, v, 6) for k, v in [("stat_armor", 1), ("stat_crit_chance", 2), ("stat_dodge", 2),
                                                        ("stat_attack_speed", 3), ("stat_luck", 5), ("stat_hp_regeneration", 1),
                                                        ("stat_lifesteal", 1), ("stat_speed", 3), ("stat_range", 15),
                                                        ("stat_harvesting", 5)]],
    "ChallengePlayerEffects": [stat(k, v) for k, v in [("stat_percent_damage", 15), ("stat_max_hp", 10), ("stat_attack_speed", 10),
                                                       ("stat_armor", 3), ("stat_dodge", 8), ("stat_luck", 20)]],
    "ChallengeEnemyEffects": [stat(k, v) for k, v in [("enemy_health", 25), ("enemy_damage", 20), ("enemy_speed", 15),
                                                      ("number_of_enemies", 20), ("enemy_def", 10), ("enemy_gold_drops", -20)]],
    "AllCharacter": ALL_CHAR_REFS, "AllWeapon": ALL_WEAPON_REFS, "AllEquips": ALL_EQUIP_REFS,
    "AllProp": ALL_PROP_REFS, "AllDifficulty": ALL_DIFF_REFS, "AllLevelUpCards": ALL_LEVELUP_REFS,
    "AllMonsters": ["units/monsters:" + m["name"] for m in MONSTERS],
    "GroupsDataInAllWaves": [group(["waves/units:Tree"], timing=5, repeating=3, interval=15, chance=0.6, neutral=True)],
    "HordeGroups": [dict(group(["waves/units:Slime_Pack"], timing=3, repeating=6, interval=4, horde=True), max_wave=12),
                    dict(group(["waves/units:Bat_Pack"], timing=6, repeating=6, interval=4, horde=True), max_wave=12),
                    dict(group(["waves/units:Pursuer_Pack"], timing=3, repeating=8, interval=4, horde=True), min_wave=8),
                    dict(group(["waves/units:Slasher_Pack"], timing=6, repeating=8, interval=4, horde=True), min_wave=12,
                         min_difficulty=5)],
    "ExtraGroups": [group(["waves/units:Charger_Pack"], timing=4, repeating=5, interval=5)],
    "EndlessGroups": [group([], timing=1, repeating=999, interval=6), group([], timing=1, repeating=999, interval=7, edge=True)],
    "EndlessUnitGroups": ["waves/units:Slime", "waves/units:Charger"],
    "EndlessEnemy": [M["Slime"], M["Charger"], M["Slasher"], M["Pursuer"], M["Spitter"]],
    "EliteGroup": group([], timing=2, repeating=0),
    "AIWeapon": ai_weapons,
    "LimitWeaponIds": "20006,20007", "LimitPropIds": "100070,100171", "LimitUpgradeIds": "",
    "MinerConfigs": miner, "HomeConfigs": home,
}
ITEMS = {
    "Elites": [M["EliteBrute"], M["EliteWitch"], M["EliteHound"], M["EliteGolem"]],
    "PickTemplate": "loot/Pickup", "PickupItem": "loot/Crate",
    "Sets": [{"WeaponClass": cls, "SetBonuses": [{"Effects": [stat(statkey, v * (i + 1), 4)]} for i in range(5)]}
             for cls, statkey, v in [(10, "stat_ranged_damage", 1), (16, "stat_melee_damage", 1), (13, "stat_armor", 1),
                                     (14, "stat_elemental_damage", 1), (7, "stat_crit_chance", 2), (8, "stat_max_hp", 3),
                                     (6, "stat_attack_speed", 3), (17, "explosion_damage", 5), (18, "stat_hp_regeneration", 1),
                                     (9, "stat_dodge", 2), (15, "stat_engineering", 1), (21, "stat_armor", 2),
                                     (19, "stat_percent_damage", 2), (12, "stat_melee_damage", 2), (11, "stat_luck", 5)]],
    "StatMaxHpSprite": "Image/UI/Icon/MaxHp", "BoxSprite": "Image/UI/Icon/Box", "LegendaryBoxSprite": "Image/UI/Icon/LegendaryBox",
    "GoldsSprite": "Image/UI/Icon/Golds", "ADSprite": "ui/icon_ad", "DiamondSprite": "ui/icon_diamond", "ShopNPC": "npc/ShopNPC", "LevelNPC": "npc/LevelNPC",
    "GhostBurningParticles": "fx/GhostBurning", "TorchBurningParticles": "fx/TorchBurning",
    "BurningParticles": "fx/Burning", "FreezingParticle": "fx/Freezing", "DefParticle": "fx/Defence", "RunSmoke": "fx/RunSmoke",
    "LevelHeadBackground": ["Image/UI/Level/Head_%d" % i for i in range(5)],
    "LevelMaskBackground": ["Image/UI/Level/Mask_%d" % i for i in range(5)],
    "LevelSmallMaskBackground": ["Image/UI/Level/SmallMask_%d" % i for i in range(5)],
    "UnlockSprite": "Image/UI/Icon/Unlock", "LockSprite": "Image/UI/Icon/Lock", "ForkSprite": "Image/UI/Icon/Fork",
    "GoodsConfigs": list(G.values()),
    "WeaponRarityPlatforms": ["Image/UI/Rarity/Platform_%d" % i for i in range(1, 5)],
    "PropSprites": ["Image/UI/Stat/%s" % n for n in ("Attack", "Health", "Healing", "Defence", "Range", "Money")],
    "WeaponLevelSprite": ["Image/UI/Rarity/Level_%d" % i for i in range(1, 5)],
}

# ---------------------------------------------------------------- translations of card types etc.
tr("cards", "Txt_CardType_Weapon", "武器", "Weapon")
tr("cards", "Txt_CardType_Prop", "道具", "Item")
tr("cards", "Txt_CardType_LevelUp", "强化", "Upgrade")
tr("cards", "Txt_CardType_Equip", "装备", "Equipment")
tr("cards", "Txt_CardType_Character", "角色", "Character")
tr("cards", "Txt_CardType_Difficulty", "难度", "Difficulty")


def main():
    for i, d in enumerate(CARDS_PROPS.values()):
        d["ID"] = i
    for i, d in enumerate(CARDS_WEAPONS.values()):
        d["ID"] = i
    for i, d in enumerate(CARDS_LEVELUPS.values()):
        d["ID"] = i
    for i, d in enumerate(CARDS_CHARS.values()):
        d["ID"] = i
    for i, d in enumerate(CARDS_EQUIPS.values()):
        d["ID"] = i
    write("cards/characters.json", CARDS_CHARS)
    write("cards/weapons.json", CARDS_WEAPONS)
    write("cards/props.json", CARDS_PROPS)
    write("cards/levelups.json", CARDS_LEVELUPS)
    write("cards/equips.json", CARDS_EQUIPS)
    write("cards/difficulties.json", CARDS_DIFFS)
    write("stats/units.json", UNIT_STATS)
    write("stats/weapon_upgrades.json", WEAPON_UPGRADES)
    write("units/monsters.json", {m["name"]: {k: v for k, v in m.items() if k != "name"} for m in MONSTERS})
    write("waves/units.json", WAVE_UNITS)
    for name, waves in WAVES.items():
        write("waves/%s.json" % name, waves)
    write("goods/goods.json", GOODS)
    write("Singletons/GameData.json", GAME)
    write("Singletons/ItemService.json", ITEMS)
    write("Singletons/MissionData_SO.json", MISSIONS)
    write("Singletons/ProgressData.json", PROGRESS)
    write("Singletons/ActivityData.json", ACTIVITY)
    write("Singletons/FundData.json", FUND)
    write("Singletons/GiftPackData.json", GIFTS)
    write("Singletons/MonthlyCardData.json", MONTHLY)
    write("Singletons/PassLevelData.json", PASS_LEVEL)
    write("Singletons/ShopData.json", SHOP)
    write("Singletons/SignData.json", SIGN)
    write("Singletons/GameStoreData.json", STORE)
    for table, entries in TR.items():
        write("i18n/content_%s.json" % table, dict(sorted(entries.items())))


if __name__ == "__main__":
    main()
