/*
 * Runs a pooled explosion from activation to its return to the pool. Coming up restarts its clock
 * and life, and each frame checks the smoke delay before the shared life countdown. Showing the
 * smoke also ends the hitting, while the object stays until its life runs out.
 */
#include "combat/projectiles/PlayerExplosion.h"

#include <algorithm>

#include "combat/projectiles/ProjectilesPool.h"
#include "data/content/DifficultyCard.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "run/RunData.h"

namespace bagfire {

void PlayerExplosion::Awake() {
    PlayerHitArea::Awake();
    m_Smoke = GetComponentInChildren<platform::ParticleSystem>(true);
    if (platform::ParticleSystem* smoke = m_Smoke.get())
        if (RunData::Difficulty) smoke->startColor = RunData::Difficulty->DifficultyMapInfor.MapColor;
}

void PlayerExplosion::OnEnable() {
    PlayerHitArea::OnEnable();
    // The object is reused, so a leftover m_Shown would keep the delay from firing again.
    m_Elapsed = 0;
    m_Shown = false;
    StartLife(LIFE_SECONDS);
}

void PlayerExplosion::Update() {
    // Templates without an animation to call ShowParticle name a delay instead.
    if (!m_Shown && ShowParticleDelay >= 0) {
        m_Elapsed += platform::Time::deltaTime();
        if (m_Elapsed >= ShowParticleDelay) ShowParticle();
    }
    PlayerHitArea::Update();
}

void PlayerExplosion::SetArea(const RunData* run, float area) {
    const float size = run ? run->GetAllStat("explosion_size") : 0;
    // An area of 2 with a stat of 50 gives 2 + 2 × 50 / 100 = 3; the floor of 0.1 keeps a stat of
    // -100 or lower from giving a zero or negative scale.
    const float s = std::max(area + area * size / 100.0f, 0.1f);
    transform()->SetLocalScale({s, s, 1});
}

void PlayerExplosion::SetSmokeAmount(int n) {
    platform::ParticleSystem* smoke = m_Smoke.get();
    if (!smoke) return;
    if (smoke->bursts.empty()) smoke->bursts.push_back({0, n});
    else smoke->bursts.front().count = n;
}

void PlayerExplosion::ShowParticle() {
    m_Shown = true;
    if (platform::ParticleSystem* smoke = m_Smoke.get()) smoke->Play(true);
    if (HitBox* hit = GetHitBox()) hit->DisableCollider();
}

void PlayerExplosion::ReturnToPool() {
    if (ProjectilesPool* pool = ProjectilesPool::Instance()) pool->EnqueueExplosion(this);
}

} // namespace bagfire
