// Creation and enabling, the working stats, the frame and physics steps, and the
// choice of a target among the units inside the detection circle.
#include "combat/weapons/WeaponBase.h"

#include <algorithm>
#include <cmath>

#include "combat/player/BattleState.h"
#include "combat/player/PlayerController.h"
#include "combat/units/HitBox.h"
#include "combat/units/Unit.h"
#include "combat/weapons/WeaponService.h"
#include "combat/weapons/WeaponShootingBehavior.h"
#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Material.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float RAD_TO_DEG = 57.29578f;

/// The signed angle from +x to `d` in degrees, counter-clockwise positive; 0 for a zero vector.
float AngleOf(Vector2 d) {
    if (d.x == 0 && d.y == 0) return 0;
    return std::atan2(d.y, d.x) * RAD_TO_DEG;
}

/// An angle in degrees as a turn in (-180, 180].
float SignedAngle(float degrees) {
    // fmod keeps the sign of its input and leaves less than a full turn, so one correction is
    // enough: 270 becomes -90, and -180 becomes 180.
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) a -= 360.0f;
    if (a <= -180.0f) a += 360.0f;
    return a;
}

RunData* RunOf(PlayerController* player) {
    // The player's own run comes first; the shared one stands in when there is no player or the
    // player has no run. The result can still be null, which InitWeaponStats checks.
    RunData* run = player ? player->Run() : nullptr;
    return run ? run : RunData::ins();
}

} // namespace

WeaponBase::WeaponBase() = default;

WeaponBase::~WeaponBase() = default;

Unit* WeaponBase::HitWeaponOwner() const { return m_Player.get(); }

Unit* WeaponBase::GetCurTarget() const { return m_CurrentTarget.get(); }

// ---- Creation.

void WeaponBase::Awake() {
    BattleState::Watch();
    platform::Transform* t = transform();
    m_Player = GetComponentInParent<PlayerController>();
    if (platform::Transform* sprite = t->Find("Sprite")) {
        weaponSprite = sprite->GetComponent<platform::SpriteRenderer>();
        Hitbox = sprite->GetComponent<HitBox>();
        BoxCollider = sprite->GetComponent<platform::BoxCollider2D>();
        if (platform::Transform* muzzle = sprite->Find("Muzzle")) Muzzle = muzzle;
    }
    if (platform::Transform* attach = t->Find("Attach")) Attach = attach;
    // With no muzzle child the weapon's own transform serves as the muzzle. PlaceMuzzle and the
    // flip in OnUpdate compare against transform() for this reason: moving such a muzzle would
    // move the whole weapon.
    if (!Muzzle) Muzzle = t;
    ShootingBehavior = gameObject()->GetComponentInChildren<WeaponShootingBehavior>(true);

    if (WeaponShootingBehavior* behaviour = ShootingBehavior.get()) behaviour->Init(this);
    if (HitBox* hit = Hitbox.get()) {
        hit->OnKilledThins.Add(CombatCallback<Unit*>::Bind<&WeaponBase::OnKilledSomething>(this));
        hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Bind<&WeaponBase::OnHitboxHitSomething>(this));
    }
    tempEffectData = TempEffectData();
}

void WeaponBase::OnDestroy() { m_CurrentTarget = nullptr; }

