// Creation, a wave's Init, the stats from the run state, the common frame part,
// poses, facing and appearance, and the end-of-wave clean-up.
#include "combat/player/PlayerController.h"

#include <algorithm>
#include <cmath>

#include "combat/player/BattleState.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/units/HurtBox.h"
#include "combat/units/MovementBehavior.h"
#include "combat/units/TriggerRelay.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/AppearanceData.h"
#include "data/content/CharacterCard.h"
#include "data/content/ContentDatabase.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PlayerManager.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponStats.h"
#include "framework/audio/AudioManager.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/NullEffect.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

PlayerController::PlayerController() {
    CurrentWeapons.reserve(8);
    m_ConsumablesInRange.reserve(16);
}

PlayerController::~PlayerController() = default;

RunData* PlayerController::Run() const {
    if (Info && Info->RunData) return Info->RunData.get();
    return RunData::ins();
}

// The bar is stored as a component and cast on each call, so callers get null when the template
// has none and must test for it.
IPlayerLifeBar* PlayerController::LifeBar() const { return dynamic_cast<IPlayerLifeBar*>(m_LifeBar.get()); }

// ---- Creation.

void PlayerController::Awake() {
    Unit::Awake();
    BattleState::Watch();
    platform::Transform* t = transform();
    // A template without the container gets one made here, since the weapons need a parent.
    if (platform::Transform* c = t->Find("WeaponContainer")) WeaponContainer = c;
    else WeaponContainer = platform::GameObject::Create("WeaponContainer", gameObject())->transform();
    // An authored template wins; the child is looked up only when none was set.
    if (!AppearanceTemplate)
        if (platform::Transform* a = t->Find("BoneContainer/Appearance"))
            AppearanceTemplate = a->GetComponent<platform::SpriteRenderer>();
    if (platform::Transform* a = t->Find("AttractArea")) ItemAttractArea = a->GetComponent<TriggerRelay>();
    if (platform::Transform* p = t->Find("PickupArea")) ItemPickupArea = p->GetComponent<TriggerRelay>();
    // The first component that implements the life bar interface is taken, wherever it sits below
    // the player.
    for (platform::Component* c : gameObject()->GetComponentsInChildren<platform::Component>(true))
        if (dynamic_cast<IPlayerLifeBar*>(c)) {
            m_LifeBar = c;
            break;
        }

    // The body is the node that turns: the appearance parts' parent, else the figure's.
    if (platform::SpriteRenderer* a = AppearanceTemplate.get()) m_Body = a->transform()->parent();
    if (!m_Body && BoneContainer) m_Body = BoneContainer->transform();
    // Needs m_Body, so it follows the search above; earlier, the facing would be stored without
    // turning anything.
    SwitchForward(true);
    if (MovementBehavior* mb = CurrentMovementBehavior()) mb->Init(this);
    ListenToArmature(platform::ArmatureEventType::COMPLETE);

    // The smoke is optional: without content, a name or a registered template, RunSmoke stays
    // empty and its users test for that.
    if (auto items = ContentDatabase::Loaded<ItemServiceContent>())
        if (!items->RunSmoke.empty() && platform::Templates::Has(items->RunSmoke)) {
            platform::GameObject* smoke = platform::Templates::Instantiate(items->RunSmoke, t);
            smoke->transform()->SetLocalPosition({0, -35, 0});
            RunSmoke = smoke;
        }
}

void PlayerController::Start() {
    m_HpRegenVal = 1;
    // The character's card ID serves directly as the display index of the "Body" slot, so the
    // figure's displays must be ordered by that ID.
    if (platform::ArmatureComponent* armature = ArmatureComponent())
        if (Info && Info->Card) armature->SetSlotDisplayIndex("Body", Info->Card->ID);
    if (TriggerRelay* attract = ItemAttractArea.get()) {
        attract->AddTriggerEnterListener(
            CombatCallback<platform::Collider2D*>::Bind<&PlayerController::OnItemAttractAreaEntered>(this));
        attract->AddTriggerExitListener(
            CombatCallback<platform::Collider2D*>::Bind<&PlayerController::OnItemAttractAreaExited>(this));
    }
    if (TriggerRelay* pickup = ItemPickupArea.get())
        pickup->AddTriggerEnterListener(
            CombatCallback<platform::Collider2D*>::Bind<&PlayerController::OnItemPickupAreaEntered>(this));
}

