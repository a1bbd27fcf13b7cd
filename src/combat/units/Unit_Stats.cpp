// The stat set-up of enemies and neutral units: health from the wave, the
// difficulty, the endless factor and the run's enemy values; damage, speed and
// armour from the wave and the run's values.
#include <algorithm>

#include "combat/units/Unit.h"
#include "data/content/ContentDatabase.h"
#include "data/content/DifficultyCard.h"
#include "data/content/RunContent.h"
#include "data/content/UnitStats.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "run/RunData.h"

namespace bagfire {

namespace {

// Logged once per test or session: every spawn of a wave would repeat it.
bool& Warned() {
    static bool* warned = [] {
        auto* w = new bool(false);
        platform::RegisterReset("Unit stat warnings", [w] { *w = false; });
        return w;
    }();
    return *warned;
}

void WarnOnce(const char* what) {
    if (Warned()) return;
    Warned() = true;
    platform::Log::WarningF("Unit stats: {}; neutral values are used", what);
}

float RunStat(const char* key) {
    RunData* run = RunData::ins();
    return run ? run->GetAllStat(key) : 0.0f;
}

float HealthScaling() {
    // Never loads: the battle loads the content before any unit is set up.
    auto progress = ContentDatabase::Loaded<ProgressData>();
    return progress ? progress->EnemyScaling.Health : 1.0f;
}

} // namespace

void Unit::InitCurrentStats() {
    if (!Stats) {
        WarnOnce("a unit was set up without its stat asset");
        Stats = std::make_shared<UnitStats>();
    }
    const UnitStats& S = *Stats;
    const int w = RunData::GameWave;
    const float E = RunData::GetEndLessFactor(-1);

    MaxStats.Copy_State(S);
    const float h = RunStat("enemy_health");
    int i = 1, j = 1;
    if (const DifficultyCard* D = RunData::Difficulty.get()) {
        const bool boss = GetEntityType() == EntityType::BOSS;
        i = boss ? D->BossHPIncrease : D->EnemyHPIncrease;
        j = boss ? D->BossHPEachWaveIncrease : D->EnemyHPEachWaveIncrease;
    } else {
        WarnOnce("no difficulty is chosen");
    }
    // Single precision in the written order; Health × i is an integer product.
    const float grown = S.HealthIncreaseEachWave * static_cast<float>(j) * static_cast<float>(w);
    const float raw = grown + static_cast<float>(S.Health * i);
    const int base = ExtensionsStatic::FloatToInt(raw * (h * 0.01f + HealthScaling()));
    MaxStats.health = ExtensionsStatic::FloatToInt((E + E + 1.0f) * static_cast<float>(base));
    MaxHp = MaxStats.health;
    CurHp = MaxStats.health;
    CurrentStats.Copy(MaxStats, false);
    // Copying never carries the shield, so a pooled enemy would keep what was left of
    // its last life's; the monster's own set-up grants this life's after this.
    CurrentStats.def = 0;
    ResetStats(0, 0, 0);
}

void Unit::ResetStats(float dmg_coef, float speed_coef, float armor_coef) {
    if (!Stats) {
        WarnOnce("a unit's stats were reset without its stat asset");
        return;
    }
    const UnitStats& S = *Stats;
    const float w = static_cast<float>(RunData::GameWave);
    const float E = RunData::GetEndLessFactor(-1);

    const float d = RunStat("enemy_damage");
    const float dmg = (1.0f + dmg_coef) * (S.DamageIncreaseEachWave * w + static_cast<float>(S.Damage));
    CurrentStats.damage = ExtensionsStatic::FloatToInt(dmg * ((d * 0.01f + 1.0f) + E));

    RunData* run = RunData::ins();
    // The raw table value, not the layered stat.
    const float p = run ? static_cast<float>(ExtensionsStatic::GetEffect<int>(run->GetEffects(), "enemy_speed")) : 0.0f;
    const float F = static_cast<float>(S.FinalSpeed());
    const float spd = (1.0f + speed_coef) * (p * 0.01f * F + F);
    CurrentStats.speed = ExtensionsStatic::FloatToInt(spd * (std::min(E / 10.0f, 1.75f) + 1.0f));

    CurrentStats.armor =
        ExtensionsStatic::FloatToInt((1.0f + armor_coef) * (S.ArmorIncreaseEachWave * w + static_cast<float>(S.Armor)));
    MaxStats.Copy(CurrentStats, true);
}

void Unit::UpdateStats(float hp_coef, float damage_coef, float speed_coef) {
    // Health is never rescaled here: a boost or a reload during a wave keeps it.
    (void)hp_coef;
    ResetStats(damage_coef, speed_coef, 0);
}

} // namespace bagfire
