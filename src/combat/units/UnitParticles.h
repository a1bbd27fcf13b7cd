#pragma once
// The three looks every unit carries as children: burning (with its spread zone),
// freezing and the shield. Each comes from the template the offer service asset
// names ("fx/Burning", "fx/Freezing", "fx/Defence"); a template that is not
// registered is stood in for by a plain look built here, so a unit always has them.

#include <string>

namespace bagfire {

namespace platform {
class GameObject;
class Transform;
} // namespace platform

class UnitParticles {
public:
    enum class Kind { Burning, Freezing, Shield };

    /// A new look of that kind under `parent`: the BurningParticles or ParticleObj
    /// component is on the returned object. Never none.
    static platform::GameObject* Make(Kind kind, platform::Transform* parent);
    /// The template name of a kind (the content's name, or its default).
    static std::string TemplateName(Kind kind);
    /// Registers the plain looks under their default names, unless templates of those
    /// names exist already.
    static void RegisterDefaultTemplates();

    /// Fills an empty object with the plain look of a kind.
    static void BuildDefault(Kind kind, platform::GameObject& root);
};

} // namespace bagfire
