#pragma once
// A pooled explosion: a hit area that lives 3 s from each activation, with smoke
// particles tinted the map's colour, scaled by the run's "explosion_size".
//
// Use (what the weapon stat service's Explode does):
//   PlayerExplosion* x = ProjectilesPool::Instance()->DequeueExplosion();
//   x->CachedTransform()->SetPosition(at); x->SoundDBMod = effect.SoundDBMod;
//   x->SetDamage(source, damage, accuracy, critChance, critDamage, burn, healing, ignored);
//   x->SetSmokeAmount(n); x->SetArea(run, area);

#include <memory>

#include "combat/projectiles/PlayerHitArea.h"

namespace bagfire {

namespace platform {
class ParticleSystem;
}

class RunData;

class PlayerExplosion : public PlayerHitArea {
public:
    PlayerExplosion() = default;
    PlayerExplosion(const PlayerExplosion& o) : PlayerHitArea(o), ShowParticleDelay(o.ShowParticleDelay) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<PlayerExplosion>(*this); }

    static constexpr float LIFE_SECONDS = 3;

    /// Seconds after coming up at which the smoke shows and the hit box goes off, for
    /// templates without an animation that calls ShowParticle; −1: the animation calls it.
    float ShowParticleDelay = -1;

    /// Scale s := max(f + f × the run's total "explosion_size" / 100, 0.1) in x and y.
    void SetArea(const RunData* run, float area);
    /// The smoke's first burst emits n particles.
    void SetSmokeAmount(int n);
    /// Plays the smoke and switches the hit box off (the template's animation calls it).
    void ShowParticle();
    platform::ParticleSystem* Smoke() const { return m_Smoke.get(); }

    template <class V>
    void Fields(V& v) {
        v("ExplosionSounds", ExplosionSounds);
        v("SoundDBMod", SoundDBMod);
        v("ShowParticleDelay", ShowParticleDelay);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void ReturnToPool() override;

private:
    platform::Ref<platform::ParticleSystem> m_Smoke;
    float m_Elapsed = 0;
    bool m_Shown = false;
};

} // namespace bagfire
