#pragma once
// A card: a playable character, a weapon at one level, a piece of equipment, a
// shop item, a level-up upgrade or a difficulty. Authored fields come from the
// content; the player's progress on the card lives in stored keys formed from
// its item name, read through the virtual properties.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/CardTypes.h"

namespace bagfire {

class Effect;
class RunData;
class CardBase;

/// One upgrade level of a card: effects applied together with the card for
/// every upgrade level reached.
class UpgradeData {
public:
    virtual ~UpgradeData() = default;

    int CardNumber = 0;
    std::vector<std::shared_ptr<Effect>> Effects;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("CardNumber", CardNumber);
        v("Effects", Effects);
        v("Remarks", Remarks);
    }
};

/// What the run state does when a card is taken or given up, and how one
/// effect describes itself. The run state owns effects and installs these; the
/// table survives the global reset like other code tables.
struct CardRunHooks {
    /// Applies the card's effects to a run (the steps after the state change).
    std::function<void(CardBase& card, RunData& run, int equipId)> Equip;
    std::function<void(CardBase& card, RunData& run, int equipId)> Discard;
    /// One effect's description for a card at a level (may throw: the card logs it).
    std::function<std::string(const Effect& effect, CardBase* card, int level, int equipId)> EffectText;
    /// The level of an owned equipment instance, -1 when it does not exist.
    std::function<int(int equipId)> EquipLevel;
    /// An owned equipment instance's level-up bonus for an effect at a level.
    std::function<float(int equipId, const Effect& effect, int level)> EquipLevelBonus;
};

class CardBase {
public:
    static constexpr const char* LockKey = "_LOCK";
    static constexpr const char* LevelKey = "_Level";
    static constexpr const char* LevelUpKey = "_LevelUp";
    static constexpr const char* StarUpKey = "_StarUp";
    static constexpr const char* EndLessKey = "_EndLessLevel";
    static constexpr const char* EndLessDiffKey = "_EndLessDiff";

    virtual ~CardBase() = default;

    int ID = 0;
    int CardNumber = 0;
    std::vector<CardType> CardTypes;
    std::string ItemName;
    std::string ItemType;
    std::string IconPath;
    std::string PropertyDescribe;
    std::vector<std::shared_ptr<Effect>> Effects;
    std::string UpgradeIds;
    std::vector<std::shared_ptr<UpgradeData>> UpgradeDatas;
    std::string Remarks;

    /// Run-time: the last take or give-up of this shared card by any player.
    bagfire::CartState CartState = bagfire::CartState::Show;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("CardNumber", CardNumber);
        v("CardTypes", CardTypes);
        v("ItemName", ItemName);
        v("ItemType", ItemType);
        v("IconPath", IconPath);
        v("PropertyDescribe", PropertyDescribe);
        v("Effects", Effects);
        v("UpgradeIds", UpgradeIds);
        v("UpgradeDatas", UpgradeDatas);
        v("Remarks", Remarks);
    }

    /// The kind of card as written in the content ("WeaponCard", ...).
    virtual const char* KindName() const { return "CardBase"; }

    virtual int Level() const { return m_level; }
    virtual void SetLevel(int value) { m_level = value; }
    virtual int LevelUp() const { return m_levelUp; }
    virtual void SetLevelUp(int value) { m_levelUp = value; }
    virtual int EndLessLevel() const { return m_endLessLevel; }
    virtual void SetEndLessLevel(int value) { m_endLessLevel = value; }
    virtual int EndLessDiff() const { return m_endLessDiff; }
    virtual void SetEndLessDiff(int value) { m_endLessDiff = value; }
    virtual bool IsLock() const { return m_isLock; }
    virtual void SetIsLock(bool value) { m_isLock = value; }
    virtual bool IsDefaultLock() const { return false; }
    virtual int CardPrice() const { return 0; }
    /// Applies the card to a run state (equipment id -1 or 0 for none).
    virtual void EquipThis(RunData& run, int equipId);
    virtual void DiscardThis(RunData& run, int equipId);
    virtual void ClearCache();
    virtual int GetCategory() const { return -1; }
    /// The card's effect lines; level -1 means the card's stored LevelUp.
    virtual std::string GetEffectsText(int level, int equipId);

    /// The icon, loaded from IconPath on first read; null when it does not load.
    std::shared_ptr<void> Icon();

    /// Summed value of the effects matching `effect` (kind, Key, CustomKey) in
    /// the upgrade records of levels 1 to `level`.
    int GetUpgradeData(const Effect* effect, int level) const;
    /// True when the list holds an effect of the same kind, Key and CustomKey.
    static bool InEffect(const std::vector<std::shared_ptr<Effect>>& list, const Effect* effect);
    bool EffectContainStat(const std::string& statKey) const;
    /// True when one of the card's effects is exactly of that kind.
    bool EffectContainType(const std::string& kind) const;

    /// Reads the integer stored under ItemName + suffix.
    int StoredKey(const char* suffix, int defaultValue) const;

    static CardRunHooks& RunHooks();

protected:
    void BaseEquip(RunData& run, int equipId);
    void BaseDiscard(RunData& run, int equipId);

    std::shared_ptr<void> m_icon;
    bool m_iconLoaded = false;

private:
    std::string EffectLine(const Effect& effect, int level, int equipId);

    int m_level = 0;
    int m_levelUp = 0;
    int m_endLessLevel = 0;
    int m_endLessDiff = 0;
    bool m_isLock = false;
};

} // namespace bagfire
