// How the polymorphic content families are made from their "kind" tag.
#include <nlohmann/json.hpp>

#include "data/content/CharacterCard.h"
#include "data/content/ContentReader.h"
#include "data/content/DifficultyCard.h"
#include "data/content/EquipCard.h"
#include "data/content/PropCard.h"
#include "data/content/WaveData.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"

namespace bagfire {

using nlohmann::json;

namespace {
// A missing tag and one that is not a string both come back as the empty string, so the makers
// treat them alike.
std::string KindOf(const json& node) {
    auto it = node.find("kind");
    return (it != node.end() && it->is_string()) ? it->get<std::string>() : std::string();
}
} // namespace

// Chooses the concrete class from the tag, which must match exactly. A card has no default kind:
// an empty tag is reported as a missing "kind" and any other unmatched one by its name. Both
// return an empty result after the report. A new card class needs a branch here before content can
// use it.
MadeAsset<CardBase> ContentMaker<CardBase>::Make(const json& node, ContentReader& reader) {
    if (!node.is_object()) {
        reader.ReportError("a card must be an object");
        return {};
    }
    const std::string kind = KindOf(node);
    if (kind == "CharacterCard") return MakeContentAs<CharacterCard, CardBase>(node, reader);
    if (kind == "WeaponCard") return MakeContentAs<WeaponCard, CardBase>(node, reader);
    if (kind == "EquipCard") return MakeContentAs<EquipCard, CardBase>(node, reader);
    if (kind == "PropCard") return MakeContentAs<PropCard, CardBase>(node, reader);
    if (kind == "LevelUpCard") return MakeContentAs<LevelUpCard, CardBase>(node, reader);
    if (kind == "DifficultyCard") return MakeContentAs<DifficultyCard, CardBase>(node, reader);
    reader.ReportError(kind.empty() ? "card without a \"kind\"" : "unknown card kind \"" + kind + "\"");
    return {};
}

// Unlike cards, an upgrade record may leave out its tag and is then a plain UpgradeData. Only a
// tag that is present but unknown is an error, so a misspelled "WeaponUpgradeData" is reported and
// does not quietly become the base record.
MadeAsset<UpgradeData> ContentMaker<UpgradeData>::Make(const json& node, ContentReader& reader) {
    if (!node.is_object()) {
        reader.ReportError("an upgrade record must be an object");
        return {};
    }
    const std::string kind = KindOf(node);
    if (kind.empty() || kind == "UpgradeData") return MakeContentAs<UpgradeData, UpgradeData>(node, reader);
    if (kind == "WeaponUpgradeData") return MakeContentAs<WeaponUpgradeData, UpgradeData>(node, reader);
    reader.ReportError("unknown upgrade record kind \"" + kind + "\"");
    return {};
}

// The base WeaponStats is a valid kind of its own and also the default for an untagged object.
// Melee or ranged stats therefore have to name their kind; without it the object is made as the
// base class.
MadeAsset<WeaponStats> ContentMaker<WeaponStats>::Make(const json& node, ContentReader& reader) {
    if (!node.is_object()) {
        reader.ReportError("a stat asset must be an object");
        return {};
    }
    const std::string kind = KindOf(node);
    if (kind == "MeleeWeaponStats") return MakeContentAs<MeleeWeaponStats, WeaponStats>(node, reader);
    if (kind == "RangedWeaponStats") return MakeContentAs<RangedWeaponStats, WeaponStats>(node, reader);
    if (kind.empty() || kind == "WeaponStats") return MakeContentAs<WeaponStats, WeaponStats>(node, reader);
    reader.ReportError("unknown stat asset kind \"" + kind + "\"");
    return {};
}

} // namespace bagfire