void WeaponBase::WeaponEnable(PlayerController* player, std::shared_ptr<WeaponCard> card) {
    // The order matters here: the layer is settled before the mask is read from it, the card and
    // sprite are stored before the stats and muzzle that depend on them, and the sounds come last
    // because their paths are in the built stats.
    m_Player = player;
    runData = RunOf(player);
    gameObject()->SetActive(true);

    int detectionLayer = gameObject()->layer();
    if (player && player->IsAIPlayer() && ServerGameConfig::ins().OpenFriendHurt()) {
        if (platform::BoxCollider2D* box = BoxCollider.get())
            box->gameObject()->SetLayer(platform::LayerMask::NameToLayer("Neutral_Projectiles"));
        detectionLayer = platform::LayerMask::NameToLayer("Neutral_Weapon");
        gameObject()->SetLayer(detectionLayer);
    }
    // Collects the layers that the detection layer may collide with, one bit per layer: if only
    // layers 3 and 8 qualify, the mask is 8 + 256 = 264. UnitsInRange hands it to the physics
    // query, so a later layer change needs a new mask.
    m_DetectionMask = 0;
    for (int layer = 0; layer < 32; ++layer)
        if (!platform::Physics2D::GetIgnoreLayerCollision(detectionLayer, layer)) m_DetectionMask |= int32_t(1) << layer;

    WeaponStats = std::move(card);
    const WeaponCard* c = WeaponStats.get();
    std::shared_ptr<platform::Sprite> sprite = c ? CardSprite(*c) : nullptr;
    // Kept for the subclasses, which fit their hit colliders to it once this method has returned.
    // It is null when the card names no existing picture, and they then leave the collider as it
    // is.
    m_OriginalSprite = sprite;
    if (platform::SpriteRenderer* renderer = weaponSprite.get()) {
        renderer->SetSprite(sprite);
        platform::Color outline{0, 0, 0, 1};
        if (c && c->Level() >= 2)
            if (auto content = GameData::Instance()) outline = content->GetLevelTextColor(c->Level() - 1, 1);
        if (const auto& material = renderer->material()) material->SetColor("_lineColor", outline);
        // The weapons are not drawn in battle: the character's figure shows them.
        renderer->SetEnabled(false);
    }

    // A motion cut off by the last wave's end is not waited for.
    if (WeaponShootingBehavior* behaviour = ShootingBehavior.get()) behaviour->StopMotion();
    m_IsShooting = false;
    SetupParticles();
    DisableHitbox();
    // A virtual call, so a subclass's stat step runs from here, before its own WeaponEnable
    // continues. The flag makes it start the cooldown and the kill count afresh.
    InitWeaponStats(player, true);
    PlaceMuzzle(sprite.get(), c && c->IsRangedWeapon());
    BuffOver();

    // Clips that fail to load are left out, so RandomShootClip draws from loaded ones and returns
    // null when there are none.
    m_ShootClips.clear();
    if (CurrentStats)
        for (const std::string& path : CurrentStats->ShootingSoundPaths)
            if (ClipRef clip = platform::AudioClip::TryLoad(path)) m_ShootClips.push_back(std::move(clip));
}

std::shared_ptr<platform::Sprite> WeaponBase::CardSprite(const WeaponCard& card) {
    if (card.InGameSpritePath.empty() || !platform::Pictures::Exists(card.InGameSpritePath)) return nullptr;
    return platform::Pictures::Find(card.InGameSpritePath);
}

void WeaponBase::SetupParticles() {
    const WeaponCard* card = WeaponStats.get();
    const int p = card ? WeaponService::WeaponParticleIndex(card->ItemName) : -1;
    if (p < 0) return;
    // The effect object is built once per slot and reused while it exists, since DisableParticle
    // merely deactivates it. Without this branch a re-enabled weapon would gain another flame
    // under its muzzle.
    if (platform::GameObject* existing = m_ParticleSystemDatas[p].get()) {
        existing->SetActive(true);
        if (auto* ps = existing->GetComponent<platform::ParticleSystem>()) ps->Play(true);
        return;
    }
    auto items = ContentDatabase::Loaded<ItemServiceContent>();
    const std::string name = items ? (p == 1 ? items->TorchBurningParticles : items->GhostBurningParticles) : "";
    platform::GameObject* look = nullptr;
    if (!name.empty() && platform::Templates::Has(name)) {
        look = platform::Templates::Instantiate(name, Muzzle.get());
    } else {
        // No authored look: a small flame of plain particles stands in.
        look = platform::GameObject::Create(p == 1 ? "TorchBurning" : "GhostBurning", Muzzle.get());
        auto* ps = look->AddComponent<platform::ParticleSystem>();
        ps->loop = true;
        ps->rateOverTime = 12;
        ps->startColor = p == 1 ? platform::Color{1, 0.75f, 0.5f, 1} : platform::Color{0.5f, 0.9f, 1, 1};
        ps->sprite = "Image/Game/Fx/Fire";
        ps->startSizeMin = 8;
        ps->startSizeMax = 14;
    }
    if (!look) return;
    look->transform()->SetLocalPosition({});
    if (auto* ps = look->GetComponent<platform::ParticleSystem>()) ps->Play(true);
    m_ParticleSystemDatas[p] = look;
}

