/*
 * Carries a pooled shot through one flight: InitData arms it, OnUpdate moves it, and
 * SetTobeDisabled ends in RetireBase, which switches it off and hands it to the pool. Damage,
 * knock-back, ignore list and source go on to the hit box among its children, and are dropped when
 * it has none. m_ToBeDetroy guards the cycle: retirement sets it, InitData clears it, and a
 * retired shot neither moves nor retires again. Leaving the view only starts a countdown, during
 * which the shot keeps moving.
 */
#include "combat/projectiles/Projectile.h"

#include "combat/projectiles/ProjectilesPool.h"
#include "data/content/ServerGameConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/CollisionLayers.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

// The hit box handle starts empty, so the copy finds its own child instead of driving the
// source's.
Projectile::Projectile(const Projectile& o)
    : Component(o), DestroyOnLeavingScreen(o.DestroyOnLeavingScreen), repelTime(o.repelTime), repelSpeed(o.repelSpeed) {}

void Projectile::Awake() {
    // Read before SetFrom can move the hit box to the neutral layer; later shots return to this
    // value.
    m_Layer = gameObject()->layer();
    // Room for the usual per-flight lists once, so that reuse never grows them.
    if (HitBox* hit = GetHitBox()) {
        hit->IgnoredObjects.reserve(IGNORE_LIST_ROOM);
        hit->Effects.reserve(EFFECT_LIST_ROOM);
    }
}

HitBox* Projectile::GetHitBox() const {
    // An object without a hit box repeats this search on every call.
    if (!m_HitBox) m_HitBox = GetComponentInChildren<HitBox>(true);
    return m_HitBox.get();
}

bool Projectile::IsBot(const Unit* unit) {
    return unit && unit->GetEntityType() == EntityType::PLAYER && unit != Unit::LocalPlayer();
}

int Projectile::NeutralProjectilesLayer() {
    // Looked up once per layer table: the reset forgets it with the table.
    static int* layer = [] {
        // -2 means not looked up yet; another negative result is kept, and SetFrom then leaves the
        // layer alone.
        auto* l = new int(-2);
        platform::RegisterReset("Projectile.NeutralLayer", [l] { *l = -2; });
        return l;
    }();
    if (*layer == -2) *layer = platform::LayerMask::NameToLayer("Neutral_Projectiles");
    return *layer;
}

void Projectile::InitData(Vector2 velocity, Vector2 position, std::string_view templateName, Unit* owner, Unit* target) {
    m_ToBeDetroy = false;
    m_IsHiding = false;
    // Drops what AddDuration added to the last flight, so extra time for this one must be added
    // after InitData.
    m_HideTime = HIDE_TIME;
    gameObject()->SetActive(true);
    transform()->SetPosition({position.x, position.y, 0});
    m_Velocity = {velocity.x, velocity.y, 0};
    m_Owner = owner;
    m_Target = UnitLifeRef(target);
    if (HitBox* hit = GetHitBox()) {
        hit->Active = true;
        hit->EnableCollider();
    }
    // A shot named without a template keeps the one it was made from, so it goes back
    // to the queue it came out of instead of the default projectile's.
    if (!templateName.empty()) {
        if (Template != templateName) Template.assign(templateName);
    } else if (Template.empty()) {
        if (ProjectilesPool* pool = ProjectilesPool::Instance()) Template = pool->DefaulPlayerProjectile;
    }
}

bool Projectile::StepHiding(float dt) {
    if (!m_IsHiding) return false;
    // With steps of 0.5 s, 2.5 reaches 0 on the fifth hiding frame, and the shot retires there.
    m_HideTime -= dt;
    if (m_HideTime <= 0) SetTobeDisabled(nullptr);
    return true;
}

void Projectile::CheckLeftView(Vector2 position) {
    // Coming back into view does not stop the countdown.
    if (!m_ToBeDetroy && DestroyOnLeavingScreen && ExtensionsStatic::OutCamera(position)) m_IsHiding = true;
}

