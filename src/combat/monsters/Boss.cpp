/*
 * Adds phases, a life bar and health scaling to a monster. Init puts back the starting behaviours,
 * scales the health and collects the phases below the boss; after that OnUpdate checks about once
 * a second whether a later phase is due. Entering a phase swaps the movement and attack behaviours
 * the monster runs on, and phases only move forward within one life. Each BossState looks up its
 * two behaviours on first request and keeps them.
 */
#include "combat/monsters/Boss.h"

#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/MonsterHooks.h"
#include "combat/units/EnemyDamageRules.h"
#include "combat/units/MovementBehavior.h"
#include "data/content/DifficultyCard.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"

namespace bagfire {

namespace {

constexpr int LAST_REDUCED_WAVE = 11;
constexpr float EARLY_WAVE_HEALTH = 0.85f;
constexpr float DOUBLE_BOSS_HEALTH = 0.75f;

template <class T>
T* FindBelow(platform::Transform* root, const std::string& path) {
    if (!root || path.empty()) return nullptr;
    platform::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

/// Every boss phase on `go` and below it, inactive ones too, in the order
/// GetComponentsInChildren lists them, without building a list: a pooled boss finds
/// its phases again at every new life.
template <class F>
void ForEachStateBelow(const platform::GameObject& go, const F& f) {
    for (int i = 0; i < go.componentCount(); ++i)
        if (auto* state = dynamic_cast<BossState*>(go.GetComponentAt(i))) f(state);
    for (platform::Transform* child : go.transform()->children()) ForEachStateBelow(*child->gameObject(), f);
}

} // namespace

// ---- BossState.

void BossState::Resolve() {
    if (m_Resolved) return;
    // Set before the search, so a behaviour that is not found is not searched for again on each
    // request.
    m_Resolved = true;
    Boss* boss = GetComponentInParent<Boss>(true);
    platform::Transform* root = boss ? boss->transform() : nullptr;
    // An empty path means the component on the phase's own object. A path that is given starts at
    // the boss's root, not at the phase, and finds nothing when there is no boss above.
    if (!m_Movement)
        m_Movement = MovementBehaviorPath.empty() ? GetComponent<MovementBehavior>()
                                                  : FindBelow<MovementBehavior>(root, MovementBehaviorPath);
    if (!m_Attack)
        m_Attack = AttackBehaviorPath.empty() ? GetComponent<AttackBehavior>()
                                              : FindBelow<AttackBehavior>(root, AttackBehaviorPath);
}

MovementBehavior* BossState::GetMovementBehavior() {
    Resolve();
    return m_Movement.get();
}

AttackBehavior* BossState::GetAttackBehavior() {
    Resolve();
    return m_Attack.get();
}

void BossState::SetBehaviors(MovementBehavior* movement, AttackBehavior* attack) {
    m_Movement = movement;
    m_Attack = attack;
    // Marks the lookup as done, so a null given here stays null instead of being filled in from
    // the authored paths.
    m_Resolved = true;
}

// ---- Boss.

Boss::Boss() = default;
Boss::~Boss() = default;

void Boss::Awake() {
    MonsterController::Awake();
    // Remembered here because EnterPhase replaces the current behaviours, and a boss used again
    // has to begin with these.
    m_StartMovement = CurrentMovementBehavior();
    m_StartAttack = CurrentAttackBehavior();
    m_LifeBar = MonsterHooks::Get().MakeLifeBar(*this);
    // Added once in Awake while Init runs for each life, so the listener has to last through all
    // of them.
    OnHealthUpdate.Add(CombatCallback<float, float, bool>::Bind<&Boss::OnHealthUpdated>(this), ListenerScope::AllLives);
}

void Boss::Init() {
    // The behaviours it was made with, so that the monster's set-up below starts them.
    if (m_StartMovement) SetMovementBehavior(m_StartMovement.get());
    if (m_StartAttack) SetAttackBehavior(m_StartAttack.get());
    MonsterController::Init();

    // No phase yet: the search in CheckPhases begins one after this, at phase 0.
    m_CurrentState = -1;
    m_Time = platform::Time::timeAsDouble();
    m_ElapsedTime = 0;

    RunData* run = RunData::ins();
    const int w = RunData::GameWave;
    const DifficultyCard* d = RunData::Difficulty.get();
    // With 20 entries in LevelTime, waves from 19 on count as the last. Without a difficulty no
    // wave does.
    const bool lastWave = d && w >= static_cast<int>(d->LevelTime.size()) - 1;
    const bool doubleBoss = run && run->GetInt("double_boss") > 0;
    float factor = 1;
    // The two reductions never combine, and the double boss one wins. A boss of 1000 health has
    // 750 as one of two on the last wave, 850 up to wave 11 otherwise, and the full 1000 after
    // that.
    if (doubleBoss && lastWave) factor = DOUBLE_BOSS_HEALTH;
    else if (w <= LAST_REDUCED_WAVE) factor = EARLY_WAVE_HEALTH;
    if (factor != 1) {
        // Done after the monster's set-up, and written to both stat blocks and both hit point
        // fields, so that the boss starts at full health on its reduced maximum.
        MaxStats.health = ExtensionsStatic::FloatToInt(static_cast<float>(MaxStats.health) * factor);
        CurrentStats.health = MaxStats.health;
        MaxHp = CurHp = MaxStats.health;
    }

    // Listed first, then started: starting a phase's behaviours may change the objects below.
    m_BossStates.clear();
    ForEachStateBelow(*gameObject(), [this](BossState* state) { m_BossStates.emplace_back(state); });
    for (size_t i = 0; i < m_BossStates.size(); ++i) {
        BossState* state = m_BossStates[i].get();
        // A phase may have gone while an earlier one was being started, so each reference is
        // checked again. Its slot stays in the list, which keeps the phase indices steady.
        if (!state) continue;
        // The behaviours of all phases are started now, while EnterPhase only switches to them.
        if (MovementBehavior* mb = state->GetMovementBehavior()) mb->Init(this);
        if (AttackBehavior* ab = state->GetAttackBehavior()) ab->Init(this);
    }

    if (BossAppearType > 0) EventHelper::DispatchBossAppear(AppearType, BossAppearType);
}

void Boss::OnUpdate() {
    MonsterController::OnUpdate();
    if (m_LifeBar) m_LifeBar->FlashTime(platform::Time::deltaTime());
    CheckPhases();
}

void Boss::CheckPhases() {
    // A dead boss waiting for its death animation changes phase no more.
    if (IsDead) return;
    const double now = platform::Time::timeAsDouble();
    if (now - m_Time < 1.0) return;
    // Taken from the current time, not moved on by exactly one second. After a frame of 3 seconds
    // only one check runs and m_ElapsedTime grows by 1, so phase timers count checks and can lag
    // behind the clock.
    m_Time = now;
    m_ElapsedTime += 1;
    const float health = static_cast<float>(CurrentStats.health);
    const float maxHealth = static_cast<float>(MaxStats.health);
    // Looks only at phases after the current one, so healing does not bring an old phase back. A
    // later phase that is due while an earlier one is not is entered directly, and the earlier one
    // is then passed over for this life.
    for (int n = m_CurrentState + 1; n < static_cast<int>(m_BossStates.size()); ++n) {
        BossState* state = m_BossStates[static_cast<size_t>(n)].get();
        if (!state) continue;
        // Either condition is enough. With HpStart 0.5 and a maximum of 1000, the phase is due at
        // 500 health or less, or once its timer has been reached.
        if (state->HpStart * maxHealth >= health || m_ElapsedTime >= state->TimerStart) {
            // One phase for each check: a boss that drops past two thresholds at once enters the
            // second about a second after the first.
            EnterPhase(n);
            return;
        }
    }
}

void Boss::EnterPhase(int n) {
    BossState* state = m_BossStates[static_cast<size_t>(n)].get();
    // Called before m_CurrentState changes, so an override can still read which phase is being
    // left.
    OnStateChange(n);
    ChangeStateSound.Play2D(0, 0, true);
    m_CurrentState = n;
    // A phase without a movement or attack behaviour of its own keeps the one already running.
    if (MovementBehavior* mb = state->GetMovementBehavior()) SetMovementBehavior(mb);
    if (AttackBehavior* ab = state->GetAttackBehavior()) {
        // The behaviour left behind is no longer stepped: a charge it began ends now.
        AttackBehavior* left = CurrentAttackBehavior();
        // When both phases share one attack behaviour it simply carries on, so nothing is
        // interrupted.
        if (left && left != ab) left->Interrupt();
        SetAttackBehavior(ab);
    }
}

void Boss::OnStateChange(int newState) {
    (void)newState;
    // The phase may change while an attack is aiming a rush, which roots the boss until the rush
    // begins. The new behaviour could not move it otherwise.
    CanMove = true;
}

void Boss::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    // Hidden after the base death, because a health update raised during it would show the bar
    // again.
    if (m_LifeBar) m_LifeBar->SetShowState(false);
}

HitOutcome Boss::TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied, const ClipRef& custom_sound,
                            float base_effect_scale, bool bypass_invincibility, bool usedef) {
    // The boss rule changes the raw value first; the monster's own damage handling then works on
    // the result.
    return MonsterController::TakeDamage(EnemyDamageRules::BossDamage(value), hitbox, dodgeable, armor_applied,
                                         custom_sound, base_effect_scale, bypass_invincibility, usedef);
}

float Boss::GetGiantFactor() { return EnemyDamageRules::GiantFactor(true); }

void Boss::OnHealthUpdated(float current, float max, bool force) {
    (void)force;
    BossLifeBar* bar = m_LifeBar.get();
    if (!bar) return;
    // A hidden bar comes up with the first health update it receives, and is shown before the
    // value is set.
    if (bar->IsHidden()) bar->SetShowState(true);
    bar->UpdateValue(current, max);
}

} // namespace bagfire
