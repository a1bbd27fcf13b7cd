#include "combat/projectiles/PlayerHitArea.h"

#include "combat/projectiles/Projectile.h"
#include "combat/units/CombatSounds.h"
#include "combat/units/Unit.h"
#include "data/content/ServerGameConfig.h"
#include "framework/audio/AudioManager.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bagfire {

PlayerHitArea::PlayerHitArea(const PlayerHitArea& o)
    : Component(o), ExplosionSounds(o.ExplosionSounds), SoundDBMod(o.SoundDBMod) {}

HitBox* PlayerHitArea::GetHitBox() const {
    if (!m_HitBox) m_HitBox = GetComponentInChildren<HitBox>(true);
    return m_HitBox.get();
}

void PlayerHitArea::Awake() {
    m_Layer = gameObject()->layer();
    if (HitBox* hit = GetHitBox())
        hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Bind<&PlayerHitArea::OnAreaHit>(this));
}

void PlayerHitArea::OnEnable() {
    if (!m_ClipsLoaded) {
        m_ClipsLoaded = true;
        CombatSounds::LoadClips(ExplosionSounds, m_Clips);
    }
    if (ClipRef clip = CombatSounds::Pick(m_Clips))
        if (AudioManager* audio = CombatSounds::Manager()) {
            const platform::Vector3 p = transform()->position();
            audio->Play(clip, {p.x, p.y}, SoundDBMod, 0.2f);
        }
    if (HitBox* hit = GetHitBox()) hit->EnableCollider();
}

void PlayerHitArea::SetDamage(Unit* unit, int value, float accuracy, float critChance, float critDamage,
                              const BurningData* burningData, bool isHealing, const UnitRefList* ignoredUnits) {
    HitBox* hit = GetHitBox();
    if (!hit) return;
    From = unit;
    // A negative damage asks for a burn-only hit: no direct damage (not even the
    // armour's minimum of 1), only the burn roll, which this area makes itself.
    m_BurnOnly = value < 0;
    hit->SetDamage(m_BurnOnly ? 0 : value, accuracy, critChance, critDamage, burningData, isHealing);
    hit->Deals_damage = !m_BurnOnly;
    if (ignoredUnits) {
        if (&hit->IgnoredObjects != ignoredUnits) hit->IgnoredObjects.assign(ignoredUnits->begin(), ignoredUnits->end());
    } else {
        hit->IgnoredObjects.clear();
    }
    const bool bot = Projectile::IsBot(unit);
    // A bot's hits are the bot's: its kills, and it is never hit by its own explosion.
    hit->From = bot ? unit : nullptr;
    const int layer = bot && ServerGameConfig::ins().OpenFriendHurt() ? Projectile::NeutralProjectilesLayer() : m_Layer;
    if (layer >= 0 && hit->gameObject()->layer() != layer) hit->gameObject()->SetLayer(layer);
}

void PlayerHitArea::OnAreaHit(Unit* unit) {
    HitBox* hit = GetHitBox();
    if (!m_BurnOnly || !unit || !hit || !hit->Burning_data || hit->is_healing) return;
    if (platform::Random::value() < hit->Burning_data->Chance) unit->ApplyBurning(*hit->Burning_data);
}

void PlayerHitArea::StartLife(float seconds) {
    m_TimeLeft = seconds;
    m_Counting = true;
}

void PlayerHitArea::Update() {
    // The life runs on game time, so it stops while the battle is paused.
    if (!m_Counting) return;
    m_TimeLeft -= platform::Time::deltaTime();
    if (m_TimeLeft <= 0) Finish();
}

void PlayerHitArea::Finish() {
    m_Counting = false;
    gameObject()->SetActive(false);
    if (HitBox* hit = GetHitBox()) hit->IgnoredObjects.clear();
    ReturnToPool();
}

} // namespace bagfire
