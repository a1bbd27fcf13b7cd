// A whole crowd, headless: a few hundred pooled units steer toward the player at
// the arena centre, a turret there shoots them through their real hurt boxes, and
// every one dies back into its pool and is sent in again.
#include "UnitFixture.h"

#include <deque>

#include "platform/core/Random.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// The first wave is 300 and the refills bring the total to 600, so half of the lives must come
// from pooled objects.
constexpr int UNITS = 300;
constexpr int SPAWNS = 600;  // every unit object lives twice

/// The spawner's part: a pool of unit objects, the live list, and the frame driving.
class Crowd : public platform::Component {
public:
    std::string templateName;
    std::shared_ptr<UnitStats> stats;
    // A unit stays listed from SpawnAt until its dead action runs, so units that are already dead
    // can be in here. Readers check get() for null and IsDead where it matters.
    std::vector<platform::Ref<Unit>> live;
    std::deque<Unit*> idle;
    // made counts objects, spawned counts lives and returned counts finished deaths. The test
    // compares the three to show that objects were reused.
    int made = 0, spawned = 0, returned = 0;

    // Takes the object that has been idle longest, or builds one from the template when none is
    // idle. Both kinds then go through the same setup, so a second life starts from full stats at
    // a new point.
    void SpawnAt(Vector2 at) {
        Unit* u = nullptr;
        if (!idle.empty()) {
            u = idle.front();
            idle.pop_front();
        } else {
            u = platform::Templates::Instantiate(templateName)->GetComponent<Unit>();
            // Added once, when the object is made, with a scope that outlasts a single life.
            // Adding it again on reuse would return the unit twice per death and break the final
            // count of one action.
            u->AddDeadAction(CombatCallback<Unit*>::Bind<&Crowd::OnUnitDied>(this), ListenerScope::AllLives);
            ++made;
        }
        live.emplace_back(u);
        u->Stats = stats;
        u->Init();
        u->InitCurrentStats();
        u->transform()->SetPosition(platform::Vector3(at));
        ++spawned;
    }
    void OnUnitDied(Unit* u) {
        // Leaves the live list before joining the idle queue, so a unit is not in both at once and
        // SpawnAt cannot hand out one that is still being driven.
        std::erase_if(live, [u](const platform::Ref<Unit>& r) { return r.get() == u; });
        idle.push_back(u);
        ++returned;
    }

protected:
    // n fixes the units due this frame, so any appended meanwhile wait for the next one. The
    // second bound is needed because a death inside OnUpdate would shrink the list through
    // OnUnitDied.
    void Update() override {
        // The units listed now, dead ones too, as the spawner drives them.
        for (size_t i = 0, n = live.size(); i < n && i < live.size(); ++i)
            if (Unit* u = live[i].get()) u->OnUpdate();
    }
    void FixedUpdate() override {
        for (size_t i = 0, n = live.size(); i < n && i < live.size(); ++i)
            if (Unit* u = live[i].get()) u->OnFixUpdate();
    }
};

/// A turret at the centre firing pooled shots that stop at the first unit they hit.
class Turret : public platform::Component {
public:
    Crowd* crowd = nullptr;
    // Upper limit on shots started in one fixed step. Setting it to 0 silences the turret while
    // shots already flying still run out.
    int perStep = 6;
    std::vector<HitBox*> shots;
    // Parallel to shots: the same index means the same shot, so MakeShots appends to both.
    std::vector<float> flying;  // seconds left, 0 for an idle shot

    void MakeShots(int n) {
        const int layer = platform::LayerMask::NameToLayer("PlayerProjectiles");
        for (int i = 0; i < n; ++i) {
            auto* go = platform::GameObject::Create("shot");
            go->SetLayer(layer);
            go->AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
            auto* c = go->AddComponent<platform::CircleCollider2D>();
            c->SetRadius(6);
            c->SetIsTrigger(true);
            HitBox* hit = go->AddComponent<HitBox>();
            hit->Damage = 40;
            // A hit just clears the flag. The object itself is switched off by the next
            // FixedUpdate, which sees the flag down while time is left.
            hit->OnHitSomeThins.Add(CombatCallback<Unit*>::Owned(*hit, 1, [hit](Unit*) { hit->Active = false; }));
            go->SetActive(false);
            shots.push_back(hit);
            flying.push_back(0);
        }
    }

protected:
    // Works in two passes: first it retires shots that hit something or ran out of time, then it
    // fires idle ones. A shot retired in this step can therefore be fired again in the same step.
    void FixedUpdate() override {
        const float dt = platform::Time::fixedDeltaTime();
        for (size_t i = 0; i < shots.size(); ++i) {
            if (flying[i] <= 0) continue;
            flying[i] -= dt;
            if (flying[i] <= 0 || !shots[i]->Active) {
                flying[i] = 0;
                shots[i]->gameObject()->SetActive(false);
            }
        }
        int fired = 0;
        // The empty check also protects the random pick below, which needs at least one live unit
        // to index.
        for (size_t i = 0; i < shots.size() && fired < perStep && !crowd->live.empty(); ++i) {
            if (flying[i] > 0) continue;
            Unit* target = crowd->live[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(crowd->live.size())))].get();
            // Drawing a dead unit costs this shot its turn but does not count as fired. The loop
            // goes on to the next idle shot with a new draw, so a step may fire fewer than
            // perStep.
            if (!target || target->IsDead) continue;
            HitBox* hit = shots[i];
            // Raises the flag that the hit listener cleared. Without this a reused shot would be
            // retired again on the next step.
            hit->Active = true;
            hit->gameObject()->SetActive(true);
            hit->transform()->SetPosition({0, 0, 0});
            // Shots start at the origin, so the target's position is also the direction to it.
            const Vector2 to = Vector2(target->transform()->position()).normalized();
            hit->GetComponent<platform::Rigidbody2D>()->SetVelocity(to * 2000);
            // At 2000 units a second this covers 3000 units, well past the ring's outer radius of
            // 1200, so a shot that misses still leaves the crowd before it is reclaimed.
            flying[i] = 1.5f;
            ++fired;
        }
    }
};

