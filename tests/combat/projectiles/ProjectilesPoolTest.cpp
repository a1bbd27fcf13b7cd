// The projectile pool: handing out and taking back by template, driving the live
// projectiles and bullet-like enemies, explosions and traps with their lives, the
// wave's cache scene and forgetting everything between waves.
#include <algorithm>
#include <vector>

#include "combat/projectiles/ProjectileFixture.h"
#include "platform/engine/SceneManager.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// A shot that counts its updates and, when told, retires itself, another shot, or
/// fires a new one during its update.
class CountingShot : public Projectile {
public:
    int updates = 0;
    // Stays on the object when it goes back to the pool, so a test that sets it has to clear it
    // before the object is reused.
    std::function<void(CountingShot&)> during;
    void OnUpdate(float dt) override {
        // Counted before the hook, so a shot that retires itself during its own update still shows
        // that it ran.
        ++updates;
        if (during) during(*this);
        Projectile::OnUpdate(dt);
    }
};

class ProjectilesPoolTest : public ProjectileFixture {
protected:
    void SetUp() override {
        ProjectileFixture::SetUp();
        RegisterShot<CountingShot>("test/Counting");
        RegisterTrap("test/Trap");
    }
    // The template has no path component and the velocity is zero, so the shot stays live until a
    // test retires it.
    CountingShot* Counting(Vector2 at = {}) {
        auto* p = dynamic_cast<CountingShot*>(pool->DequeueProjectile("test/Counting"));
        p->InitData({0, 0}, at, "test/Counting", nullptr, nullptr);
        return p;
    }
};

TEST_F(ProjectilesPoolTest, AShotAskedForWithoutTemplateIsTheDefaultOneAndReturnsUnderItsName) {
    Projectile* p = pool->DequeueProjectile();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Template, "test/Default");
    EXPECT_EQ(pool->LiveProjectileCount(), 1);
    p->InitData({0, 0}, {0, 0}, {}, nullptr, nullptr);  // none given: keeps its own template
    EXPECT_EQ(p->Template, "test/Default");
    p->SetTobeDisabled(nullptr);
    EXPECT_EQ(pool->LiveProjectileCount(), 0);
    // An empty name stands for the default template in the count as well as in the request.
    EXPECT_EQ(pool->IdleProjectileCount(""), 1);
    EXPECT_EQ(pool->DequeueProjectile(""), p);  // the same object again
}

TEST_F(ProjectilesPoolTest, AShotNamedWithoutTemplateAtInitialisationGoesBackWhereItCameFrom) {
    // The name is already on the shot when it leaves the pool. An empty one at InitData must
    // neither erase it nor turn it into the default, or the shot would be filed in the wrong
    // place.
    Projectile* p = pool->DequeueProjectile("test/Counting");
    p->InitData({0, 0}, {0, 0}, {}, nullptr, nullptr);
    p->SetTobeDisabled(nullptr);
    EXPECT_EQ(pool->IdleProjectileCount("test/Counting"), 1);
    EXPECT_EQ(pool->IdleProjectileCount("test/Default"), 0);
}

TEST_F(ProjectilesPoolTest, AnUnknownTemplateGivesNothingAndIsReportedOnce) {
    EXPECT_EQ(pool->DequeueProjectile("test/NoSuchShot"), nullptr);
    EXPECT_EQ(pool->DequeueProjectile("test/NoSuchShot"), nullptr);
    EXPECT_EQ(pool->DequeueTrap("test/NoSuchTrap"), nullptr);
    // A failed request leaves no entry among the live shots, so a caller has to check for null but
    // has nothing to give back.
    EXPECT_EQ(pool->LiveProjectileCount(), 0);
}

