/*
 * Connects the run state, the unit bodies and the projectiles to the player controllers and the
 * weapon service by filling in their hook tables. The installed lambdas hold no state: they look
 * up the player, the run or another hook when called, then translate the arguments for
 * WeaponService or the controller. A missing player or display makes a hook do nothing or return a
 * neutral value. Install only assigns functions, while RegisterTemplates separately registers the
 * objects to build.
 */
#include "combat/player/PlayerServices.h"

#include "combat/player/AIPlayerController.h"
#include "combat/player/FirstPlayerController.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/player/PlayerHooks.h"
#include "combat/player/PlayerTemplates.h"
#include "combat/projectiles/Projectile.h"
#include "combat/projectiles/ProjectileHooks.h"
#include "combat/units/CombatHooks.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/WeaponStats.h"
#include "run/effects/NullEffect.h"
#include "run/RunData.h"
#include "run/RunHooks.h"

namespace bagfire {

void PlayerServices::Install() {
    WeaponService::InstallHooks();
    AIPlayerController::InstallHooks();
    RunHooks& run = RunHooks::Get();
    run.LocalPlayerMaxHp = [] {
        FirstPlayerController* player = FirstPlayerController::Instance();
        // Before a local player exists the answer is 0, so callers must cope with a maximum of
        // zero.
        return player ? player->MaxStats.health : 0;
    };
    // A bot's heal and life steal go to its own controller (a bot overrides the
    // life-steal gate; the healing rule is the common one).
    run.HealOtherPlayer = [](RunData& r, int amount) {
        // A run without a controller drops the heal.
        if (PlayerController* player = r.GetPlayer()) player->OnHealingEffect(amount, false);
    };
    run.OtherPlayerLifeSteal = [](RunData& r, int amount) {
        if (PlayerController* player = r.GetPlayer()) player->OnLifeStealEffect(amount);
    };
    run.ShowBonusGold = [](int bonusGold) {
        if (FirstPlayerController* player = FirstPlayerController::Instance())
            if (IPlayerDisplay* bank = player->PlayerBank()) bank->UpdateNoPickCoins(bonusGold);
    };
    // Looked up at call time rather than copied here, so a spawner that installs its function
    // after Install is still reached.
    run.LivingEnemies = [] { return PlayerHooks::Get().LivingEnemies(); };
    run.Explode = [](RunData& r, const ItemExplodingEffect& first, int damage, platform::Vector2 at) {
        const WeaponStats* s = first.WeaponStats.get();
        PlayerController* owner = r.GetPlayer();
        // An explosion from a run without a controller is credited to the local player, which may
        // itself be none.
        Unit* source = owner ? static_cast<Unit*>(owner) : Unit::LocalPlayer();
        // Without weapon stats the blast has accuracy 1, no critical chance or critical damage,
        // and no burning.
        WeaponService::Explode(source, first, at, damage, s ? s->Accuracy() : 1.0f, s ? s->CritChance() : 0.0f,
                               s ? s->CritDamage() : 0.0f, s && s->BurningData ? s->BurningData.get() : nullptr, false,
                               nullptr, nullptr);
    };

    CombatHooks& bodies = CombatHooks::Get();
    bodies.Explode = [](const HitBox& hit, const ExplodingEffect& effect, platform::Vector2 at) {
        // Turns the optional value into a pointer into the hit box itself, where null means no
        // burning; it stays good only while the hit box keeps that value.
        const BurningData* burn = hit.Burning_data ? &*hit.Burning_data : nullptr;
        WeaponService::Explode(hit.From.get(), effect, at, hit.Damage, hit.accuracy, hit.Crit_chance, hit.Crit_damage,
                               burn, hit.is_healing, nullptr, hit.WeaponBase.As<WeaponBase>());
    };
    bodies.SpawnProjectileOnHit = [](Unit& hitUnit, Unit* fromPlayer, const ProjectilesOnHit& record) -> HitBox* {
        // The record may name no weapon, and then nothing is spawned and the caller gets no hit
        // box.
        if (!record.WeaponData) return nullptr;
        // The cast gives null when the hit came from a unit that is not a player controller, or
        // from none, so the spawn has to accept a missing player.
        Projectile* p = WeaponService::ManageSpecialSpawnProjectile(dynamic_cast<PlayerController*>(fromPlayer),
                                                                    hitUnit, *record.WeaponData,
                                                                    record.AutoTargetEnemy, 0);
        return p ? p->GetHitBox() : nullptr;
    };

    ProjectileHooks& shots = ProjectileHooks::Get();
    shots.InitRangedStats = [](RunData& r, const RangedWeaponStats& stats, const EffectList* effects,
                               bool structure) {
        return WeaponService::InitRangedStats(r, &stats, -1, -1, -1, nullptr, effects, structure, nullptr);
    };
    shots.SpawnProjectile = [](float rotation, const RangedWeaponStats& stats, platform::Vector2 position,
                               platform::Vector2 knockback, const EffectList* effects, Unit* owner,
                               bool fromStructure, IHitWeapon* weapon) {
        // Projectiles know their owner and weapon only through general types; the casts recover
        // the player classes and pass null for an owner or weapon of another kind, such as a
        // monster.
        return WeaponService::SpawnProjectile(rotation, stats, position, knockback, effects,
                                              dynamic_cast<PlayerController*>(owner), fromStructure,
                                              dynamic_cast<WeaponBase*>(weapon));
    };
    shots.RunStateOf = [](const Unit* unit) -> RunData* {
        auto* player = dynamic_cast<const PlayerController*>(unit);
        // Units that are not players have no run state, and a null unit takes the same path
        // because dynamic_cast of null is null.
        return player ? player->Run() : nullptr;
    };
    // One seam for the director: the players' random enemy serves the shots too.
    shots.RandomEnemy = [] { return PlayerHooks::Get().RandomEnemy(nullptr); };
}

void PlayerServices::RegisterTemplates() {
    PlayerTemplates::Register();
    AIPlayerController::RegisterTemplate();
}

void PlayerServices::ListSeams(platform::SeamList& list) { PlayerHooks::ListSeams(list); }

} // namespace bagfire
