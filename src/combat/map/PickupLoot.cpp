/*
 * Moves a piece of loot from its drop to its collection. InitData starts a life, then OnUpdate
 * takes it through scatter, rest and attraction, one phase per frame. Pickup, called from outside
 * or on reaching a set point, finds the collector, applies the effect and sound, and calls
 * Disable. The object is left in place, so InitData must run before it can be collected again.
 */
#include "combat/map/PickupLoot.h"

#include <algorithm>
#include <cmath>

#include "combat/map/MapHooks.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/units/CombatSounds.h"
#include "combat/units/Unit.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/EquipData.h"
#include "framework/audio/AudioManager.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float BOB_HEIGHT = 20;
constexpr float SPEED_GAIN = 20;

/// Straight toward `to` by at most `step`, never past it.
Vector3 Toward(Vector3 from, Vector3 to, float step) {
    const Vector3 d = to - from;
    const float m = d.magnitude();
    // From 0 to 100 with a step of 30 this gives 30; from 80 it lands on 100 exactly. The test for
    // 0 keeps a negative step from dividing by zero.
    if (m <= step || m == 0) return to;
    return from + d * (step / m);
}

void LoadAll(const std::vector<std::string>& paths, std::vector<ClipRef>& clips) {
    // Loads at the first use only. If nothing could be loaded the list stays empty, and the next
    // pickup tries again.
    if (clips.empty()) CombatSounds::LoadClips(paths, clips);
}

} // namespace

PickupLoot::PickupLoot(const PickupLoot& o)
    : Component(o), BoxPickClip(o.BoxPickClip), FruitPickClips(o.FruitPickClips), GoldPickClip(o.GoldPickClip),
      Speed(o.Speed) {}

void PickupLoot::Awake() {
    m_Sprite = GetComponentInChildren<platform::SpriteRenderer>(true);
    m_ItemName = GetComponentInChildren<platform::TextRenderer2D>(true);
}

platform::Collider2D* PickupLoot::PickupCollider() const {
    // Looked up on demand, so it also works before Awake has run. The result may be null, and
    // callers check it.
    if (!m_Collider) m_Collider = GetComponent<platform::Collider2D>();
    return m_Collider.get();
}

void PickupLoot::ShowLabel(bool show) {
    platform::TextRenderer2D* label = m_ItemName.get();
    if (!label) return;
    // The label's own parent: the object that frames it.
    platform::Transform* parent = label->transform()->parent();
    // When the label hangs directly under the loot, its parent is the loot itself, and switching
    // that off would hide the whole object.
    platform::GameObject* frame = parent && parent != transform() ? parent->gameObject() : label->gameObject();
    frame->SetActive(show);
}

// Resets the movement and the collected flag. It leaves PushBackDestination and the picture as
// they are, so whoever reuses the loot has to set both, or it drifts to the former point without
// the picture that Disable removed.
void PickupLoot::InitData() {
    AttractedBy = nullptr;
    m_CurrentSpeed = 500;
    Value = 1;
    Boosted = 1;
    PushBack = true;
    m_IdleTimeAfterPushedBack = REST_TICKS;
    AttractedPos = NO_POINT;
    m_Collected = false;
    StopBob();
    if (platform::Collider2D* c = PickupCollider()) c->SetEnabled(false);
    ShowLabel(false);
}

void PickupLoot::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    platform::Transform* t = transform();
    Vector3 p = t->position();
    if (m_Bobbing) StepBob(dt);

    // Scatter toward the destination; no pickup until it is there.
    if (PushBack && Vector3::Distance(p, PushBackDestination) > SCATTER_DONE) {
        // Covers a share of the remaining way, so the loot slows as it arrives: with a share of
        // 0.5, a distance of 80 becomes 40, then 20. The clamp keeps a long frame from
        // overshooting.
        const float k = platform::Mathf::Clamp01(dt * m_PushBackSpeed);
        p = p + (PushBackDestination - p) * k;
        t->SetPosition({p.x, p.y, 0});
        return;
    }
    // A short rest, and from now on it can be collected.
    if (m_IdleTimeAfterPushedBack > 0) {
        platform::Collider2D* c = PickupCollider();
        if (c && !c->enabled()) {
            c->SetEnabled(true);
            if (PickupType == bagfire::PickupType::Food && !AttractedBy) StartBob();
        }
        PushBack = false;
        // Counts in sixtieths of a second whatever the frame rate: a frame of 0.05 s takes off 3.
        m_IdleTimeAfterPushedBack -= 60 * dt;
        return;
    }
    if (platform::Transform* target = AttractedBy.get()) {
        // Only moves. Reaching a target does not collect the loot here; that takes a call to
        // Pickup from outside.
        t->SetPosition(Toward(p, target->position(), m_CurrentSpeed * dt));
    } else if (HasPoint()) {
        const Vector3 next = Toward(p, AttractedPos, m_CurrentSpeed * dt);
        t->SetPosition(next);
        if (Vector3::Distance(next, AttractedPos) < POINT_REACHED) {
            // No target is set in this branch, so the pickup goes to the local player.
            Pickup(nullptr);
            return;
        }
    } else {
        return;  // lies still, and does not speed up
    }
    // Added per update, not per second: 500, then 520, then 540 while the loot is being pulled.
    m_CurrentSpeed += SPEED_GAIN;
}

