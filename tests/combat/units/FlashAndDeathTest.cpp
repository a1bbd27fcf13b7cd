// The hit flash on the figure's slot materials, and death: what Die switches off,
// the on-dead actions after the death animation (from its frame event, or after its
// length when the figure has no such event), and the death listeners.
#include "UnitFixture.h"

#include "combat/units/AnimationExitRelay.h"
#include "combat/units/BurningParticles.h"
#include "combat/units/UnitMaterials.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"

namespace bagfire::test {
namespace {

using platform::ArmatureAnimationData;
using platform::ArmatureData;
using platform::ArmatureFrameEventData;

// Drives whole units through TakeDamage, SetFlashValue and Die, lets time pass with Frames, and
// then reads back material values, component states and the calls that callbacks recorded. A step
// is 0.02 s, so the frame counts place each check just before or just after a known moment.
// Callbacks capture local logs by reference, which works because those locals live until the
// test's last frame has run. Flash and death-event tests need a figure with slots; the fallback
// case and the listener order also run without one. The animator test at the end uses no unit and
// builds its own two-level object tree.
class FlashAndDeathTest : public UnitFixture {
protected:
    /// A unit with the content's slime figure (its "Die" lasts 0.8 s, the event at 0.75 s).
    TestUnit* WithFigure() { return Spawned(Stats(100), UnitShape::Figure("Slime")); }