void PlayerController::OnDestroy() {
    // Weapons live under the player's object and go with it; their listeners on the
    // units they saw go with them (WeaponBase::OnDestroy).
    Unit::OnDestroy();
}

// ---- A wave.

void PlayerController::Init() {
    Unit::Init();
    MovingTimer = 0;
    NotMovingTimer = 0;
    // Both flags are cleared so that the new wave starts with neither the standing nor the moving
    // bonuses marked as applied.
    m_NotMovingBonusesApplied = false;
    m_MovingBonusesApplied = false;
    m_IsInvincible = false;
    m_DeathActionsRan = false;
    if (IPlayerLifeBar* bar = LifeBar()) bar->SetShowState(true);
    ComputeRegeneration();
    // Registered only when the rule holds. The old timer is cancelled first, because two running
    // at once would take the health twice.
    if (RunData* run = Run(); run && run->GetInt("lose_hp_per_second") > 0) {
        m_LostHpTimer.Cancel();
        m_LostHpTimer = platform::Timers::Register(1.0f, [this] { FlatHealthLoss(); }, {}, true, false, this);
    }
}

void PlayerController::ResumedGameSetStats() {
    UpdatePlayerStats();
    // UpdatePlayerStats keeps the current health, so this second copy, with false, is what fills
    // it up to the new maximum.
    CurrentStats.Copy(MaxStats, false);
    CurHp = CurrentStats.health;
}

void PlayerController::UpdatePlayerStats() {
    RunData* run = Run();
    // Without a run state the old stats stay as they are, rather than falling to zero.
    if (!run) {
        platform::Log::Warning("PlayerController: no run state to take the stats from");
        return;
    }
    // Remembered so that the life bar is refreshed at the end only if the maximum changed.
    const int before = MaxStats.health;
    // A cap authored below 1 still leaves the player one health (1 wins over the cap).
    const float hp = std::max(std::min(run->GetAllStat("stat_max_hp"), static_cast<float>(run->GetInt("hp_cap"))), 1.0f);
    // Truncated, not rounded: a stat of 57.8 under a cap of 100 gives 57, and under a cap of 50 it
    // gives 50.
    MaxStats.health = std::max(1, static_cast<int>(std::trunc(hp)));
    const float baseSpeed = Stats ? static_cast<float>(Stats->FinalSpeed()) : 0.0f;
    // The speed stat is a percentage on top of the unit's base: base 300 with 25 gives 375, and
    // -100 gives 0. Without unit stats the base is 0.
    MaxStats.speed = static_cast<int>(std::trunc(baseSpeed * (1.0f + run->GetAllStat("stat_speed") / 100.0f)));
    MaxStats.armor = static_cast<int>(std::trunc(run->GetAllStat("stat_armor")));
    // Stored as a fraction: a stat of 80 under a cap of 60 becomes 0.6. The cap limits upward
    // only, so a negative stat stays negative.
    MaxStats.dodge = std::min(static_cast<float>(run->GetInt("dodge_cap")) / 100.0f, run->GetAllStat("stat_dodge") / 100.0f);

    // The explosion's stats are computed from the run state, so they are prepared again whenever
    // the player's stats are.
    if (EffectList* explode = run->GetEffects().GetList("explode_on_hit"); explode && !explode->empty())
        InitExplodingStats();
    // With true the copy leaves the current health as it was, which is why the clamp below is
    // needed: 80 health under a maximum lowered to 60 becomes 60.
    CurrentStats.Copy(MaxStats, true);
    // A lower maximum never leaves more health than it allows.
    if (CurrentStats.health > MaxStats.health) CurrentStats.health = MaxStats.health;
    CurHp = CurrentStats.health;
    MaxHp = MaxStats.health;
    if (MaxStats.health != before)
        UpdateHealthUI(static_cast<float>(CurrentStats.health), static_cast<float>(MaxStats.health), true);

    // Set to 0 first, so that the loss disappears once the GoldenHoop is no longer equipped.
    run->UpdateEffectValue("lose_perhp_per_second", 0);
    if (run->CheckEquipWeapon(WeaponType::GoldenHoop)) {
        int perHp = 0;
        // Only the "gain_stat_def" entries count, and they add up: losses of 2 and 3 per health
        // give 5.
        for (auto* e : run->GetEffects().GetListOf<LoseHPLevelUpEffect>("levelup_effect"))
            if (e->Key == "gain_stat_def") perHp += e->LosePerHP;
        run->UpdateEffectValue("lose_perhp_per_second", perHp);
    }

    if (run->CheckEquipWeapon(WeaponType::Cassock)) {
        // One base period and two adjustments, told apart by CustomKey. They are added, so a
        // negative adjustment shortens the period: 10, -2 and -1 give 7 seconds. If entries share
        // a CustomKey, the last one counts.
        float c0 = 0, c1 = 0, c2 = 0;
        for (auto* e : run->GetEffects().GetListOf<InvincibleLevelUpEffect>("levelup_effect")) {
            if (e->Key != "invincible") continue;
            if (e->CustomKey == "invincible") c0 = e->Cooling;
            else if (e->CustomKey == "invincible_cooling1") c1 = e->Cooling;
            else if (e->CustomKey == "invincible_cooling2") c2 = e->Cooling;
        }
        // Every recalculation starts the period afresh, so a stat change in mid-wave delays the
        // next invincibility. Without a base period no timer is made, whatever the adjustments
        // are.
        m_InvincibilityLevelUpTimer.Cancel();
        if (c0 > 0)
            m_InvincibilityLevelUpTimer =
                platform::Timers::Register(c0 + c1 + c2, [this] { PeriodicInvincibility(); }, {}, true, false, this);
    }
    // Left to the end because regeneration has to be judged by the new maximum and current health.
    CheckHpRegen();
}

