#pragma once
// Private to the physics .cpp files: the Box2D side of PhysicsWorld. Nothing
// outside src/platform/physics includes this header.

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace bagfire::platform {

// Box2D is tuned for objects of about a metre; our world units are about a pixel.
inline constexpr float TO_B2 = 0.01f;
inline constexpr float FROM_B2 = 100.0f;
inline b2Vec2 ToB2(Vector2 v) { return {v.x * TO_B2, v.y * TO_B2}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x * FROM_B2, v.y * FROM_B2}; }

struct BodyRecord {
    b2Body* body = nullptr;
    uint32_t generation = 0;
    BodyType type = BodyType::Static;
    uint64_t userData = 0;
    float mass = 1.0f;
    std::vector<uint32_t> shapes;
    bool alive = false;
};

struct ShapeRecord {
    uint32_t generation = 0;
    uint32_t body = 0;
    uint64_t serial = 0;  // creation order, for stable query results
    ShapeDef def;
    std::vector<b2Fixture*> fixtures;
    bool alive = false;
};

struct PairKey {
    uint64_t a = 0, b = 0;  // (index << 32 | generation), a < b
    bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return std::hash<uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ (k.b + 0x632BE59BD9B4E019ull));
    }
};
struct PairState {
    ShapeHandle a, b;
    uint64_t userA = 0, userB = 0;
    int count = 0;       // backend contacts touching (a polygon may have several pieces)
    bool reported = false;
    bool dirty = false;
};

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    b2World world{b2Vec2(0.0f, 0.0f)};
    std::vector<BodyRecord> bodies;
    std::vector<uint32_t> freeBodies;
    std::vector<ShapeRecord> shapes;
    std::vector<uint32_t> freeShapes;
    uint64_t nextSerial = 1;
    int liveBodies = 0, liveShapes = 0;
    uint32_t matrixRevision = 0;

    std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
    std::vector<PairKey> dirtyPairs;

    Impl();

    BodyRecord* Body(BodyHandle h);
    const BodyRecord* Body(BodyHandle h) const;
    ShapeRecord* Shape(ShapeHandle h);
    const ShapeRecord* Shape(ShapeHandle h) const;
    ShapeHandle HandleOf(uint32_t shapeIndex) const {
        return {shapeIndex, shapes[shapeIndex].generation};
    }
    static uint32_t ShapeIndexOf(const b2Fixture* f) { return static_cast<uint32_t>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

    void BuildFixtures(uint32_t shapeIndex);
    void DestroyFixtures(ShapeRecord& s);
    void ApplyMass(BodyRecord& b);
    void RefilterAll();

    // Contact bookkeeping.
    void Touch(b2Contact* c, int delta);
    void BeginContact(b2Contact* c) override { Touch(c, +1); }
    void EndContact(b2Contact* c) override { Touch(c, -1); }
    void PreSolve(b2Contact* c, const b2Manifold* old) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    // World-space outline of a polygon shape, or centre and radius of a circle.
    std::vector<Vector2> WorldOutline(const ShapeRecord& s) const;
    Vector2 WorldCenter(const ShapeRecord& s) const;
    float WorldRadius(const ShapeRecord& s) const { return s.def.geometry.radius; }
    bool Visible(const ShapeRecord& s, int32_t mask) const;
};

} // namespace bagfire::platform