    // The fallback of -1 matches no expected value, so a material lacking the property cannot pass
    // for unflashed (0) or flashed (0.5).
    static float Hint(Unit* u, size_t slot = 0) {
        return u->ArmatureComponent()->slots()[slot].material->GetFloat("_hint_range", -1);
    }
    /// Counts the unit's on-dead actions and whether the object was still active in them.
    struct DeadLog {
        int calls = 0;
        // Overwritten on each call and false from the start, so it tells something only once calls
        // is above zero.
        bool activeDuringCall = false;
    };
    // The log is captured by reference and has to outlive the unit's on-dead actions. Tests
    // register after Spawn, so the action belongs to the life that is about to end.
    void LogDeaths(Unit* u, DeadLog& log, ListenerScope scope = ListenerScope::ThisLife) {
        u->AddDeadAction(CombatCallback<Unit*>::Unowned([&log](Unit* dead) {
                             ++log.calls;
                             log.activeDuringCall = dead->gameObject()->activeSelf();
                         }),
                         scope);
    }
    /// Replaces a unit's figure data before its life starts.
    static void SetFigure(Unit* u, ArmatureData data) {
        // The data moves into a shared const object, so nothing the caller does afterwards can
        // change the figure.
        u->ArmatureComponent()->SetData(std::make_shared<const ArmatureData>(std::move(data)), "custom");
    }
    // The events go to "Die" alone, which lets the caller decide whether a death event exists at
    // all. The single slot gives the figure a material.
    static ArmatureData FigureWithDie(float duration, std::vector<ArmatureFrameEventData> events) {
        ArmatureData d;
        d.name = "custom";
        d.animations.push_back(ArmatureAnimationData{"Idle", 1, 0, {}});
        d.animations.push_back(ArmatureAnimationData{"Die", duration, 1, std::move(events)});
        d.slots.push_back({"Body", {"0"}, 0});
        return d;
    }
};

TEST_F(FlashAndDeathTest, AHitFlashesTheFigureForATenthOfASecond) {
    TestUnit* u = WithFigure();
    EXPECT_FLOAT_EQ(Hint(u), 0);
    u->TakeDamage(5, nullptr, false, false, nullptr, 1, false, true);
    EXPECT_FLOAT_EQ(u->FlashTime(), Unit::FLASHTIME);
    // Four frames are 0.08 s and still inside the flash; two more make 0.12 s, past its 0.1 s. The
    // value stays at 0.5 throughout instead of fading.
    Frames(1);
    EXPECT_FLOAT_EQ(Hint(u), 0.5f) << "the next update shows the flash";
    Frames(3);
    EXPECT_FLOAT_EQ(Hint(u), 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(Hint(u), 0) << "0.1 s later it is gone";
    // The timer runs on below zero, so code asking whether a flash is over must not compare it
    // with exactly 0.
    EXPECT_LT(u->FlashTime(), 0);
    // A second hit while flashing starts the flash again.
    u->TakeDamage(5, nullptr, false, false, nullptr, 1, false, true);
    // The last check falls 7 frames (0.14 s) after the first of these hits but 4 frames (0.08 s)
    // after the second. Without a restart the flash would already be gone.
    Frames(3);
    u->TakeDamage(5, nullptr, false, false, nullptr, 1, false, true);
    Frames(4);
    EXPECT_FLOAT_EQ(Hint(u), 0.5f);
}

TEST_F(FlashAndDeathTest, EachUnitFlashesOnItsOwnCopyOfTheFlashMaterial) {
    TestUnit* a = WithFigure();
    TestUnit* b = WithFigure();
    auto* slotA = a->ArmatureComponent()->slots()[0].material.get();
    EXPECT_NE(slotA, b->ArmatureComponent()->slots()[0].material.get());
    EXPECT_NE(slotA, UnitMaterials::Flash().get()) << "never the shared original";
    EXPECT_EQ(slotA->name(), UnitMaterials::Flash()->name());
    // Writing through one unit must reach neither the other unit nor the shared original, since
    // both figures are built from the same content.
    a->SetFlashValue(0.5f);
    EXPECT_FLOAT_EQ(Hint(b), 0);
    EXPECT_FLOAT_EQ(UnitMaterials::Flash()->GetFloat("_hint_range"), 0);
}

TEST_F(FlashAndDeathTest, ALifeStartsUnflashedEvenWhenTheLastOneDiedMidFlash) {
    TestUnit* u = WithFigure();
    auto* before = u->ArmatureComponent()->slots()[0].material.get();
    // No frame runs between this and the next Spawn, so the reset checked below cannot come from
    // the flash timer counting down.
    u->SetFlashValue(0.5f);
    u->Die(nullptr, {}, false);
    Spawn(u, Stats(100));
    EXPECT_FLOAT_EQ(Hint(u), 0);
    EXPECT_EQ(u->ArmatureComponent()->slots()[0].material.get(), before) << "the slot's own copy is reused";
}

TEST_F(FlashAndDeathTest, DieSwitchesTheBodyOffAndPlaysTheDeathOnce) {
    TestUnit* u = WithFigure();
    // Switched on first, so that finding it off after Die proves that Die did it.
    u->BurningParticlesObj()->ActivateSpread();
    u->Die(nullptr, {3, 7}, false);
    EXPECT_TRUE(u->IsDead);
    EXPECT_FALSE(u->CanMove);
    EXPECT_FALSE(u->BodyCollider()->enabled());
    EXPECT_TRUE(u->GetHurtBox()->ColliderIsDisable());
    EXPECT_FALSE(u->BurningParticlesObj()->SpreadIsActive());
    EXPECT_EQ(u->KnockbackVector(), (platform::Vector2{0, 7})) << "only the vertical part is kept";
    platform::ArmatureAnimation* anim = u->ArmatureAnimation();
    EXPECT_EQ(anim->lastAnimationName(), "Die");
    EXPECT_EQ(anim->playTimes(), 1);
    EXPECT_FLOAT_EQ(anim->timeScale, 1);
    // The same object starts another life, so what Die switched off has to come back on here;
    // otherwise a reused unit would stay immobile or could not be hit.
    Spawn(u, Stats(100));
    EXPECT_FALSE(u->IsDead);
    EXPECT_TRUE(u->CanMove);
    EXPECT_TRUE(u->BodyCollider()->enabled());
    EXPECT_FALSE(u->GetHurtBox()->ColliderIsDisable());
    EXPECT_EQ(anim->lastAnimationName(), "Idle");
}

TEST_F(FlashAndDeathTest, TheDeathEventRunsTheOnDeadActionsOnceThenTheObjectGoesInactive) {
    TestUnit* u = WithFigure();
    DeadLog log;
    LogDeaths(u, log);
    std::vector<int> order;
    // The index is captured by value because the actions run long after the loop has ended.
    for (int i = 0; i < 3; ++i)
        u->AddDeadAction(CombatCallback<Unit*>::Unowned([&order, i](Unit*) { order.push_back(i); }));
    u->Die(nullptr, {}, false);
    Frames(36);  // 0.72 s
    EXPECT_EQ(log.calls, 0);
    // 39 frames make 0.78 s, still short of the animation's 0.8 s, so this call comes from the
    // event and not from the length running out.
    Frames(3);   // past the event at 0.75 s
    EXPECT_EQ(log.calls, 1);
    EXPECT_TRUE(log.activeDuringCall) << "the actions run before the object goes inactive";
    EXPECT_FALSE(u->gameObject()->activeSelf());
    EXPECT_TRUE(u->DeathFinished());
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2})) << "in the order they were added";
    // Now 1.98 s in, far beyond the 0.8 s at which the length alone would have finished the death.
    Frames(60);
    EXPECT_EQ(log.calls, 1) << "the clock that watched the death does not run them again";
}

