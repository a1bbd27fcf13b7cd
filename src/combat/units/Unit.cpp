// Creation, a new life, the frame update, movement, crowd control and the hit flash.
#include "combat/units/Unit.h"

#include <algorithm>
#include <cmath>

#include "combat/units/BurningParticles.h"
#include "combat/units/CombatHooks.h"
#include "combat/units/HurtBox.h"
#include "combat/units/IHitWeapon.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/ParticleObj.h"
#include "combat/units/UnitMaterials.h"
#include "combat/units/UnitParticles.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/UnitStats.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Material.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

namespace {
// Movement no longer than this counts as standing, which keeps GetMoveInput from dividing by
// almost nothing.
constexpr float MIN_LENGTH = 1e-5f;
constexpr float FALL_LIMIT_Y = -1500.0f;
// How much of the decaying bonus speed is lost per second, whichever sign it has.
constexpr float DECAY_PER_SECOND = 60.0f;

// Where a unit without a movement behaviour is pushed away from.
Vector2 PlayerHolderPosition() {
    // Without a holder the push is measured from the origin.
    platform::Transform* t = CombatHooks::Get().LocalPlayerHolder();
    return t ? Vector2(t->position()) : Vector2{};
}
} // namespace

Unit::Unit() {
    // At most one record per status kind is active, and as many may wait: no growth later.
    burningDatas.reserve(5);
    needAddBurningDatas.reserve(5);
    needRemoveBurningDatas.reserve(5);
}

Unit::~Unit() = default;

void Unit::OnDestroy() {
    // Only the unit registered as the local player clears the entry; the end of any other unit
    // leaves it alone.
    if (LocalPlayer() == this) SetLocalPlayer(nullptr);
}

// ---- Creation.

void Unit::Awake() {
    Entity::Awake();
    // The order matters: MakeParticles hangs its looks on the pivot, and CreateArmatureComponent
    // builds into the bone container, both of which FindParts looks up.
    FindParts();
    MakeParticles();
    CreateArmatureComponent();
    // The effect pool's and the floating texts' damage handlers are CombatHooks'
    // TookDamageHandlers, which every unit reports to.
}

void Unit::FindParts() {
    platform::GameObject* go = gameObject();
    m_Rigidbody = go->GetComponentInChildren<platform::Rigidbody2D>(true);
    m_SelfColliders = go->GetComponentsInChildren<platform::Collider2D>(true);
    // The first collider found is taken as the body, so the order of the objects below the unit
    // decides which one Init switches on and BodyCollider returns.
    m_Collision2D = m_SelfColliders.empty() ? nullptr : m_SelfColliders.front();
    m_CurrentMoveMentBehavior = go->GetComponentInChildren<MovementBehavior>(true);
    m_HurtBox = go->GetComponentInChildren<HurtBox>(true);
    // Only direct children are searched, and the first one with the name wins. Without a pivot the
    // looks hang on the unit itself.
    m_Pivot = nullptr;
    for (platform::Transform* child : transform()->children())
        if (child->gameObject()->name() == "Pivot") {
            m_Pivot = child;
            break;
        }
    // A configured path comes first; if it is empty or leads nowhere, the default name is tried,
    // and last a new object is made.
    if (!m_BoneContainerPath.empty())
        if (platform::Transform* t = transform()->Find(m_BoneContainerPath)) BoneContainer = t->gameObject();
    if (!BoneContainer) {
        // The figure needs an object of its own so that mirroring it leaves the colliders be.
        platform::Transform* t = transform()->Find("BoneContainer");
        BoneContainer = t ? t->gameObject() : platform::GameObject::Create("BoneContainer", go);
    }
    EntitySpawnerRef = CombatHooks::Get().Spawner();
}