void WeaponBase::PlaceMuzzle(const platform::Sprite* sprite, bool ranged) {
    platform::Transform* muzzle = Muzzle.get();
    if (!sprite || !muzzle || muzzle == transform()) return;
    const platform::Rect r = sprite->rectFromBottom();
    const Vector2 pivot = sprite->pivotPixels();
    const float W = r.width, H = r.height;
    float w = W * 0.125f, y = 0, a = 0;
    // Here w and h are half the picture's size at a scale of 0.25. A ranged 160 x 80 rect at the
    // origin with pivot (80, 40) gives w = 20, h = 10, y = 15 - 10 = 5 and a = -4, so x = 20 + 0 -
    // 4 = 16: a little inside the right edge at 20, three quarters of the way up.
    if (ranged) {
        const float h = H * 0.125f;
        y = 1.5f * h - 0.25f * pivot.y;
        a = -0.2f * w;
    } else {
        const WeaponCard* card = WeaponStats.get();
        // Other weapons move the muzzle only to carry a particle effect, so one without an effect
        // keeps its position. A picture narrower than 360 pixels (w below 45) puts the effect at
        // the sprite's origin instead.
        if (!card || WeaponService::WeaponParticleIndex(card->ItemName) < 0) return;
        if (w < 45) {
            muzzle->SetLocalPosition({});
            return;
        }
        const float h = H * 0.125f;
        y = h - 0.25f * pivot.y;
        a = -0.3f * w;
    }
    const float x = w + (r.x + 0.5f * W - pivot.x) * 0.25f + a;
    muzzle->SetLocalPosition({x, y, 0});
}

void WeaponBase::DisableWeapon() {
    gameObject()->SetActive(false);
    DisableParticle();
}

void WeaponBase::DisableParticle() {
    for (auto& slot : m_ParticleSystemDatas)
        if (platform::GameObject* go = slot.get()) go->SetActive(false);
}

void WeaponBase::DisableHitbox() {
    if (HitBox* hit = Hitbox.get()) {
        // Emptied with each switch-off, so objects ignored during one stroke are not carried over
        // to the next.
        hit->IgnoredObjects.clear();
        hit->DisableCollider();
    }
}

void WeaponBase::EnableHitbox() {
    if (HitBox* hit = Hitbox.get()) hit->EnableCollider();
}

// ---- Stats.

