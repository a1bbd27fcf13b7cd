#pragma once
// The battle's pool of looks played at points of the arena: hit sparks of every
// damaging hit (with one of 25 hit animators about as often as the hit's effect
// scale), the healing, stat-boost and speed-removal looks of enemies, gold pickup
// sparkles, and the hit animations of player projectiles. Particle effects are reused
// by template and at most about 100 counted ones are live.
//
// Use:
//   EffectPoolManager* fx = EffectPoolManager::Instance();   // the battle scene's pool
//   fx->Play(particleTemplate, at, direction, scale, true);
//   fx->PlayProjectileHitEffect(animatorTemplate, at, direction, scale);
//
// It hears every unit's damage report once through CombatHooks::TookDamageHandlers,
// and the event hub's healed, stats-boosted and speed-removed events. Between waves
// (SetCleanUpState(true), ClearCache, the cache scene "EffectScene" unloaded,
// SetCleanUpState(false)) it forgets the particle effects; its hit animators live under
// its own object and are kept for the next wave.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/projectiles/PoolQueue.h"
#include "combat/units/CombatTypes.h"
#include "framework/events/Callback.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"

namespace bagfire {

namespace platform {
class Animator;
}

class MonsterController;
class ParticleEvent;
class PickupLoot;
class Unit;

class EffectPoolManager : public platform::Component {
public:
    EffectPoolManager() = default;
    EffectPoolManager(const EffectPoolManager& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<EffectPoolManager>(*this); }

    // ---- Templates, set on the scene object.
    std::string HitPartycle = "fx/HitSpark";
    std::string DirectionalHitParticle = "fx/HitSpark";  ///< not played by any rule
    std::string SpeedRemoveParticles = "fx/SpeedRemove";
    std::string HealParticles = "fx/Heal";
    std::string GoldPickUpParticles = "fx/GoldPickUp";
    std::string StatsBoostParticles = "fx/StatsBoost";
    /// The hit animator template of the 25 hit animators.
    std::string HitEffect = "fx/HitAnimator";

    template <class V>
    void Fields(V& v) {
        v("HitPartycle", HitPartycle);
        v("DirectionalHitParticle", DirectionalHitParticle);
        v("SpeedRemoveParticles", SpeedRemoveParticles);
        v("HealParticles", HealParticles);
        v("GoldPickUpParticles", GoldPickUpParticles);
        v("StatsBoostParticles", StatsBoostParticles);
        v("HitEffect", HitEffect);
    }

    static constexpr int MAX_GRAPHICAL_EFFECTS = 100;
    static constexpr int HIT_EFFECT_COUNT = 25;

    /// The battle scene's effect pool, found by type on first use (looked for again at
    /// most every two seconds while there is none); none outside a battle.
    static EffectPoolManager* Instance();

    /// Every unit's damage report: sparks at the unit moved 30 along the knockback, at
    /// the hit's effect scale (half for a miss); nothing for a hit of 0.
    void OnUnitTookDamage(const TookDamageInfo& info);
    void OnEnemyHealed(MonsterController* monster);
    void OnEnemyStatsBoost(MonsterController* monster);
    void OnEnemySpeedRemoved(Unit* unit);
    /// Gold sparkles at a pickup (nothing while cleaning up).
    void OnGoldPickedUp(PickupLoot* pickup);

    /// Counted sparks, then a hit animator when the scale beats a uniform draw.
    void PlayHitParticles(platform::Vector2 position, platform::Vector2 direction, float scale);
    /// A particle effect of the template at the point, turned by the direction: nothing
    /// for a scale of 0 or less, nor when counted while more than 100 counted effects run.
    void Play(std::string_view templateName, platform::Vector2 position, platform::Vector2 direction, float scale,
              bool counted);
    void PlayDirectionalHitParticles(platform::Vector2 position, platform::Vector2 direction, float scale);
    /// A hit animation of the template at the point, scaled and turned to the direction,
    /// playing its state "HitEffect" and going back to its queue when that has played.
    void PlayProjectileHitEffect(std::string_view templateName, platform::Vector2 position,
                                 platform::Vector2 direction, float scale);

    /// True from the end of a wave to the start of the next: stop reports change nothing.
    /// False also makes the wave's cache scene "EffectScene".
    void SetCleanUpState(bool state);
    /// Forgets the particle effects (they go away with the cache scene) and the live count.
    void ClearCache();

    // ---- State (tests).
    int CurrentGraphicalEffects() const { return m_CurrentGraphicalEffects; }
    bool CleaningUp() const { return m_CleaningUp; }
    int HitEffectsMade() const;
    int HitEffectsIndex() const { return m_HitEffectsIndex; }
    platform::Animator* HitEffectAt(int index) const;
    int IdleParticleCount(std::string_view templateName) const;
    int IdleHitAnimationCount(std::string_view templateName) const;
    int PlayingHitAnimationCount() const { return static_cast<int>(m_PlayingHitAnimations.size()); }
    platform::Scene CacheScene() const { return m_EffectScene; }

    /// Rotation in degrees given to a particle effect played along `direction`: the
    /// unsigned angle from +x minus 180 (−180 for no direction).
    static float ParticleRotation(platform::Vector2 direction);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <class T>
    using QueueMap = std::unordered_map<std::string, PoolQueue<T>, NameHash, std::equal_to<>>;
    struct PlayingHitAnimation {
        platform::Ref<platform::Animator> animator;
        PoolQueue<platform::Animator>* queue = nullptr;
        float timeLeft = 0;
    };

    void OnGraphicalEffectDestroyed(ParticleEvent* effect);
    void MakeNextHitEffect();
    void PlayAt(std::string_view templateName, platform::Vector2 position);

    QueueMap<ParticleEvent> m_ParticlePool;
    std::array<platform::Ref<platform::Animator>, HIT_EFFECT_COUNT> m_HitEffects;
    /// Kept across waves: the animators live under this object, not in the cache scene.
    QueueMap<platform::Animator> m_ProjectileHitParticlePool;
    std::vector<PlayingHitAnimation> m_PlayingHitAnimations;
    platform::Scene m_EffectScene;
    int m_CurrentGraphicalEffects = 0;
    int m_HitEffectsIndex = 0;
    int m_HitEffectsMade = 0;
    bool m_CleaningUp = false;
    bool m_Subscribed = false;
    std::vector<Subscription> m_Subscriptions;
};

} // namespace bagfire
