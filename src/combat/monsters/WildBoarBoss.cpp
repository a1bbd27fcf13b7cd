/*
 * Runs the boar as a state machine stepped by OnUpdate: Normal, Shield, then Charge or Vertigo,
 * and back to Normal. CurState picks the step, StateTime counts down the shield and the dizziness,
 * and CurrentStats.def serves as the shield's remaining strength. A charge has no timer here: the
 * attack behaviour reports its end through the CallBack set in Init. At most one of the three
 * looks is meant to be on, so a change of state clears them before showing the next.
 */
#include "combat/monsters/WildBoarBoss.h"

#include <algorithm>

#include "combat/monsters/AttackBehavior.h"
#include "combat/monsters/BossKinds.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace bagfire {

void WildBoarBoss::Awake() {
    Boss::Awake();
    // A path is looked up only for a look not yet set. One that is not found stays empty, and Show
    // and AllEffectsOff skip it.
    for (size_t i = 0; i < Particles.size(); ++i)
        if (!Particles[i] && !ParticlePaths[i].empty())
            if (platform::Transform* t = transform()->Find(ParticlePaths[i])) Particles[i] = t->gameObject();
}

void WildBoarBoss::Init() {
    Boss::Init();
    AllEffectsOff();
    CurState = StateType::Normal;
    StateTime = 0;
    platform::Ref<WildBoarBoss> self(this);
    if (AttackBehavior* ab = CurrentAttackBehavior())
        ab->CallBack = [self](int) {
            // The callback holds a Ref and checks it at the time of the call, as the boar may be
            // gone by then.
            if (WildBoarBoss* boar = self.get()) boar->ReturnToNormal();
        };
}

// Leaves CanMove alone; a caller that wants the boar to walk again must set it.
void WildBoarBoss::ReturnToNormal() {
    CurState = StateType::Normal;
    AllEffectsOff();
}

void WildBoarBoss::AllEffectsOff() {
    for (auto& p : Particles)
        if (platform::GameObject* go = p.get()) go->SetActive(false);
}

void WildBoarBoss::Show(int index) {
    if (platform::GameObject* go = Particles[static_cast<size_t>(index)].get()) go->SetActive(true);
}

void WildBoarBoss::OnUpdate() {
    Boss::OnUpdate();
    // Tested after the base update, so that a death during it also stops the state machine.
    if (IsDead) return;
    const float dt = platform::Time::deltaTime();
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    switch (CurState) {
        case StateType::Normal: {
            const float d = (LocalPlayerPosition() - Position2D()).magnitude();
            if (CanAttack() && ExtensionsStatic::IsBetween(d, 0, MaxRange, true)) {
                CurState = StateType::Shield;
                Show(0);
                CanMove = false;
                StateTime = SHIELD_TIME;
                // A shield of 20 % of maximum health: 250 gives 50. The floor of 1 matters because
                // StepShield reads a def of 0 as broken: 3 health would give only 0.6.
                CurrentStats.def = std::max(static_cast<float>(MaxStats.health * SHIELD_PERCENT) / 100.0f, 1.0f);
                if (anim) anim->Play("Charge", -1);
            }
            break;
        }
        case StateType::Shield:
            StepShield(dt);
            break;
        case StateType::Vertigo:
            StateTime -= dt;
            // It stands (CanMove stays off) until its next charge or a phase begins.
            if (StateTime <= 0) ReturnToNormal();
            break;
        case StateType::Charge:
            // The charge ends through the attack behaviour's call back.
            break;
    }
}

void WildBoarBoss::StepShield(float dt) {
    StateTime -= dt;
    platform::ArmatureAnimation* anim = ArmatureAnimation();
    const bool held = CurrentStats.def > 0;
    // When time is up and the shield holds but the boar cannot attack, no branch applies: it stays
    // in Shield and tries again next frame.
    if (StateTime <= 0 && CanAttack() && held) {
        CurState = StateType::Charge;
        AllEffectsOff();
        Show(1);
        // Its frame events run the charge.
        if (anim) anim->Play("Shoot", 1);
    } else if (StateTime > 0 && !held) {
        // Broken with time left: the dizzy spell gets its full VERTIGO_TIME, whatever remained of
        // the shield's time.
        CurState = StateType::Vertigo;
        AllEffectsOff();
        Show(2);
        if (anim) anim->Play("Vertigo", -1);
        StateTime = VERTIGO_TIME;
    } else if (StateTime <= 0 && !held) {
        // Broken after its time ran out (it could not attack then): no dizzy spell, and
        // not left rooted in its shield for the rest of its life.
        ReturnToNormal();
        // Shielding switched movement off, and ReturnToNormal does not switch it back on.
        CanMove = true;
    }
}

bool WildBoarBoss::CanUpdateAnimation() { return !BossHoldsPose(*this, false) && MonsterController::CanUpdateAnimation(); }

void WildBoarBoss::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    Boss::Die(Killer, knockback_vector, isClearUp);
    // OnUpdate leaves the states alone once the boar is dead, so a look still showing has to be
    // switched off here.
    AllEffectsOff();
}

} // namespace bagfire