void WeaponBase::InitWeaponStats(PlayerController* player, bool atWaveBegin) {
    m_Player = player;
    runData = RunOf(player);
    const WeaponCard* card = WeaponStats.get();
    // Returning here leaves the earlier CurrentStats in place, which is why other methods test
    // that pointer before reading it.
    if (!card || !runData) {
        platform::Log::Warning("WeaponBase: no card or run state to build the weapon's stats from");
        return;
    }
    const auto* classes = &card->CardTypes;
    const auto* effects = &card->Effects;
    // The kind of the card's stats picks the builder; stats that are neither ranged nor melee take
    // the base one. The working stats replace CurrentStats, so pointers into the former object
    // must not be kept across this call.
    if (auto* ranged = dynamic_cast<const RangedWeaponStats*>(card->Stats.get()))
        CurrentStats = WeaponService::InitRangedStats(*runData, ranged, card->CardNumber, -1, -1, classes, effects, false, this);
    else if (auto* melee = dynamic_cast<const MeleeWeaponStats*>(card->Stats.get()))
        CurrentStats = WeaponService::InitMeleeStats(*runData, melee, card->CardNumber, -1, -1, classes, effects, false, this);
    else
        CurrentStats = WeaponService::InitBaseStats(*runData, card->Stats.get(), card->CardNumber, -1, -1, classes,
                                                    effects, false, this);
    bagfire::WeaponStats& s = *CurrentStats;
    if (s.BurningData) s.BurningData->From = this;

    HitBox* hit = Hitbox.get();
    // Cleared before the effects are read, so a card without such an effect does not inherit the
    // last card's projectiles. With several such effects the last one wins, as each call replaces
    // the setting.
    if (hit) hit->ProjectilesOnHit.reset();
    for (const EffectPtr& e : card->Effects)
        if (auto* onHit = dynamic_cast<const ProjectilesOnHitEffect*>(e.get()))
            SetProjectileOnHit(onHit->value,
                               WeaponService::InitRangedStats(*runData, onHit->weaponStats.get(), -1, -1, -1, nullptr,
                                                              nullptr, false, nullptr),
                               onHit->AutoTargetEnemy);

    const float d = static_cast<float>(s.Damage());
    // Read before the wave-begin block below overwrites the cooldown.
    const float c = CurrentCooldown;
    const bool doubled = FindPieceLevelUpEffect("effect_cd_and_damage_doubled") != nullptr;
    // The hit box holds its own copy of these figures, so a rebuild has to pass them on again;
    // changing CurrentStats alone does not reach it. With the doubling effect a damage of 12 is
    // passed as 24.
    if (hit) {
        hit->Effect_scale = s.EffectScale();
        hit->SetDamage(ExtensionsStatic::FloatToInt(doubled ? 2 * d : d), s.Accuracy(), s.CritChance(), s.CritDamage(),
                       s.BurningData.get(), s.IsHealing);
        hit->Effects = card->Effects;
        hit->SetFrom(player, false, this);
    }
    // A rebuild in the middle of a wave skips this, so the running cooldown and the kill count
    // survive it.
    if (atWaveBegin) {
        NumberEnmiesKilledThisWave = 0;
        CurrentCooldown = static_cast<float>(s.CoolDown());
        // A weapon enabled with nothing counted yet starts its display from the new count.
        const float base = c > 0 ? c : CurrentCooldown;
        MaxCooldown = doubled ? 2 * base : base;
    }

    m_Neighbours.clear();
    // A neighbouring piece can cover several of the adjacent cells, and the search lists it once
    // all the same. Empty cells and the weapon's own piece are passed over; a weapon without a
    // piece ends up with no neighbours.
    if (DragItem)
        for (const UIBagItem* cell : DragItem->GetNearBagItem()) {
            const UIDragItem* other = cell ? cell->CurItem : nullptr;
            if (other && other != DragItem && std::find(m_Neighbours.begin(), m_Neighbours.end(), other) == m_Neighbours.end())
                m_Neighbours.push_back(other);
        }
}

void WeaponBase::SetProjectileOnHit(int number, std::shared_ptr<RangedWeaponStats> stats, bool autoTarget) {
    if (HitBox* hit = Hitbox.get()) hit->ProjectilesOnHit = bagfire::ProjectilesOnHit(number, std::move(stats), autoTarget);
}

// A MaxRange of 200 reaches 250, and a weapon without stats still has 50. InReach and ShouldShoot
// both go through this virtual method, so an override changes the choice of target and the
// decision to fire together.
int WeaponBase::GetMaxRange() const { return (CurrentStats ? CurrentStats->MaxRange() : 0) + 50; }

// ---- Lookups.