void PickupLoot::SetConsumablesAttractedBy(platform::Transform* target) {
    StopBob();
    AttractedBy = target;
}

void PickupLoot::Play2D(const ClipRef& clip, float pitchRand) {
    if (!clip) return;
    if (AudioManager* audio = CombatSounds::Manager()) audio->Play2D(clip, 0, pitchRand);
}

void PickupLoot::Pickup(Unit* collector) {
    if (m_Collected) return;  // two areas of one player may both report it
    // Set before the listener and the effect run, so a call to Pickup from inside them returns at
    // once.
    m_Collected = true;
    if (!collector)
        if (platform::Transform* target = AttractedBy.get()) collector = target->gameObject()->GetComponentInParent<Unit>();
    if (!collector) collector = Unit::LocalPlayer();
    m_Collector = collector;
    // Comes before Disable, which drops EquipData, so the listener can still read it.
    if (OnPickup) OnPickup(this);
    switch (PickupType) {
        // The full name is needed because the member PickupType hides the enum inside this class.
        case bagfire::PickupType::Gold:
            LoadAll(GoldPickClip, m_GoldClips);
            Play2D(CombatSounds::Pick(m_GoldClips), 0.2f);
            break;
        case bagfire::PickupType::Food:
            PickupEffect(3, collector);
            LoadAll(FruitPickClips, m_FruitClips);
            Play2D(CombatSounds::Pick(m_FruitClips), 0);
            break;
        case bagfire::PickupType::Box:
        case bagfire::PickupType::LegendaryBox:
            PickupEffect(PickupType == bagfire::PickupType::Box ? 3 : 100, collector);
            [[fallthrough]];
        default:
            if (!m_BoxClip && !BoxPickClip.empty()) m_BoxClip = platform::AudioClip::TryLoad(BoxPickClip);
            Play2D(m_BoxClip, 0);
            break;
    }
    Disable();
}

void PickupLoot::PickupEffect(int v, Unit* collector) {
    if (!collector) collector = m_Collector ? m_Collector.get() : Unit::LocalPlayer();
    // The collector's own rules: food a bot picks up heals the bot, by the bot's bonus.
    RunData* run = ProjectileHooks::Get().RunStateOf(collector);
    // Only the local player, or nobody, falls back to the shared run. Another unit without a run
    // of its own gets no bonus.
    if (!run && (!collector || collector == Unit::LocalPlayer())) run = RunData::ins();
    // Food with a bonus of 2 heals 3 + 2 = 5, or 50 in Live mode. A bonus of -5 would give -2 and
    // is raised to 1, then to 10 in Live, since the floor comes before the factor.
    int h = std::max(v + (run ? run->GetInt("consumable_heal") : 0), 1);
    if (ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live) h *= 10;
    MapHooks::Get().HealCollector(collector, h);
}

void PickupLoot::Disable() {
    StopBob();
    if (platform::Collider2D* c = PickupCollider()) c->SetEnabled(false);
    if (platform::SpriteRenderer* s = m_Sprite.get()) s->SetSprite(nullptr);
    EquipData.reset();
    ShowLabel(false);
}

// ---- The bob of food.

void PickupLoot::StartBob() {
    // A second start during a bob would take the raised height as the new base, and the loot would
    // climb.
    if (m_Bobbing) return;
    m_Bobbing = true;
    m_BobBaseY = transform()->localPosition().y;
    m_BobTime = 0;
    // At least 0.3, so StepBob does not divide by zero; the random length keeps neighbours from
    // moving in step.
    m_BobLeg = platform::Random::Range(0.3f, 0.5f);
}

void PickupLoot::StopBob() { m_Bobbing = false; }

void PickupLoot::StepBob(float dt) {
    m_BobTime += dt;
    // Up and back, each way one leg, easing out, for ever.
    const float legs = m_BobTime / m_BobLeg;
    const int leg = static_cast<int>(legs);
    float k = platform::Easing::Evaluate(platform::Ease::OutQuad, legs - static_cast<float>(leg));
    // Odd legs run downward. With a leg of 0.4 and a time of 0.5, legs is 1.25, the eased quarter
    // is 0.4375, and k becomes 0.5625, which is 11.25 above the base.
    if (leg % 2 == 1) k = 1 - k;
    Vector3 p = transform()->localPosition();
    // Always computed from the stored base and not added to the last height, so rounding does not
    // build up.
    p.y = m_BobBaseY + BOB_HEIGHT * k;
    transform()->SetLocalPosition(p);
}

} // namespace bagfire
