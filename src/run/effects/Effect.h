#pragma once
// One authored modifier of a run's effect table. Effect assets are shared by every
// run state and screen and never copied by applying them; whatever an effect must
// remember between Apply and UnApply is kept by the run state (RunEffectState).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "run/EffectTable.h"
#include "run/effects/EffectTypes.h"

namespace bagfire {

class CardBase;
class RunData;
class WeaponCard;

class Effect : public std::enable_shared_from_this<Effect> {
public:
    /// A rewrite of one description argument.
    struct CustomArg {
        int Index = 0;
        bagfire::Sign Sign = bagfire::Sign::FROM_VALUE;
        ArgValue Value = ArgValue::USUAL;
        ArgFormat Format = ArgFormat::USUAL;

        template <class V>
        void Fields(V& v) {
            v("Index", Index);
            v("Sign", Sign);
            v("Value", Value);
            v("Format", Format);
        }
    };

    Effect() = default;
    virtual ~Effect() = default;

    // The nine operations, in this order for every kind.
    virtual std::string GetID() const;
    virtual void Apply(RunData& run);
    virtual void UnApply(RunData& run);
    /// Authoring operations: the content tools keep cards and effects linked; play never calls them.
    virtual void SetOwner(CardBase* card);
    virtual void SetWeaponSkillOwner(WeaponCard* card);
    virtual void CheckAuthoring();
    /// The description for a run (may be none), a card (may be none), a level and an
    /// equipment id; `colored` false builds it without argument colours.
    virtual std::string GetText(RunData* run, const CardBase* card, int Level, int EquipId, bool colored) const;
    virtual std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const;
    /// The value of this effect on a card at a level (just `value` without card or with Level < 0).
    virtual int GetValue(RunData* run, const CardBase* card, int Level, int EquipId) const;

    /// The kind's class name: the "kind" tag of effect assets and the factory's key.
    virtual const char* KindName() const { return "Effect"; }

    /// FROM_ARG by the sign of from_value, FROM_VALUE by the sign of value; others unchanged.
    static bagfire::Sign GetSign(bagfire::Sign from_sign, int from_value, int value);
    /// POSITIVE above 0, NEUTRAL at 0, NEGATIVE below.
    static bagfire::Sign SignOf(int n);
    std::string GetArgValue(RunData* run, ArgValue from_arg_value, const std::string& p_base_value) const;
    /// The written form of one custom argument. PERCENT of a text that is not a number
    /// leaves the text as it is.
    static std::string GetFormatted(ArgFormat from_format, const std::string& from_value, int base_arg_value);

    /// Float text of description arguments (seven significant digits); reads back with std::stof.
    static std::string FloatText(float f);
    /// The text key of the description: TextKey when set, else Key.
    const std::string& TextKeyOrKey() const { return TextKey.empty() ? Key : TextKey; }

    template <class V>
    void Fields(V& v) {
        v("OwnerNumber", OwnerNumber);
        v("EffectOwnerType", EffectOwnerType);
        v("Key", Key);
        v("TextKey", TextKey);
        v("value", value);
        v("CustomKey", CustomKey);
        v("Storage", Storage);
        v("EffectSign", EffectSign);
        v("Remarks", Remarks);
        v("NeedingOperator", NeedingOperator);
        v("NeedingPercent", NeedingPercent);
        v("CustomArgs", CustomArgs);
    }

    int OwnerNumber = 0;
    bagfire::EffectOwnerType EffectOwnerType = bagfire::EffectOwnerType::NONE;
    std::string Key;
    std::string TextKey;
    int value = 0;
    std::string CustomKey;
    StorageMethod Storage = StorageMethod::SUM;
    bagfire::Sign EffectSign = bagfire::Sign::FROM_VALUE;
    std::string Remarks;
    std::vector<int> NeedingOperator;
    std::vector<int> NeedingPercent;
    std::vector<CustomArg> CustomArgs;

    /// The value a replacing apply overwrote in that run (latest application), if any.
    std::optional<int> BaseValue(const RunData& run) const;

protected:
    /// The shared handle of this effect, for the lists that hold it; none (with an error
    /// line) when the effect is not owned by a shared pointer.
    EffectPtr Self();
    /// Appends this effect to the list under `key`, making the list when the key is missing.
    void JoinList(RunData& run, const std::string& key);
    /// Removes the first occurrence of this effect from the list under `key`.
    void LeaveList(RunData& run, const std::string& key);
    /// Overwrites the integer under `key`, remembering the old value for this run.
    void ReplaceInto(RunData& run, const std::string& key);
    /// Restores what the latest ReplaceInto of this effect in this run overwrote.
    void RestoreFrom(RunData& run, const std::string& key);
};

} // namespace bagfire
