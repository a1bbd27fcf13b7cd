// What weapons and effects put into the arena: projectiles with the firing weapon's
// level-up extras, the special projectiles of hits, deaths and volleys, explosions,
// traps, the weapons' layout under their player, and the enemies near a point.
#include <cmath>
#include <string>
#include <unordered_map>

#include "combat/player/PlayerController.h"
#include "combat/player/PlayerHooks.h"
#include "combat/projectiles/PlayerAreaProjectile.h"
#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/PlayerProjectileKinds.h"
#include "combat/projectiles/PlayerTrap.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "combat/units/Unit.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/audio/AudioManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics2D.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire {

using platform::Vector2;

namespace {

// Turns prepared stats into pooled arena objects and sets them up for the hit they will deal. The
// special projectile calls settle on a flight angle and then go through SpawnProjectile, which
// takes a projectile from the pool, launches it, adds the firing weapon's extras and hands over
// damage and origin last. Explosions and traps follow the same pattern of dequeue, place and set
// damage, and quietly do nothing when the pool is absent or has nothing to give. The enemy search
// stands apart: it reads the physics layer and fills a list owned by the caller.
constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAD_TO_DEG = 57.29578f;

// The check on n comes first because a remainder by 0 is undefined. A count of 0 passes for every
// positive n.
bool IsMultiple(int count, int n) { return n > 0 && count % n == 0; }

// Prefers the run of the player who owns the effect and falls back to the global one for other
// units, for a null unit and for a player without a run.
RunData* RunOfUnit(Unit* unit) {
    if (auto* player = dynamic_cast<PlayerController*>(unit))
        if (RunData* run = player->Run()) return run;
    return RunData::ins();
}

/// A shooting sound by path, loaded once (a missing one is remembered as missing).
ClipRef ShotClip(const std::string& path) {
    // Allocated once and never freed, so the cached clips aren't destroyed in the uncertain order
    // of program exit.
    static std::unordered_map<std::string, ClipRef>* cache = new std::unordered_map<std::string, ClipRef>();
    auto it = cache->find(path);
    if (it == cache->end()) it = cache->emplace(path, platform::AudioClip::TryLoad(path)).first;
    return it->second;
}

} // namespace