TEST_F(ProjectilesPoolTest, AReusedShotStartsClean) {
    TestUnit* unit = Spawned(Stats(100), UnitShape::Still(), {500, 500});
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {100, 0});
    // Dirties what one flight can leave behind: the ignore list, the repel and angle bonuses, the
    // added time and the hiding flag.
    p->GetHitBox()->IgnoredObjects.emplace_back(unit);
    p->AddRepel(300, 0.4f);
    p->tempAngel = 45;
    p->AddDuration(3);
    p->m_IsHiding = true;
    p->SetTobeDisabled(unit);
    // The hit box is shut off and its ignore list emptied on retiring, not at the next firing, so
    // an idle shot can't hit and holds no units.
    EXPECT_FALSE(p->GetHitBox()->Active);
    EXPECT_TRUE(p->GetHitBox()->ColliderIsDisabled());
    EXPECT_TRUE(p->GetHitBox()->IgnoredObjects.empty());

    PlayerProjectile* again = Fire("test/Default", {5, 5}, {100, 0});
    // Must be the same object; a newly built one would pass the checks below without proving any
    // reset.
    ASSERT_EQ(again, p);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_FALSE(again->IsRetired());
    EXPECT_TRUE(again->GetHitBox()->Active);
    EXPECT_FALSE(again->GetHitBox()->ColliderIsDisabled());
    EXPECT_TRUE(again->GetHitBox()->IgnoredObjects.empty());
    EXPECT_EQ(again->extraRepelTime, 0);
    EXPECT_EQ(again->extraRepelSpeed, 0);
    EXPECT_EQ(again->tempAngel, 0);
    // The three seconds added in the first flight are gone; carried over, they would make this
    // 5.5.
    EXPECT_EQ(again->m_HideTime, 2.5f);
    EXPECT_FALSE(again->m_IsHiding);
    EXPECT_EQ(Pos(again).x, 5.0f);
}

TEST_F(ProjectilesPoolTest, AShotRetiredTwiceIsFiledOnceAndNeverHandedOutTwice) {
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {100, 0});
    p->SetTobeDisabled(nullptr);
    p->SetTobeDisabled(nullptr);
    // Goes straight to the pool, past the shot's own retiring, so the pool itself has to notice
    // that the object is already filed.
    pool->EnqueueProjectile(p);
    EXPECT_EQ(pool->IdleProjectileCount("test/Default"), 1);
    // The one idle entry serves the first request and the second gets another object. A double
    // entry would give p to two users at once.
    Projectile* a = pool->DequeueProjectile();
    Projectile* b = pool->DequeueProjectile();
    EXPECT_EQ(a, p);
    EXPECT_NE(b, a);
}

TEST_F(ProjectilesPoolTest, SettingIgnoredUnitsCopiesTheList) {
    TestUnit* unit = Spawned(Stats(100), UnitShape::Still(), {500, 500});
    UnitRefList mine{platform::Ref<Unit>(unit)};
    PlayerProjectile* p = Fire("test/Default", {0, 0}, {100, 0});
    p->SetIgnoredObjects(mine);
    EXPECT_TRUE(p->GetHitBox()->Ignores(unit));
    // Retiring empties the hit box's list, so a list shared with the caller would come back empty
    // here.
    p->SetTobeDisabled(nullptr);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine.front().get(), unit);
}

