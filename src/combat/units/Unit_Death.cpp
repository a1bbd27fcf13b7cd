// Death: the death animation, the on-dead actions once it has played, the death
// listeners, and the timers that belong to one life.
//
// The figure's "Die" animation carries the frame event "DeathAniamtionFinished",
// which runs the on-dead actions (the spawner's own takes the unit back to its
// pool). A figure without that event, or a unit without a figure, would never go
// back, so every death is also watched by a clock: once the death animation's
// length has passed in game time, a unit still not finished finishes then.
#include <vector>

#include "combat/units/BurningParticles.h"
#include "combat/units/HurtBox.h"
#include "combat/units/ParticleObj.h"
#include "combat/units/Unit.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

namespace {

platform::Ref<Unit>& LocalPlayerSlot() {
    static auto* slot = [] {
        auto* s = new platform::Ref<Unit>();
        platform::RegisterReset("Unit local player", [s] { s->Reset(); });
        return s;
    }();
    return *slot;
}

} // namespace

/// The deaths waiting for their animation to end, checked once a frame after the
/// timers. Contiguous and reused: no allocation once a wave's deaths have been seen.
class UnitDeathClock {
public:
    static void Watch(Unit& unit, double at) {
        State& s = Get();
        s.entries.push_back({platform::Ref<Unit>(&unit), unit.m_DeathSerial, at});
        if (!s.hook)
            s.hook = platform::Engine::AddHook(platform::EnginePhase::AfterTasks, [] { Get().Run(); }, 100);
    }

private:
    struct Entry {
        platform::Ref<Unit> unit;
        uint32_t serial;
        double at;
    };
    struct State {
        std::vector<Entry> entries;
        std::vector<Entry> due;
        platform::Subscription hook;
        void Run() {
            if (entries.empty()) return;
            const double now = platform::Time::timeAsDouble();
            // Due entries leave the list before any runs: an on-dead action may kill
            // (and so watch) further units.
            size_t keep = 0;
            for (size_t i = 0; i < entries.size(); ++i) {
                Entry& e = entries[i];
                Unit* u = e.unit.get();
                if (!u || u->m_DeathSerial != e.serial || u->m_DeathFinished) continue;
                if (now >= e.at) due.push_back(std::move(e));
                else entries[keep++] = std::move(e);
            }
            entries.resize(keep);
            for (Entry& e : due)
                if (Unit* u = e.unit.get()) u->FinishDeathByClock(e.serial);
            due.clear();
        }
    };
    static State& Get() {
        // Kept for the program's life, like the engine's hooks; emptied by every reset.
        static State* state = [] {
            auto* s = new State();
            platform::RegisterReset("UnitDeathClock", [s] {
                s->entries.clear();
                s->due.clear();
            });
            return s;
        }();
        return *state;
    }
};

void Unit::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    Entity::Die(Killer, knockback_vector, isClearUp);
    ++m_DeathSerial;
    double length = 0;
    if (platform::ArmatureAnimation* anim = ArmatureAnimation()) {
        anim->timeScale = 1;
        if (anim->Play("Die", 1)) length = anim->duration();
    }
    if (BurningParticles* bp = m_BurningParticles.get()) bp->StopEmitting();
    if (ParticleObj* f = m_FreezingParticle.get()) f->Stop(true);
    if (ParticleObj* d = m_DefParticle.get()) d->gameObject()->SetActive(false);
    // Only the vertical part of the push is kept.
    m_KnockbackVector = {0, knockback_vector.y};
    if (platform::Collider2D* body = m_Collision2D.get()) body->SetEnabled(false);
    CanMove = false;
    if (HurtBox* hurt = m_HurtBox.get()) hurt->DisableCollider();
    if (BurningParticles* bp = m_BurningParticles.get()) bp->DeactivateSpread();
    UnitDeathClock::Watch(*this, platform::Time::timeAsDouble() + length);
}

void Unit::DeathAniamtionFinished() {
    // Once per death: the frame event and the clock may both come.
    if (!IsDead || m_DeathFinished) return;
    m_DeathFinished = true;
    m_OnDead.Invoke(this);
    // An on-dead action may already have set the unit up for a new life.
    if (IsDead) Entity::DeathAniamtionFinished();
}

void Unit::FinishDeathByClock(uint32_t deathSerial) {
    if (deathSerial == m_DeathSerial) DeathAniamtionFinished();
}

void Unit::RunDeathListeners(Unit* killer) { m_UnitDeadList.InvokeReverse(this, killer); }

void Unit::AddUnitDead(CombatCallback<Unit*, Unit*> action, ListenerScope scope) {
    m_UnitDeadList.Add(std::move(action), scope);
}

bool Unit::RemoveUnitDead(const CombatCallback<Unit*, Unit*>& action) { return m_UnitDeadList.Remove(action); }

void Unit::AddDeadAction(CombatCallback<Unit*> call, ListenerScope scope) { m_OnDead.Add(std::move(call), scope); }

bool Unit::RemoveDeadAction(const CombatCallback<Unit*>& call) { return m_OnDead.Remove(call); }

platform::TimerHandle Unit::StartLifeTimer(float seconds, std::function<void(Unit&)> action) {
    return platform::Timers::Register(
        seconds,
        [self = platform::Ref<Unit>(this), life = m_LifeId, action = std::move(action)] {
            Unit* u = self.get();
            if (u && u->m_LifeId == life && !u->IsDead && action) action(*u);
        },
        {}, false, false, this);
}

Unit* Unit::LocalPlayer() { return LocalPlayerSlot().get(); }

void Unit::SetLocalPlayer(Unit* unit) { LocalPlayerSlot() = unit; }

} // namespace bagfire