void Unit::MakeParticles() {
    const int layer = gameObject()->layer();
    platform::GameObject* burning = UnitParticles::Make(UnitParticles::Kind::Burning, transform());
    if (burning) {
        burning->SetLayer(layer);
        // The unit still stands where its template puts it: a template at the origin
        // carries the look 40 units above the unit.
        burning->transform()->SetPosition({0, 40, 0});
        m_BurningParticles = burning->GetComponent<BurningParticles>();
    }
    platform::Transform* parent = m_Pivot ? m_Pivot : transform();
    platform::GameObject* freezing = UnitParticles::Make(UnitParticles::Kind::Freezing, parent);
    platform::GameObject* shield = UnitParticles::Make(UnitParticles::Kind::Shield, parent);
    // Under a pivot both looks sit at its origin with scale 1. Without one they are placed in
    // world coordinates below, which relies on the unit's starting place just as the burning look
    // does.
    for (platform::GameObject* look : {freezing, shield}) {
        if (!look) continue;
        if (m_Pivot) {
            look->transform()->SetLocalPosition({});
            look->transform()->SetLocalScale({1, 1, 1});
        }
    }
    if (!m_Pivot) {
        if (freezing) freezing->transform()->SetPosition({0, 40, 0});
        if (shield) shield->transform()->SetPosition({0, 0, 0});
    }
    if (freezing) m_FreezingParticle = freezing->GetComponent<ParticleObj>();
    if (shield) {
        m_DefParticle = shield->GetComponent<ParticleObj>();
        shield->SetActive(false);
    }
}

void Unit::CreateArmatureComponent() {
    // Without a data name there is no figure. The methods that animate or colour it check for that
    // and do nothing.
    if (DataName.empty()) return;
    platform::ArmatureComponent* armature =
        ExtensionsStatic::CreateArmature(DataName, BoneContainer.get(), m_ScaleFactor, false,
                                         GetEntityType() == EntityType::PLAYER, SortingLayerName, SortingOrder);
    m_ArmatureComponent = armature;
    if (armature) ListenToArmature(platform::ArmatureEventType::FRAME_EVENT);
}

void Unit::ListenToArmature(const char* eventType) {
    platform::ArmatureComponent* armature = m_ArmatureComponent.get();
    if (!armature) return;
    // The subscription lives in this unit, so the figure never calls a unit that is gone.
    m_ArmatureSubscriptions.push_back(armature->AddDBEventListener(
        eventType, [this](const std::string& type, const platform::ArmatureEvent& e) { AnimationListener(type, e); }));
}

// ---- A new life.

void Unit::Init() {
    Entity::Init();
    // Both counters move on with each life, so a number noted during an earlier one no longer
    // matches.
    ++m_LifeId;
    ++m_DeathSerial;
    m_DeathFinished = false;
    // What the life before added for itself goes; the pool owner's AllLives entries stay.
    m_OnDead.ClearLife();
    m_UnitDeadList.ClearLife();
    OnTookDamage.ClearLife();
    OnHealthUpdate.ClearLife();

    // A negative time means that no flash is running, so Flash returns at once.
    m_FlashTime = -1;
    m_KnockbackVector = {};
    PlayIdle();
    SwitchMaterial(UnitMaterials::Flash());

    m_DecayingBonusSpeed = 0;
    if (HurtBox* hurt = m_HurtBox.get()) hurt->EnableCollider();
    CanDropLoot = true;
    if (BurningParticles* bp = m_BurningParticles.get()) bp->InitData();
    if (platform::Collider2D* body = m_Collision2D.get()) body->SetEnabled(true);
    CanMove = true;

    m_BurningTimer = 0;
    RunData* run = RunData::ins();
    static const EffectKey kBurningCooldownReduction{"burning_cooldown_reduction"};
    const float reduction = run ? static_cast<float>(run->GetInt(kBurningCooldownReduction)) : 0.0f;
    // The interval starts at 0.5 seconds and shrinks by the run's percentage: 40 gives 0.5 * 0.6 =
    // 0.3. From 80 upwards the floor of 0.1 holds, so the interval never reaches zero.
    m_BurningTimerRate = std::max(0.5f * (1.0f - reduction / 100.0f), 0.1f);

    OfferedBurningData.reset();
    burningDatas.clear();
    needAddBurningDatas.clear();
    needRemoveBurningDatas.clear();
    if (BurningParticles* bp = m_BurningParticles.get()) {
        bp->StopEmitting();
        bp->DeactivateSpread();
    }

    const int s = Stats ? Stats->SpeedRandomization : 0;
    // Drawn anew for each life: 20 gives a value from -20 to 20, which GetMoveInput adds to the
    // speed. Zero or a negative setting means no variation.
    m_SpeedRandValue = s > 0 ? platform::Random::Range(-s, s) : 0;

    FrozenSlowDownSpeed = 0;
    SlowDownSpeedTime = 0;
    FrozenTime = 0;
    NotMoveAndAttackTime = 0;
    if (ParticleObj* f = m_FreezingParticle.get()) f->Stop(true);
    if (ParticleObj* d = m_DefParticle.get()) d->gameObject()->SetActive(false);
    IsDeceleration = false;
    IsSlowing = false;

    // A life also ends what it started: a charge's lock and speed, a push under way,
    // a slow, blocked hits (players set theirs again after this).
    BonusSpeed = 0;
    MoveLocked = false;
    RepelTime = 0;
    RepelSpeed = 0;
    slowPct = 0;
    CurrentMovement = {};
    HitProtection = 0;
    // The body would otherwise carry the last velocity of the previous life into this one.
    if (platform::Rigidbody2D* rb = m_Rigidbody.get()) rb->SetVelocity({});
}

