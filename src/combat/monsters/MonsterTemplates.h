#pragma once
// The templates of the shipped monsters and bosses, by the names their unit stats give
// (`UnitStats::TemplatePath`, "units/Monster_Slime"), and of the enemies' shots
// ("projectiles/Enemy_Spit"). Each is registered only where no template of that name
// exists, so a template file of the same name replaces it.
//
// What each monster is (its kind, steering, attack and settings) is authored here, in
// one table per kind family; its numbers (health, speed, damage) come from its stats.

#include <string>
#include <vector>

namespace bagfire {

class MonsterTemplates {
public:
    /// Registers the shipped monster and enemy shot templates not registered yet.
    static void RegisterDefaults();
    /// The names of the shipped monster templates (one per monster of the content).
    static std::vector<std::string> MonsterTemplateNames();
    /// The names of the enemies' shot templates.
    static std::vector<std::string> EnemyProjectileNames();
};

} // namespace bagfire
