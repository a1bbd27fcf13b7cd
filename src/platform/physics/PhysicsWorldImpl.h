#pragma once
// Private to the physics .cpp files: the Box2D side of PhysicsWorld. Nothing
// outside src/platform/physics includes this header.
//
// Triggers and queries run on our own broad phase (SpatialGrid) with the
// backend's shape tests; only solid shapes enter a b2World, which resolves
// their collisions. The backend's world only makes
// contacts when one side is dynamic and walks every body each step, which is
// both wrong for kinematic triggers and too slow for a crowd of them.

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SpatialGrid.h"

namespace bagfire::platform {

// Box2D is tuned for objects of about a metre; our world units are about a pixel.
inline constexpr float TO_B2 = 0.01f;
inline constexpr float FROM_B2 = 100.0f;
inline b2Vec2 ToB2(Vector2 v) { return {v.x * TO_B2, v.y * TO_B2}; }
inline Vector2 FromB2(b2Vec2 v) { return {v.x * FROM_B2, v.y * FROM_B2}; }
inline Aabb ToAabb(const b2AABB& b) { return {b.lowerBound.x, b.lowerBound.y, b.upperBound.x, b.upperBound.y}; }

struct PairKey {
    uint64_t a = 0, b = 0;  // creation serials, a < b; serials start at 1
    bool operator==(const PairKey&) const = default;
};

/// Pair key -> slot in the pair pool: open addressing with linear probing and
/// backward-shift deletion, so lookups walk one short run of a flat array.
class PairIndex {
public:
    static constexpr uint32_t NONE = ~0u;
    /// The slot stored for `k`, or `make()` stored under it when there was none.
    template <class Make>
    uint32_t FindOrAdd(const PairKey& k, Make&& make);
    void Erase(const PairKey& k);

private:
    struct Slot {
        PairKey key;  // key.a == 0: empty
        uint32_t value = NONE;
    };
    static size_t Hash(const PairKey& k) {
        uint64_t h = (k.a * 0x9E3779B97F4A7C15ull) ^ (k.b * 0xC2B2AE3D27D4EB4Full);
        return static_cast<size_t>(h ^ (h >> 29));
    }
    void Grow();
    std::vector<Slot> m_slots;
    size_t m_count = 0;
};

template <class Make>
uint32_t PairIndex::FindOrAdd(const PairKey& k, Make&& make) {
    if ((m_count + 1) * 4 > m_slots.size() * 3) Grow();
    size_t mask = m_slots.size() - 1;
    for (size_t i = Hash(k) & mask;; i = (i + 1) & mask) {
        Slot& s = m_slots[i];
        if (s.key == k) return s.value;
        if (s.key.a == 0) {
            s.key = k;
            s.value = make();
            ++m_count;
            return s.value;
        }
    }
}
struct Piece {
    uint32_t shape = 0;
    uint32_t body = 0;
    std::unique_ptr<b2Shape> geom;  // b2CircleShape or b2PolygonShape, exact (no skin)
    int32_t proxy = SpatialGrid::NONE;
    b2Fixture* fixture = nullptr;
    bool axisRect = false;  // a polygon that is an axis-aligned rectangle in the body's frame
};

/// What a piece's exact box says of its outline: for circles the box is the
/// circle's square, for an axis-aligned rectangle on an unturned body it is the
/// outline itself. Queries then test the box and leave the piece in memory.
enum class BoxHint : uint8_t { None, Circle, Rect };

// What a query needs of a grid proxy, in one flat array by proxy id, so that a
// candidate costs one look-up rather than a walk through shape, piece and body.
struct ProxyInfo {
    const b2Shape* geom = nullptr;
    uint64_t serial = 0;
    uint32_t shape = 0, generation = 0, body = 0;
    BoxHint hint = BoxHint::None;
    uint64_t userData = 0;
};

/// A shape found by a query: sorting on the serial gives creation order.
struct FoundShape {
    uint64_t serial;
    uint64_t userData;
    uint32_t shape, generation;
    bool operator<(const FoundShape& o) const { return serial < o.serial; }
    bool operator==(const FoundShape& o) const { return serial == o.serial; }
};

struct BodyRecord {
    uint32_t generation = 0;
    BodyType type = BodyType::Static;
    uint64_t userData = 0;
    bool alive = false;
    bool simulated = true;
    bool fixedRotation = false;
    bool moved = false;  // pose changed since contacts were last evaluated
    float mass = 1.0f, gravityScale = 1.0f, damping = 0.0f;
    b2Vec2 position{0, 0};
    float angle = 0;  // radians
    b2Vec2 velocity{0, 0};
    float angularVelocity = 0;
    b2Transform xf;
    b2Vec2 proxyPosition{0, 0};  // where the tree proxies were last placed
    b2Body* body = nullptr;      // only while the body carries solid shapes
    int solidShapes = 0;
    std::vector<uint32_t> shapes;
};

struct ShapeRecord {
    uint32_t generation = 0;
    uint32_t body = 0;
    uint64_t serial = 0;  // creation order: stable query results and pair keys
    bool alive = false;
    bool inWorld = false;
    ShapeDef def;
    std::vector<Piece> pieces;
    std::vector<uint32_t> pairs;  // pool slots of the pairs this shape is part of
};

struct PairState {
    PairKey key;
    ShapeHandle a, b;  // a is the older shape
    uint32_t bodyA = 0, bodyB = 0;
    // The grid proxies of shapes made of one piece (nearly all), so the step's
    // checks go straight to them; NONE for shapes of several pieces.
    int32_t proxyA = SpatialGrid::NONE, proxyB = SpatialGrid::NONE;
    bool used = false;  // a live slot of the pool
    uint64_t userA = 0, userB = 0;
    bool touching = false;
    bool reported = false;
    bool dirty = false;
    bool recheck = true;
    bool owned = false;  // listed by both shapes; otherwise only waiting to report its end
};

struct PhysicsWorld::Impl : b2ContactFilter {
    b2World world{b2Vec2(0.0f, 0.0f)};
    b2Vec2 gravity{0, 0};
    SpatialGrid grid{1.28f, 0.05f};  // metres: 128-unit cells, 5-unit margin
    std::vector<BodyRecord> bodies;
    std::vector<b2Transform> xforms;  // by body index; written only by SetPose
    std::vector<ProxyInfo> proxyInfo;  // by grid proxy id
    std::vector<uint32_t> freeBodies;
    std::vector<ShapeRecord> shapes;
    std::vector<uint32_t> freeShapes;
    uint64_t nextSerial = 1;
    int liveBodies = 0, liveShapes = 0, backendMovers = 0;
    // Fixtures came or went since the backend last stepped. Its broad phase keeps
    // a list of new proxies that only a step empties, and every removal searches
    // that list, so a world of static solids is stepped now and then as well.
    bool backendChanged = false;
    uint32_t matrixRevision = 0;