int WeaponBase::GetLevelUpEffectStat(std::string_view key) const { return PieceLevelUpStat(key); }

LevelUpEffect* WeaponBase::GetLevelUpEffectMaxStat(std::string_view key) const {
    RunData* local = RunData::ins();
    return DragItem && local ? local->GetLevelUpEffectMaxStat(DragItem, key) : nullptr;
}

float WeaponBase::GetAllStat(std::string_view key) const {
    // One buffer serves all weapons and is reused to avoid building a new string per call. It must
    // stay unchanged until the gain lookup at the end, so calls may not overlap.
    static std::string gainKey;
    gainKey.assign("gain_").append(key);
    // The card's own stat, read straight from its effects (no text is built per shot).
    int cardStat = 0;
    if (const WeaponCard* card = WeaponStats.get())
        for (const auto& e : card->Effects)
            if (e && e->Key == key) {
                cardStat = key == "stat_max_hp" ? e->value + card->GetLevelUpProp() : e->value;
                break;
            }
    const float base = static_cast<float>(cardStat) + static_cast<float>(GetLevelUpEffectStat(key));
    // The gain applies to the card's and the piece's share alike: 10 from the card and 5 from the
    // piece with a gain of 20 give 15 x 1.2 = 18.
    return base * (1.0f + static_cast<float>(GetLevelUpEffectStat(gainKey)) * 0.01f);
}

const Effect* WeaponBase::PieceWeaponEffect(std::string_view key) const {
    // Reads the card on the bag piece, not WeaponStats, and its WeaponEffects list, not Effects.
    // The first match is returned as a plain pointer that the card still owns, so callers use it
    // at once and do not store it.
    const WeaponCard* card = DragItem ? DragItem->WeaponCard.get() : nullptr;
    if (!card) return nullptr;
    for (const auto& e : card->WeaponEffects)
        if (e && e->Key == key) return e.get();
    return nullptr;
}

ClipRef WeaponBase::RandomShootClip() const {
    if (m_ShootClips.empty()) return nullptr;
    // The size is passed as the upper bound, so the index depends on Range leaving that bound out.
    return m_ShootClips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(m_ShootClips.size())))];
}

// ---- Placing.

void WeaponBase::AttachWeapon(Vector3 attachTo, float idleAngle) {
    const Vector3 grip = Attach ? Attach->localPosition() : Vector3{};
    // Subtracting the grip brings the grip, not the weapon's origin, to the given point: attaching
    // at (10, 4) with a grip of (3, 1) places the weapon at (7, 3).
    transform()->SetLocalPosition(attachTo - grip);
    m_IdleAngle = idleAngle;
}

void WeaponBase::CleanUp() { m_CurrentTarget = nullptr; }

// ---- The frame.

void WeaponBase::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    // The aim is read on the whole circle: an aim below the right-hand horizontal
    // (270 to 360 degrees) faces right too.
    const bool right = ExtensionsStatic::IsFacingRight(SignedAngle(transform()->localRotation()));
    const bool flip = !right;
    // Acts on a change of side alone, because the muzzle's y is negated in place: 5 becomes -5 and
    // then 5 again. Run every frame, it would make the muzzle jump up and down.
    if (flip != m_FlipY) {
        m_FlipY = flip;
        if (platform::SpriteRenderer* renderer = weaponSprite.get()) renderer->SetFlipY(flip);
        if (WeaponStats && WeaponStats->IsRangedWeapon())
            if (platform::Transform* muzzle = Muzzle.get(); muzzle && muzzle != transform()) {
                const Vector3 p = muzzle->localPosition();
                muzzle->SetLocalPosition({p.x, -p.y, 0});
            }
    }
    PlayerController* owner = m_Player.get();
    UpdateIdleAngle();
    StrenTimer(dt);
    invincibleCoolDownTime -= dt;
    // The healing comes once per spell of invincibility, on the frame that takes the timer to zero
    // or below, since the outer test fails from then on. The stored damage loses its fraction, so
    // 7.9 heals 7.
    if (invincibleTime > 0) {
        invincibleTime -= dt;
        if (invincibleTime <= 0 && FindPieceLevelUpEffect("effect_heal_after_invincibility_damage") && owner)
            owner->OnHealingEffect(static_cast<int>(std::trunc(damageWhenInvinciblility)), false);
    }
}

