// The run service's loot: what picking up each kind of loot grants, and the loot it
// asks the loot pool to place (the garden's fruit, and the drop rules of kills).
#include <cmath>

#include "combat/map/TipManager.h"
#include "combat/units/Unit.h"
#include "director/battle/BattlePlayers.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponCard.h"
#include "data/save/EquipData.h"
#include "data/save/SaveManager.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "framework/events/EventHelper.h"
#include "data/content/ContentServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/StatEffect.h"

namespace bagfire {

using platform::Log;
using platform::Random;
using platform::Vector2;

namespace {

Vector2 PositionOf(const Unit& u) {
    const platform::Vector3 p = u.transform()->position();
    return {p.x, p.y};
}

// The square root spreads points evenly over the disc's area; a plain random radius would crowd
// them at the centre. A roll of 0.25 gives the radius 0.5, and that inner disc holds just a
// quarter of the area.
Vector2 UnitDiscPoint() {
    const float angle = Random::Range(0.0f, 2.0f * platform::Mathf::PI);
    const float r = std::sqrt(Random::value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

// The provider is optional; without one the origin stands in for home.
platform::Vector3 HomePosition() {
    return GameManager::HomePosition ? GameManager::HomePosition() : platform::Vector3{};
}

} // namespace

// Grants go to the local run, and without one the pickup has no effect.
void MainService::OnLootPickedUp(const LootPickup& pickup) {
    RunData* run = RunData::ins();
    if (!run) return;
    switch (pickup.Type) {
    case LootKind::Gold: {
        int value = pickup.Value;
        // The two rolls are independent. With chance_double_gold at 25, one pickup in four is
        // doubled, so a value of 3 becomes 6 before it is credited below.
        if (Random::value() < run->GetInt("chance_double_gold") / 100.0f) value *= 2;
        if (Random::value() < run->GetInt("heal_when_pickup_gold") / 100.0f) EventHelper::DispatchOnHealingEffect(1);
        // Gold drawn by the local player pays gold and the same amount of experience. Gold drawn
        // by nobody goes to the bonus store instead, and a bot's gold adds nothing to this run.
        if (pickup.AttractedByLocalPlayer) {
            if (Unit* player = Player.get())
                BattlePlayers::HandleStatDamages(*player, "dmg_when_pickup_gold_from_luck");
            run->AddGold(value);
            run->AddXP(value);
        } else if (!pickup.AttractedByBot) {
            run->AddBonusGold(value);
        }
        break;
    }
    case LootKind::Food:
    case LootKind::Box:
    case LootKind::LegendaryBox: {
        const bool box = pickup.Type != LootKind::Food;
        if (box && run->GetInt("item_box_gold") > 0) run->AddGold(run->GetInt("item_box_gold"));
        if (pickup.ToBeProcessedAtEndOfWave) {
            const PickupType kind = pickup.Type == LootKind::LegendaryBox ? PickupType::LegendaryBox
                                                                           : (box ? PickupType::Box : PickupType::None);
            // The card is only queued here and opened later; a box that yields no card leaves the
            // queue unchanged.
            if (auto card = ItemService::ins().ProcessItemBox(RunData::GameWave, kind)) BoxItems.push_back(card);
        }
        Unit* player = Player.get();
        // These stats are granted only at full health. A capped effect is tested before it adds:
        // with a value of 5 and a maximum of 10, two pickups count and the third is skipped.
        // Effects without a cap add each time.
        if (player && player->CurrentStats.health >= player->MaxStats.health) {
            for (StatEffect* e : run->GetEffects().GetListOf<StatEffect>("consumable_stats_while_max")) {
                auto* capped = dynamic_cast<StatWithMaxEffect*>(e);
                if (capped && capped->GetCurValue(*run) >= capped->MaxValue) continue;
                run->AddState(e->Key, e->value);
                if (capped) capped->SetCurValue(*run, capped->GetCurValue(*run) + e->value);
            }
        }
        // Suppressed while the arena is cleared, when leftover loot may be collected in bulk.
        if (!m_Cleaningup) run->HandleExplosion("explode_on_consumable", pickup.Position);
        break;
    }
    case LootKind::Diamond: ++run->DiamondNumber; break;
    case LootKind::Wood: {
        // add_wood is a percentage on top of one piece: 50 gives 1.5 wood, and the tip at home
        // shows that same amount.
        const float amount = 1.0f + run->GetInt("add_wood") / 100.0f;
        run->AddWood(amount);
        const platform::Vector3 home = HomePosition();
        if (TipManager* tips = TipManager::Instance()) tips->ShowTipPromote(amount, {home.x, home.y}, WoodSprite);
        break;
    }
    case LootKind::Equip: break;  // the equipment was taken when it dropped
    }
}

// The push distance is scaled by a point inside the unit disc, so minPush is no minimum for the
// landing distance: a point 0.5 from the centre with d = 120 lands 60 away. The request is
// recorded first, then placed from the stored copy.
void MainService::Drop(LootDrop drop, Vector2 start, int minPush, int maxPush) {
    drop.Start = start;
    const Vector2 u = UnitDiscPoint();
    const float d = static_cast<float>(Random::Range(minPush, maxPush));
    drop.PushBack = start + u * d;
    m_Drops.push_back(drop);
    PlaceLoot(m_Drops.back());
}

void MainService::OnStructureWantedToSpawnFruit(float x, float y) {
    LootDrop fruit;
    fruit.Type = LootKind::Food;
    fruit.Picture = ConsumableSprite;
    Drop(std::move(fruit), {x, y}, 100, 150);
}

// Luck scales the unit's base chance: stat_luck 50 and a base of 0.2 give 1.5 * 0.2 = 0.3. Past
// the regular waves the endless factor shrinks it, a factor of 1 dividing it by 4. The diamond has
// its own roll with this same chance, whether or not a consumable follows.
void MainService::SpawnConsumables(Unit* unit) {
    RunData* run = RunData::ins();
    if (!run || !unit || !unit->Stats) return;
    const float luck = 1.0f + run->GetInt("stat_luck") / 100.0f;
    float chance = luck * unit->Stats->BaseDropChance;
    if (RunData::GameWave >= RunData::NumberofWaves) chance /= 1.0f + 3.0f * RunData::GetEndLessFactor(-1);
    SpawnDiamond(unit, chance);
    const bool always = unit->Stats->always_drop_consumables;
    if (!(chance >= Random::value() || always)) return;
    LootDrop drop;
    // A unit that must drop and has an item chance of 1 or more gets its crate even when negative
    // luck would lower the product below 1.
    const float itemChance = (always && unit->Stats->ItemDropChance >= 1) ? 1.0f : luck * unit->Stats->ItemDropChance;
    if (Random::value() <= itemChance) {
        drop.Type = unit->GetEntityType() == EntityType::BOSS ? LootKind::LegendaryBox : LootKind::Box;
        drop.ToBeProcessedAtEndOfWave = true;
    } else {
        drop.Type = LootKind::Food;
        drop.Picture = ConsumableSprite;
    }
    Drop(std::move(drop), PositionOf(*unit), 50, 120);
}

void MainService::SpawnDiamond(Unit* unit, float chance) {
    // Diamonds stop once GameWave reaches 20, whatever the chance.
    if (!unit || RunData::GameWave >= 20 || chance < Random::value()) return;
    LootDrop drop;
    drop.Type = LootKind::Diamond;
    drop.Picture = DiamondSprite;
    drop.Rotation = static_cast<float>(Random::Range(-180, 180));
    Drop(std::move(drop), PositionOf(*unit), 50, 120);
}

void MainService::SpawnWood(Unit* unit, float chance) {
    if (!unit || chance < Random::value()) return;
    LootDrop drop;
    drop.Type = LootKind::Wood;
    drop.Picture = WoodSprite;
    drop.Label = "+1";
    drop.LabelShown = true;
    // Wood cannot be touched on the way; it flies home by itself from where it lands.
    drop.ColliderOn = false;
    drop.AttractedPos = HomePosition();
    drop.HasAttractedPos = true;
    Drop(std::move(drop), PositionOf(*unit), 50, 120);
}

void MainService::SpawnEquip(Unit* unit) {
    const DifficultyCard* d = RunData::Difficulty.get();
    if (!unit || !d) return;
    if (unit->GetEntityType() == EntityType::BOSS) {
        // Each entry is its own roll, so a boss can drop several pieces: chances of 1 and 0.5 give
        // one for certain and a second half the time. Other units roll once.
        for (float c : d->EliteDropChance)
            if (Random::value() < c) SpawnDropEquip(unit, d->EliteDropEquipChances);
    } else if (Random::value() < d->DropChance) {
        SpawnDropEquip(unit, d->DropEquipChances);
    }
}

void MainService::SpawnDropEquip(Unit* unit, const std::vector<float>& chances) {
    SaveManager* save = SaveManager::Instance();
    if (!unit || !save) return;
    EquipData* made = save->CreateEquipData(true, false, chances, 0);
    if (!made) return;
    // The run works on its own copy. The drop, m_DropEquips and the run's bag then share that one
    // object, so a change through one shows in the others.
    auto piece = std::make_shared<EquipData>(*made);
    auto card = piece->Card();
    const std::string name = card ? TranslateText(card->ItemName) : std::string();
    const std::string level = RunHooks::Get().LevelText(piece->Level);
    Log::MessageF("掉落装备：{} {}", name, level);
    LootDrop drop;
    drop.Type = LootKind::Equip;
    if (auto weapon = piece->WeaponCard()) drop.Picture = weapon->InGameSpritePath;
    else if (card) drop.Picture = card->IconPath;
    drop.Label = name + " " + level;
    if (auto content = GameData::Instance()) drop.LabelColor = content->GetLevelTextColor(piece->Level - 1, 1);
    drop.ToBeProcessedAtEndOfWave = true;
    drop.LabelShown = true;
    drop.Equip = piece;
    m_DropEquips.push_back(piece);
    // The piece enters the bag at the drop, not at the pickup, so it is kept even if nobody
    // collects it.
    if (RunData* run = RunData::ins()) run->BagEquips.push_back(piece);
    Drop(std::move(drop), PositionOf(*unit), 50, 120);
}

} // namespace bagfire
