/*
 * Describes a playable character as authored content plus progress kept under stored keys. The
 * authored fields are filled through Fields(), while the level getters and IsLock() read the store
 * on each call, so progress is not held in the object. Equipping and discarding go to the shared
 * card base.
 */
#pragma once
// A playable character.

#include <memory>
#include <string>
#include <vector>

#include "data/content/AppearanceData.h"
#include "data/content/CardBase.h"

namespace bagfire {

// A forward declaration is enough for the shared_ptr lists here; code that reaches into a weapon
// must include WeaponCard.h, as Cards.cpp does.
class WeaponCard;

class CharacterCard : public CardBase {
public:
    // Appended to ItemName to form the storage key, so changing either one loses sight of counts
    // already saved.
    static constexpr const char* ADProKey = "TodayADPro";

    bool DefaultLockState = false;
    std::string FirstWeaponContent;
    std::vector<std::shared_ptr<WeaponCard>> FirstWeapons;
    std::string AppearanceContent;
    std::vector<std::shared_ptr<AppearanceData>> AppearanceDatas;
    std::vector<std::string> WantedTags;
    std::vector<int> MixLimit;
    std::vector<std::string> RecommendWeapons;

    // Hands each field to the visitor under its name, base fields first. A new authored field must
    // be added here too, or visitors will not see it.
    template <class V>
    void Fields(V& v) {
        CardBase::Fields(v);
        v("DefaultLockState", DefaultLockState);
        v("FirstWeaponContent", FirstWeaponContent);
        v("FirstWeapons", FirstWeapons);
        v("AppearanceContent", AppearanceContent);
        v("AppearanceDatas", AppearanceDatas);
        v("WantedTags", WantedTags);
        v("MixLimit", MixLimit);
        v("RecommendWeapons", RecommendWeapons);
    }

    const char* KindName() const override { return "CharacterCard"; }
    // With nothing stored, the level and both endless values read -1, while LevelUp() starts at 1.
    int Level() const override { return StoredKey(LevelKey, -1); }
    int LevelUp() const override { return StoredKey(LevelUpKey, 1); }
    int EndLessLevel() const override { return StoredKey(EndLessKey, -1); }
    int EndLessDiff() const override { return StoredKey(EndLessDiffKey, -1); }
    bool IsLock() const override;
    // The int argument is ignored; the base is given -1 instead.
    void EquipThis(RunData& run, int) override { BaseEquip(run, -1); }
    void DiscardThis(RunData& run, int) override { BaseDiscard(run, -1); }
    void ClearCache() override;

    /// FirstWeapons with the recommended ones moved to the front; `recommended`
    /// receives how many were moved.
    std::vector<std::shared_ptr<WeaponCard>> GetFirstWeapons(int& recommended) const;
    void SetADPro(int count);
    int GetADPro() const;
    /// The part of ItemName after its last "_" (the whole name when it has none).
    std::string GetReporterEventName() const;
};

} // namespace bagfire
