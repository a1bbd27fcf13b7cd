// Weapon bonus lookups over the run's weapon and level-up lists, and the merge of
// the displayed look.
#include <algorithm>

#include "data/content/AppearanceData.h"
#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire {

namespace {
// An empty shape list matches no weapon, so an effect without shapes adds nothing in the lookups
// below.
bool Contains(const std::vector<ShapeType>& shapes, ShapeType shape) {
    return std::find(shapes.begin(), shapes.end(), shape) != shapes.end();
}

// A weapon's own level-up or star-up entry counts when it is a level-up weapon effect of the key.
int OwnWeaponEntry(const EffectPtr& entry, std::string_view key) {
    // A cast of a null pointer gives null, so an empty entry and one of another type both count as
    // 0.
    auto* weaponEffect = dynamic_cast<const WeaponEffect*>(entry.get());
    if (!weaponEffect || weaponEffect->Key != key || weaponEffect->EffectKey != "weapon_levelup_effect") return 0;
    return weaponEffect->value;
}
} // namespace

// Sums over the whole run without looking at a weapon; entries with the same key add up, and no
// match gives 0.
int RunData::GetGlobalWeaponEffectStat(std::string_view key) {
    int sum = 0;
    for (auto* e : Effects->GetListOf<Effect>("weapon_effect"))
        if (e->Key == key) sum += e->value;
    return sum;
}

// Counts the key's entries for every weapon type. The overload below narrows the same list to the
// type of one weapon.
int RunData::GetLevelUpEffectStat(std::string_view key) {
    int sum = 0;
    for (auto* e : Effects->GetListOf<LevelUpEffect>("levelup_effect"))
        if (e->Key == key) sum += e->value;
    return sum;
}

// A null weapon gives 0, not the sum over all types.
int RunData::GetLevelUpEffectStat(const WeaponCard* base, std::string_view key) {
    if (!base) return 0;
    int sum = 0;
    // Walked in place, keys before kinds: a weapon's hit rules sum these on every hit.
    static const EffectKey kLevelUpEffects{"levelup_effect"};
    if (const EffectList* list = Effects->GetList(kLevelUpEffects))
        for (const EffectPtr& entry : *list) {
            if (!entry || entry->Key != key) continue;
            auto* e = dynamic_cast<LevelUpEffect*>(entry.get());
            if (e && e->WeaponType == base->WeaponType) sum += e->value;
        }
    return sum;
}

// Adds four sources: the weapon's own level-up entries, its own star entries, and the run's shape
// and star effects that include its shape. A null weapon gives 0.
int RunData::GetWeaponLevelUpAndStarStat(const WeaponCard* weapon, std::string_view key) {
    if (!weapon) return 0;
    int sum = 0;
    const int levelUp = weapon->LevelUp();
    const int starUp = weapon->StarUp();
    // Thresholds accumulate as in ApplyAccountEffects: each one reached adds its own entry.
    for (size_t i = 0; i < GameData::WeaponLevelUpEffectLv.size(); ++i)
        if (levelUp >= GameData::WeaponLevelUpEffectLv[i] && i < weapon->LevelUpEffects.size())
            sum += OwnWeaponEntry(weapon->LevelUpEffects[i], key);
    for (int i = 0; i < starUp; ++i)
        if (static_cast<size_t>(i) < weapon->StarlUpEffects.size())
            sum += OwnWeaponEntry(weapon->StarlUpEffects[static_cast<size_t>(i)], key);
    for (auto* e : Effects->GetListOf<WeaponShapeEffect>("weapon_shape_effect"))
        if (e->Key == key && Contains(e->Shapes, weapon->ShapeType)) sum += e->value;
    // The star level is a minimum: a weapon with 3 stars takes effects with StarLv 1 to 3 and
    // refuses one with 4.
    for (auto* e : Effects->GetListOf<WeaponStarEffect>("weapon_star_effect"))
        if (e->Key == key && Contains(e->Shapes, weapon->ShapeType) && e->StarLv <= starUp) sum += e->value;
    return sum;
}

// Keeps at most one look for a Position as the parts are merged in. The data is shared with the
// caller, not copied.
void RunData::AddItemDisplayed(const std::vector<std::shared_ptr<bagfire::AppearanceData>>& appearanceDatas) {
    for (const auto& d : appearanceDatas) {
        if (!d) continue;
        auto found = std::find_if(AppearanceData.begin(), AppearanceData.end(),
                                  [&](const auto& e) { return e && e->Position == d->Position; });
        if (found == AppearanceData.end()) {
            AppearanceData.push_back(d);
        } else if (d->DisplayPriority < (*found)->DisplayPriority) {
            continue;
        } else {
            // The replacement goes to the end of the list and not into the old place, so the order
            // follows the latest change. The iterator is invalid after the erase and is searched
            // anew for the next part.
            AppearanceData.erase(found);
            AppearanceData.push_back(d);
        }
    }
}

} // namespace bagfire