Projectile* WeaponService::SpawnProjectile(float rotationDeg, const RangedWeaponStats& T, Vector2 position,
                                           Vector2 knockbackDir, const EffectList* effects, PlayerController* owner,
                                           bool fromStructure, WeaponBase* B) {
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!pool) return nullptr;

    // Every so many attacks an exploding piece fires its explosion's projectile instead.
    std::string_view templateName = T.ProjectileTemplatePath;
    // The special shot comes on every (n + 1)th attack: with n = 4, on attacks 5, 10 and 15. A
    // value from "explode_attack_times" replaces the effect's own n, and without a projectile
    // scene the normal template stays.
    if (B)
        if (auto* explode = dynamic_cast<ExplodingLevelUpEffect*>(B->FindPieceLevelUpEffect("explode_on_hit"))) {
            int n = explode->AttackTimes;
            if (LevelUpEffect* times = B->GetLevelUpEffectMaxStat("explode_attack_times")) n = times->value;
            if (n > 0 && IsMultiple(B->AttackTimes, n + 1) && !explode->ProjectileScene.empty())
                templateName = explode->ProjectileScene;
        }

    Projectile* p = pool->DequeueProjectile(templateName);
    if (!p) return nullptr;
    // Null for a projectile of another kind. Such a one still flies and deals damage, but gets no
    // stats copy, no effects and none of the piece's extras that need `shot`.
    auto* shot = dynamic_cast<PlayerProjectile*>(p);
    p->CachedTransform()->SetRotation(rotationDeg);
    if (shot) {
        // The extras below write into this copy through `own`, so one shot's splits or bounces
        // never build up in T.
        shot->WeaponStats = T;
        shot->MaxRange = T.MaxRange();
    }
    // The rotation doubles as the flight direction: 0 degrees flies along +x, 90 along +y.
    const float rad = rotationDeg * DEG_TO_RAD;
    const Vector2 velocity = Vector2{std::cos(rad), std::sin(rad)} * static_cast<float>(T.FinalProjectileSpeed());
    // Gets the template name actually dequeued, which may be the explosion's and not the one in T.
    p->InitData(velocity, position, templateName, nullptr, B ? B->GetCurTarget() : nullptr);
    static const EffectList NONE;
    if (shot) shot->SetEffect(owner ? owner->Run() : RunData::ins(), effects ? *effects : NONE);
    p->SetKnockbackVector(knockbackDir, static_cast<float>(T.Knockback()));
    p->SetEffectScale(T.EffectScale());
    p->CachedTransform()->SetLocalScale({T.EffectScale(), T.EffectScale(), T.EffectScale()});

    // Kept as a float so that the same-target bonus below is applied before the fraction is cut
    // off.
    float c = static_cast<float>(T.Damage());
    HitProps props;
    float crit = T.CritChance();
    float critDamage = T.CritDamage();
    if (B && shot) {
        RangedWeaponStats& own = shot->WeaponStats;
        // Both split effects can be present. Their values then add up in SplitProjectNum, while
        // SplitNum ends at 999 because the second assignment wins.
        if (LevelUpEffect* e = B->FindPieceLevelUpEffect("effect_split_on_first_hit")) {
            own.SplitNum = 1;
            own.SplitProjectNum += e->value;
        }
        if (LevelUpEffect* e = B->FindPieceLevelUpEffect("effect_multiple_splits")) {
            own.SplitNum = 999;
            own.SplitProjectNum += e->value;
        }
        // Here the value itself is the period, without the + 1 used for explosions: a value of 3
        // hits attacks 3, 6 and 9. Crit is a fraction, so adding 1 is a full 100 percent.
        if (LevelUpEffect* e = B->FindPieceLevelUpEffect("effect_crit_on_mult_attack"); e && IsMultiple(B->AttackTimes, e->value))
            crit += 1;
        if (LevelUpEffect* e = B->FindPieceLevelUpEffect("effect_wider_slash_angle"))
            if (auto* area = dynamic_cast<PlayerAreaProjectile*>(shot)) area->tempAngel += static_cast<float>(e->value);
        // The same key may exist as a level-up effect and as a weapon effect. They are looked up
        // separately, and with both present AddRepel is called twice.
        if (auto* e = dynamic_cast<TwoParamLevelUpEffect*>(B->FindPieceLevelUpEffect("effect_knockback_on_hit")))
            p->AddRepel(static_cast<float>(e->TwoParams), static_cast<float>(e->value));
        if (auto* e = dynamic_cast<const WeaponTwoParamEffect*>(B->PieceWeaponEffect("effect_knockback_on_hit")))
            p->AddRepel(static_cast<float>(e->TwoParams), static_cast<float>(e->value));
        // Raises crit damage in proportion to what it already is: 2.0 with a value of 50 becomes
        // 3.0.
        if (LevelUpEffect* e = B->FindPieceLevelUpEffect("effect_extra_crit_damage"))
            critDamage += critDamage * static_cast<float>(e->value) * 0.01f;
        if (LevelUpEffect* e = B->FindPieceLevelUpEffect("effect_extended_bullet_duration"))
            p->AddDuration(static_cast<float>(e->value));
        // The bonus grows with repeated attacks on one target up to Overlay steps. With value 10,
        // Overlay 5 and 7 attacks, k is 10 * 5 = 50, so 20 damage becomes 30. The projectile also
        // carries k as a hit property.
        if (auto* e = dynamic_cast<AttackSameTargetEffect*>(B->FindPieceLevelUpEffect("attack_sametarget_increases_damage"))) {
            const int k = e->value * std::min(e->Overlay, B->AttackSameTargetTimes);
            props.emplace_back(PropType::AttackSameTarget, k);
            c = (1 + static_cast<float>(k) * 0.01f) * c;
        }
        // Works on every (TwoParams + 1)th attack, so 3 means attacks 4, 8 and 12.
        if (auto* e = dynamic_cast<TwoParamLevelUpEffect*>(B->FindPieceLevelUpEffect("attack_increases_bounce"));
            e && e->TwoParams > 0 && IsMultiple(B->AttackTimes, e->TwoParams + 1))
            own.Bounce += e->value;
        // Besides the longer range, this effect's value takes precedence over
        // "projectile_move_scale" as the cudgel's scale speed. With neither effect the speed is 0.
        LevelUpEffect* disappear = B->FindPieceLevelUpEffect("projectile_disappear");
        if (disappear) shot->MaxRange += 2000;
        if (auto* cudgel = dynamic_cast<GoldenCudgelPlayerProjectile*>(shot)) {
            LevelUpEffect* scale = B->FindPieceLevelUpEffect("projectile_move_scale");
            LevelUpEffect* rotation = B->FindPieceLevelUpEffect("projectile_rotation");
            const int scaleSpeed = disappear ? disappear->value : (scale ? scale->value : 0);
            cudgel->SetData(rotation ? rotation->value : 0, scaleSpeed);
        }
    }
    // Outside the block above, so it also reaches projectiles that aren't a PlayerProjectile.
    // tempCrit is in percent: 25 adds 0.25.
    if (B && B->isStrenByJiuHu) crit += B->tempCrit * 0.01f;

    // Has to follow all the extras, since it passes on the final damage and crit values. The
    // fraction is dropped: 30.9 deals 30.
    p->SetDamage(static_cast<int>(std::trunc(c)), T.Accuracy(), crit, critDamage, T.BurningData.get(), T.IsHealing);
    p->SetFrom(owner, fromStructure, B, props.empty() ? std::nullopt : std::optional<HitProps>(std::move(props)));
    return p;
}

