/*
 * Both card types answer the base class's questions about level, lock and price from their own
 * fields or a fixed value. Equipping passes the run to BaseEquip with -1 and drops the int the
 * caller gave. Fields hands a visitor each name with a reference to the member, base fields first,
 * so the visitor can read or overwrite them.
 */
#pragma once
// Shop items (props) and level-up upgrade cards.

#include <memory>
#include <string>
#include <vector>

#include "data/content/AppearanceData.h"
#include "data/content/CardBase.h"

namespace bagfire {

class PropCard : public CardBase {
public:
    /// The prop that is always unlocked during a mixed run.
    static constexpr int MIX_RUN_PROP = 100170;

    int PropLevel = 0;
    int BasePropPrice = 0;
    bool PropDefaultLock = false;
    std::string AppearanceContent;
    std::vector<std::shared_ptr<AppearanceData>> AppearanceDatas;
    int NumberLimit = 0;
    std::vector<std::string> Tags;
    std::string FrontCardNumber;

    // A template cannot be virtual, so call this on the concrete type: through a CardBase
    // reference the fields added here would be skipped.
    template <class V>
    void Fields(V& v) {
        CardBase::Fields(v);
        v("PropLevel", PropLevel);
        v("BasePropPrice", BasePropPrice);
        v("PropDefaultLock", PropDefaultLock);
        v("AppearanceContent", AppearanceContent);
        v("AppearanceDatas", AppearanceDatas);
        v("NumberLimit", NumberLimit);
        v("Tags", Tags);
        v("FrontCardNumber", FrontCardNumber);
    }

    const char* KindName() const override { return "PropCard"; }
    int Level() const override { return PropLevel; }
    bool IsLock() const override;
    bool IsDefaultLock() const override { return PropDefaultLock; }
    int CardPrice() const override { return BasePropPrice; }
    void EquipThis(RunData& run, int) override { BaseEquip(run, -1); }
};

// Has no price or default-lock field and overrides neither question, so the base class's answers
// stand.
class LevelUpCard : public CardBase {
public:
    int LevelUpCardLevel = 0;

    template <class V>
    void Fields(V& v) {
        CardBase::Fields(v);
        v("LevelUpCardLevel", LevelUpCardLevel);
    }

    const char* KindName() const override { return "LevelUpCard"; }
    int Level() const override { return LevelUpCardLevel; }
    // No condition can lock a level-up card.
    bool IsLock() const override { return false; }
    void EquipThis(RunData& run, int) override { BaseEquip(run, -1); }
};

} // namespace bagfire