TEST_F(ProjectilesPoolTest, EveryLiveShotIsDrivenOnceAFrameWhateverRetiresOrFiresDuringThePass) {
    struct Case {
        const char* name;
        int actor;   // which of the five acts during its update
        int victim;  // the shot it retires (-1: none); the actor itself when equal
        bool fires;  // it fires a new shot
    };
    // The pass runs from the newest shot to the oldest: when shot 2 acts, 4 and 3 have had their
    // turn and 1 and 0 are still to come.
    for (Case c : {Case{"retires itself", 2, 2, false}, Case{"retires one driven before it", 2, 4, false},
                   Case{"retires one still to come", 2, 0, false}, Case{"fires a shot", 2, -1, true},
                   Case{"the last retires itself", 4, 4, false}}) {
        SCOPED_TRACE(c.name);
        std::vector<CountingShot*> shots;
        for (int i = 0; i < 5; ++i) shots.push_back(Counting());
        CountingShot* fired = nullptr;
        bool acted = false;
        shots[static_cast<size_t>(c.actor)]->during = [&, c](CountingShot&) {
            // The hook stays in place for the second frame; without this guard the firing case
            // would add another shot there and upset the counts.
            if (acted) return;
            acted = true;
            if (c.victim >= 0) shots[static_cast<size_t>(c.victim)]->SetTobeDisabled(nullptr);
            if (c.fires) fired = Counting();
        };
        Frames(1);
        for (int i = 0; i < 5; ++i) {
            // The victim still to come is retired before its turn; every other shot runs once.
            const bool skipped = c.victim == i && c.victim < c.actor;
            EXPECT_EQ(shots[static_cast<size_t>(i)]->updates, skipped ? 0 : 1) << i;
        }
        if (fired) {
            EXPECT_EQ(fired->updates, 0);  // waits for the next frame
        }
        Frames(1);
        for (int i = 0; i < 5; ++i) {
            const bool gone = c.victim == i;
            // With actor 2, victim 0 never ran (0), victims 2 and 4 ran in the first frame only
            // (1), and the survivors ran in both (2).
            const int expected = gone ? (c.victim < c.actor ? 0 : 1) : 2;
            EXPECT_EQ(shots[static_cast<size_t>(i)]->updates, expected) << i;
        }
        if (fired) {
            EXPECT_EQ(fired->updates, 1);
        }
        EXPECT_EQ(pool->LiveProjectileCount(), (c.victim >= 0 ? 4 : 5) + (c.fires ? 1 : 0));
        // The victim is retired a second time here, which relies on repeated retiring having no
        // effect.
        for (CountingShot* s : shots) s->SetTobeDisabled(nullptr);
        if (fired) fired->SetTobeDisabled(nullptr);
        Frames(1);
        // The pool hands these objects out again in the next case, where an old hook would write
        // to locals that no longer exist and an old count would spoil the expectations.
        for (CountingShot* s : shots) {
            s->updates = 0;
            s->during = nullptr;
        }
    }
}

TEST_F(ProjectilesPoolTest, AfterTheLiveListClosesItsHolesEveryShotStillLeavesItFromItsOwnPlace) {
    // Retired first (then a frame closes the holes), and the order the rest retire in.
    struct Case {
        std::vector<size_t> first;
        std::vector<size_t> rest;
    };
    for (const Case& c : {Case{{1, 4}, {0, 2, 3, 5}}, Case{{0}, {5, 1, 4, 3, 2}}, Case{{5}, {4, 3, 2, 1, 0}},
                          Case{{}, {2, 0, 5, 1, 4, 3}}}) {
        std::vector<PlayerProjectile*> shots;
        // Zero velocity keeps the shots from reaching their range limit, so they leave the list
        // only when told to.
        for (int i = 0; i < 6; ++i) shots.push_back(Fire("test/Default", {0, 0}, {0, 0}));
        for (size_t i : c.first) shots[i]->SetTobeDisabled(nullptr);
        Frames(1);
        // After {1, 4} the list has four entries for shots 0, 2, 3 and 5. Shot 5 was the sixth in,
        // so it must have moved and its remembered place must have moved with it.
        ASSERT_EQ(pool->UsingProjectiles().size(), 6 - c.first.size());
        int live = pool->LiveProjectileCount();
        for (size_t i : c.rest) {
            shots[i]->SetTobeDisabled(nullptr);
            // The macro evaluates its arguments once, so the expected count drops by exactly one
            // per shot.
            EXPECT_EQ(pool->LiveProjectileCount(), --live) << "shot " << i;
            // A stale place would take out some other shot's entry and leave this one listed,
            // which the count alone would not reveal.
            for (const auto& r : pool->UsingProjectiles()) EXPECT_NE(r.get(), shots[i]) << "shot " << i;
        }
        Frames(1);
        EXPECT_TRUE(pool->UsingProjectiles().empty());
    }
}

