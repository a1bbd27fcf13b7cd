#pragma once
// The flickering birth marker shown where a unit is about to appear. It stays bright
// for the first 1/3.25 of its countdown, then blinks (six ticks dim, one frame bright);
// when the countdown (ticks of 1/60 s, scaled time) ends it calls its timeout once. An
// enemy whose marker the player stands on is moved to another point and counts again.
//
// The marker's template carries a trigger collider on the "EntityBirth" layer, which
// only the player's body meets, and a SpriteRenderer (the marker image).

#include <functional>
#include <memory>
#include <string>

#include "director/spawn/SpawnData.h"
#include "framework/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

namespace platform {
class SpriteRenderer;
}

class EntityBirth : public platform::Component, public platform::ITriggerListener2D {
public:
    static constexpr float FLICKER_TRANSPARENCY = 0.25f;
    static constexpr float COUNTDOWN_TICKS = 60.0f;
    static constexpr float DIM_TICKS = 6.0f;
    static constexpr float BRIGHT_SHARE = 3.25f;

    using Timeout = std::function<void(EntityBirth* marker, SpawnData& request)>;

    platform::Ref<platform::SpriteRenderer> MarkerSprite;
    std::string BirthBeiginSoundName;
    std::string BirthEndSoundName;
    ClipRef BirthBeiginSound;
    ClipRef BirthEndSound;
    /// Ticks left before the unit is made; the template may hold another first value.
    float TimeBeforeSpawn = COUNTDOWN_TICKS;
    platform::Color Color = platform::Color::red();

    EntityBirth() = default;
    EntityBirth(const EntityBirth& o)
        : Component(o), BirthBeiginSoundName(o.BirthBeiginSoundName), BirthEndSoundName(o.BirthEndSoundName),
          TimeBeforeSpawn(o.TimeBeforeSpawn) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<EntityBirth>(*this); }

    template <class V>
    void Fields(V& v) {
        v("TimeBeforeSpawn", TimeBeforeSpawn);
        v("BirthBeiginSound", BirthBeiginSoundName);
        v("BirthEndSound", BirthEndSoundName);
    }

    /// The countdown, the tint and the sound; the marker turns to a random angle.
    void Show();
    /// Keeps the request, clears the player flag and shows the marker.
    void SetEntity(const SpawnData& data);
    void SetBirthTimeoutCall(Timeout callback) { m_OnBirthTimeout = std::move(callback); }
    /// One frame of the countdown and the flicker (the spawner's frame pass).
    void FlickerUpdate();
    /// Forgets the request and hides the marker.
    void QueueFree();
    float GetFlickerCD() const { return TimeBeforeSpawn / BRIGHT_SHARE; }

    const SpawnData& Request() const { return m_SpawnData; }
    bool CollidingWithPlayer() const { return m_CollidingWithPlayer; }
    void SetCollidingWithPlayer(bool on) { m_CollidingWithPlayer = on; }
    float Alpha() const { return m_Alpha; }
    float FlickerCD() const { return m_FlickerCD; }

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

protected:
    void Awake() override;

private:
    void ApplyAlpha(float alpha);

    float m_FlickerCD = 0;
    float m_TimeInvisible = 0;
    float m_Alpha = 1;
    SpawnData m_SpawnData;
    bool m_CollidingWithPlayer = false;
    Timeout m_OnBirthTimeout;
};

} // namespace bagfire