void Projectile::BaseStep(float dt) {
    Vector3 p = transform()->position() + m_Velocity * dt;
    transform()->SetPosition(p);
    // Tested before the view check, so the frame that leaves the view takes nothing off the
    // countdown.
    if (StepHiding(dt)) return;
    CheckLeftView({p.x, p.y});
}

void Projectile::OnUpdate(float dt) {
    if (m_ToBeDetroy) return;
    BaseStep(dt);
}

void Projectile::SetDamage(int value, float accuracy, float critChance, float critDamage,
                           const BurningData* burningData, bool isHealing) {
    if (HitBox* hit = GetHitBox()) hit->SetDamage(value, accuracy, critChance, critDamage, burningData, isHealing);
}

int Projectile::GetDamage() const {
    HitBox* hit = GetHitBox();
    return hit ? hit->Damage : 0;
}

void Projectile::SetKnockbackVector(Vector2 direction, float amount) {
    if (HitBox* hit = GetHitBox()) hit->SetKnockBack(direction, amount);
}

void Projectile::SetEffectScale(float scale) {
    if (HitBox* hit = GetHitBox()) hit->Effect_scale = scale;
}

// The address check covers a caller passing this hit box's own list: a vector must not be assigned
// from its own iterators.
void Projectile::SetIgnoredObjects(const UnitRefList& units) {
    // A copy: emptying this shot's list at retirement must leave the caller's alone.
    if (HitBox* hit = GetHitBox())
        if (&hit->IgnoredObjects != &units) hit->IgnoredObjects.assign(units.begin(), units.end());
}

void Projectile::SetFrom(Unit* from, bool isFromStructure, IHitWeapon* weapon, std::optional<HitProps> props) {
    From = from;
    WeaponBase = weapon;
    if (HitBox* hit = GetHitBox()) {
        hit->SetFrom(from, isFromStructure, weapon, std::move(props));
        // Decided anew for each shot, so one last fired by a bot gets its own layer back under
        // another shooter.
        const bool neutral = IsBot(from) && ServerGameConfig::ins().OpenFriendHurt();
        const int layer = neutral ? NeutralProjectilesLayer() : m_Layer;
        if (layer >= 0 && hit->gameObject()->layer() != layer) hit->gameObject()->SetLayer(layer);
    }
    // Runs last, hit box or not, so an override already sees the new WeaponBase.
    OnWeaponChanged();
}

void Projectile::AddRepel(float speed, float time) {
    extraRepelTime += time;
    extraRepelSpeed += speed;
}

void Projectile::EnableHitbox() {
    if (HitBox* hit = GetHitBox()) hit->EnableCollider();
}

void Projectile::DisableHitBox() {
    if (HitBox* hit = GetHitBox()) hit->DisableCollider();
}

void Projectile::OnEntityDied(Unit* unit) {
    (void)unit;
    SetTobeDisabled(nullptr);
}

void Projectile::SetTobeDisabled(Unit* hit) { RetireBase(hit); }

void Projectile::RetireBase(Unit* hit) {
    if (m_ToBeDetroy) return;  // retired once per flight: never filed in the pool twice
    // Set before the calls below, so one that leads back here returns at once.
    m_ToBeDetroy = true;
    HitBox* box = GetHitBox();
    if (box) {
        box->Active = false;
        box->DisableCollider();
        // clear keeps the capacity reserved in Awake.
        box->IgnoredObjects.clear();
    }
    gameObject()->SetActive(false);
    // Otherwise the owner's later death could retire this object in the middle of another flight.
    if (Unit* owner = m_Owner.get()) owner->RemoveDeadAction(EntityDiedAction());
    if (ProjectilesPool* pool = ProjectilesPool::Instance()) pool->EnqueueProjectile(this);
    // An expired countdown and the owner's death also come without a unit, so both count as
    // misses.
    if (!hit && box)
        if (IHitWeapon* weapon = box->WeaponBase.get()) weapon->ClearHitbox();
}

} // namespace bagfire
