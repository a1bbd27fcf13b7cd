/*
 * Keeps a process-wide table from effect kind to builder, plus one function that summarises
 * effects. Content nodes enter through Build, which checks the "kind" field, finds the builder and
 * hands it the node and the reader; failures are reported on that reader and come back as null. A
 * kind must be registered before a node that names it is built. ScopedEffectKind swaps one table
 * entry for its own lifetime.
 */
#include "data/content/EffectFactory.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "data/content/ContentReader.h"

namespace bagfire {

namespace {
// The map is created on the first call, so code that registers kinds during static initialisation
// elsewhere finds it ready.
std::map<std::string, EffectBuilder>& Registry() {
    static std::map<std::string, EffectBuilder> registry;
    return registry;
}
std::function<EffectSummary(const Effect&)>& Describer() {
    static std::function<EffectSummary(const Effect&)> describer;
    return describer;
}
} // namespace

void EffectFactory::SetDescriber(std::function<EffectSummary(const Effect&)> describer) {
    Describer() = std::move(describer);
}

std::function<EffectSummary(const Effect&)> EffectFactory::GetDescriber() { return Describer(); }

EffectSummary EffectFactory::Describe(const Effect* effect) {
    // Calling an empty std::function would throw, so a missing describer yields a default summary
    // instead.
    if (!effect || !Describer()) return {};
    return Describer()(*effect);
}

void EffectFactory::Register(const std::string& kind, EffectBuilder builder) {
    Registry()[kind] = std::move(builder);
}

bool EffectFactory::Unregister(const std::string& kind) { return Registry().erase(kind) > 0; }

bool EffectFactory::IsRegistered(const std::string& kind) { return Registry().count(kind) > 0; }

std::vector<std::string> EffectFactory::Kinds() {
    std::vector<std::string> kinds;
    for (const auto& [name, builder] : Registry()) kinds.push_back(name);
    return kinds;
}

std::shared_ptr<Effect> EffectFactory::Build(const nlohmann::json& node, ContentReader& reader) {
    if (!node.is_object()) {
        reader.ReportError("an effect must be an object with a \"kind\"");
        return nullptr;
    }
    auto kindIt = node.find("kind");
    if (kindIt == node.end() || !kindIt->is_string()) {
        reader.ReportError("effect without a \"kind\"");
        return nullptr;
    }
    const std::string kind = kindIt->get<std::string>();
    auto it = Registry().find(kind);
    // An entry that holds an empty builder counts as unknown.
    if (it == Registry().end() || !it->second) {
        reader.ReportError("unknown effect kind \"" + kind + "\"");
        return nullptr;
    }
    auto effect = it->second(node, reader);
    // Comes on top of whatever the builder itself reported, and names the kind that failed.
    if (!effect) reader.ReportError("effect of kind \"" + kind + "\" could not be built");
    return effect;
}

ScopedEffectKind::ScopedEffectKind(std::string kind, EffectBuilder builder) : m_kind(std::move(kind)) {
    auto it = Registry().find(m_kind);
    // The old builder has to be saved before Register overwrites it. Overlapping guards for the
    // same kind must end in reverse order of creation, or the wrong builder is left in the table.
    if (it != Registry().end()) m_previous = it->second;
    EffectFactory::Register(m_kind, std::move(builder));
}

ScopedEffectKind::~ScopedEffectKind() {
    if (m_previous) EffectFactory::Register(m_kind, std::move(m_previous));
    else EffectFactory::Unregister(m_kind);
}

const std::vector<std::string>& KnownEffectKinds() {
    static const std::vector<std::string> kinds = {
        "NullEffect", "BurningEffect", "ExplodingEffect", "GainStatEveryKilledEnemiesEffect",
        "ProjectilesOnHitEffect", "SlowInZoneEffect", "WeaponStackEffect", "ItemExplodingEffect",
        "LevelUpEffect", "AttackSameTargetEffect", "BurningLevelUpEffect", "CreateTrapLevelUpEffect",
        "ExplodingLevelUpEffect", "InvincibleLevelUpEffect", "LoseHPLevelUpEffect",
        "TwoParamLevelUpEffect", "ProjectileEffect", "AlienEyesEffect", "ReplaceEffect", "TierEffect",
        "StatEffect", "StatWithMaxEffect", "StructureEffect", "TurretEffect", "WeaponEffect",
        "WeaponBurningEffect", "WeaponProjectileEffect", "WeaponShapeEffect", "WeaponStarEffect",
        "WeaponTwoParamEffect", "BurnChanceEffect", "ChanceStatDamageEffect", "ClassBonusEffect",
        "ConvertStatEffect", "GainStatForEveryStatEffect", "HealingEffect", "HpCapEffect", "MixEffect",
        "PacifistEffect", "RemoveSpeedEffect", "StartingItemEffect", "StatGainsModificationEffect",
        "WeaponBonusEffect"};
    return kinds;
}

bool IsWeaponEffectKind(const std::string& kind) {
    // Matched by exact name, not by prefix: "WeaponStackEffect" and "WeaponBonusEffect" are known
    // kinds but do not belong to this family.
    static const char* family[] = {"WeaponEffect", "WeaponBurningEffect", "WeaponProjectileEffect",
                                   "WeaponShapeEffect", "WeaponStarEffect", "WeaponTwoParamEffect"};
    return std::any_of(std::begin(family), std::end(family), [&](const char* k) { return kind == k; });
}

} // namespace bagfire