// Builds the stats TakeDamage uses for its explosion from the first item entry of the list.
// Without a run, a list or such an entry, the previous stats stay in place.
void PlayerController::InitExplodingStats() {
    RunData* run = Run();
    if (!run) return;
    EffectList* list = run->GetEffects().GetList("explode_on_hit");
    if (!list) return;
    for (const EffectPtr& e : *list)
        if (auto* first = dynamic_cast<ItemExplodingEffect*>(e.get())) {
            // The base stats are calculated with a newly made ExplodingEffect as their only
            // effect, not with the list the item came from.
            const EffectList fresh{std::make_shared<ExplodingEffect>()};
            m_ExplodeOnHitStats =
                WeaponService::InitBaseStats(*run, first->WeaponStats.get(), -1, -1, -1, nullptr, &fresh, false, nullptr);
            return;
        }
}

// ---- The frame.

void PlayerController::OnUpdate() {
    const float dt = platform::Time::deltaTime();
    Flash(dt);
    if (!m_IsInMoveArea) {
        // Time outside the circle adds up to one hit per full second. The count restarts at 0, so
        // a long frame causes a single hit and its surplus is dropped.
        OutInMoveAreaTime += dt;
        if (OutInMoveAreaTime >= 1.0f) {
            OutInMoveAreaTime = 0;
            // The damage grows with the wave: GameWave 4 costs 5. It cannot be dodged, ignores
            // armour and passes the invincibility window.
            TakeRuleDamage(RunData::GameWave + 1, false, false, true, true);
        }
    }
}

void PlayerController::SetIsInMoveArea(bool inside) {
    m_IsInMoveArea = inside;
    if (!inside) OutInMoveAreaTime = 0;
}

int PlayerController::Heal(int value, bool is_from_torture) {
    if (IsDead) return 0;
    RunData* run = Run();
    // Under "torture" only the healing that comes from torture itself gets through.
    if (run && run->GetInt("torture") > 0 && !is_from_torture) return 0;
    // The callers limit the amount to the missing health; the cap holds anyway.
    const int before = CurrentStats.health;
    // A negative value counts as 0. The ceiling is the larger of maximum and current health, so a
    // heal cannot lower it: 50 of 60 healed by 20 becomes 60 and returns 10, while 70 of 60 stays
    // 70 and returns 0.
    CurrentStats.health = std::min(CurrentStats.health + std::max(value, 0), std::max(MaxStats.health, before));
    CurHp = CurrentStats.health;
    return CurrentStats.health - before;
}

void PlayerController::UpdateHealthUI(float current, float maximum, bool force) {
    (void)force;
    if (IPlayerLifeBar* bar = LifeBar()) bar->UpdateValue(current, maximum);
}

void PlayerController::AnimationListener(const std::string& type, const platform::ArmatureEvent& event) {
    if (type == platform::ArmatureEventType::COMPLETE) {
        // A "Shoot" that ends after death must not put "Idle" over the death pose.
        if (IsDead) return;
        if (event.animationName == "Shoot")
            if (platform::ArmatureAnimation* anim = ArmatureAnimation()) anim->Play("Idle", 0);
        return;
    }
    // These strings have to match the event names in the animation data letter by letter, so the
    // spelling here cannot be changed on its own.
    if (event.name == "DeathAniamtionFinished") DeathAniamtionFinished();
    else if (event.name == "DeactivateBurningSpread") DeactivateBurningSpread();
    else if (event.name == "PlayStepSound") PlayRandom(StepSounds, -0.6f, 0.1f);
}

