/*
 * Turns the enter and exit events of a trigger relay into a two-step mine. Awake finds the parts
 * and binds the listeners, an entry swaps the picture, and an exit places the explosion and ends
 * the mine. The picture on the body is itself the pressed state, so there is no separate flag to
 * keep in step with it.
 */
#include "combat/map/LandMine.h"

#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/CombatSounds.h"
#include "combat/units/TriggerRelay.h"
#include "combat/units/Unit.h"
#include "data/content/WeaponStats.h"
#include "framework/audio/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunData.h"

namespace bagfire {

void LandMine::Awake() {
    Structure::Awake();
    m_Relay = GetComponentInChildren<TriggerRelay>(true);
    m_Body = GetComponentInChildren<platform::SpriteRenderer>(true);
    if (!PressedSpritePath.empty()) m_PressedSprite = platform::Pictures::Get(PressedSpritePath);
    if (TriggerRelay* relay = m_Relay.get()) {
        relay->AddTriggerEnterListener(TriggerRelay::Listener::Bind<&LandMine::OnEntered>(this));
        relay->AddTriggerExitListener(TriggerRelay::Listener::Bind<&LandMine::OnExited>(this));
    }
    CombatSounds::LoadClips(PressedSounds, m_Clips);
}

void LandMine::Init() {
    Structure::Init();
    // Null until the mine has been pressed once, so a first life leaves the body's picture alone.
    if (m_OriginSprite)
        if (platform::SpriteRenderer* body = m_Body.get()) body->SetSprite(m_OriginSprite);
}

bool LandMine::Pressed() const {
    const platform::SpriteRenderer* body = m_Body.get();
    return body && m_PressedSprite && body->sprite() == m_PressedSprite;
}

void LandMine::OnEntered(platform::Collider2D* other) {
    if (IsDead || !other || Pressed()) return;
    if (AudioManager* audio = CombatSounds::Manager())
        if (ClipRef clip = CombatSounds::Pick(m_Clips)) {
            const platform::Vector3 p = transform()->position();
            audio->Play(clip, {p.x, p.y}, -0.05f, 2);  // the spread of 2, as tuned
        }
    if (platform::SpriteRenderer* body = m_Body.get()) {
        // Must be read before the swap. The Pressed() check above keeps a second visitor from
        // storing the pressed picture here.
        m_OriginSprite = body->sprite();
        body->SetSprite(m_PressedSprite);
    }
}

void LandMine::OnExited(platform::Collider2D* other) {
    if (IsDead || !other) return;
    if (ProjectilesPool* pool = ProjectilesPool::Instance())
        if (PlayerExplosion* x = pool->DequeueExplosion()) {
            const platform::Vector3 p = transform()->position();
            x->transform()->SetPosition({p.x, p.y, 0});
            // Without stats the explosion still appears, with damage 0.
            x->SetDamage(Unit::LocalPlayer(), WeaponsStats ? WeaponsStats->damage : 0, 1, 0, 0, nullptr, false,
                         nullptr);
            x->SetArea(RunData::ins(), m_Area);
        }
    // Stands outside the pool checks, so the mine is spent even when no explosion could be had.
    Die(nullptr, {}, false);
}

} // namespace bagfire
