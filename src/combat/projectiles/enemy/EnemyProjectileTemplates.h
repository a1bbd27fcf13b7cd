#pragma once
// The templates of the monsters' shots ("projectiles/Enemy_Spit" …, as the monsters'
// shooting names them) and the blades of the turning holders. Each shot template is
// registered only where no template of that name exists.

#include <string>
#include <vector>

namespace bagfire {

namespace platform {
class GameObject;
}

class EnemyProjectileRotating;

class EnemyProjectileTemplates {
public:
    static void Register();
    static std::vector<std::string> Names();
    /// A blade on `arm` (a child of a holder, turned to where the blade points): it
    /// slides out to between `minDistance` and `maxDistance` at `speed` a second.
    static EnemyProjectileRotating* AddBlade(platform::GameObject& arm, int minDistance, int maxDistance, int speed);
};

} // namespace bagfire