void PlayerController::DeathAniamtionFinished() {
    // The event can arrive more than once for one death; the flag lets just the first through, and
    // Init clears it for the next wave.
    if (!IsDead || m_DeathActionsRan) return;
    m_DeathActionsRan = true;
    m_OnDead.Invoke(this);
}

// ---- Poses, facing and appearance.

float PlayerController::PlayCutscene(MoveState state, int playCount) {
    const char* name = nullptr;
    // Range excludes its upper bound, so the end pose is picked from index 0 or 1, the two entries
    // of ENDHAND.
    if (state == MoveState::CutsceneWin) name = WINHAND;
    else if (state == MoveState::CutsceneEnd) name = ENDHAND[static_cast<size_t>(platform::Random::Range(0, 2))];
    else if (state == MoveState::CutsceneStart) name = STARTHAND[0];
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    // A state without a pose, or a figure lacking the animation, falls through to "Idle" and
    // leaves CurrentMoveState unchanged.
    if (name && anim && anim->HasAnimation(name)) {
        anim->Play(name, playCount);
        CurrentMoveState = state;
        return anim->duration();
    }
    if (anim) anim->Play("Idle", 0);
    return 0.6f;
}

void PlayerController::ShowMovement(Vector2 movement) {
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    platform::ParticleSystem* smoke = RunSmoke ? RunSmoke->GetComponent<platform::ParticleSystem>() : nullptr;
    if (!IsMoving(movement)) {
        // Smoke and "Idle" react to the change from moving to standing, not to every standing
        // frame, which would restart "Idle" over and over and cut off a "Shoot".
        if (CurrentMoveState == MoveState::Move) {
            if (smoke) smoke->Stop(true);
            if (anim) anim->Play("Idle", 0);
        }
        // Also set when a cutscene state was showing, so the next step counts as a start from
        // standing and plays "Walk2".
        CurrentMoveState = MoveState::Idle;
        return;
    }
    // Walking starts its animation once; with the state already Move, later frames leave it
    // running.
    if (CurrentMoveState == MoveState::Idle || CurrentMoveState == MoveState::CutsceneWin) {
        if (smoke) smoke->Play(true);
        if (anim) anim->Play("Walk2", 0);
    }
    CurrentMoveState = MoveState::Move;
    // Purely vertical movement keeps the last facing.
    if (movement.x != 0) SwitchForward(movement.x > 0);
}

void PlayerController::SwitchForward(bool right) {
    FaceRight = right;
    // A turn about y by 180 degrees mirrors the body in x.
    if (platform::Transform* body = m_Body.get()) {
        // The sign is set on the absolute value, so repeated calls for one side change nothing and
        // the authored size is kept: -1.2 turned right becomes 1.2.
        Vector3 s = body->localScale();
        s.x = right ? std::fabs(s.x) : -std::fabs(s.x);
        body->SetLocalScale(s);
    }
}

