/*
 * Defines effects that wait in one shared list of the run instead of changing an integer.
 * LevelUpEffect fixes that list for the whole family, so Storage and CustomKey have no say in how
 * these effects are applied. The derived kinds add parameters, pass them to the visitor in Fields
 * after those of their base, and put them in the order their description text expects. Their
 * GetArgs ignore card and level and show the authored numbers.
 */
#pragma once
// Level-up effects: stored under "levelup_effect" and read by the run state's
// level-up lookups and the players.

#include <string>

#include "run/effects/ContentTypes.h"
#include "run/effects/Effect.h"

namespace bagfire {

// Kinds below that do not override GetID report "LevelUpEffect", so the id alone does not tell
// them apart; KindName does.
class LevelUpEffect : public Effect {
public:
    std::string GetID() const override { return "LevelUpEffect"; }
    void Apply(RunData& run) override { JoinList(run, "levelup_effect"); }
    void UnApply(RunData& run) override { LeaveList(run, "levelup_effect"); }
    const char* KindName() const override { return "LevelUpEffect"; }
    template <class V>
    void Fields(V& v) {
        // This Fields hides the one in Effect, so without the explicit call the inherited fields
        // would never reach the visitor. The derived kinds chain the same way.
        Effect::Fields(v);
        v("WeaponType", WeaponType);
        v("Level", Level);
    }

    // The member hides the enum's name, hence the qualified type. The enum is only declared at
    // this point, and the braces start it at zero without naming an enumerator.
    bagfire::WeaponType WeaponType{};
    int Level = 0;
};

class AttackSameTargetEffect : public LevelUpEffect {
public:
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        return {std::to_string(value), std::to_string(Overlay)};
    }
    const char* KindName() const override { return "AttackSameTargetEffect"; }
    template <class V>
    void Fields(V& v) {
        LevelUpEffect::Fields(v);
        v("Overlay", Overlay);
    }

    int Overlay = 0;
};

class BurningLevelUpEffect : public LevelUpEffect {
public:
    std::vector<std::string> GetArgs(RunData* run, const CardBase* card, int Level, int EquipId) const override;
    const char* KindName() const override { return "BurningLevelUpEffect"; }
    template <class V>
    void Fields(V& v) {
        LevelUpEffect::Fields(v);
        v("BurningData", BurningData);
    }

    bagfire::BurningData BurningData;
};

class CreateTrapLevelUpEffect : public LevelUpEffect {
public:
    std::string GetID() const override { return "CreateTrapLevelUpEffect"; }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        // Duration comes first and value second, unlike the kinds that lead with value: 2.5 and 10
        // read "2.5", "10".
        return {FloatText(Duration), std::to_string(value)};
    }
    const char* KindName() const override { return "CreateTrapLevelUpEffect"; }
    template <class V>
    void Fields(V& v) {
        LevelUpEffect::Fields(v);
        v("Duration", Duration);
        v("TrapTemplate", TrapTemplate);
        v("BurningData", BurningData);
    }

    float Duration = 0;
    /// Name of the trap template the effect places.
    std::string TrapTemplate;
    bagfire::BurningData BurningData;
};

class ExplodingLevelUpEffect : public LevelUpEffect {
public:
    std::string GetID() const override { return "ExplodingLevelUpEffect"; }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        // Only the attack count is shown, "3" by default; value and BurningData do not appear in
        // the text.
        return {std::to_string(AttackTimes)};
    }
    const char* KindName() const override { return "ExplodingLevelUpEffect"; }
    template <class V>
    void Fields(V& v) {
        LevelUpEffect::Fields(v);
        v("BurningData", BurningData);
        v("AttackTimes", AttackTimes);
        v("ProjectileScene", ProjectileScene);
    }

    bagfire::BurningData BurningData;
    int AttackTimes = 3;
    /// Name of the projectile template of the explosion.
    std::string ProjectileScene;
};

class InvincibleLevelUpEffect : public LevelUpEffect {
public:
    std::string GetID() const override { return "InvincibleLevelUpEffect"; }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        // The defaults read "0.5" and "5". Colour does not follow these numbers: with EffectSign
        // left at FROM_VALUE, GetText takes it from GetValue, so a value of 0 shows both as
        // neutral.
        return {FloatText(Duration), FloatText(Cooling)};
    }
    const char* KindName() const override { return "InvincibleLevelUpEffect"; }
    template <class V>
    void Fields(V& v) {
        LevelUpEffect::Fields(v);
        v("Duration", Duration);
        v("Cooling", Cooling);
    }

    float Duration = 0.5f;
    float Cooling = 5;
};

class LoseHPLevelUpEffect : public LevelUpEffect {
public:
    std::string GetID() const override { return "LoseHPLevelUpEffect"; }
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        // With value 2 and the default LosePerHP the arguments are "2" and "1".
        return {std::to_string(value), std::to_string(LosePerHP)};
    }
    const char* KindName() const override { return "LoseHPLevelUpEffect"; }
    template <class V>
    void Fields(V& v) {
        LevelUpEffect::Fields(v);
        v("LosePerHP", LosePerHP);
    }

    int LosePerHP = 1;
};

class TwoParamLevelUpEffect : public LevelUpEffect {
public:
    std::vector<std::string> GetArgs(RunData*, const CardBase*, int, int) const override {
        return {std::to_string(value), std::to_string(TwoParams)};
    }
    const char* KindName() const override { return "TwoParamLevelUpEffect"; }
    template <class V>
    void Fields(V& v) {
        LevelUpEffect::Fields(v);
        v("TwoParams", TwoParams);
    }

    int TwoParams = 0;
};

} // namespace bagfire