    // Pairs live in a pool walked front to back each step; the index finds one
    // by its key. A slot is freed only once no shape list and no dirty list holds it.
    std::vector<PairState> pairs;
    std::vector<uint32_t> freePairs;
    PairIndex pairIndex;
    std::vector<uint32_t> dirtyPairs;
    std::vector<int32_t> moveBuffer;  // proxies to look for new pairs around
    std::vector<int32_t> movedScratch;
    std::vector<const Piece*> scratchPieces;

    Impl();

    BodyRecord* Body(BodyHandle h);
    const BodyRecord* Body(BodyHandle h) const;
    ShapeRecord* Shape(ShapeHandle h);
    const ShapeRecord* Shape(ShapeHandle h) const;
    ShapeHandle HandleOf(uint32_t shapeIndex) const { return {shapeIndex, shapes[shapeIndex].generation}; }
    const b2Transform& XfOf(const ShapeRecord& s) const { return xforms[s.body]; }

    // Shapes entering and leaving the world.
    void BuildPieces(ShapeRecord& s, uint32_t index);
    void AddToWorld(uint32_t index);
    void RemoveFromWorld(uint32_t index, bool keepPairs);
    void RemovePairsOf(uint32_t index);
    void RefreshBackendBody(uint32_t bodyIndex);
    void ApplyMass(BodyRecord& b);
    bool ShouldBeInWorld(const ShapeRecord& s) const;

    // Poses and proxies.
    void SetPose(BodyRecord& b, b2Vec2 position, float angle);
    void SyncProxies(uint32_t bodyIndex);

    // Contacts.
    bool Eligible(const ShapeRecord& a, const ShapeRecord& b) const;
    bool Touching(const PairState& p) const;
    bool FatOverlap(const PairState& p) const;
    void AddPair(uint32_t a, uint32_t b);
    void CachePieces(PairState& p);
    /// After a shape's pieces were built again with its pairs kept.
    void PiecesRebuilt(uint32_t index);
    void MarkDirty(uint32_t pair);
    void FreePair(uint32_t pair);
    void DropFromShapes(uint32_t pair);
    void FindNewPairs();
    void UpdatePairs();
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    std::vector<Vector2> WorldOutline(const ShapeRecord& s) const;
    Vector2 WorldCenter(const ShapeRecord& s) const;
    bool Visible(const ShapeRecord& s, int32_t mask) const {
        return s.inWorld && ((static_cast<uint32_t>(mask) >> s.def.layer) & 1u);
    }
};

/// The exact box of a piece placed by `xf`: the backend's own box, computed here
/// so the hot loops need not call through the shape's virtual table.
Aabb PieceBox(const b2Shape* geom, const b2Transform& xf);
BoxHint HintOf(const Piece& p, const b2Transform& xf);

/// Overlap test of two exact pieces placed by their transforms.
bool PiecesOverlap(const b2Shape* a, const b2Transform& xfA, const b2Shape* b, const b2Transform& xfB);

} // namespace bagfire::platform