void PlayerController::UpdatePlayerSkin(const AppearanceData& part) {
    // A part worn where the figure has a slot of that name is that slot's look: the figure
    // shows it posed and at the figure's size, rather than a second, still picture standing
    // beside it.
    platform::ArmatureComponent* armature = ArmatureComponent();
    if (platform::ArmatureSlot* slot = armature ? armature->GetSlot(part.Position) : nullptr;
        slot && !part.SpritePath.empty() && platform::Pictures::Exists(part.SpritePath)) {
        const std::string picture = platform::Pictures::NormalName(part.SpritePath);
        auto at = std::find(slot->displays.begin(), slot->displays.end(), picture);
        // An unknown picture is appended to the slot's displays; a known one is reused, so wearing
        // a part again does not lengthen the list.
        if (at == slot->displays.end()) at = slot->displays.insert(slot->displays.end(), picture);
        // emplace keeps the first entry. If the slot showed 0 and two parts follow at 3 and 4, the
        // remembered display is still 0, which ClearAppeareance puts back.
        m_SlotSkinDefaults.emplace(part.Position, slot->displayIndex);
        slot->displayIndex = static_cast<int>(at - slot->displays.begin());
        return;
    }
    std::shared_ptr<platform::Sprite> sprite = platform::Pictures::Find(part.SpritePath);
    platform::SpriteRenderer* renderer = nullptr;
    // One renderer is kept per position and reused, so a new part replaces the old one there
    // instead of lying over it.
    if (auto it = m_AppeareanceSprites.find(part.Position); it != m_AppeareanceSprites.end()) renderer = it->second.get();
    if (!renderer) {
        platform::SpriteRenderer* tmpl = AppearanceTemplate.get();
        platform::Transform* body = m_Body.get();
        // Without a template or a body there is nothing to copy or attach to, and the part is not
        // shown.
        if (!tmpl || !body) return;
        platform::GameObject* go = platform::GameObject::Create("Appearance_" + part.Position, body);
        // The clone carries over the template's renderer settings; only its local position has to
        // be set separately, as that belongs to the transform.
        auto* copy = dynamic_cast<platform::SpriteRenderer*>(go->AddComponent(tmpl->Clone()));
        if (!copy) return;
        go->transform()->SetLocalPosition(tmpl->transform()->localPosition());
        renderer = copy;
        m_AppeareanceSprites[part.Position] = renderer;
    }
    renderer->SetSprite(std::move(sprite));
    SetSpriteOrder(renderer, part.Depth);
}

void PlayerController::ClearAppeareance() {
    // The renderers lose their picture but stay in the map, ready for UpdatePlayerSkin to fill
    // again.
    for (auto& [position, renderer] : m_AppeareanceSprites)
        if (platform::SpriteRenderer* r = renderer.get()) r->SetSprite(nullptr);
    if (platform::ArmatureComponent* armature = ArmatureComponent())
        for (const auto& [position, index] : m_SlotSkinDefaults)
            if (platform::ArmatureSlot* slot = armature->GetSlot(position)) slot->displayIndex = index;
    // Forgotten after restoring, so that the next part worn records the display its slot shows
    // then.
    m_SlotSkinDefaults.clear();
}

void PlayerController::SetSpriteOrder(platform::SpriteRenderer* renderer, int order) {
    if (renderer) renderer->SetSortingOrder(order);
}

void PlayerController::EnableHurtBox() {
    if (HurtBox* hurt = GetHurtBox()) hurt->EnableCollider();
}

void PlayerController::DisableHurtBox() {
    if (HurtBox* hurt = GetHurtBox()) hurt->DisableCollider();
}

void PlayerController::PlayShootAnim() {
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    // Starting only from "Idle" keeps a shot from interrupting walking or another pose.
    // AnimationListener returns to "Idle" when "Shoot" completes.
    if (anim && CanAttack() && anim->lastAnimationName() == "Idle") anim->Play("Shoot", 1);
}

// ---- End of a wave.

void PlayerController::CleanUp() {
    if (IPlayerLifeBar* bar = LifeBar()) bar->SetShowState(false);
    // From here on the player's TakeDamage turns hits away, so late shots cannot hurt it between
    // waves.
    m_CleaningUp = true;
    m_HealthRegenTimer.Cancel();
    m_LostHpTimer.Cancel();
    if (platform::GameObject* smoke = RunSmoke.get())
        if (auto* ps = smoke->GetComponent<platform::ParticleSystem>()) ps->Stop(true);
    CanMove = false;
    // An empty movement brings the figure to its standing look. It comes before the final pose
    // below, which it could otherwise replace.
    UpdateAnimation({});
    CurrentMovement = {};
    // Also stops the alien-eyes volley, which would go on firing after the wave.
    StopAllTasks();
    // The flash advances in OnUpdate, which no longer runs after the wave, so one still in
    // progress would stay on the figure.
    m_FlashTime = -1;
    SetFlashValue(0);
    // A player that died in the wave gets the failed pose instead of the win pose.
    if (IsDead) {
        if (platform::ArmatureAnimation* anim = ArmatureAnimation()) anim->Play("Failed_Hand", 0);
    } else {
        PlayCutscene(MoveState::CutsceneWin, 0);
    }
}

void PlayerController::PlayRandom(const std::vector<ClipRef>& clips, float volumeMod, float pitchRand) const {
    // Must come before the draw: an empty list has no valid index.
    if (clips.empty()) return;
    const ClipRef& clip = clips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(clips.size())))];
    if (AudioManager* audio = AudioManager::Instance()) audio->Play2D(clip, volumeMod, pitchRand, false);
}

} // namespace bagfire
