// The local player: creation, a wave's Init, the frame, and the player display.
#include "combat/player/FirstPlayerController.h"

#include <algorithm>
#include <cmath>

#include "combat/player/BattleState.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/player/PlayerHooks.h"
#include "combat/units/HurtBox.h"
#include "combat/units/ParticleObj.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/AppearanceData.h"
#include "data/content/ServerGameConfig.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/KeyInput.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"

namespace bagfire {

using platform::Vector2;

namespace {

// The slot is created on first use and never deleted, because the reset handler keeps a pointer to
// it. A reset empties the reference inside but leaves the slot itself, so the handler needs
// registering only once.
platform::Ref<FirstPlayerController>& InstanceSlot() {
    static auto* slot = [] {
        auto* s = new platform::Ref<FirstPlayerController>();
        platform::RegisterReset("FirstPlayerController instance", [s] { s->Reset(); });
        return s;
    }();
    return *slot;
}

constexpr float BAR_SECONDS = 0.5f;

} // namespace

// ---- Steering.

void PlayerInput::Init(Unit* parent) { m_Parent = parent; }

// Opposite keys cancel out: D and A held together give x = 0. D together with the right arrow
// still counts once, since each pair is joined by an "or".
Vector2 PlayerInput::KeyboardDirection() {
    using platform::KeyCode;
    using platform::KeyInput;
    Vector2 d{};
    if (KeyInput::GetKey(KeyCode::D) || KeyInput::GetKey(KeyCode::RightArrow)) d.x += 1;
    if (KeyInput::GetKey(KeyCode::A) || KeyInput::GetKey(KeyCode::LeftArrow)) d.x -= 1;
    if (KeyInput::GetKey(KeyCode::W) || KeyInput::GetKey(KeyCode::UpArrow)) d.y += 1;
    if (KeyInput::GetKey(KeyCode::S) || KeyInput::GetKey(KeyCode::DownArrow)) d.y -= 1;
    return d;
}

Vector2 PlayerInput::GetMovement() {
    // The keyboard steers on the desktop; without a key held the move joystick does.
    Vector2 d = KeyboardDirection();
    // An empty answer from the joystick hook leaves the direction at zero, so the player stands
    // still.
    if (d.x == 0 && d.y == 0)
        if (const std::optional<Vector2> input = PlayerHooks::Get().MoveJoystickInput()) d = *input;
    // Normalising keeps diagonals from being faster: W and D give (1, 1), length about 1.414, and
    // so (0.707, 0.707). Returning early on a tiny length also avoids dividing by zero.
    const float len = d.magnitude();
    if (len <= 1e-5f) return {};
    d = d / len;
    // The player stays on the arena and in the battle camera's view: a step that would
    // leave either keeps only its part along the edge. One already outside (placed
    // there) is never held, so it can always walk back.
    if (Unit* unit = m_Parent.get()) {
        const Vector2 at(unit->transform()->position());
        const auto& inside = PlayerHooks::Get().InsideArena;
        // Where the player stands now is tested once, separately for the view and the arena. Each
        // limit binds only while the player is already within it.
        const bool inView = !ExtensionsStatic::OutCamera(at), onArena = inside(at);
        auto blocked = [&](Vector2 p) {
            return (inView && ExtensionsStatic::OutCamera(p)) || (onArena && !inside(p));
        };
        // Each axis is probed alone from the current position, so a wall on the right stops x but
        // leaves y free. With d.x = 0.707 the probe lies about 28 units ahead. The result is not
        // normalised again: (0.707, 0.707) against that wall becomes (0, 0.707).
        if (blocked({at.x + d.x * EDGE_MARGIN, at.y})) d.x = 0;
        if (blocked({at.x, at.y + d.y * EDGE_MARGIN})) d.y = 0;
    }
    return d;
}

// ---- Creation.

FirstPlayerController::FirstPlayerController() = default;
FirstPlayerController::~FirstPlayerController() = default;

FirstPlayerController* FirstPlayerController::Instance() { return InstanceSlot().get(); }

void FirstPlayerController::Awake() {
    // Both ways of finding the local player are set before the base Awake, so anything that runs
    // inside it can already look the player up.
    InstanceSlot() = this;
    Unit::SetLocalPlayer(this);
    PlayerController::Awake();
    if (platform::Transform* mark = transform()->Find("InvincibleMark")) invincibleObj = mark->gameObject();
    if (ServerGameConfig::ins().RoleCanMove)
        if (HurtBox* hurt = GetHurtBox())
            if (auto* circle = dynamic_cast<platform::CircleCollider2D*>(hurt->GetComponent<platform::Collider2D>()))
                circle->SetRadius(25);
    // UpdateHealthUI is virtual, so binding the base method still ends up in this class's
    // override, which also drives the player display.
    OnHealthUpdate.Add(CombatCallback<float, float, bool>::Bind<&PlayerController::UpdateHealthUI>(this));
    EventHelper::onHealingEffect.Add(Callback<int, bool>(this, &FirstPlayerController::OnHealingEvent));
    EventHelper::onLifeSteal.Add(Callback<int>(this, &FirstPlayerController::OnLifeStealEvent));
    OnTookDamage.Add(CombatCallback<const TookDamageInfo&>::Bind<&FirstPlayerController::OnPlayerTookDamage>(this));
}

// The healing and life-steal callbacks sit on the shared event hub and hold this object's address,
// so they must be removed before it goes. Each Remove has to name the same method as its Add in
// Awake.
void FirstPlayerController::OnDestroy() {
    EventHelper::onHealingEffect.Remove(Callback<int, bool>(this, &FirstPlayerController::OnHealingEvent));
    EventHelper::onLifeSteal.Remove(Callback<int>(this, &FirstPlayerController::OnLifeStealEvent));
    // A newer player may already have taken the slot in its own Awake; clearing it without this
    // check would lose that one.
    if (InstanceSlot().get() == this) InstanceSlot().Reset();
    PlayerController::OnDestroy();
}

// Food picked up by the local player also comes this way: the HealCollector hook dispatches the
// healing event instead of calling the player directly.
void FirstPlayerController::OnHealingEvent(int amount, bool fromTorture) { OnHealingEffect(amount, fromTorture); }

void FirstPlayerController::OnLifeStealEvent(int amount) { OnLifeStealEffect(amount); }

// ---- A wave.

void FirstPlayerController::Init() {
    PlayerController::Init();
    m_ConsumablesInRange.clear();
    m_CleaningUp = false;
    CanMove = true;
    m_LifeStealTimerIsStop = true;
    m_LifeStealTimer = 0;
    m_FinalDeathDone = false;
    EnableHurtBox();
    SetPickRange();
    RunData* run = Run();
    if (!run) return;
    // From here on a run state is needed. Without one, Init has already returned, and no weapons,
    // stats or health display are set up for the wave.
    HitProtection = run->GetInt("hit_protection");
    StartItemRules(*run);
    ApplyItemEffect();
    // The starting health setting lasts one wave. It goes back to 100 only after ApplyItemEffect,
    // so the stats are rebuilt while the old value is still in the table.
    if (run->GetInt("hp_start_next_wave") != 100) run->UpdateEffectValue("hp_start_next_wave", 100);
    // Bonuses stored for the next wave move into the temporary stats. The list is emptied
    // afterwards, or the following Init would add them again.
    if (EffectList* next = run->GetEffects().GetList("stats_next_wave")) {
        for (const EffectPtr& e : *next)
            if (e) run->mTempStats->AddStat(e->Key, e->value, false);
        next->clear();
    }
    CheckHpRegen();
    UpdateHealthUI(static_cast<float>(CurrentStats.health), static_cast<float>(MaxStats.health), true);
}

void FirstPlayerController::ApplyItemEffect() {
    // What the last wave left (a clean-up that had not finished) goes first, so the
    // two never run together.
    StopTask(m_DestroyTask);
    DestroyWeaponsNow();
    StopTask(m_GenerateTask);
    // Generation runs as a task, so an earlier one is stopped first; otherwise two could fill the
    // weapon list side by side.
    m_GenerateTask = StartTask(GenerateAllWeapons());
    RunData* run = Run();
    ClearAppeareance();
    if (run)
        for (size_t i = run->AppearanceData.size(); i-- > 0;)
            if (const auto& part = run->AppearanceData[i]) UpdatePlayerSkin(*part);
    UpdatePlayerStats();
    // The first wave and a run resumed from a saved state are the two cases that pass false to
    // Copy; later waves pass true. CurHp is then taken from the result, so Copy must come first.
    const bool fullHealth = RunData::GameWave == 0 || RunData::ResumedFromState;
    CurrentStats.Copy(MaxStats, !fullHealth);
    CurHp = CurrentStats.health;
}

void FirstPlayerController::CleanUp() {
    PlayerController::CleanUp();
    // The frame updates stop with the wave: a walk in progress must not carry on.
    if (platform::Rigidbody2D* rb = Rigidbody()) rb->SetVelocity({});
    PlayerHooks::Get().ReleaseMoveJoystick();
    // The weapons are removed by a task, started only while the object is active. Its handle is
    // kept so that the next ApplyItemEffect can stop it and remove what is left at once.
    if (gameObject()->activeInHierarchy()) m_DestroyTask = StartTask(DestroyAllWeapons());
}

// ---- The frame.

void FirstPlayerController::OnUpdate() {
    // A dead player skips the whole frame, including the timers, the steering and the weapons'
    // updates.
    if (IsDead) return;
    const float dt = platform::Time::deltaTime();
    PlayerController::OnUpdate();
    TickLifeStealLock(dt);
    TickStatusRecords(dt);
    if (IPlayerLifeBar* bar = LifeBar()) bar->FlashTime(dt);

    Vector2 movement(GetMovement());
    if (NotMoveAndAttackTime > 0) {
        NotMoveAndAttackTime = std::max(NotMoveAndAttackTime - dt, 0.0f);
        movement = {};
    }
    // The particle stops on the first frame that begins with no frozen time left. With 0.01 s left
    // and a 0.016 s frame, the timer drops to -0.006 and the player is still held; the next frame
    // stops the particle and lets it move.
    if (FrozenTime > 0) {
        FrozenTime -= dt;
        movement = {};
    } else if (ParticleObj* f = FreezingParticle(); f && f->isPlaying()) {
        f->Stop(true);
    }
    // This check differs from the one in Walk: the animation is given the steering in any state
    // but Wait, while the body moves only in Playing.
    UpdateAnimation(CanMove && BattleState::Current() != MatchState::Wait ? movement : Vector2{});
    Walk(movement);

    // Going from the last weapon to the first keeps the remaining indices valid if a weapon's
    // update takes its own entry out of the list.
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) w->OnUpdate();
    if (platform::GameObject* mark = invincibleObj.get()) {
        const bool show = HaveCanEnterInvincibleWeapon();
        if (mark->activeSelf() != show) mark->SetActive(show);
    }
}

