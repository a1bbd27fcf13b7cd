#pragma once
// Private to the physics .cpp files: the Box2D side of PhysicsWorld. Nothing
// outside src/platform/physics includes this header.
//
// Triggers and queries run on our own broad phase (SpatialGrid) with the
// backend's shape tests; only solid shapes enter a b2World, which resolves
// their collisions. The backend's world only makes contacts when one side is
// dynamic and walks every body each step, which is both wrong for kinematic
// triggers and too slow for a crowd of them.
//
// Trigger pairs are found afresh at every step: one sweep over the picture of
// exact boxes gives every overlapping pair, the shape tests keep those that
// touch, and the touching pairs, sorted by the two shapes' creation serials, are
// merged with the sorted list of the last step: a pair on both lists stays, one
// only found now begins, one only on the old list ends. Only touching pairs (and
// ended ones not yet reported) are kept, so nothing is paid for pairs that are
// merely near, and no pair costs a table look-up.

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/FlatIndex.h"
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
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
};

/// A touching pair found by this step's search: its key and the two proxies
/// (a's first), read back once the found pairs are sorted.
struct FoundPair {
    PairKey key;
    int32_t proxyA = 0, proxyB = 0;
};

/// One piece of a shape: a circle or a convex polygon, exact (no skin), kept in
/// place so that taking a shape in and out of the world allocates nothing.
struct Piece {
    uint32_t shape = 0;
    uint32_t body = 0;
    b2CircleShape circle;
    b2PolygonShape polygon;
    bool isCircle = true;
    bool axisRect = false;  // a polygon that is an axis-aligned rectangle in the body's frame
    int32_t proxy = SpatialGrid::NONE;
    b2Fixture* fixture = nullptr;
    const b2Shape* geom() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
};

/// What a piece's exact box says of its outline: for circles the box is the
/// circle's square, for an axis-aligned rectangle on an unturned body it is the
/// outline itself. Queries then test the box and leave the piece in memory.
enum class BoxHint : uint8_t { None, Circle, Rect };

// What the pair search and the queries need of a grid proxy, in one flat array
// by proxy id, so that a candidate costs one look-up rather than a walk through
// shape, piece and body.
struct ProxyInfo {
    const b2Shape* geom = nullptr;
    uint64_t serial = 0;
    uint32_t shape = 0, generation = 0, body = 0;
    BoxHint hint = BoxHint::None;
    bool trigger = false;
    bool staticBody = false;  // two static bodies never meet
    uint64_t userData = 0;
    uint32_t epoch = 0;  // the shape's world epoch while the proxy exists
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
    // What moving a body reads comes first, in one cache line.
    uint32_t generation = 0;
    BodyType type = BodyType::Static;
    bool alive = false;
    bool simulated = true;
    bool fixedRotation = false;
    // The one piece in the world, when the body carries exactly one (nearly every
    // body does): moving the body then moves its proxy without a walk through its
    // shapes. A circle's centre and radius are kept here as well.
    bool soleCircle = false;
    int32_t soleProxy = -1;
    b2Vec2 position{0, 0};
    float angle = 0;  // radians
    float soleRadius = 0;
    b2Vec2 soleCenter{0, 0};
    b2Transform xf{b2Vec2(0.0f, 0.0f), b2Rot(0.0f)};
    b2Body* body = nullptr;  // only while the body carries solid shapes

    const Piece* solePiece = nullptr;
    bool listedMover = false;  // in Impl::movers
    b2Vec2 velocity{0, 0};
    float angularVelocity = 0;
    float mass = 1.0f, gravityScale = 1.0f, damping = 0.0f;
    uint64_t userData = 0;
    int solidShapes = 0;
    std::vector<uint32_t> shapes;
    // A trigger circle moved by its transform: where it stood at the last pair
    // search, and the step that sweep belongs to (see Impl::SweepPairs).
    b2Vec2 sweepFrom{0, 0};
    uint32_t sweepStep = 0;
    uint32_t noSweepStep = 0;
    bool continuous = false;  // the step after the body's pieces changed: its first place is no move
};

struct ShapeRecord {
    uint32_t generation = 0;
    uint32_t body = 0;
    uint64_t serial = 0;  // creation order: stable query results and pair keys
    // Bumped whenever the shape leaves the world: a pair found before that no
    // longer touches, even when the shape is back before the pair is next looked at.
    uint32_t worldEpoch = 0;
    bool alive = false;
    bool inWorld = false;
    ShapeDef def;
    std::vector<Piece> pieces;
};

/// A pair that touches, or that stopped touching and has not reported it yet.
struct PairState {
    PairKey key;
    ShapeHandle a, b;  // a is the older shape
    uint32_t epochA = 0, epochB = 0;  // the shapes' world epochs when last found touching
    uint64_t userA = 0, userB = 0;
    bool touching = false;
    bool reported = false;
};

struct PhysicsWorld::Impl : b2ContactFilter {
    b2World world{b2Vec2(0.0f, 0.0f)};
    b2Vec2 gravity{0, 0};
    SpatialGrid grid{0.64f};  // metres: 64-unit cells at the finest level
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
    uint32_t meets[32] = {};  // the layer matrix as grid tags: layer -> layers it meets

    // Touching pairs (and ended ones waiting for their report), sorted by key.
    std::vector<PairState> pairs;
    // Scratch of the pair search: what it found (and the sort's second buffer),
    // and the list being merged.
    std::vector<FoundPair> found, foundScratch;
    std::vector<PairState> merged;
    uint32_t stepCount = 0;
    std::vector<BodyHandle> movedBodies;  // moved by the last step
    // Bodies the step may move (by velocity, gravity or the backend): a crowd
    // placed by its transforms is never walked. Entries that stopped moving are
    // dropped as the step meets them.
    std::vector<uint32_t> movers;
    // Trigger circles that moved since the last pair search (body indices).
    std::vector<uint32_t> sweeps;
    std::vector<TriggerEvent> begins;  // scratch of TakeTriggerEvents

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
    /// `keepPairs`: the shape is rebuilt at once, and its pairs are measured again at the next step.
    void RemoveFromWorld(uint32_t index, bool keepPairs);
    void RefreshBackendBody(uint32_t bodyIndex);
    void ApplyMass(BodyRecord& b);
    bool ShouldBeInWorld(const ShapeRecord& s) const;

    // Poses and proxies.
    void SetPose(BodyRecord& b, b2Vec2 position, float angle);
    void SyncProxies(uint32_t bodyIndex);
    /// After a shape of the body entered or left the world.
    void FindSolePiece(BodyRecord& b);
    /// After anything that may set the body moving (velocity, type, backend body).
    void MayMove(uint32_t bodyIndex);
    bool Moves(const BodyRecord& b) const;

    // Contacts.
    void ReadMatrix();
    void FindPairs();
    /// A fast trigger circle (a shot) moves farther in a step than its own width:
    /// the circles it passed over on the way touch it too, so nothing is flown through.
    void SweepPairs();
    void NoteSweep(uint32_t bodyIndex, BodyRecord& b);
    /// Notes a touching pair of two proxies, for the merge after the search.
    void Touch(int32_t a, int32_t b);
    /// The found pairs, sorted, merged into the pair list (see the top of the file).
    void MergeFound();
    /// Both shapes are still the ones the pair was found with, in the world since.
    bool StillThere(const PairState& p) const;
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
