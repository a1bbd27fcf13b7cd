// The elite and horde schedule and the formulas shared by combat and the director.
#include <algorithm>
#include <cmath>

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponStats.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

using platform::Log;
using platform::Random;

// Plans which waves bring an elite or a horde, and computes the combat values that depend on run
// state or plain stats. The schedule starts from empty on every call and stays empty below
// difficulty level 2; IsEliteWave later compares it with the current wave. Life steal and
// explosions make their random roll here and pass the outcome on to events or RunHooks.
void RunData::InitElitesSpawn(int base_wave, float horde_chance) {
    ElitesSpawn.clear();
    const int level = Difficulty ? Difficulty->Level() : 0;
    std::vector<std::shared_ptr<MonsterSettings>> pool = ItemService::ins().Elites();
    // With a chance of zero, any draw above 0 picks an elite while the pool lasts.
    if (CurrentCharacter && CurrentCharacter->CardNumber == 1036) horde_chance = 0;
    if (level < 2) return;

    int w = Random::Range(base_wave, base_wave + 2);
    // Levels 2 and 3 get one slot, level 4 and up three. The upper bound of Range is exclusive, so
    // base_wave 11 gives wave 11 or 12, then 14 or 15, then 17 or 18.
    const int last = level >= 4 ? 2 : 0;
    for (int i = 0; i <= last; ++i) {
        const float v = Random::value();
        if (i == 1) w = Random::Range(base_wave + 3, base_wave + 5);
        if (i == 2) w = Random::Range(base_wave + 6, base_wave + 8);
        // The third slot ignores the roll and asks for an elite.
        if (i == 2 || v > horde_chance) {
            // Too few elites in the content: the wave gets a horde rather than nothing.
            if (pool.empty()) {
                Log::WarningF("elite schedule: no elite left for wave {}; a horde comes instead", w);
                ElitesSpawn.emplace_back(w, ElitesSpawn::EliteType::HORDE, 0, nullptr);
                continue;
            }
            const int pick = Random::Range(0, static_cast<int>(pool.size()));
            auto elite = pool[static_cast<size_t>(pick)];
            // A picked elite leaves the local pool, so no pool entry is scheduled twice.
            pool.erase(pool.begin() + pick);
            ElitesSpawn.emplace_back(w, ElitesSpawn::EliteType::ELITE, elite ? elite->Nubmer : 0,
                                     elite ? elite->Settings : nullptr);
        } else {
            ElitesSpawn.emplace_back(w, ElitesSpawn::EliteType::HORDE, 0, nullptr);
        }
    }
}

// Type 0 accepts either kind; other values must equal the EliteType number.
bool RunData::IsEliteWave(int type) const {
    return std::any_of(ElitesSpawn.begin(), ElitesSpawn.end(), [type](const auto& e) {
        return e.Wave == GameWave && (type == 0 || static_cast<int>(e.Type) == type);
    });
}

// Passing -1 means the wave after the current one. The factor is 0 up to wave 20. Wave 30 gives 2
// * 0.55 = 1.1, and wave 90 gives (2 + 2) * 24.85 = 99.4.
float RunData::GetEndLessFactor(int pWave) {
    const float p = static_cast<float>(pWave == -1 ? GameWave + 1 : pWave);
    const float a = std::max(0.0f, (p - 80.0f) * 0.2f);
    const float t = std::max(0.0f, p - 20.0f);
    const float b = std::max(0.0f, t * (t + 1.0f) * 0.5f * 0.01f);
    return (a + 2.0f) * b;
}

// Armor 0 gives 1, 15 gives 0.5 and -15 gives 1.5. Negative armor mirrors the curve, so the result
// stays below 2.
float RunData::GetArmorCoef(int armor) {
    const float x = 10.0f / (static_cast<float>(std::abs(armor)) / 1.5f + 10.0f);
    return armor >= 0 ? x : 2.0f - x;
}

// The time shrinks as regeneration grows: 1 gives 5 and 10 gives 1. Below 1 the result is a flat
// 99.
float RunData::GetHpRegenerationTime(int hp_regen) {
    if (hp_regen < 1) return 99.0f;
    return 5.0f / (static_cast<float>(std::abs(hp_regen - 1)) / 2.25f + 1.0f);
}

void RunData::ManageLifeSteal(const WeaponStats& weaponStats) {
    const float v = Random::value();
    if (v >= weaponStats.lifeSteal) return;
    if (HasControl()) EventHelper::DispatchOnLifeSteal(1);
    else RunHooks::Get().OtherPlayerLifeSteal(*this, 1);
}

void RunData::HandleExplosion(std::string_view Key, platform::Vector2 pos) {
    EffectList* list = Effects->Find(Key) ? Effects->GetList(Key) : nullptr;
    if (!list) return;
    std::vector<ItemExplodingEffect*> entries;
    for (auto& e : *list)
        if (auto* item = dynamic_cast<ItemExplodingEffect*>(e.get())) entries.push_back(item);
    if (entries.empty()) return;
    // The chances add up for one shared roll: two entries of 0.25 explode together half the time,
    // not separately.
    float sum = 0;
    for (auto* e : entries) sum += e->Chance;
    if (Random::value() > sum) return;
    EffectList fresh{std::make_shared<ExplodingEffect>()};
    int total = 0;
    for (auto* e : entries) total += RunHooks::Get().ItemExplosionDamage(*this, *e, fresh);
    // One explosion carries the summed damage, and the first entry stands for all of them.
    RunHooks::Get().Explode(*this, *entries.front(), total, pos);
}

} // namespace bagfire