void FirstPlayerController::Walk(Vector2 movement) {
    // The player walks only while the wave is fought, and only where it steers: a
    // knock back would push it out of the camera's view.
    CurrentMovement = CanMove && BattleState::IsPlaying() ? movement : Vector2{};
    const Vector2 v = GetMoveInput();
    // The velocity is written even when it is zero, which is what stops the body once steering
    // ends. Without a rigidbody the position is moved directly, so the per-second speed has to be
    // multiplied by the frame time there.
    if (platform::Rigidbody2D* rb = Rigidbody()) rb->SetVelocity(v);
    else if (v.x != 0 || v.y != 0)
        transform()->SetPosition(transform()->position() + platform::Vector3(v * platform::Time::deltaTime()));
}

bool FirstPlayerController::WalkHoldsFire() const { return ServerGameConfig::ins().RoleCanMove; }

void FirstPlayerController::OnFixUpdate() {
    // Physics steps of the player and its weapons run only in Playing, whereas OnUpdate calls the
    // weapons in other states too.
    if (!BattleState::IsPlaying()) return;
    PlayerController::OnFixUpdate();
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) w->OnFixedUpdate();
}

void FirstPlayerController::UpdateAnimation(Vector2 movement) {
    // Outside Playing only the visible movement is refreshed. The moving and standing stat checks
    // and their timers are left alone, so waiting between fights does not count towards them.
    const bool playing = BattleState::IsPlaying();
    if (playing) {
        CheckMovingStats(movement);
        CheckNotMovingStats(movement);
    }
    ShowMovement(movement);
    if (!playing) return;
    if (IsMoving(movement)) OnMovingTimerTimeout();
    else OnNotMovingTimerTimeout();
}