TEST_F(FlashAndDeathTest, AUnitWhoseFigureNeverSendsTheDeathEventFinishesAfterTheDeathsLength) {
    struct Case {
        const char* what;
        bool figure;
        // For 0.6 s, 28 frames are 0.56 s and 31 are 0.62 s. Without a figure the actions wait for
        // the next update: none have run when Die returns, and one frame is enough.
        int framesBefore, framesAfter;
    } cases[] = {
        {"a death animation of 0.6 s without the event", true, 28, 3},
        {"no figure at all", false, 0, 1},
    };
    for (const Case& c : cases) {
        TestUnit* u = Make(c.figure ? UnitShape::Figure("Slime") : UnitShape{});
        // The figure does send an event during "Die", but not the death event, so an unrelated
        // event must not end the death early.
        if (c.figure) SetFigure(u, FigureWithDie(0.6f, {{0.1f, "DeactivateBurningSpread"}}));
        Spawn(u, Stats(100));
        DeadLog log;
        LogDeaths(u, log);
        u->Die(nullptr, {}, false);
        Frames(c.framesBefore);
        EXPECT_EQ(log.calls, 0) << c.what;
        Frames(c.framesAfter);
        EXPECT_EQ(log.calls, 1) << c.what;
        EXPECT_FALSE(u->gameObject()->activeSelf()) << c.what << ": back in its pool";
        Frames(60);
        EXPECT_EQ(log.calls, 1) << c.what << ": once";
    }
}

TEST_F(FlashAndDeathTest, DeathListenersRunLastAddedFirstWithTheKiller) {
    TestUnit* u = Spawned(Stats(100));
    TestUnit* killer = Spawned(Stats(100), UnitShape::Still(), {500, 0});
    std::vector<std::string> calls;
    for (const char* name : {"first", "second", "third"})
        u->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([&calls, name, killer](Unit*, Unit* by) {
            calls.push_back(std::string(name) + (by == killer ? "" : " (wrong killer)"));
        }));
    // No frame follows, so these listeners run inside Die itself, unlike the on-dead actions,
    // which wait for the animation and run in the order they were added.
    u->Die(killer, {}, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"third", "second", "first"}));
}

TEST_F(FlashAndDeathTest, TheFiguresFrameEventsReachTheUnit) {
    TestUnit* u = WithFigure();
    u->BurningParticlesObj()->ActivateSpread();
    platform::ArmatureEvent e;
    e.type = platform::ArmatureEventType::FRAME_EVENT;
    e.name = "DeactivateBurningSpread";
    // Dispatching by hand tests the link from figure to unit without playing an animation.
    u->ArmatureComponent()->Dispatch(e);
    EXPECT_FALSE(u->BurningParticlesObj()->SpreadIsActive());
    e.name = "SomethingElse";
    u->ArmatureComponent()->Dispatch(e);  // ignored
    EXPECT_FALSE(u->IsDead);
}

/// A structure-like entity that hears when its animator leaves a state.
class StateWatcher : public Entity {
public:
    std::vector<std::string> finished;
    void OnAnimationFinished(const std::string& name) override { finished.push_back(name); }
};

TEST_F(FlashAndDeathTest, AnAnimationExitRelayTellsItsEntityWhenTheStateIsLeft) {
    auto* go = platform::GameObject::Create("structure");
    auto* watcher = go->AddComponent<StateWatcher>();
    // The animator sits on a child object and the entity on its parent, so the relay has to look
    // up the tree to find whom to tell.
    auto* figure = platform::GameObject::Create("figure", go);
    auto* animator = figure->AddComponent<platform::Animator>();
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->states.push_back({"idle", 1, true, "", {}});
    // After 0.3 s this state moves on to "gone" by itself. Advancing 0.1 s stays inside it, and
    // 0.4 s in total leaves it.
    controller->states.push_back({"Death", 0.3f, false, "gone", {}});
    controller->states.push_back({"gone", 1, true, "", {}});
    animator->SetController(controller);
    auto relay = std::make_shared<AnimationExitRelay>();
    animator->AddBehaviour("Death", relay);
    animator->Play("Death");
    animator->Advance(0.1f);
    EXPECT_TRUE(watcher->finished.empty());
    animator->Advance(0.3f);
    EXPECT_EQ(watcher->finished, (std::vector<std::string>{"Death"}));
    EXPECT_EQ(relay->CachedEntity(), watcher);
    // The state left here is "gone", and the relay was attached to "Death" alone.
    animator->Play("idle");
    EXPECT_EQ(watcher->finished.size(), 1u) << "leaving another state says nothing";
}

} // namespace
} // namespace bagfire::test
