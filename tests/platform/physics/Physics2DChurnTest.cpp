// A battle-like crowd of scene objects, churned every step the way the battle
// churns it: bodies moved by their transforms or by their velocity (the step then
// writes their poses back), hurt boxes on children that shift
// and turn, colliders without bodies, pooled objects going in and out of use,
// projectiles retiring themselves inside their enter callback, layers, scales
// and enabled flags changing, listeners added and removed. After every step the
// enters each component has heard and not yet seen exit must be exactly the
// pairs that really overlap, measured directly from the transforms.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"

using namespace bagfire::platform;

namespace {

constexpr float STEP = 1.0f / 50.0f;
constexpr float ARENA = 600.0f;

struct Crowd;

// What one collider's object has heard: a set it keeps itself, checked for
// second enters and exits without an enter as the reports come.
class Ears : public Component, public ITriggerListener2D {
public:
    Crowd* crowd = nullptr;
    std::set<const Collider2D*> heard;
    int reports = 0;
    bool retiresOnHit = false;  // a projectile: an enemy's hurt box may retire it
    GameObject* root = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerExit2D(Collider2D* other) override {
        ++reports;
        EXPECT_EQ(heard.erase(other), 1u) << "exit without an enter";
    }
    // An object going out of use hears no exits: what it heard is over.
    void OnDisable() override { heard.clear(); }
};

// A second listener on the same object, added and removed during the run: it
// must hear exactly what the first one hears while it is there.
class Echo : public Component, public ITriggerListener2D {
public:
    int reports = 0;
    void OnTriggerEnter2D(Collider2D*) override { ++reports; }
    void OnTriggerExit2D(Collider2D*) override { ++reports; }
};

struct Item {
    enum class Kind { OwnBody, HurtBoxOnChild, NoBody, StillZone } kind;
    GameObject* root = nullptr;
    GameObject* holder = nullptr;  // the object carrying the collider
    Collider2D* collider = nullptr;
    Ears* ears = nullptr;
    bool circle = true;
    float radius = 0;
    Vector2 half;  // boxes: never turned, so their outline is their box
    Vector2 velocity;
    Rigidbody2D* byVelocity = nullptr;  // moved by the simulation, its pose written back
    Echo* echo = nullptr;
    int echoBase = 0;  // the first listener's count when the echo came
};

struct Crowd {
    XoshiroSource rng{17};
    std::vector<Item> items;
    int layers[4] = {LayerMask::NameToLayer("Default"), LayerMask::NameToLayer("Enemy"),
                     LayerMask::NameToLayer("PlayerProjectiles"), LayerMask::NameToLayer("PlayerWeapon")};
    int retired = 0;

    int RandomLayer() { return layers[rng.Range(0, 4)]; }

    void Spawn() {
        Item it;
        float pick = rng.Value();
        it.kind = pick < 0.35f   ? Item::Kind::OwnBody
                  : pick < 0.7f  ? Item::Kind::HurtBoxOnChild
                  : pick < 0.9f  ? Item::Kind::NoBody
                                 : Item::Kind::StillZone;
        it.root = GameObject::Create("item");
        it.root->transform()->SetPosition({rng.Range(0.0f, ARENA), rng.Range(0.0f, ARENA)});
        int layer = RandomLayer();
        it.root->SetLayer(layer);
        bool moves = it.kind != Item::Kind::StillZone;
        if (it.kind == Item::Kind::OwnBody || it.kind == Item::Kind::HurtBoxOnChild)
            it.root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        it.holder = it.root;
        if (it.kind == Item::Kind::HurtBoxOnChild) {
            it.holder = GameObject::Create("hurt", it.root);
            it.holder->SetLayer(layer);
            it.holder->transform()->SetLocalPosition({rng.Range(-15.0f, 15.0f), rng.Range(-15.0f, 15.0f), 0});
        }
        // Boxes only where nothing turns them: on objects without a body or a parent.
        it.circle = it.kind != Item::Kind::NoBody || rng.Value() < 0.5f;
        if (it.circle) {
            auto* c = it.holder->AddComponent<CircleCollider2D>();
            it.radius = rng.Range(3.0f, 30.0f);
            c->SetRadius(it.radius);
            c->SetIsTrigger(true);
            it.collider = c;
        } else {
            auto* b = it.holder->AddComponent<BoxCollider2D>();
            it.half = {rng.Range(3.0f, 30.0f), rng.Range(3.0f, 30.0f)};
            b->SetSize(it.half * 2.0f);
            b->SetIsTrigger(true);
            it.collider = b;
        }
        it.ears = it.holder->AddComponent<Ears>();
        it.ears->crowd = this;
        it.ears->root = it.root;
        it.ears->retiresOnHit = it.kind == Item::Kind::OwnBody && rng.Value() < 0.5f;
        if (moves) it.velocity = {rng.Range(-300.0f, 300.0f), rng.Range(-300.0f, 300.0f)};
        if (it.kind == Item::Kind::OwnBody && rng.Value() < 0.3f) {
            it.byVelocity = it.root->GetComponent<Rigidbody2D>();
            it.byVelocity->SetVelocity(it.velocity);
        }
        items.push_back(it);
    }