TEST_F(ProjectilesPoolTest, AWarmPoolMakesNoObjects) {
    std::vector<PlayerProjectile*> shots;
    for (int i = 0; i < 50; ++i) shots.push_back(Fire("test/Default", {0, 0}, {100, 0}));
    for (auto* s : shots) s->SetTobeDisabled(nullptr);
    const int64_t made = pool->MadeCount();
    // All 50 are out at the same time, so none can be a reuse. No later round has more than 50
    // live, so the idle ones must suffice.
    EXPECT_EQ(made, 50);
    for (int round = 0; round < 10; ++round) {
        shots.clear();
        for (int i = 0; i < 50; ++i) shots.push_back(Fire("test/Default", {0, 0}, {100, 0}));
        Frames(1);
        for (auto* s : shots) s->SetTobeDisabled(nullptr);
    }
    EXPECT_EQ(pool->MadeCount(), made);
}

TEST_F(ProjectilesPoolTest, AnExplosionLivesThreeSecondsThenWaitsToBeReused) {
    PlayerExplosion* x = pool->DequeueExplosion();
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->gameObject()->activeSelf());
    EXPECT_FALSE(x->GetHitBox()->ColliderIsDisabled());
    // Ten frames of 0.02 s make 0.2 s, well past the delay.
    Frames(10);  // the smoke shows after 0.1 s and takes the hit box away
    EXPECT_TRUE(x->GetHitBox()->ColliderIsDisabled());
    // Now at 148 frames, 2.96 s, just short of the end; three more make 3.02 s. The gap on both
    // sides absorbs rounding in the summed time.
    Frames(138);
    EXPECT_TRUE(x->gameObject()->activeSelf());
    Frames(3);
    EXPECT_FALSE(x->gameObject()->activeSelf());
    EXPECT_EQ(pool->IdleExplosionCount(), 1);

    PlayerExplosion* again = pool->DequeueExplosion();
    EXPECT_EQ(again, x);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_FALSE(again->GetHitBox()->ColliderIsDisabled());  // up again with its hit box
    // The full life starts again at the request, not at a later frame.
    EXPECT_NEAR(again->TimeLeft(), 3.0f, 1e-6);
}

TEST_F(ProjectilesPoolTest, AnExplosionDestroyedWhileIdleIsReplacedByANewOne) {
    PlayerExplosion* x = pool->DequeueExplosion();
    platform::Ref<PlayerExplosion> handle(x);
    // 151 frames are 3.02 s, enough for the explosion to run out and be filed as idle.
    Frames(151);
    ASSERT_EQ(pool->IdleExplosionCount(), 1);
    platform::Object::Destroy(x->gameObject());
    // Lets the destruction take effect, so the idle list holds an entry whose object is gone.
    Frames(1);
    EXPECT_FALSE(handle);
    const int64_t made = pool->MadeCount();
    PlayerExplosion* fresh = pool->DequeueExplosion();
    ASSERT_NE(fresh, nullptr);
    // The dead entry must be passed over and a new object made, not returned as null or as a
    // dangling pointer.
    EXPECT_EQ(pool->MadeCount(), made + 1);
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
}

TEST_F(ProjectilesPoolTest, ExplosionTimeStandsStillWhileTheBattleIsPaused) {
    PlayerExplosion* x = pool->DequeueExplosion();
    platform::Time::SetTimeScale(0);
    // Six seconds' worth of frames, twice an explosion's life, but each adds no time at scale 0.
    Frames(300);
    EXPECT_TRUE(x->gameObject()->activeSelf());
    platform::Time::SetTimeScale(1);
    // The scale has to be back at 1 before the remaining three seconds can run down.
    Frames(151);
    EXPECT_FALSE(x->gameObject()->activeSelf());
}