void Unit::PlayIdle() {
    if (platform::ArmatureAnimation* anim = ArmatureAnimation()) {
        anim->timeScale = IdlePlaybackSpeed;
        anim->Play("Idle", -1);
    }
}

// ---- The frame.

void Unit::OnUpdate() {
    // The velocity is built in steps, and later steps win: walking less knock-back, then the slow,
    // then a hold or freeze that zeroes it, and last a repel that overwrites it. A frozen unit can
    // therefore still be pushed by a repel.
    const float dt = platform::Time::deltaTime();
    Flash(dt);
    TickStatusRecords(dt);
    if (BurningParticles* bp = m_BurningParticles.get()) bp->OnUpdate();

    // Must come before GetMoveInput, which takes its direction from CurrentMovement.
    if (CanMove && NotMoveAndAttackTime <= 0) CurrentMovement = Vector2(GetMovement());
    else CurrentMovement = {};
    // The knock-back is subtracted, so its vector points against the direction in which the unit
    // is pushed.
    Vector2 v = GetMoveInput() - GetKnockBackValue();
    // Fades towards zero by a share of what is left: at 0.02 seconds a frame takes off a tenth.
    // The clamp keeps a frame longer than 0.2 seconds from overshooting and reversing the push.
    m_KnockbackVector = m_KnockbackVector + (Vector2{} - m_KnockbackVector) * platform::Mathf::Clamp01(5.0f * dt);

    if (SlowDownSpeedTime > 0) {
        // Checked after the speed was computed, so the slow-down still applies in the frame in
        // which its time runs out.
        SlowDownSpeedTime -= dt;
        if (SlowDownSpeedTime <= 0) FrozenSlowDownSpeed = 0;
    }
    // slowPct is a fraction: 0.3 leaves 70 percent of the velocity. The floor keeps a value above
    // 1 from sending the unit backwards.
    if (IsSlowing) v = v * std::max(1.0f - slowPct, 0.0f);
    if (NotMoveAndAttackTime > 0) {
        NotMoveAndAttackTime -= dt;
        // Knock-back is wiped for as long as the hold lasts, so a push received meanwhile does not
        // go off when it ends.
        m_KnockbackVector = {};
        v = {};
        CurrentMovement = {};
        if (NotMoveAndAttackTime <= 0) NotMoveAndAttackTime = 0;
    }
    // The time may end slightly below zero, which is harmless because it is only tested for being
    // above zero. The freezing look stops in the first frame that starts with no time left.
    if (FrozenTime > 0) {
        FrozenTime -= dt;
        m_KnockbackVector = {};
        v = {};
        CurrentMovement = {};
    } else if (ParticleObj* f = m_FreezingParticle.get(); f && f->isPlaying()) {
        f->Stop(true);
    }
    if (RepelTime > 0) {
        RepelTime -= dt;
        m_KnockbackVector = {};
        MovementBehavior* mb = m_CurrentMoveMentBehavior.get();
        // The direction is worked out again every frame, so the push bends as the player and the
        // unit move. Its length drops out, and RepelSpeed alone sets the pace.
        const Vector2 dir = mb ? mb->GetRepelDir() : Position() - PlayerHolderPosition();
        v = dir.normalized() * RepelSpeed;
        CurrentMovement = {};
    }

    if (platform::Rigidbody2D* rb = m_Rigidbody.get()) rb->SetVelocity(v);
    else SetPosition(Position() + v * dt);  // a figure without a body still walks

    // Applies only while roles cannot move: a unit that has dropped below the limit is put back at
    // the origin.
    if (!ServerGameConfig::ins().RoleCanMove && Position().y < FALL_LIMIT_Y) SetPosition({});
    // Comes after all the overrides, so a held, frozen or repelled unit is animated with zero
    // movement.
    UpdateAnimation(CurrentMovement);

    // Moves towards zero from either side at 60 a second, so a bonus of 30 is used up in about
    // half a second.
    if (m_DecayingBonusSpeed > 0) m_DecayingBonusSpeed -= DECAY_PER_SECOND * dt;
    else if (m_DecayingBonusSpeed < 0) m_DecayingBonusSpeed += DECAY_PER_SECOND * dt;
}