// ---- The player display.

void FirstPlayerController::SetPlayerBank(IPlayerDisplay* bank) {
    m_PlayerBank = bank;
    // The display is held as a plain interface pointer, which cannot tell when its object is
    // destroyed. The reference stored beside it can, and PlayerBank consults it before handing the
    // pointer out.
    m_PlayerBankObject = bank ? const_cast<platform::Object*>(&bank->DisplayObject()) : nullptr;
    m_HealthSlider = bank ? bank->HealthSlider() : nullptr;
    m_HealthLabel = bank ? bank->HealthLabel() : nullptr;
    m_DefSlider = bank ? bank->DefSlider() : nullptr;
    m_DefLabel = bank ? bank->DefLabel() : nullptr;
}

IPlayerDisplay* FirstPlayerController::PlayerBank() const { return m_PlayerBankObject ? m_PlayerBank : nullptr; }

void FirstPlayerController::UpdateHealthUI(float current, float maximum, bool force) {
    PlayerController::UpdateHealthUI(current, maximum, force);
    if (IPlayerDisplay* bank = PlayerBank()) {
        bank->UpdateHealthUINew(CurrentStats);
        bank->UpdateDamageVignette(current, maximum);
    }

    // A running animation must end first, or it would keep pulling the bar towards the old value.
    // The fill is current over maximum, so 30 of 40 gives 0.75; a maximum of zero gives an empty
    // bar, and negative health counts as zero.
    StopTask(HealthBarTask);
    const float fill = maximum > 0 ? std::max(current / maximum, 0.0f) : 0.0f;
    if (platform::ui::Image* bar = m_HealthSlider.get()) {
        if (force) bar->SetFillAmount(fill);
        else HealthBarTask = StartTask(BarAnimation(bar, fill));
    }
    if (platform::ui::Text* label = m_HealthLabel.get())
        label->SetText(std::to_string(current > 0 ? static_cast<int>(current) : 0));

    StopTask(ShieldBarTask);
    // The shield bar is measured against maximum health, not a maximum of its own: 10 shield with
    // 40 health fills 0.25. With no shield left the label's parent row is hidden, and the early
    // return starts no new animation.
    const float def = CurrentStats.def;
    platform::ui::Text* defLabel = m_DefLabel.get();
    platform::GameObject* defRow =
        defLabel && defLabel->transform()->parent() ? defLabel->transform()->parent()->gameObject() : nullptr;
    if (def <= 0) {
        if (platform::ui::Image* bar = m_DefSlider.get()) bar->SetFillAmount(0);
        if (defRow) defRow->SetActive(false);
        return;
    }
    if (defRow) defRow->SetActive(true);
    if (defLabel) defLabel->SetText(std::to_string(static_cast<int>(std::trunc(def))));
    const float defFill = maximum > 0 ? std::max(def / maximum, 0.0f) : 0.0f;
    if (platform::ui::Image* bar = m_DefSlider.get()) {
        if (force) bar->SetFillAmount(defFill);
        else ShieldBarTask = StartTask(BarAnimation(bar, defFill));
    }
}

