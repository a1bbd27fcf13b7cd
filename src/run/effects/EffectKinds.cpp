/*
 * Keeps one table that ties each authored effect kind's name to a way of making it and a way of
 * registering its fields. The name list, the creation by name and the start-up registration all
 * walk this table, so a new kind needs just one more row here. RegisterEffectKinds also gives the
 * factory a describer and installs the run state's hooks, and it has to run before content is
 * read.
 */
#include "run/effects/EffectKinds.h"

#include <memory>

#include "data/content/ContentReader.h"
#include "data/content/EffectFactory.h"
#include "data/content/WeaponStats.h"
#include "run/CardEffects.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"
#include "run/effects/OtherEffects.h"
#include "run/effects/ProjectileEffect.h"
#include "run/effects/ReplaceEffect.h"
#include "run/effects/StatEffect.h"
#include "run/effects/StructureEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire {

namespace {
// Plain function pointers suffice because neither function captures anything; the concrete type is
// fixed when Kind is instantiated.
struct KindEntry {
    const char* name;
    EffectPtr (*make)();
    void (*registerKind)(const std::string& name);
};

// T must be default constructible and have its own Fields. Fields is a member template and so
// cannot be virtual, which is why registration needs the concrete type here. The name should equal
// what T's KindName returns, as both serve as the kind's tag.
template <class T>
KindEntry Kind(const char* name) {
    return {name, [] { return EffectPtr(std::make_shared<T>()); }, &RegisterEffectKindFields<T>};
}

// Built on the first call, so it is ready even if another file's static initialisation asks for
// it. The order of the rows is the order EffectKindNames reports.
const std::vector<KindEntry>& Kinds() {
    static const std::vector<KindEntry> kinds = {
        Kind<NullEffect>("NullEffect"),
        Kind<BurningEffect>("BurningEffect"),
        Kind<ExplodingEffect>("ExplodingEffect"),
        Kind<ItemExplodingEffect>("ItemExplodingEffect"),
        Kind<GainStatEveryKilledEnemiesEffect>("GainStatEveryKilledEnemiesEffect"),
        Kind<ProjectilesOnHitEffect>("ProjectilesOnHitEffect"),
        Kind<SlowInZoneEffect>("SlowInZoneEffect"),
        Kind<WeaponStackEffect>("WeaponStackEffect"),
        Kind<LevelUpEffect>("LevelUpEffect"),
        Kind<AttackSameTargetEffect>("AttackSameTargetEffect"),
        Kind<BurningLevelUpEffect>("BurningLevelUpEffect"),
        Kind<CreateTrapLevelUpEffect>("CreateTrapLevelUpEffect"),
        Kind<ExplodingLevelUpEffect>("ExplodingLevelUpEffect"),
        Kind<InvincibleLevelUpEffect>("InvincibleLevelUpEffect"),
        Kind<LoseHPLevelUpEffect>("LoseHPLevelUpEffect"),
        Kind<TwoParamLevelUpEffect>("TwoParamLevelUpEffect"),
        Kind<ProjectileEffect>("ProjectileEffect"),
        Kind<AlienEyesEffect>("AlienEyesEffect"),
        Kind<ReplaceEffect>("ReplaceEffect"),
        Kind<TierEffect>("TierEffect"),
        Kind<StatEffect>("StatEffect"),
        Kind<StatWithMaxEffect>("StatWithMaxEffect"),
        Kind<StructureEffect>("StructureEffect"),
        Kind<TurretEffect>("TurretEffect"),
        Kind<WeaponEffect>("WeaponEffect"),
        Kind<WeaponBurningEffect>("WeaponBurningEffect"),
        Kind<WeaponProjectileEffect>("WeaponProjectileEffect"),
        Kind<WeaponShapeEffect>("WeaponShapeEffect"),
        Kind<WeaponStarEffect>("WeaponStarEffect"),
        Kind<WeaponTwoParamEffect>("WeaponTwoParamEffect"),
        Kind<BurnChanceEffect>("BurnChanceEffect"),
        Kind<ChanceStatDamageEffect>("ChanceStatDamageEffect"),
        Kind<ClassBonusEffect>("ClassBonusEffect"),
        Kind<ConvertStatEffect>("ConvertStatEffect"),
        Kind<GainStatForEveryStatEffect>("GainStatForEveryStatEffect"),
        Kind<HealingEffect>("HealingEffect"),
        Kind<HpCapEffect>("HpCapEffect"),
        Kind<MixEffect>("MixEffect"),
        Kind<PacifistEffect>("PacifistEffect"),
        Kind<RemoveSpeedEffect>("RemoveSpeedEffect"),
        Kind<StartingItemEffect>("StartingItemEffect"),
        Kind<StatGainsModificationEffect>("StatGainsModificationEffect"),
        Kind<WeaponBonusEffect>("WeaponBonusEffect"),
    };
    return kinds;
}
} // namespace

// The names are copied once and kept for the program's lifetime, so callers may hold on to the
// reference.
const std::vector<std::string>& EffectKindNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& k : Kinds()) out.emplace_back(k.name);
        return out;
    }();
    return names;
}

// Compares the text exactly, including case. Each match makes a fresh object owned by a shared
// pointer, which Effect::Self relies on when the effect joins a list. The plain "Effect" has no
// row, so asking for it returns null.
EffectPtr CreateEffectKind(std::string_view kind) {
    for (const auto& k : Kinds())
        if (kind == k.name) return k.make();
    return nullptr;
}

void RegisterEffectKinds() {
    for (const auto& k : Kinds()) k.registerKind(k.name);
    // The plain effect that equipment builds at run time is never authored, but a
    // describer still needs to name it.
    EffectFactory::SetDescriber([](const Effect& e) {
        // KindName is virtual, so a reference to the base class still reports the concrete kind,
        // and a plain effect reports "Effect".
        return EffectSummary{e.KindName(), e.Key, e.CustomKey, e.value};
    });
    InstallRunStateHooks();
}

} // namespace bagfire