    // The object's part in the world right now, measured from its transforms.
    bool InWorld(const Item& it) const {
        return it.holder->activeInHierarchy() && it.collider->enabled();
    }
    bool HasBody(const Item& it) const {
        return it.kind == Item::Kind::OwnBody || it.kind == Item::Kind::HurtBoxOnChild;
    }
    Vector2 Center(const Item& it) const {
        Vector3 p = it.holder->transform()->position();
        return {p.x, p.y};
    }
    float Radius(const Item& it) const {
        Vector3 s = it.holder->transform()->lossyScale();
        return it.radius * std::max(std::fabs(s.x), std::fabs(s.y));
    }
    Vector2 Half(const Item& it) const {
        Vector3 s = it.holder->transform()->lossyScale();
        return {it.half.x * std::fabs(s.x), it.half.y * std::fabs(s.y)};
    }
    // Distance between two outlines, negative when they overlap.
    float Gap(const Item& a, const Item& b) const {
        auto boxGap = [](Vector2 p, Vector2 half) {
            Vector2 e{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y};
            float outside = Vector2{std::max(e.x, 0.0f), std::max(e.y, 0.0f)}.magnitude();
            return outside > 0 ? outside : std::max(e.x, e.y);
        };
        Vector2 pa = Center(a), pb = Center(b);
        if (a.circle && b.circle) return (pa - pb).magnitude() - Radius(a) - Radius(b);
        if (!a.circle && !b.circle) {
            Vector2 ha = Half(a), hb = Half(b);
            return std::max(std::fabs(pa.x - pb.x) - ha.x - hb.x, std::fabs(pa.y - pb.y) - ha.y - hb.y);
        }
        const Item& box = a.circle ? b : a;
        const Item& c = a.circle ? a : b;
        return boxGap(Center(c) - Center(box), Half(box)) - Radius(c);
    }

