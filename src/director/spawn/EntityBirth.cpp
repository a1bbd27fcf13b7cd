/*
 * Counts a birth marker down, blinks it and then hands the stored request to a one-shot callback.
 * SetEntity stores the request and restarts the display; after that the marker advances only when
 * its owner calls FlickerUpdate. The trigger callbacks merely set a flag, which is read at the
 * moment the countdown ends.
 */
#include "director/spawn/EntityBirth.h"

#include "director/spawn/SpawnZone.h"
#include "framework/audio/AudioManager.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

using platform::Vector2;

namespace {
constexpr float RELOCATE_EDGE = 64.0f;

void PlayAt(const ClipRef& clip, Vector2 at, float volume) {
    if (!clip) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->Play(clip, at, volume, 0.2f);
}
} // namespace

// Cloning copies the sound names but neither the sprite nor the clips, so each copy finds its own
// here. A clip already assigned wins over its name.
void EntityBirth::Awake() {
    if (!MarkerSprite) MarkerSprite = GetComponentInChildren<platform::SpriteRenderer>(true);
    if (!BirthBeiginSound && !BirthBeiginSoundName.empty()) BirthBeiginSound = platform::AudioClip::TryLoad(BirthBeiginSoundName);
    if (!BirthEndSound && !BirthEndSoundName.empty()) BirthEndSound = platform::AudioClip::TryLoad(BirthEndSoundName);
}

// Alpha is stored even without a sprite, because FlickerUpdate tells the bright phase from the dim
// one by it.
void EntityBirth::ApplyAlpha(float alpha) {
    m_Alpha = alpha;
    if (platform::SpriteRenderer* s = MarkerSprite.get()) {
        platform::Color c = Color;
        c.a = alpha;
        s->SetColor(c);
    }
}

void EntityBirth::Show() {
    // With 60 ticks left the first bright phase lasts 60 / 3.25, about 18.5 ticks.
    m_FlickerCD = GetFlickerCD();
    m_TimeInvisible = 0;
    ApplyAlpha(1.0f);
    gameObject()->SetActive(true);
    transform()->SetLocalRotation(platform::Random::Range(0.0f, 360.0f));
    const platform::Vector3 p = transform()->position();
    PlayAt(BirthBeiginSound, {p.x, p.y}, 0.0f);
}

void EntityBirth::SetEntity(const SpawnData& data) {
    m_CollidingWithPlayer = false;
    m_SpawnData = data;
    Show();
}

void EntityBirth::QueueFree() {
    m_SpawnData.Clear();
    m_OnBirthTimeout = nullptr;
    gameObject()->SetActive(false);
}

void EntityBirth::FlickerUpdate() {
    const float step = platform::Time::deltaTime() * 60.0f;
    if (TimeBeforeSpawn > 0) TimeBeforeSpawn -= step;
    if (m_Alpha > FLICKER_TRANSPARENCY) {
        // This is not refilled after the first dimming, so each later return to full alpha lasts a
        // single frame.
        m_FlickerCD -= step;
        if (m_FlickerCD <= 0) {
            m_TimeInvisible = DIM_TICKS;
            ApplyAlpha(FLICKER_TRANSPARENCY);
        }
    } else {
        m_TimeInvisible -= step;
        if (m_TimeInvisible <= 0) ApplyAlpha(1.0f);
    }
    if (TimeBeforeSpawn > 0) return;

    // Refilled before either outcome: a moved marker counts a full round again, and a reused one
    // does not end at once.
    TimeBeforeSpawn = COUNTDOWN_TICKS;
    if (m_CollidingWithPlayer && m_SpawnData.UnitType == EntityType::ENEMY) {
        // Never make an enemy on top of the player: try again elsewhere.
        Vector2 point = m_SpawnData.SpawnPos;
        if (SpawnZone* zone = SpawnZone::Instance()) point = zone->GetRandomPointDistanceEdge(RELOCATE_EDGE);
        transform()->SetPosition({point.x, point.y, 0});
        m_SpawnData.SpawnPos = point;
        return;
    }
    const platform::Vector3 p = transform()->position();
    PlayAt(BirthEndSound, {p.x, p.y}, -0.15f);
    gameObject()->SetActive(false);
    // Moved out before the call, so the callback can free or rearm this marker without destroying
    // the function being run.
    Timeout callback = std::move(m_OnBirthTimeout);
    m_OnBirthTimeout = nullptr;
    if (callback) callback(this, m_SpawnData);
}

void EntityBirth::OnTriggerEnter2D(platform::Collider2D*) { m_CollidingWithPlayer = true; }
void EntityBirth::OnTriggerExit2D(platform::Collider2D*) { m_CollidingWithPlayer = false; }

} // namespace bagfire
