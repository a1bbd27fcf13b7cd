/*
 * Builds the projectile, explosion, trap, effect and pool templates in code. A table row gives
 * each shot's kind, path, size and colour, and RegisterShot turns it into a builder that adds
 * body, look, movement and projectile component in that order. The order matters, because the
 * later steps read the layer and the circle collider set up by the first. Explosions, traps and
 * effects have builders of their own that share the same helpers. Register enters them all, and
 * the pool object it describes last refers to the others by name.
 */
#include "combat/projectiles/ProjectileTemplates.h"

#include <functional>
#include <map>
#include <memory>

#include "combat/projectiles/EffectPoolManager.h"
#include "combat/projectiles/PlayerAreaProjectile.h"
#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerLaserProjectile.h"
#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/PlayerTrap.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/ParticleEvent.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using platform::Color;
using platform::GameObject;

namespace {

// Kind picks the projectile component in AddKind, and Path picks the move behaviour in AddPath. A
// new value needs a case there: without one AddKind returns null and AddPath adds no movement.
enum class Kind { Bullet, Delayed, Taser, Cudgel, Exploding, Area, MultArea, Laser };
enum class Path { Straight, Free, Fall, Arc, Circle };

// One row of the shot table. The last three fields have defaults, so a row may stop early, but a
// row that sets duration must also spell out spin and faces: the Orb row ends in 0, false, 3.
// AddKind reads duration only for Area, MultArea and Laser.
struct ShotSpec {
    const char* name;
    Kind kind;
    Path path;
    float radius;
    Color color;
    int spin = 0;            ///< degrees a frame
    bool faces = true;       ///< turns to its heading
    float duration = 0.5f;   ///< areas and lasers
};

// The weapons' shots (their ProjectileTemplatePath) and the plain ones.
const ShotSpec SHOTS[] = {
    {"projectiles/Default", Kind::Bullet, Path::Straight, 8, {1, 0.9f, 0.4f, 1}},
    {"projectiles/Pistol", Kind::Bullet, Path::Straight, 8, {1, 0.85f, 0.3f, 1}},
    {"projectiles/MachineGun", Kind::Delayed, Path::Straight, 7, {1, 0.75f, 0.25f, 1}},
    {"projectiles/BuddhaMinigun", Kind::Delayed, Path::Straight, 7, {1, 0.8f, 0.1f, 1}},
    {"projectiles/Darts", Kind::Bullet, Path::Straight, 8, {0.8f, 0.8f, 0.9f, 1}, 15, false},
    {"projectiles/Crossbow", Kind::Bullet, Path::Straight, 7, {0.7f, 0.5f, 0.3f, 1}},
    {"projectiles/Longbow", Kind::Bullet, Path::Straight, 7, {0.6f, 0.45f, 0.25f, 1}},
    {"projectiles/HealingStaff", Kind::Bullet, Path::Straight, 10, {0.4f, 1, 0.5f, 1}},
    {"projectiles/Eye", Kind::Bullet, Path::Straight, 9, {0.9f, 0.2f, 0.9f, 1}},
    {"projectiles/FrostGun", Kind::Taser, Path::Straight, 8, {0.5f, 0.85f, 1, 1}},
    {"projectiles/GoldenHoop", Kind::Cudgel, Path::Straight, 12, {1, 0.8f, 0.1f, 1}},
    {"projectiles/BlastCannon", Kind::Exploding, Path::Straight, 12, {1, 0.45f, 0.1f, 1}},
    {"projectiles/RocketLauncher", Kind::Exploding, Path::Straight, 10, {1, 0.3f, 0.2f, 1}},
    {"projectiles/Grenade", Kind::Exploding, Path::Arc, 10, {0.4f, 0.6f, 0.3f, 1}, 12, false},
    {"projectiles/AlchemyFurnace", Kind::Exploding, Path::Arc, 12, {0.9f, 0.5f, 0.2f, 1}, 8, false},
    {"projectiles/PureVase", Kind::Exploding, Path::Fall, 12, {0.85f, 0.95f, 1, 1}},
    {"projectiles/Boomerang", Kind::Bullet, Path::Free, 12, {0.7f, 0.55f, 0.35f, 1}, 25, false},
    {"projectiles/Orb", Kind::Area, Path::Circle, 14, {0.6f, 0.5f, 1, 1}, 0, false, 3},
    {"projectiles/DemonMirror", Kind::Laser, Path::Straight, 4, {1, 0.3f, 0.5f, 1}, 0, false, 0.5f},
    {"projectiles/FlameThrower", Kind::MultArea, Path::Straight, 40, {1, 0.5f, 0.1f, 0.7f}, 0, true, 0.6f},
    {"projectiles/NailRake", Kind::Area, Path::Straight, 60, {0.8f, 0.8f, 0.8f, 0.6f}, 0, true, 0.3f},
    {"projectiles/YangFan", Kind::Area, Path::Straight, 55, {1, 0.95f, 0.6f, 0.6f}, 0, true, 0.5f},
    {"projectiles/YinFan", Kind::Area, Path::Straight, 55, {0.55f, 0.6f, 1, 0.6f}, 0, true, 0.5f},
    {"projectiles/Burst", Kind::MultArea, Path::Free, 45, {1, 0.6f, 0.2f, 0.6f}, 0, false, 0.3f},
};

/// A flat round picture of the colour, made once per size and colour.
std::shared_ptr<platform::Sprite> DiscSprite(float radius, Color c) {
    // The cache is static and is not emptied here, so a disc once made is kept for the rest of the
    // run and shared by the objects that ask for the same look.
    static std::map<std::tuple<int, int, int, int, int>, std::shared_ptr<platform::Sprite>> cache;
    // Colours become whole steps of 1/255, so that the key compares integers and not floats: 0.85
    // gives 216.75 + 0.5, cut to 217.
    const auto q = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    // The key holds the whole-number diameter, not the radius, so radii 7 and 7.4 both give 14 and
    // share a disc. The lower bound of 2 keeps a tiny or zero radius from asking for an empty
    // picture.
    const int d = std::max(2, static_cast<int>(radius * 2));
    auto key = std::make_tuple(d, q(c.r), q(c.g), q(c.b), q(c.a));
    // Indexing adds a null entry for a new key, and the next line fills it through the reference.
    auto& sprite = cache[key];
    if (!sprite) sprite = platform::Sprite::Create(platform::Image::Disc(d, c), "disc");
    return sprite;
}

// The radius sizes only the fallback disc; a picture is set without it, so changing a shot's
// radius does not resize its art here.
void AddLook(GameObject& root, float radius, Color c, const std::string& picture = {}) {
    auto* r = root.AddComponent<platform::SpriteRenderer>();
    // The art's picture of the shot when there is one; a disc of its colour otherwise.
    if (!picture.empty() && platform::Pictures::Exists(picture)) r->SetPicture(picture);
    else r->SetSprite(DiscSprite(radius, c));
    r->SetSortingLayerName("Effect");
}

/// "projectiles/Pistol" is drawn by "Image/Game/Projectile/Pistol".
std::string ShotPicture(std::string_view name) {
    // Only the part after the last slash counts, so two templates in different folders with the
    // same last part would share a picture. A name without a slash is used whole.
    const size_t slash = name.rfind('/');
    return "Image/Game/Projectile/" + std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

/// The body every hit object shares: a kinematic body, a trigger circle, the hit box.
void AddHitBody(GameObject& root, float radius) {
    // Must run before AddKind, which copies this layer to the slow zone's child and fetches this
    // circle to switch it off for lasers.
    root.SetLayer(platform::LayerMask::NameToLayer("PlayerProjectiles"));
    auto* body = root.AddComponent<platform::Rigidbody2D>();
    // A kinematic body is not pushed by forces or contacts, so the shot's course is left to its
    // move behaviour.
    body->SetBodyType(platform::RigidbodyType2D::Kinematic);
    body->SetContinuous(true);  // shots cross a monster's width in a step or two
    auto* c = root.AddComponent<platform::CircleCollider2D>();
    c->SetRadius(radius);
    // A trigger reports overlaps without blocking, so a shot can pass through what it touches.
    c->SetIsTrigger(true);
    root.AddComponent<HitBox>();
}

// Adds one move behaviour for the path. The heights and the distance set here are the same for
// every shot on that path; the table has no column for them.
void AddPath(GameObject& root, Path path) {
    switch (path) {
        case Path::Straight: root.AddComponent<DirectProjectileMoveBehavior>(); break;
        case Path::Free: root.AddComponent<CustomProjectileMoveBehavior>(); break;
        case Path::Fall: root.AddComponent<AirborneProjectileMobeBehavior>()->heightOffset = 400; break;
        case Path::Arc: root.AddComponent<PaoProjectileMoveBehavior>()->height = 0.5f; break;
        case Path::Circle: root.AddComponent<RotatingProjectileMoveBehavior>()->distance = 120; break;
    }
}

// Adds the component that makes the object a projectile and returns it, so that RegisterShot can
// set the fields common to all kinds. The derived classes come back as their PlayerProjectile
// base.
PlayerProjectile* AddKind(GameObject& root, const ShotSpec& s) {
    switch (s.kind) {
        case Kind::Bullet: return root.AddComponent<PlayerProjectile>();
        case Kind::Delayed: return root.AddComponent<DelayedPlayerProjectile>();
        case Kind::Cudgel: return root.AddComponent<GoldenCudgelPlayerProjectile>();
        case Kind::Exploding: return root.AddComponent<ExplosionProjectile>();
        case Kind::Taser: {
            // The slow zone is a second trigger circle on a child, four times as wide as the shot:
            // for the FrostGun, radius 8 gives 32. It has its own HitBox, apart from the one on
            // the root.
            GameObject* slow = GameObject::Create("SlowHitBox", &root);
            slow->SetLayer(root.layer());
            auto* c = slow->AddComponent<platform::CircleCollider2D>();
            c->SetRadius(s.radius * 4);
            c->SetIsTrigger(true);
            slow->AddComponent<HitBox>();
            return root.AddComponent<TaserProjectile>();
        }
        case Kind::Area: {
            auto* a = root.AddComponent<PlayerAreaProjectile>();
            a->Duration = s.duration;
            return a;
        }
        case Kind::MultArea: {
            // An area with an attackRate besides its Duration. The rate is fixed for the kind,
            // while the duration comes from the row, 0.6 for FlameThrower and 0.3 for Burst.
            auto* a = root.AddComponent<PlayerMultAreaProjectile>();
            a->Duration = s.duration;
            a->attackRate = 0.2f;
            return a;
        }
        case Kind::Laser: {
            // The line is drawn by a child object, in one colour from end to end. The row's radius
            // does not set the beam's width, which is the fixed lineWidth below.
            GameObject* beam = GameObject::Create("Beam", &root);
            auto* line = beam->AddComponent<platform::LineRenderer>();
            line->startColor = line->endColor = s.color;
            line->SetSortingLayerName("Effect");
            auto* l = root.AddComponent<PlayerLaserProjectile>();
            l->Duration = s.duration;
            l->attackRate = 0.1f;
            l->lineWidth = 6;
            // The beam strikes its target; its own circle touches nothing.
            root.GetComponent<platform::CircleCollider2D>()->SetEnabled(false);
            return l;
        }
    }
    // Reached only by a value outside the cases above; the caller checks for null before it sets
    // any fields.
    return nullptr;
}

// The builder holds its own copy of the row, so it does not depend on the reference passed in
// staying valid.
void RegisterShot(const ShotSpec& s) {
    platform::Templates::Register(s.name, [s](GameObject& root) {
        // The body comes first and the kind last, since AddKind relies on the root's layer and
        // collider being there.
        AddHitBody(root, s.radius);
        AddLook(root, s.radius, s.color, ShotPicture(s.name));
        AddPath(root, s.path);
        if (PlayerProjectile* p = AddKind(root, s)) {
            p->RotationSpeed = s.spin;
            p->followDirection = s.faces;
            // Names a template that Register adds further down. It is only a string at this point,
            // so the order of registration does not matter.
            p->animator = "fx/ProjectileHit";
        }
    });
}

// Registers a one-shot particle effect. The builder keeps the name and picture as bare pointers,
// so callers must pass strings that outlive the registration, such as literals.
void RegisterParticle(const char* name, Color color, int count, float life,
                      const char* picture = "Image/Game/Fx/Spark") {
    platform::Templates::Register(name, [=](GameObject& root) {
        auto* ps = root.AddComponent<platform::ParticleSystem>();
        ps->loop = false;
        ps->playOnAwake = false;
        ps->duration = life;
        // With no steady rate, the single burst at time 0 is the whole effect: count particles at
        // once and none later.
        ps->rateOverTime = 0;
        ps->bursts = {{0, count}};
        // Lifetimes spread from 60 to 100 percent of life, so a life of 0.5 gives 0.3 to 0.5. The
        // longest-lived particle ends together with the system's duration.
        ps->startLifetimeMin = life * 0.6f;
        ps->startLifetimeMax = life;
        ps->startSpeedMin = 40;
        ps->startSpeedMax = 120;
        ps->startSizeMin = 8;
        ps->startSizeMax = 14;
        ps->startColor = color;
        ps->sprite = picture;
        ps->SetSortingLayerName("Effect");
        root.AddComponent<ParticleEvent>();
    });
}

// Builds a controller with two states: Idle, which loops, and HitEffect, which takes the given
// seconds, does not loop and names Idle as the state to follow. The trigger "Hit" is the condition
// for entering HitEffect.
std::shared_ptr<const platform::AnimatorController> HitAnimation(const char* name, float seconds) {
    auto c = std::make_shared<platform::AnimatorController>();
    c->name = name;
    c->states = {{"Idle", 1, true, ""}, {"HitEffect", seconds, false, "Idle"}};
    c->transitions = {{"", "HitEffect", {{platform::AnimatorConditionMode::Trigger, "Hit", 0}}}};
    return c;
}

void RegisterHitAnimator(const char* name, Color color, float radius, float seconds, const char* picture) {
    // Made once outside the builder and captured as a shared pointer, so the animators built from
    // this template share one controller, which lives as long as the builder does.
    auto controller = HitAnimation(name, seconds);
    platform::Templates::Register(name, [=](GameObject& root) {
        root.AddComponent<platform::Animator>()->SetController(controller);
        AddLook(root, radius, color, picture);
    });
}

} // namespace

// Returns every row of the table, which includes the plain Default and Burst shots. The explosion
// and the trap are registered apart from the table and are not in the list.
std::vector<std::string> ProjectileTemplates::WeaponProjectileNames() {
    std::vector<std::string> names;
    for (const ShotSpec& s : SHOTS) names.emplace_back(s.name);
    return names;
}

void ProjectileTemplates::Register() {
    for (const ShotSpec& s : SHOTS) RegisterShot(s);

    // The explosion has no row in the table, as it carries a PlayerExplosion and neither a
    // projectile component nor a move behaviour. Its hit circle and its fallback disc share the
    // radius 60.
    platform::Templates::Register(EXPLOSION, [](GameObject& root) {
        AddHitBody(root, 60);
        AddLook(root, 60, {1, 0.55f, 0.15f, 0.5f}, "Image/Game/Fx/Explosion");
        // The smoke sits on a child with its own particle system, which does not play on waking.
        // It is a single burst of 40 from a circle of radius 30, half that of the hit circle.
        GameObject* smoke = GameObject::Create("Smoke", &root);
        auto* ps = smoke->AddComponent<platform::ParticleSystem>();
        ps->loop = false;
        ps->playOnAwake = false;
        ps->duration = 0.8f;
        ps->rateOverTime = 0;
        ps->bursts = {{0, 40}};
        ps->startLifetimeMin = 0.5f;
        ps->startLifetimeMax = 0.9f;
        ps->startSpeedMin = 30;
        ps->startSpeedMax = 90;
        ps->startSizeMin = 16;
        ps->startSizeMax = 28;
        ps->sprite = "Image/Game/Fx/Smoke";
        ps->shapeRadius = 30;
        auto* x = root.AddComponent<PlayerExplosion>();
        x->ShowParticleDelay = 0.1f;
        x->ExplosionSounds = {"audio/explosion"};
    });
    // Like the explosion, a trap gets the shared hit body but no movement, so it has no behaviour
    // here that would carry it from where it is placed.
    platform::Templates::Register(TRAP, [](GameObject& root) {
        AddHitBody(root, 50);
        AddLook(root, 50, {1, 0.35f, 0.1f, 0.35f}, "Image/Game/Fx/Fire");
        root.AddComponent<PlayerTrap>();
    });

    // The arguments are colour, particle count and longest lifetime; where no picture is given,
    // the spark is used.
    RegisterParticle("fx/HitSpark", {1, 0.95f, 0.6f, 1}, 6, 0.25f);
    RegisterParticle("fx/SpeedRemove", {0.5f, 0.8f, 1, 1}, 10, 0.5f);
    RegisterParticle("fx/Heal", {1, 1, 1, 1}, 12, 0.6f, "Image/Game/Fx/Heal");
    RegisterParticle("fx/GoldPickUp", {1, 0.85f, 0.2f, 1}, 10, 0.5f);
    RegisterParticle("fx/StatsBoost", {1, 0.3f, 0.3f, 1}, 12, 0.6f);
    RegisterHitAnimator("fx/HitAnimator", {1, 1, 1, 0.8f}, 10, 0.2f, "Image/Game/Fx/Hit");
    RegisterHitAnimator("fx/ProjectileHit", {1, 0.9f, 0.5f, 0.8f}, 14, 0.25f, "Image/Game/Fx/Spark");

    // Both pools sit on one object, so creating and destroying it starts and ends them together.
    // The two names are taken from the constants used for registration above, so the pool asks for
    // templates that exist under those names.
    platform::Templates::Register(POOLS, [](GameObject& root) {
        auto* pool = root.AddComponent<ProjectilesPool>();
        pool->DefaulPlayerProjectile = DEFAULT_PROJECTILE;
        pool->DefaultExplosionTemplate = EXPLOSION;
        root.AddComponent<EffectPoolManager>();
    });
}

} // namespace bagfire
