/*
 * Describes weapon bonuses as data: the base class puts the effect in a list of the run and takes
 * it out again, and the derived kinds add the parameters that readers of that list need. Each
 * Fields visits its base's fields before its own. Fields is a template and so cannot be virtual;
 * it has to be called on the concrete type, or the derived fields are missed.
 */
#pragma once
// Weapon bonuses read by the run state's weapon lookups: stored under the list
// named by EffectKey ("weapon_effect", "weapon_levelup_effect", "weapon_shape_effect",
// "weapon_star_effect").

#include <string>
#include <vector>

#include "run/effects/ContentTypes.h"
#include "run/effects/Effect.h"

namespace bagfire {

class WeaponEffect : public Effect {
public:
    std::string GetID() const override { return "WeaponEffect"; }
    void Apply(RunData& run) override { JoinList(run, EffectKey); }
    void UnApply(RunData& run) override { LeaveList(run, EffectKey); }
    const char* KindName() const override { return "WeaponEffect"; }
    template <class V>
    void Fields(V& v) {
        Effect::Fields(v);
        v("EffectKey", EffectKey);
    }

    // Picks the list for both joining and leaving, so it must not change while the effect is
    // applied.
    std::string EffectKey;
};

class WeaponBurningEffect : public WeaponEffect {
public:
    // GetID is inherited and still returns "WeaponEffect", so KindName is what tells this kind
    // from its base.
    const char* KindName() const override { return "WeaponBurningEffect"; }
    template <class V>
    void Fields(V& v) {
        WeaponEffect::Fields(v);
        v("burningData", burningData);
    }

    BurningData burningData;
};

class WeaponProjectileEffect : public WeaponEffect {
public:
    const char* KindName() const override { return "WeaponProjectileEffect"; }
    template <class V>
    void Fields(V& v) {
        WeaponEffect::Fields(v);
        v("burningData", burningData);
        v("m_Projectile", m_Projectile);
    }

    BurningData burningData;
    /// Name of the player projectile template.
    std::string m_Projectile;
};

class WeaponTwoParamEffect : public WeaponEffect {
public:
    const char* KindName() const override { return "WeaponTwoParamEffect"; }
    template <class V>
    void Fields(V& v) {
        WeaponEffect::Fields(v);
        v("TwoParams", TwoParams);
    }

    int TwoParams = 0;
};

class WeaponShapeEffect : public WeaponEffect {
public:
    // The ID does not choose the list: Apply still joins the one named by EffectKey, which the
    // content has to set.
    std::string GetID() const override { return "weapon_shape_effect"; }
    const char* KindName() const override { return "WeaponShapeEffect"; }
    template <class V>
    void Fields(V& v) {
        WeaponEffect::Fields(v);
        v("Shapes", Shapes);
    }

    std::vector<ShapeType> Shapes;
};

class WeaponStarEffect : public WeaponEffect {
public:
    std::string GetID() const override { return "weapon_star_effect"; }
    const char* KindName() const override { return "WeaponStarEffect"; }
    template <class V>
    void Fields(V& v) {
        WeaponEffect::Fields(v);
        v("StarLv", StarLv);
        v("Shapes", Shapes);
    }

    // Carried as plain data beside Shapes; nothing in this class compares or limits it.
    int StarLv = 0;
    std::vector<ShapeType> Shapes;
};

} // namespace bagfire