    // The game's side of a step: moves, pool traffic, layer and size changes.
    void Churn() {
        for (Item& it : items) {
            float r = rng.Value();
            if (r < 0.02f) {
                it.root->SetActive(!it.root->activeSelf());
            } else if (r < 0.03f) {
                it.collider->SetEnabled(!it.collider->enabled());
            } else if (r < 0.04f) {
                int layer = RandomLayer();
                it.holder->SetLayer(layer);
            } else if (r < 0.045f) {
                float s = rng.Range(0.5f, 2.0f);
                it.root->transform()->SetLocalScale({s, rng.Value() < 0.5f ? s : -s, 1});
            } else if (r < 0.055f && it.kind != Item::Kind::StillZone) {
                it.root->transform()->SetPosition({rng.Range(0.0f, ARENA), rng.Range(0.0f, ARENA)});
            } else if (r < 0.08f && it.kind == Item::Kind::HurtBoxOnChild) {
                if (rng.Value() < 0.5f) it.root->transform()->SetLocalRotation(rng.Range(0.0f, 360.0f));
                else it.holder->transform()->SetLocalPosition({rng.Range(-15.0f, 15.0f), rng.Range(-15.0f, 15.0f), 0});
            } else if (r < 0.085f && !it.echo) {
                it.echo = it.holder->AddComponent<Echo>();
                it.echoBase = it.ears->reports;
            } else if (r < 0.09f && it.echo) {
                EXPECT_EQ(it.echo->reports, it.ears->reports - it.echoBase) << "a second listener heard otherwise";
                Object::DestroyImmediate(it.echo);
                it.echo = nullptr;
            }
            if (it.kind == Item::Kind::StillZone) continue;
            if (it.byVelocity) {
                Vector2 p = it.byVelocity->position(), v = it.byVelocity->velocity();
                if ((p.x < 0 && v.x < 0) || (p.x > ARENA && v.x > 0)) v.x = -v.x;
                if ((p.y < 0 && v.y < 0) || (p.y > ARENA && v.y > 0)) v.y = -v.y;
                it.byVelocity->SetVelocity(v);
                continue;
            }
            Transform* t = it.root->transform();
            Vector3 p = t->localPosition();
            if ((p.x < 0 && it.velocity.x < 0) || (p.x > ARENA && it.velocity.x > 0)) it.velocity.x = -it.velocity.x;
            if ((p.y < 0 && it.velocity.y < 0) || (p.y > ARENA && it.velocity.y > 0)) it.velocity.y = -it.velocity.y;
            t->SetLocalPosition({p.x + it.velocity.x * STEP, p.y + it.velocity.y * STEP, p.z});
        }
    }

    // Returns the number of pairs that disagree with the direct measurement.
    int Check(int round) const {
        int wrong = 0;
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j) {
                const Item& a = items[i];
                const Item& b = items[j];
                bool aHeard = a.ears->heard.count(b.collider) > 0, bHeard = b.ears->heard.count(a.collider) > 0;
                bool live = InWorld(a) && InWorld(b);
                bool meets = live && (HasBody(a) || HasBody(b)) &&
                             CollisionMatrix::CanCollide(a.holder->layer(), b.holder->layer());
                if (!meets) {
                    // Inactive objects hear nothing; active ones may keep nothing from them.
                    bool stale = (InWorld(a) && aHeard) || (InWorld(b) && bHeard);
                    wrong += stale;
                    EXPECT_FALSE(stale) << "round " << round << ": " << i << "," << j << " cannot touch";
                    continue;
                }
                float g = Gap(a, b);
                if (std::fabs(g) < 0.01f) continue;  // within a hair either answer is right
                bool want = g < 0;
                if (aHeard != want || bHeard != want) ++wrong;
                EXPECT_EQ(aHeard, want) << "round " << round << ": " << i << " of " << j << ", gap " << g;
                EXPECT_EQ(bHeard, want) << "round " << round << ": " << j << " of " << i << ", gap " << g;
            }
        return wrong;
    }
};

void Ears::OnTriggerEnter2D(Collider2D* other) {
    ++reports;
    EXPECT_TRUE(heard.insert(other).second) << "second enter";
    // A projectile meeting an enemy's hurt box goes back to its pool at once.
    if (retiresOnHit && other->gameObject()->layer() == LayerMask::NameToLayer("Enemy") && crowd->rng.Value() < 0.3f) {
        ++crowd->retired;
        root->SetActive(false);
    }
}

TEST(Physics2DChurn, HeardEntersMatchADirectMeasurementThroughEveryKindOfChange) {
    ResetAll();
    {
        Crowd crowd;
        for (int i = 0; i < 140; ++i) crowd.Spawn();
        int wrong = 0;
        for (int round = 0; round < 150 && !wrong; ++round) {
            crowd.Churn();
            if (round % 15 == 0) crowd.Spawn();
            Physics2D::Simulate(STEP);
            wrong = crowd.Check(round);
        }
        EXPECT_EQ(wrong, 0) << "stopped at the first round that went wrong";
        EXPECT_GT(crowd.retired, 10) << "the crowd must exercise projectiles retiring inside their callback";
    }
    ResetAll();
}

} // namespace