Vector3 Unit::GetMovement() {
    // A locked unit keeps the direction of the frame before and does not ask its behaviour, so it
    // goes straight on even when the player moves.
    if (MoveLocked) return Vector3(CurrentMovement);
    MovementBehavior* mb = m_CurrentMoveMentBehavior.get();
    return mb ? Vector3(mb->GetMovement()) : Vector3{};
}

Vector2 Unit::GetMoveInput() {
    // Summed left to right in single precision, as the speed terms always were.
    float s = m_DecayingBonusSpeed + static_cast<float>(CurrentStats.speed + BonusSpeed);
    s = s + static_cast<float>(m_SpeedRandValue);
    s = s + static_cast<float>(FrozenSlowDownSpeed);
    // FrozenSlowDownSpeed is zero or negative: speed 200 with a variation of -10 and a slow-down
    // of -100 gives 90. The floor keeps a large slow-down from reversing the walk.
    s = std::max(s, 0.0f);
    const float len = CurrentMovement.magnitude();
    if (len <= MIN_LENGTH) return {};
    return CurrentMovement / len * s;
}

Vector2 Unit::GetKnockBackValue() {
    const float resistance = Stats ? Stats->knockback_resistance : 0.0f;
    // Resistance is a fraction: 0 multiplies the vector by 100, 0.25 by 75, and 1 cancels the
    // push.
    return m_KnockbackVector * (100.0f - 100.0f * resistance);
}

bool Unit::CanAttack() { return !(NotMoveAndAttackTime > 0 || FrozenTime > 0); }

Vector2 Unit::Position() const { return Vector2(transform()->position()); }

void Unit::SetPosition(Vector2 p) {
    if (platform::Rigidbody2D* rb = m_Rigidbody.get()) rb->SetPosition(p);
    else transform()->SetPosition(Vector3(p));
}

// ---- Crowd control.

void Unit::SetDeceleration(int num) {
    if (IgnoreDebuff || IgnoreFrozen) return;
    // A slow is a negative percentage of the current speed, with the fraction cut off: -25 at
    // speed 150 gives -37.5 and so -37.
    const int x = static_cast<int>(std::trunc(static_cast<float>(num * CurrentStats.speed) * 0.01f));
    // The strongest slow-down stays. A weaker one changes nothing here but still restarts the two
    // seconds below.
    if (x < FrozenSlowDownSpeed) FrozenSlowDownSpeed = x;
    SlowDownSpeedTime = 2;
}

void Unit::SetNotMove(float time) {
    if (IgnoreDebuff) return;
    // The new time replaces what is left, so a shorter hold can cut a longer one short.
    // IgnoreFrozen has no say here, unlike in SetFreeze.
    NotMoveAndAttackTime = time;
    PlayIdle();
}

void Unit::SetFreeze(float time) {
    if (IgnoreDebuff || IgnoreFrozen) return;
    // Replaces the time left, as in SetNotMove. OnUpdate counts it down and stops the look started
    // below.
    FrozenTime = time;
    PlayIdle();
    if (ParticleObj* f = m_FreezingParticle.get()) f->Play(true);
}

void Unit::SetRepel(float time, float speed) {
    if (IgnoreDebuff || IgnoreRepel) return;
    RepelTime = time;
    RepelSpeed = speed;
}

void Unit::AddDecayingSpeed(float value) {
    // The value replaces the bonus and is not added to it. At speed 200, a bonus below -160 is
    // reset to 0, a milder negative one becomes a twentieth of the value (-100 gives -5), and from
    // zero upwards the value is taken whole.
    if (m_DecayingBonusSpeed < -0.8f * static_cast<float>(CurrentStats.speed)) m_DecayingBonusSpeed = 0;
    else if (m_DecayingBonusSpeed < 0) m_DecayingBonusSpeed = value * 0.05f;
    else m_DecayingBonusSpeed = value;
}

// ---- Flash and materials.

void Unit::Flash(float deltaTime) {
    if (m_FlashTime < 0) return;
    // The exact comparison holds only until the first countdown step, so the tint is written once
    // at the start and once more when the time falls below zero.
    if (m_FlashTime == FLASHTIME) SetFlashValue(0.5f);
    m_FlashTime -= deltaTime;
    if (m_FlashTime < 0) SetFlashValue(0);
}

