/*
 * Holds the authored numbers of a unit and an enemy record that points to them. Template loads the
 * asset behind TemplatePath on demand and keeps it until UnloadTemplate clears the cache.
 * FinalSpeed reads the global settings on each call, so its result follows RoleCanMove without
 * being stored.
 */
#pragma once
// The stat asset of a unit, and an enemy's definition.

#include <memory>
#include <string>

#include "data/content/ContentServices.h"
#include "data/content/ServerGameConfig.h"

namespace bagfire {

class UnitStats {
public:
    std::string TemplatePath;
    int Health = 3;
    float HealthIncreaseEachWave = 2;
    // FinalSpeed gives 1000 for the default 250 while roles can move. It does not apply
    // SpeedRandomization.
    int Speed = 250;
    int SpeedRandomization = 0;
    int Damage = 1;
    float DamageIncreaseEachWave = 1;
    int CoinsDropped = 1;
    float BaseDropChance = 1;
    float ItemDropChance = 1;
    float AttackCD = 1;
    float knockback_resistance = 0;
    bool can_drop_consumables = true;
    bool always_drop_consumables = false;
    int Armor = 0;
    float ArmorIncreaseEachWave = 0;
    std::string UnitInformation;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("TemplatePath", TemplatePath);
        v("Health", Health);
        v("HealthIncreaseEachWave", HealthIncreaseEachWave);
        v("Speed", Speed);
        v("SpeedRandomization", SpeedRandomization);
        v("Damage", Damage);
        v("DamageIncreaseEachWave", DamageIncreaseEachWave);
        v("CoinsDropped", CoinsDropped);
        v("BaseDropChance", BaseDropChance);
        v("ItemDropChance", ItemDropChance);
        v("AttackCD", AttackCD);
        v("knockback_resistance", knockback_resistance);
        v("can_drop_consumables", can_drop_consumables);
        v("always_drop_consumables", always_drop_consumables);
        v("Armor", Armor);
        v("ArmorIncreaseEachWave", ArmorIncreaseEachWave);
        v("UnitInformation", UnitInformation);
        v("Remarks", Remarks);
    }

    /// The unit's template, loaded once from TemplatePath; null when it does not load.
    std::shared_ptr<void> Template() {
        if (!m_templateLoaded) {
            // Set before the load, so an empty path or a failed load is remembered as null and not
            // tried again on each call.
            m_templateLoaded = true;
            if (!TemplatePath.empty()) m_template = Services().LoadAsset(TemplatePath, TemplatePath);
        }
        return m_template;
    }
    // Drops only this object's reference; anyone still holding the pointer keeps the asset alive.
    // Call it after changing TemplatePath, or Template goes on returning the old asset.
    void UnloadTemplate() {
        m_template.reset();
        m_templateLoaded = false;
    }
    /// The speed units move at: four times `Speed` while the roles can move (the
    /// arena is then walked, not held), else `Speed`.
    int FinalSpeed() const { return ServerGameConfig::ins().RoleCanMove ? Speed * 4 : Speed; }

private:
    std::shared_ptr<void> m_template;
    // Tells "not tried yet" apart from "tried and got null", which the pointer alone cannot.
    // Neither cache member is passed to the visitor.
    bool m_templateLoaded = false;
};

// Settings stays null until it is filled in, so check it before reading stats.
class MonsterSettings {
public:
    int ID = 0;
    int Nubmer = 0;
    std::string Name;
    std::shared_ptr<UnitStats> Settings;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Nubmer", Nubmer);
        v("Name", Name);
        v("Settings", Settings);
        v("Remarks", Remarks);
    }
};

} // namespace bagfire
