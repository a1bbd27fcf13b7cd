/*
 * Supplies the child objects that show burning, freezing and the shield on a unit. Make asks
 * TemplateName which template to use and instantiates it under the parent; if that yields nothing,
 * it assembles the look in code through BuildDefault. RegisterDefaultTemplates puts the same
 * builder behind the default names, so both routes end in the same components. Names are looked up
 * on each call and nothing is cached, so content loaded later affects only looks made after it.
 */
#include "combat/units/UnitParticles.h"

#include "combat/units/BurningParticles.h"
#include "combat/units/ParticleObj.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ItemServiceContent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

namespace {

constexpr float SPREAD_RADIUS = 60.0f;

const char* DefaultName(UnitParticles::Kind kind) {
    switch (kind) {
        case UnitParticles::Kind::Burning: return "fx/Burning";
        case UnitParticles::Kind::Freezing: return "fx/Freezing";
        case UnitParticles::Kind::Shield: return "fx/Defence";
    }
    return "";
}

/// A looping look of tinted pictures about the unit (flames, frost, a shield's glints).
platform::ParticleSystem* AddLoopingSystem(platform::GameObject& root, platform::Color color, float rate,
                                           const char* picture, float sizeMin, float sizeMax) {
    auto* ps = root.AddComponent<platform::ParticleSystem>();
    // Nothing here starts the system, so a freshly built look stays unseen until other code plays
    // it.
    ps->playOnAwake = false;
    ps->loop = true;
    ps->rateOverTime = rate;
    ps->startLifetimeMin = 0.4f;
    ps->startLifetimeMax = 0.7f;
    ps->startSpeedMin = 10;
    ps->startSpeedMax = 30;
    ps->startSizeMin = sizeMin;
    ps->startSizeMax = sizeMax;
    ps->startColor = color;
    ps->sprite = picture;
    // Leaves headroom: the densest look emits 18 a second living at most 0.7 s, about 13 at once.
    ps->maxParticles = 24;
    return ps;
}

} // namespace

std::string UnitParticles::TemplateName(Kind kind) {
    // Never loads content: before the content is up the default names stand.
    if (auto items = ContentDatabase::Loaded<ItemServiceContent>()) {
        // Any kind other than burning and freezing reads the shield's name, so a new kind needs
        // its own branch here.
        const std::string& named = kind == Kind::Burning    ? items->BurningParticles
                                   : kind == Kind::Freezing ? items->FreezingParticle
                                                            : items->DefParticle;
        if (!named.empty()) return named;
    }
    return DefaultName(kind);
}

void UnitParticles::BuildDefault(Kind kind, platform::GameObject& root) {
    switch (kind) {
        case Kind::Burning: {
            AddLoopingSystem(root, {1, 0.75f, 0.5f, 1}, 18, "Image/Game/Fx/Fire", 12, 20);
            auto* zone = root.AddComponent<platform::CircleCollider2D>();
            zone->SetRadius(SPREAD_RADIUS);
            zone->SetIsTrigger(true);
            // The spread zone starts disabled, so merely carrying the look does not make a unit
            // spread fire.
            zone->SetEnabled(false);
            root.AddComponent<BurningParticles>();
            break;
        }
        case Kind::Freezing:
            AddLoopingSystem(root, {0.55f, 0.8f, 1, 1}, 12, "Image/Game/Fx/Freeze", 10, 16);
            root.AddComponent<ParticleObj>();
            break;
        case Kind::Shield:
            AddLoopingSystem(root, {1, 0.9f, 0.4f, 1}, 8, "Image/Game/Fx/Shield", 10, 16);
            root.AddComponent<ParticleObj>();
            break;
    }
}

platform::GameObject* UnitParticles::Make(Kind kind, platform::Transform* parent) {
    const std::string name = TemplateName(kind);
    if (platform::Templates::Has(name))
        if (platform::GameObject* go = platform::Templates::Instantiate(name, parent)) return go;
    platform::GameObject* go = platform::GameObject::Create(DefaultName(kind), parent);
    BuildDefault(kind, *go);
    return go;
}

void UnitParticles::RegisterDefaultTemplates() {
    for (Kind kind : {Kind::Burning, Kind::Freezing, Kind::Shield}) {
        const char* name = DefaultName(kind);
        // The check keeps templates registered earlier and makes a repeated call harmless.
        if (!platform::Templates::Has(name))
            platform::Templates::Register(name, [kind](platform::GameObject& root) { BuildDefault(kind, root); });
    }
}

} // namespace bagfire
