#pragma once
// A pooled trap: a hit area of a trap template that lives its set duration.
//
// Use (what the weapon stat service's CreateTrap does):
//   PlayerTrap* t = ProjectilesPool::Instance()->DequeueTrap(effect.TrapTemplate);
//   t->CachedTransform()->SetPosition(at);
//   t->SetDamage(source, damage, accuracy, critChance, critDamage, burn, healing, ignored);
//   t->SetDuration(run, effect.Duration, effect.TrapTemplate);

#include <memory>
#include <string>
#include <string_view>

#include "combat/projectiles/PlayerHitArea.h"

namespace bagfire {

class RunData;

class PlayerTrap : public PlayerHitArea {
public:
    PlayerTrap() = default;
    PlayerTrap(const PlayerTrap& o) : PlayerHitArea(o), Duration(o.Duration) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<PlayerTrap>(*this); }

    /// The template it was made from, under which the pool files it.
    std::string Template;
    /// Seconds of life (3 unless set).
    float Duration = 3;

    /// Keeps the duration and the template and starts the life countdown.
    void SetDuration(const RunData* run, float duration, std::string_view templateName);

    template <class V>
    void Fields(V& v) {
        v("ExplosionSounds", ExplosionSounds);
        v("SoundDBMod", SoundDBMod);
        v("Duration", Duration);
    }

protected:
    void ReturnToPool() override;
};

} // namespace bagfire