// Each frame closes a growing share of the gap that remains, so the bar arrives faster than at an
// even pace. From 1 to 0 in 0.1 s frames the shares are 0.2, then 0.4, giving 0.8, then 0.48. The
// image is looked up again after every wait because it may be destroyed meanwhile.
platform::Task FirstPlayerController::BarAnimation(platform::ui::Image* image, float target) {
    platform::Ref<platform::ui::Image> bar(image);
    float elapsed = 0;
    while (elapsed < BAR_SECONDS) {
        co_await platform::NextFrame();
        elapsed += platform::Time::deltaTime();
        platform::ui::Image* img = bar.get();
        if (!img) co_return;
        const float f = img->fillAmount();
        img->SetFillAmount(f + (target - f) * std::clamp(elapsed / BAR_SECONDS, 0.0f, 1.0f));
    }
    if (platform::ui::Image* img = bar.get()) img->SetFillAmount(target);
}

// ---- Loot.

void FirstPlayerController::OnItemAttractAreaEntered(platform::Collider2D* other) {
    IPlayerLoot* loot = other ? other->gameObject()->GetComponentInParent<IPlayerLoot>() : nullptr;
    if (!loot) return;
    // Consumables are left lying while health is full and are only remembered as in range; other
    // loot is attracted regardless of health.
    if (!loot->IsConsumable() || CurrentStats.health < MaxStats.health) loot->SetConsumablesAttractedBy(transform());
    else RememberConsumable(*loot);
}

// ---- Weapons.

WeaponBase* FirstPlayerController::GetInvincibleWeapon() const {
    for (const auto& ref : CurrentWeapons)
        if (WeaponBase* w = ref.get(); w && w->IsInvincible()) return w;
    return nullptr;
}

bool FirstPlayerController::HaveCanEnterInvincibleWeapon() const {
    for (const auto& ref : CurrentWeapons) {
        WeaponBase* w = ref.get();
        // A weapon counts only if it carries the effect, so one that is invincible without it does
        // not light the marker, although GetInvincibleWeapon would return it.
        if (w && w->FindWeaponEffect("effect_invincibility_on_hit") && (w->IsInvincible() || w->CanEnterInvincible()))
            return true;
    }
    return false;
}

} // namespace bagfire