Projectile* WeaponService::ManageSpecialSpawnProjectile(PlayerController* owner, Unit& source,
                                                        const RangedWeaponStats& T, bool autoTarget,
                                                        float directionRad) {
    // The source is also the unit to ignore, so a shot leaving an enemy isn't aimed back at that
    // enemy while another is alive.
    return ManageSpecialSpawnProjectile(owner, Vector2(source.transform()->position()), &source, T, autoTarget,
                                        directionRad);
}

Projectile* WeaponService::ManageSpecialSpawnProjectile(PlayerController* owner, Vector2 at, const Unit* ignore,
                                                        const RangedWeaponStats& T, bool autoTarget,
                                                        float directionRad) {
    if (!T.ShootingSoundPaths.empty())
        if (AudioManager* audio = AudioManager::Instance())
            if (ClipRef clip = ShotClip(T.GetRandomShootAudioClip())) audio->Play(clip, at, 0, 0.2f, false);
    // Also the fallback for `autoTarget` when no enemy is found. As 0 stands for random, a caller
    // that wants a flight along +x has to pass an equal angle such as a full turn.
    float a = directionRad != 0 ? directionRad * RAD_TO_DEG : static_cast<float>(platform::Random::Range(-180, 180));
    if (autoTarget)
        if (Unit* enemy = PlayerHooks::Get().RandomEnemy(ignore)) {
            const Vector2 d = Vector2(enemy->transform()->position()) - at;
            // An enemy exactly on the starting point gives no direction, so the shot flies at 0
            // degrees.
            a = (d.x == 0 && d.y == 0) ? 0.0f : std::atan2(d.y, d.x) * RAD_TO_DEG;
        }
    // The push of these shots points along their flight.
    const float rad = a * DEG_TO_RAD;
    // Without a weapon, the attack-count rules, piece extras and current target are all left out
    // of these shots.
    return SpawnProjectile(a, T, at, {std::cos(rad), std::sin(rad)}, nullptr, owner, false, nullptr);
}