void WeaponBase::OnFixedUpdate() {
    // A weapon in mid-shot follows the target it has; otherwise a new one may be chosen. Aim,
    // distance and cooldown are brought up to date in this order before the firing test at the
    // end, which reads the cached distance and the cooldown.
    const float a = m_IsShooting ? GetDirection() : GetDirectionAndCalculateTarget();
    transform()->SetLocalRotation(a);
    if (Unit* target = m_CurrentTarget.get(); target && !target->IsDead)
        m_DistanceCache = (Vector2(target->transform()->position()) - Vector2(transform()->position())).magnitude();

    PlayerController* owner = m_Player.get();
    if (!m_IsShooting && owner && owner->CanAttack())
        CurrentCooldown = std::max(CurrentCooldown - 60.0f * platform::Time::fixedDeltaTime(), 0.0f);
    if (CurrentCooldown <= 10 && m_ShowingCooldownSprite) ShowCooldownSprite(false);
    if (CanShouldShoot() || ShouldShoot()) Shoot();
}

float WeaponBase::GetDirectionAndCalculateTarget() {
    if (BattleState::IsPlaying()) {
        Unit* target = m_CurrentTarget.get();
        // A target is kept until it dies or leaves the circle; one out of reach gives way
        // to one in reach, so a weapon never stays aimed at a unit it cannot hit (a tree
        // at the edge of the circle) while monsters stand within its range.
        if (!target || !InDetection(*target)) {
            target = PickTarget();
            m_CurrentTarget = target;
        } else if (!InReach(*target)) {
            // PickTarget falls back to units out of reach, so its answer is tested again; without
            // the test the aim could hop between units that cannot be hit.
            if (Unit* closer = PickTarget(); closer && InReach(*closer)) {
                target = closer;
                m_CurrentTarget = target;
            }
        }
        if (target) return AngleOf(Vector2(target->transform()->position()) - Vector2(transform()->position()));
    }
    return m_IsShooting ? transform()->localRotation() : m_CurrentIdleAngle;
}

float WeaponBase::GetDirection() {
    // When the target dies during a shot, the weapon holds its rotation until the shot ends
    // instead of swinging to another unit.
    if (Unit* target = m_CurrentTarget.get(); target && !target->IsDead)
        return AngleOf(Vector2(target->transform()->position()) - Vector2(transform()->position()));
    return m_IsShooting ? transform()->localRotation() : GetDirectionAndCalculateTarget();
}

bool WeaponBase::CanShouldShoot() const {
    // A card with the Defense type fires as soon as its cooldown ends, with no target, distance or
    // movement test.
    if (CurrentCooldown != 0 || !WeaponStats) return false;
    const auto& types = WeaponStats->CardTypes;
    return std::find(types.begin(), types.end(), CardType::Defense) != types.end();
}

bool WeaponBase::ShouldShoot() const {
    if (CurrentCooldown != 0 || !CurrentStats) return false;
    PlayerController* owner = m_Player.get();
    // A moving owner blocks the shot unless the run's "can_attack_while_moving" value is above 0;
    // without run data the block stands. A weapon with no owner skips this test.
    if (owner && owner->CurrentMoveState != MoveState::Idle && (!runData || runData->GetInt("can_attack_while_moving") <= 0))
        return false;
    Unit* target = m_CurrentTarget.get();
    if (!target || target->IsDead) return false;
    return ExtensionsStatic::IsBetween(m_DistanceCache, CurrentStats->MinRange(), GetMaxRange(), true);
}

