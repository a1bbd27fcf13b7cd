/*
 * Plays hit, heal and boost effects and reuses their objects instead of building new ones. Damage
 * reports and monster events lead to Play, which takes a particle effect from the queue of its
 * template or instantiates one; the effect reports its stop and goes back to that queue.
 * Projectile hit animations have their own queues and are returned by a timer in Update. A third
 * group, a fixed ring of hit animators, is filled over the first frames and reused in turn.
 * Between waves, the clean-up state, the effect scene and ClearCache keep discarded effects out of
 * the pools.
 */
#include "combat/projectiles/EffectPoolManager.h"

#include <algorithm>
#include <cmath>

#include "combat/units/CombatHooks.h"
#include "combat/units/ParticleEvent.h"
#include "combat/units/Unit.h"
#include "framework/events/EventHelper.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystem.h"

namespace bagfire {

using platform::Animator;
using platform::GameObject;
using platform::Ref;
using platform::Vector2;
using platform::Vector3;

namespace {

struct EffectStatics {
    Ref<EffectPoolManager> instance;
    // Far enough in the past that the first search is never held back: at frame 0 the distance is
    // already 1000000.
    int missedAt = -1000000;
};

EffectStatics& S() {
    static EffectStatics* s = [] {
        // Allocated once and never deleted, so it can still be reached while other statics are
        // destroyed at exit. A reset assigns new contents and keeps the address.
        auto* p = new EffectStatics();
        platform::RegisterReset("EffectPoolManager", [] { S() = EffectStatics{}; });
        return p;
    }();
    return *s;
}

// Frames to wait after a failed search for the manager before searching the scene again.
constexpr int RETRY_FRAMES = 120;
/// Play time of a hit animation whose template has no animator to say it.
constexpr float FALLBACK_HIT_ANIMATION_SECONDS = 0.5f;

// The monsters' events name the monster by its own class; every monster is a unit
// first (its only base), so the unit is at the same address.
Unit* MonsterUnit(MonsterController* monster) { return reinterpret_cast<Unit*>(monster); }

Vector2 PositionOf(const platform::Component* c) {
    const Vector3 p = c->transform()->position();
    return {p.x, p.y};
}

} // namespace

// Copies the template names only. Pools, counters and subscriptions are left out, because two
// managers sharing them would hand out the same effect objects.
EffectPoolManager::EffectPoolManager(const EffectPoolManager& o)
    : Component(o),
      HitPartycle(o.HitPartycle),
      DirectionalHitParticle(o.DirectionalHitParticle),
      SpeedRemoveParticles(o.SpeedRemoveParticles),
      HealParticles(o.HealParticles),
      GoldPickUpParticles(o.GoldPickUpParticles),
      StatsBoostParticles(o.StatsBoostParticles),
      HitEffect(o.HitEffect) {}

EffectPoolManager* EffectPoolManager::Instance() {
    EffectStatics& s = S();
    if (EffectPoolManager* p = s.instance.get()) return p;
    const int frame = platform::Time::frameCount();
    // After a miss at frame 300, calls up to frame 419 return null at once and frame 420 searches
    // again. The second test allows a search when the frame counter has gone back below the
    // recorded miss.
    if (frame - s.missedAt < RETRY_FRAMES && frame >= s.missedAt) return nullptr;
    s.instance = platform::Object::FindObjectOfType<EffectPoolManager>();
    if (!s.instance) s.missedAt = frame;
    return s.instance.get();
}

void EffectPoolManager::Awake() { S().instance = this; }

void EffectPoolManager::Start() {
    // A second Start would subscribe again and play each effect twice.
    if (m_Subscribed) return;
    m_Subscribed = true;
    m_Subscriptions.push_back(EventHelper::onStatsBoosted.Subscribe(
        Callback<MonsterController*>(this, &EffectPoolManager::OnEnemyStatsBoost)));
    m_Subscriptions.push_back(
        EventHelper::onHealed.Subscribe(Callback<MonsterController*>(this, &EffectPoolManager::OnEnemyHealed)));
    m_Subscriptions.push_back(
        EventHelper::onSpeedRemoved.Subscribe(Callback<Unit*>(this, &EffectPoolManager::OnEnemySpeedRemoved)));
    // Once for every unit: the hook list calls this for each unit's damage report.
    CombatHooks::Get().TookDamageHandlers.Add(
        CombatCallback<const TookDamageInfo&>::Bind<&EffectPoolManager::OnUnitTookDamage>(this));
}

void EffectPoolManager::OnDestroy() {
    m_Subscriptions.clear();
    // Builds the same method and object pair as in Start, which is how the list recognises the
    // entry. Leaving it would let a damage report call a destroyed manager.
    CombatHooks::Get().TookDamageHandlers.Remove(
        CombatCallback<const TookDamageInfo&>::Bind<&EffectPoolManager::OnUnitTookDamage>(this));
    // Another manager may have taken the slot in its Awake, and that one must not be forgotten.
    if (S().instance.get() == this) S().instance.Reset();
}

void EffectPoolManager::Update() {
    // The 25 hit animators are made one a frame, to spread their cost.
    if (m_HitEffectsMade < HIT_EFFECT_COUNT) MakeNextHitEffect();

    // Hit animations that have played go back to their queue.
    const float dt = platform::Time::deltaTime();
    // Runs backwards because a finished entry is replaced by the last one; that one has already
    // had its time reduced this frame, so nothing is skipped or counted twice.
    for (size_t i = m_PlayingHitAnimations.size(); i-- > 0;) {
        PlayingHitAnimation& a = m_PlayingHitAnimations[i];
        a.timeLeft -= dt;
        Animator* anim = a.animator.get();
        // An animator that was destroyed while playing falls through and is removed without
        // returning to its queue.
        if (anim && a.timeLeft > 0) continue;
        if (anim) {
            anim->gameObject()->SetActive(false);
            a.queue->Push(anim);
        }
        m_PlayingHitAnimations[i] = std::move(m_PlayingHitAnimations.back());
        m_PlayingHitAnimations.pop_back();
    }
}

void EffectPoolManager::MakeNextHitEffect() {
    // Advances even when nothing can be made, so a missing template is warned about once and the
    // attempts end after HIT_EFFECT_COUNT frames.
    const int index = m_HitEffectsMade++;
    if (!platform::Templates::Has(HitEffect)) {
        if (index == 0) platform::Log::WarningF("EffectPoolManager: no hit animator template \"{}\"", HitEffect);
        return;
    }
    GameObject* go = platform::Templates::Instantiate(HitEffect, transform());
    if (!go) return;
    // The argument includes inactive children. Without an animator the slot stays empty, and users
    // of the ring must check for that.
    m_HitEffects[static_cast<size_t>(index)] = go->GetComponentInChildren<Animator>(true);
}

int EffectPoolManager::HitEffectsMade() const {
    int n = 0;
    // Counts filled slots, which can be fewer than m_HitEffectsMade, since that counts attempts.
    for (const auto& a : m_HitEffects) n += a ? 1 : 0;
    return n;
}

Animator* EffectPoolManager::HitEffectAt(int index) const {
    return index >= 0 && index < HIT_EFFECT_COUNT ? m_HitEffects[static_cast<size_t>(index)].get() : nullptr;
}

// ---- Reports and events.

void EffectPoolManager::OnUnitTookDamage(const TookDamageInfo& info) {
    // Reports without damage, such as a fully absorbed hit, show nothing.
    if (info.value <= 0 || !info.unit) return;
    const Vector2 dir{info.knockback_direction.x, info.knockback_direction.y};
    const Vector2 at = PositionOf(info.unit) + dir * 30.0f;
    // The effect sits up to 30 units from the unit along the knockback for a direction of length
    // one. A miss halves the scale, which in PlayHitParticles also halves the chance of the extra
    // hit animation.
    PlayHitParticles(at, dir, info.is_miss ? info.effect_scale * 0.5f : info.effect_scale);
}

void EffectPoolManager::PlayAt(std::string_view templateName, Vector2 position) {
    Play(templateName, position, {0, 0}, 1, true);
}

void EffectPoolManager::OnEnemyHealed(MonsterController* monster) {
    if (Unit* u = MonsterUnit(monster)) PlayAt(HealParticles, PositionOf(u));
}

void EffectPoolManager::OnEnemyStatsBoost(MonsterController* monster) {
    if (Unit* u = MonsterUnit(monster)) PlayAt(StatsBoostParticles, PositionOf(u));
}

void EffectPoolManager::OnEnemySpeedRemoved(Unit* unit) {
    if (unit) PlayAt(SpeedRemoveParticles, PositionOf(unit));
}

// ---- Particle effects.

float EffectPoolManager::ParticleRotation(Vector2 direction) {
    // One unit throughout: the unsigned angle in degrees, turned half a circle.
    const float a = direction.sqrMagnitude() > 0 ? Vector2::Angle(direction, {1, 0}) : 0;
    // A direction of (1, 0) gives 0 - 180 = -180, and (0, 1) gives 90 - 180 = -90. No direction
    // counts as angle 0 and so also gives -180.
    return a - 180.0f;
}

void EffectPoolManager::Play(std::string_view templateName, Vector2 position, Vector2 direction, float scale,
                             bool counted) {
    if (scale <= 0) return;
    // Counted effects are dropped, not delayed, once the count has passed the limit; uncounted
    // ones skip this test.
    if (counted && m_CurrentGraphicalEffects > MAX_GRAPHICAL_EFFECTS) return;
    auto it = m_ParticlePool.find(templateName);
    if (it == m_ParticlePool.end()) it = m_ParticlePool.emplace(std::string(templateName), PoolQueue<ParticleEvent>{}).first;
    ParticleEvent* effect = nullptr;
    while (!effect && !it->second.Empty()) effect = it->second.Pop();  // a destroyed one reads as none
    if (!effect) {
        if (!platform::Templates::Has(templateName)) return;
        GameObject* go = platform::Templates::Instantiate(templateName);
        if (!go) return;
        // Puts new effects in the current wave's scene, so unloading that scene removes them
        // together.
        if (m_EffectScene.IsValid()) platform::SceneManager::MoveGameObjectToScene(go, m_EffectScene);
        effect = go->GetComponentInChildren<ParticleEvent>(true);
        if (!effect) effect = go->AddComponent<ParticleEvent>();
        // The effect remembers its template name, because its stop report uses it to find the
        // queue to return to.
        effect->Init(std::string(templateName),
                     CombatCallback<ParticleEvent*>::Bind<&EffectPoolManager::OnGraphicalEffectDestroyed>(this));
    }
    // Raised after the last early return, so a failed instantiation does not use up a place under
    // the limit.
    if (counted) ++m_CurrentGraphicalEffects;
    platform::Transform* t = effect->transform();
    effect->gameObject()->SetActive(true);
    t->SetLocalPosition({position.x, position.y, 0});
    t->SetLocalRotation(ParticleRotation(direction));
    if (platform::ParticleSystem* ps = effect->ParticleSystem()) ps->Play(true);
}

void EffectPoolManager::OnGraphicalEffectDestroyed(ParticleEvent* effect) {
    // During clean-up, stopping effects are about to be discarded, so they must neither change the
    // count nor enter a pool.
    if (m_CleaningUp || !effect) return;
    // Clamped: an effect played uncounted also reports its stop.
    m_CurrentGraphicalEffects = std::max(0, m_CurrentGraphicalEffects - 1);
    auto it = m_ParticlePool.find(effect->Template);
    if (it == m_ParticlePool.end()) it = m_ParticlePool.emplace(effect->Template, PoolQueue<ParticleEvent>{}).first;
    // An effect that reports its stop twice would otherwise be queued twice and handed to two
    // users at once.
    if (!it->second.Contains(effect)) it->second.Push(effect);
}

void EffectPoolManager::PlayDirectionalHitParticles(Vector2 position, Vector2 direction, float scale) {
    Play(HitPartycle, position, direction, scale, true);
}

void EffectPoolManager::PlayHitParticles(Vector2 position, Vector2 direction, float scale) {
    Play(HitPartycle, position, direction, scale, true);
    // The scale acts as a probability: 0.5 plays the extra animation about half the time, and
    // anything above 1 plays it every time.
    if (!(scale > platform::Random::value())) return;
    // Wraps around the ring, so the animator used longest ago is next, even if it is still
    // playing.
    if (m_HitEffectsIndex >= HIT_EFFECT_COUNT) m_HitEffectsIndex = 0;
    Animator* anim = m_HitEffects[static_cast<size_t>(m_HitEffectsIndex)].get();
    // Moves on before the check for an empty slot, so the next hit tries the following one.
    ++m_HitEffectsIndex;
    if (!anim) return;  // not made yet
    // Each component 0 or -1: 0, 90, 135 or 180 degrees, a quarter of the time each.
    const Vector2 v{static_cast<float>(platform::Random::Range(-1, 1)),
                    static_cast<float>(platform::Random::Range(-1, 1))};
    anim->SetTrigger("Hit");
    anim->transform()->SetLocalPosition({position.x, position.y, 0});
    anim->transform()->SetLocalRotation(v.sqrMagnitude() > 0 ? Vector2::Angle({1, 0}, v) : 0);
}

// ---- Projectile hit animations.

void EffectPoolManager::PlayProjectileHitEffect(std::string_view templateName, Vector2 position, Vector2 direction,
                                                float scale) {
    auto it = m_ProjectileHitParticlePool.find(templateName);
    if (it == m_ProjectileHitParticlePool.end())
        it = m_ProjectileHitParticlePool.emplace(std::string(templateName), PoolQueue<Animator>{}).first;
    // The entry for this template must stay in place, as the playing record keeps a pointer to its
    // queue.
    PoolQueue<Animator>& queue = it->second;
    Animator* anim = nullptr;
    while (!anim && !queue.Empty()) anim = queue.Pop();
    if (!anim) {
        if (!platform::Templates::Has(templateName)) return;
        GameObject* go = platform::Templates::Instantiate(templateName, transform());
        if (!go) return;
        anim = go->GetComponentInChildren<Animator>(true);
        // Gives the object an animator so it can still be timed and pooled; without a HitEffect
        // state it stays up for the fallback time.
        if (!anim) anim = go->AddComponent<Animator>();
    }
    platform::Transform* t = anim->transform();
    t->SetPosition({position.x, position.y, 0});
    t->SetLocalScale({scale, scale, 1});
    // Signed angle in degrees: (0, 1) gives 90, (0, -1) gives -90, and a zero direction gives 0.
    t->SetRotation(std::atan2(direction.y, direction.x) * platform::Mathf::Rad2Deg);
    // Pooled animators come back inactive, so this goes before the state is played and its length
    // is read.
    anim->gameObject()->SetActive(true);
    float length = FALLBACK_HIT_ANIMATION_SECONDS;
    if (anim->HasState("HitEffect")) {
        anim->Play("HitEffect");
        // Read after Play so that it describes the hit animation and not whatever state came
        // before.
        length = anim->GetCurrentAnimatorStateInfo(0).length;
    }
    // Update counts this time down, then hides the animator and pushes it onto the queue recorded
    // here.
    m_PlayingHitAnimations.push_back({anim, &queue, length});
}

int EffectPoolManager::IdleParticleCount(std::string_view templateName) const {
    auto it = m_ParticlePool.find(templateName);
    // Counts waiting effects and leaves out those playing; a template not yet used reads as 0.
    return it == m_ParticlePool.end() ? 0 : static_cast<int>(it->second.Size());
}

int EffectPoolManager::IdleHitAnimationCount(std::string_view templateName) const {
    auto it = m_ProjectileHitParticlePool.find(templateName);
    return it == m_ProjectileHitParticlePool.end() ? 0 : static_cast<int>(it->second.Size());
}

// ---- Waves.

void EffectPoolManager::SetCleanUpState(bool state) {
    // Must be true before the old effects are torn down, so that their stop reports are ignored.
    // Switching it off opens a new scene, which later instantiated effects join.
    m_CleaningUp = state;
    if (!state) m_EffectScene = platform::SceneManager::CreateScene("EffectScene");
}

void EffectPoolManager::ClearCache() {
    // Effects still playing are forgotten with their pools; if their share of the count stayed, it
    // would eat into the limit of the next wave.
    m_CurrentGraphicalEffects = 0;
    m_ParticlePool.clear();
    // The hit animations stay known: they live under this object and survive the
    // unload, so forgetting them would leave them idle and unused wave after wave.
}

} // namespace bagfire