void WeaponService::Explode(Unit* unit, const ExplodingEffect& e, Vector2 position, int damage, float accuracy,
                            float critChance, float critDamage, const BurningData* burning, bool healing,
                            const UnitRefList* ignored, const WeaponBase* B) {
    ProjectilesPool* pool = ProjectilesPool::Instance();
    if (!pool) return;
    if (B) {
        // The two bonuses multiply, with a conversion to whole damage after each: 100 with 50
        // percent from the weapon and 50 from its owner gives 150, then 225, not 200.
        damage = ExtensionsStatic::FloatToInt(
            (1 + static_cast<float>(B->GetLevelUpEffectStat("explosion_damage")) * 0.01f) * static_cast<float>(damage));
        if (PlayerController* owner = B->Player())
            damage = ExtensionsStatic::FloatToInt(
                (1 + static_cast<float>(owner->GetWeaponSkillEffect("explosion_damage")) * 0.01f) *
                static_cast<float>(damage));
    }
    PlayerExplosion* x = pool->DequeueExplosion();
    if (!x) return;
    x->CachedTransform()->SetPosition({position.x, position.y, 0});
    x->SoundDBMod = e.SoundDBMod;
    x->SetDamage(unit, damage, accuracy, critChance, critDamage, burning, healing, ignored);
    // The smoke follows the final area: a Scale of 2 with 50 percent explosion size makes 3, so a
    // base amount of 10 becomes 30.
    float area = e.Scale;
    if (B) area *= 1 + static_cast<float>(B->GetLevelUpEffectStat("explosion_size")) * 0.01f;
    x->SetSmokeAmount(ExtensionsStatic::FloatToInt(area * static_cast<float>(e.BaseSmokeAmount)));
    // The area is set together with the player's run, so this step is skipped for a unit that
    // isn't a player.
    if (auto* player = dynamic_cast<PlayerController*>(unit)) x->SetArea(player->Run(), area);
}

void WeaponService::CreateTrap(Unit* unit, const CreateTrapLevelUpEffect& e, Vector2 position, int damage,
                               float accuracy, float critChance, float critDamage, const BurningData* burning,
                               bool healing, const UnitRefList* ignored, const WeaponBase* B) {
    (void)B;
    ProjectilesPool* pool = ProjectilesPool::Instance();
    // A missing pool and an empty answer from it end the same way, with no trap and no error.
    PlayerTrap* t = pool ? pool->DequeueTrap(e.TrapTemplate) : nullptr;
    if (!t) return;
    t->CachedTransform()->SetPosition({position.x, position.y, 0});
    t->SetDamage(unit, damage, accuracy, critChance, critDamage, burning, healing, ignored);
    // The duration is set with a run, and RunOfUnit supplies one even when the unit is no player.
    t->SetDuration(RunOfUnit(unit), e.Duration, e.TrapTemplate);
}

void WeaponService::SetWeaponsPos(const std::vector<platform::Ref<WeaponBase>>& weapons) {
    // Empty entries in the list are skipped.
    for (const auto& ref : weapons)
        if (WeaponBase* w = ref.get()) w->AttachWeapon({0, -30, 0}, 0);
}

void WeaponService::GetNearEnemys(const Unit& unit, float distance, std::vector<Unit*>& out) {
    out.clear();
    // Needed because the limit below is squared: -5 would otherwise pass as a radius of 5. A
    // distance of 0 is allowed.
    if (distance < 0) return;
    // Shared by all calls to save allocations, so two searches must not run at the same time.
    static std::vector<platform::Collider2D*> hits;
    static const int32_t enemies = platform::LayerMask::GetMask({"Enemy"});
    const Vector2 centre(unit.transform()->position());
    // Every unit whose centre is inside the circle overlaps it with its own colliders.
    platform::Physics2D::OverlapCircleNonAlloc(centre, distance, hits, enemies);
    const float limit = distance * distance;
    for (platform::Collider2D* c : hits) {
        Unit* u = c ? c->gameObject()->GetComponentInParent<Unit>() : nullptr;
        if (!u || u == &unit || u->IsDead) continue;
        const EntityType kind = u->GetEntityType();
        if (kind != EntityType::ENEMY && kind != EntityType::BOSS) continue;
        // The physics query also reports units that only touch the circle with an edge. With a
        // distance of 10, an enemy centred 12 away is dropped here, as 144 exceeds 100.
        if ((Vector2(u->transform()->position()) - centre).sqrMagnitude() > limit) continue;
        // A unit with several colliders is reported once for each, so the list is searched before
        // adding it.
        bool listed = false;
        for (Unit* seen : out) listed = listed || seen == u;
        if (!listed) out.push_back(u);
    }
}

} // namespace bagfire