// ---- The detection circle.

float WeaponBase::DetectionRadius() const {
    return static_cast<float>((CurrentStats ? CurrentStats->MaxRange() : 0) + DETECTION_RANGE);
}

bool WeaponBase::InDetection(const Unit& unit) const {
    if (unit.IsDead || &unit == m_Player.get()) return false;
    const float r = DetectionRadius();
    // Compares squares to spare a square root: at radius 100, a unit offset by (60, 80) gives
    // 10000 <= 10000 and still counts.
    return (Vector2(unit.transform()->position()) - Vector2(transform()->position())).sqrMagnitude() <= r * r;
}

int WeaponBase::UnitsInRange(std::vector<Unit*>& out) const {
    out.clear();
    // One buffer for every weapon: the queries run one after the other on the main thread.
    static std::vector<platform::Collider2D*> hits;
    const Vector2 centre(transform()->position());
    platform::Physics2D::OverlapCircleNonAlloc(centre, DetectionRadius(), hits, m_DetectionMask);
    for (platform::Collider2D* c : hits) {
        Unit* u = c ? c->gameObject()->GetComponentInParent<Unit>() : nullptr;
        // The query finds colliders that touch the circle, while InDetection measures to the
        // unit's position, so a large unit that merely overlaps the edge is dropped here, along
        // with the dead and the owner.
        if (u && InDetection(*u)) out.push_back(u);
    }
    return static_cast<int>(out.size());
}

void WeaponBase::UpdateIdleAngle() {
    PlayerController* owner = m_Player.get();
    // Facing left mirrors the angle about the vertical: 30 becomes 150. This runs each frame, so a
    // turn of the owner shows without a new AttachWeapon call.
    m_CurrentIdleAngle = !owner || owner->FaceRight ? m_IdleAngle : 180.0f - m_IdleAngle;
}

Unit* WeaponBase::GetNearsetMonster() {
    static std::vector<Unit*> units;
    UnitsInRange(units);
    const Vector2 centre(transform()->position());
    Unit* nearest = nullptr;
    float best = 0;
    // Last first, as the list was walked: of two at the same distance the later wins.
    for (size_t i = units.size(); i-- > 0;) {
        const float d = (Vector2(units[i]->transform()->position()) - centre).magnitude();
        if (!nearest || d < best) {
            nearest = units[i];
            best = d;
        }
    }
    // The distance is cached along with the answer, but m_CurrentTarget is left alone. With nobody
    // in the circle the old distance stays.
    if (nearest) m_DistanceCache = best;
    return nearest;
}

bool WeaponBase::InReach(const Unit& unit) const {
    // Measured afresh, since the cached distance belongs to the current target and this may be
    // another unit. The limits match those in ShouldShoot.
    const float d = (Vector2(unit.transform()->position()) - Vector2(transform()->position())).magnitude();
    return ExtensionsStatic::IsBetween(d, CurrentStats ? CurrentStats->MinRange() : 0, GetMaxRange(), true);
}

Unit* WeaponBase::PickTarget() const {
    static std::vector<Unit*> units, reached;
    if (UnitsInRange(units) == 0) return nullptr;
    reached.clear();
    for (Unit* u : units)
        if (InReach(*u)) reached.push_back(u);
    // Units within reach take precedence: with five in the circle and two in reach, the draw is
    // between those two. When none is in reach the weapon still turns towards one of the others,
    // and ShouldShoot holds its fire until the distance fits.
    return ExtensionsStatic::GetRandomElementList(reached.empty() ? units : reached);
}

Unit* WeaponBase::GetRandMonster() const {
    static std::vector<Unit*> units;
    // Unlike PickTarget, this draws from the whole detection circle, so the unit returned may be
    // out of reach.
    if (UnitsInRange(units) == 0) return nullptr;
    return ExtensionsStatic::GetRandomElementList(units);
}

} // namespace bagfire