void Unit::SetFlashValue(float value) {
    platform::ArmatureComponent* armature = m_ArmatureComponent.get();
    if (!armature) return;
    for (auto& slot : armature->slots())
        if (slot.material) slot.material->SetFloat("_hint_range", value);
}

void Unit::SwitchMaterial(const std::shared_ptr<platform::Material>& material) {
    platform::ArmatureComponent* armature = m_ArmatureComponent.get();
    if (!armature || !material) return;
    auto& slots = armature->slots();
    for (size_t i = slots.size(); i-- > 0;) {
        platform::ArmatureSlot& slot = slots[i];
        // The slot's image is taken out first because the new material brings its own texture
        // entry; it is put back at the end, so the figure keeps its picture.
        std::shared_ptr<platform::Image> image = slot.material ? slot.material->GetTexture("_MainTex") : nullptr;
        // A slot already on its own copy of this material is reset in place: a pooled
        // unit switches every life, and its last life may have died mid-flash.
        if (slot.material && slot.material != material && slot.material->name() == material->name())
            *slot.material = *material;
        else
            slot.material = material->Clone();
        slot.material->SetTexture("_MainTex", std::move(image));
    }
}

void Unit::SetOutLineColor(platform::Color color, float lineWidth) {
    platform::ArmatureComponent* armature = m_ArmatureComponent.get();
    if (!armature) return;
    for (auto& slot : armature->slots()) {
        if (!slot.material) continue;
        // Written to the slot's material, so a later SwitchMaterial, as in the next Init, replaces
        // it with the values of the material passed in.
        slot.material->SetFloat("_lineWidth", lineWidth);
        slot.material->SetColor("_lineColor", color);
    }
}

// ---- Armature events.

void Unit::AnimationListener(const std::string& type, const platform::ArmatureEvent& event) {
    (void)type;
    // The names must match the events in the animation data letter for letter, odd spelling
    // included; other events are ignored.
    if (event.name == "DeathAniamtionFinished") DeathAniamtionFinished();
    else if (event.name == "DeactivateBurningSpread") DeactivateBurningSpread();
}

void Unit::DeactivateBurningSpread() {
    if (BurningParticles* bp = m_BurningParticles.get()) {
        bp->StopEmitting();
        bp->DeactivateSpread();
    }
}

// ---- Weapons of players.

LevelUpEffect* Unit::FindWeaponLevelUpEffect(std::string_view key) const {
    const int n = HitWeaponCount();
    if (n == 0) return nullptr;
    // Each weapon's lookup walks the local run's level-up effects; when none of them has
    // the key (nearly always), no weapon can have it.
    RunData* run = RunData::ins();
    if (!run || !run->GetLevelUpEffect<LevelUpEffect>(key)) return nullptr;
    // The first weapon in slot order whose piece has the effect wins; effects of several weapons
    // are not combined.
    for (int i = 0; i < n; ++i)
        if (IHitWeapon* w = HitWeaponAt(i))
            if (LevelUpEffect* e = w->FindPieceLevelUpEffect(key)) return e;
    return nullptr;
}

// ---- Parts.

MovementBehavior* Unit::CurrentMovementBehavior() const { return m_CurrentMoveMentBehavior.get(); }
// Only the reference changes. The behaviour's Init is not run here, so its random values must be
// drawn separately.
void Unit::SetMovementBehavior(MovementBehavior* behavior) { m_CurrentMoveMentBehavior = behavior; }
BurningParticles* Unit::BurningParticlesObj() const { return m_BurningParticles.get(); }
ParticleObj* Unit::FreezingParticle() const { return m_FreezingParticle.get(); }
ParticleObj* Unit::DefParticle() const { return m_DefParticle.get(); }
HurtBox* Unit::GetHurtBox() const { return m_HurtBox.get(); }
platform::Collider2D* Unit::BodyCollider() const { return m_Collision2D.get(); }
platform::ArmatureComponent* Unit::ArmatureComponent() const { return m_ArmatureComponent.get(); }
platform::ArmatureAnimation* Unit::ArmatureAnimation() const {
    platform::ArmatureComponent* a = m_ArmatureComponent.get();
    return a ? &a->animation() : nullptr;
}
platform::Rigidbody2D* Unit::Rigidbody() const { return m_Rigidbody.get(); }

} // namespace bagfire
