#include "combat/units/IHitWeapon.h"

#include "data/content/WeaponCard.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

const Effect* IHitWeapon::FindWeaponEffect(std::string_view key) const {
    const WeaponCard* card = HitWeaponCard();
    if (!card) return nullptr;
    // Matched by key alone: the rules that read weapon effects name them by key, and
    // the kind tag needs the effect factory's description of every entry.
    for (const auto& effect : card->WeaponEffects)
        if (effect && effect->Key == key) return effect.get();
    return nullptr;
}

LevelUpEffect* IHitWeapon::FindPieceLevelUpEffect(std::string_view key) const {
    const UIDragItem* piece = HitWeaponPiece();
    RunData* run = RunData::ins();
    if (!piece || !run) return nullptr;
    return run->GetLevelUpEffect<LevelUpEffect>(piece, key);
}

int IHitWeapon::PieceLevelUpStat(std::string_view key) const {
    const UIDragItem* piece = HitWeaponPiece();
    RunData* run = RunData::ins();
    if (!piece || !run) return 0;
    return run->GetLevelUpEffectStat(piece, key);
}

} // namespace bagfire