class BattleSceneTest : public UnitFixture {};

TEST_F(BattleSceneTest, APooledCrowdSteersInTakesHitsAndDiesBackIntoItsPool) {
    // A fixed seed makes the ring points and target picks repeatable from run to run.
    platform::Random::InitState(2024);
    const std::string name = "crowd-unit";
    const int enemy = platform::LayerMask::NameToLayer("Enemy");
    platform::Templates::Register(name, [enemy](platform::GameObject& root) {
        root.SetLayer(enemy);
        root.AddComponent<platform::Rigidbody2D>()->SetBodyType(platform::RigidbodyType2D::Kinematic);
        platform::GameObject* hb = platform::GameObject::Create("HurtBox", &root);
        hb->SetLayer(enemy);
        auto* c = hb->AddComponent<platform::CircleCollider2D>();
        c->SetRadius(25);
        c->SetIsTrigger(true);
        hb->AddComponent<HurtBox>();
        platform::GameObject::Create("Steering", &root)->AddComponent<FollowPlayerMovementBehavior>();
        root.AddComponent<TestMonster>()->DataName = "Slime";
    });
    auto* crowd = platform::GameObject::Create("spawner")->AddComponent<Crowd>();
    crowd->templateName = name;
    crowd->stats = Stats(100, 120, 5);
    auto* turret = platform::GameObject::Create("turret")->AddComponent<Turret>();
    turret->crowd = crowd;
    turret->MakeShots(80);
    int reports = 0;
    CombatHooks::Get().TookDamageHandlers.Add(
        CombatCallback<const TookDamageInfo&>::Owned(*turret, 1, [&reports](const TookDamageInfo&) { ++reports; }));

    auto ringPoint = [] {
        const float angle = platform::Random::Range(0.0f, 2 * platform::Mathf::PI);
        const float r = platform::Random::Range(800.0f, 1200.0f);
        return Vector2{std::cos(angle) * r, std::sin(angle) * r};
    };
    for (int i = 0; i < UNITS; ++i) crowd->SpawnAt(ringPoint());
    // Divides by the number of live units, so it may be called only while the crowd is not empty.
    auto meanDistance = [&] {
        double sum = 0;
        for (auto& r : crowd->live) sum += Vector2(r->transform()->position()).magnitude();
        return sum / static_cast<double>(crowd->live.size());
    };
    const double start = meanDistance();
    // With no shots fired, nobody dies and the mean covers the same 300 units both times. Thirty
    // frames of 0.02 s at speed 120 bring each about 72 units closer, which leaves slack over the
    // 50 asked for.
    turret->perStep = 0;
    Frames(30);
    EXPECT_LT(meanDistance(), start - 50) << "the crowd closes in at 120 units a second";
    turret->perStep = 6;

    int frames = 0;
    // Runs until all 600 lives are spawned and the last one has left the live list. The frame
    // limit turns a stuck crowd into a failure instead of an endless loop.
    while ((crowd->spawned < SPAWNS || !crowd->live.empty()) && frames < 6000) {
        Frames(1);
        ++frames;
        while (crowd->spawned < SPAWNS && !crowd->idle.empty()) crowd->SpawnAt(ringPoint());
    }
    ASSERT_LT(frames, 6000) << "the crowd was never cleared: " << crowd->live.size() << " left";
    EXPECT_EQ(crowd->made, UNITS) << "every later life reused an object";
    EXPECT_EQ(crowd->spawned, SPAWNS);
    EXPECT_EQ(crowd->returned, SPAWNS);
    // Two hits leave 100 - 80 = 20 health, so each life needs a third, giving at least 1800
    // reports.
    EXPECT_GE(reports, SPAWNS * 3) << "three hits of 40 kill a unit of 100";
    for (Unit* u : crowd->idle) {
        EXPECT_FALSE(u->gameObject()->activeSelf());
        EXPECT_TRUE(u->DeathFinished());
        EXPECT_EQ(u->DeadActions().Count(), 1) << "nothing but the pool's own action is left";
    }
}

} // namespace
} // namespace bagfire::test
