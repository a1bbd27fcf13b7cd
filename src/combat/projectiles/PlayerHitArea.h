#pragma once
// What the two pooled hit areas of the players share, the explosion and the trap: a
// hit box on the object set up with the hit's data, a random sound each time the area
// comes up, a life counted down on game time, and the return to the pool at its end.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "combat/units/HitBox.h"
#include "framework/audio/SoundSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class Unit;

class PlayerHitArea : public platform::Component {
public:
    PlayerHitArea() = default;
    PlayerHitArea(const PlayerHitArea& o);

    // ---- Authored on the template.
    /// Sound paths; one plays, picked uniformly, each time the area comes up.
    std::vector<std::string> ExplosionSounds;
    /// Volume offset of that sound.
    float SoundDBMod = -0.1f;

    /// The physics layer of the object, read when it was made.
    int m_Layer = 0;
    /// The unit the hit is from (SetDamage). The hit box's own From stays unset: an
    /// explosion or trap hit carries no source unit, except a bot's, whose hits are the
    /// bot's (its kills, and it never hits itself).
    platform::Ref<Unit> From;

    /// Keeps the source, sets the hit box's damage (a burn record is copied), takes a copy
    /// of `ignoredUnits` as the hit box's ignore list (none: the list is emptied), and puts
    /// the hit box on "Neutral_Projectiles" for a bot's hit while friendly fire is on,
    /// else on the area's own layer. A negative damage makes a burn-only area: it deals
    /// no direct damage and only rolls its burn record on the units it touches. Nothing
    /// without a hit box.
    void SetDamage(Unit* unit, int value, float accuracy, float critChance, float critDamage,
                   const BurningData* burningData, bool isHealing, const UnitRefList* ignoredUnits);

    HitBox* GetHitBox() const;
    platform::Transform* CachedTransform() const { return transform(); }
    /// Seconds of life left (counted on game time; paused with the battle).
    float TimeLeft() const { return m_TimeLeft; }
    bool Counting() const { return m_Counting; }

protected:
    void Awake() override;
    /// The area came up: a random sound at its position, the hit box's collider on.
    void OnEnable() override;
    void Update() override;
    /// Starts the life countdown.
    void StartLife(float seconds);
    /// The life ran out: the object inactive, its ignore list emptied, back to the pool.
    virtual void ReturnToPool() = 0;
    void Finish();
    /// The hit box hit a unit: a burn-only area rolls its burn there.
    void OnAreaHit(Unit* unit);

private:
    friend class ProjectilesPool;
    mutable platform::Ref<HitBox> m_HitBox;
    bool m_InPool = false;
    bool m_BurnOnly = false;
    std::vector<ClipRef> m_Clips;
    bool m_ClipsLoaded = false;
    float m_TimeLeft = 0;
    bool m_Counting = false;
};

} // namespace bagfire