TEST_F(ProjectilesPoolTest, ATrapLivesItsDurationAndReturnsUnderItsTemplate) {
    PlayerTrap* t = pool->DequeueTrap("test/Trap");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Template, "test/Trap");
    t->SetDuration(&run, 1, "test/Trap");
    // 48 frames are 0.96 s of the one second given; three more reach 1.02 s.
    Frames(48);
    EXPECT_TRUE(t->gameObject()->activeSelf());
    Frames(3);
    EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_EQ(pool->IdleTrapCount("test/Trap"), 1);
    EXPECT_EQ(pool->DequeueTrap("test/Trap"), t);
    EXPECT_TRUE(t->gameObject()->activeSelf());
}

TEST_F(ProjectilesPoolTest, BulletLikeEnemiesAreDrivenLastToFirstAndFiledByTheirStatsTemplate) {
    platform::Templates::Register("test/Bullet", [](platform::GameObject& root) {
        root.AddComponent<platform::CircleCollider2D>()->SetIsTrigger(true);
        root.AddComponent<TestUnit>();
    });
    Unit* a = pool->DequeueEnemy("test/Bullet");
    Unit* b = pool->DequeueEnemy("test/Bullet");
    ASSERT_TRUE(a && b && a != b);
    auto stats = Stats(10);
    // EnqueueEnemy is given no name and files by this path, so the stats have to be in place
    // before an enemy goes back.
    stats->TemplatePath = "test/Bullet";
    for (Unit* u : {a, b}) {
        u->Stats = stats;
        u->Init();
        u->InitCurrentStats();
    }
    EXPECT_EQ(pool->LiveEnemyCount(), 2);
    pool->EnqueueEnemy(b);
    pool->EnqueueEnemy(b);  // twice: filed once
    Frames(1);
    EXPECT_EQ(pool->LiveEnemyCount(), 1);
    EXPECT_EQ(pool->DequeueEnemy("test/Bullet"), b);
    // Unit a is still live and b has just been taken, so this request needs a new object; a double
    // entry would return b again.
    EXPECT_NE(pool->DequeueEnemy("test/Bullet"), b);
}

TEST_F(ProjectilesPoolTest, ClearingTheCacheForgetsEveryObjectAndTellsItsListeners) {
    int told = 0;
    // The listener list is static and outlives the test, while the lambda holds a reference to a
    // local, so it has to be removed before the test ends.
    ProjectilesPool::ClearCacheListeners().push_back([&told] { ++told; });
    // Has to come before the first shot, because objects are placed in the cache scene when they
    // are made.
    pool->CreateCache();
    ASSERT_TRUE(pool->CacheScene().IsValid());
    EXPECT_EQ(pool->CacheScene().name(), "ProjectilesScene");
    PlayerProjectile* live = Fire("test/Default", {0, 0}, {100, 0});
    EXPECT_EQ(live->gameObject()->scene(), pool->CacheScene());  // made into the wave's scene
    // Together with the live shot and the explosion, this gives the clearing a live entry, an idle
    // one and a timed one to forget.
    Fire("test/Default", {0, 0}, {100, 0})->SetTobeDisabled(nullptr);
    pool->DequeueExplosion();
    // Drops the pool's records only; the objects themselves go with their scene, unloaded below.
    pool->ClearCache();
    ProjectilesPool::ClearCacheListeners().pop_back();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(pool->LiveProjectileCount(), 0);
    EXPECT_EQ(pool->IdleProjectileCount("test/Default"), 0);
    EXPECT_EQ(pool->IdleExplosionCount(), 0);
    // Unloading is asynchronous, hence the frames after it before the pool is used again.
    platform::SceneManager::UnloadSceneAsync(pool->CacheScene());
    Frames(2);
    const int64_t made = pool->MadeCount();
    EXPECT_NE(Fire("test/Default", {0, 0}, {100, 0}), nullptr);
    EXPECT_EQ(pool->MadeCount(), made + 1);  // built anew for the next wave
}

} // namespace
} // namespace bagfire::test
