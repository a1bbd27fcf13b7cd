/*
 * Holds the arena as a closed outline of points and answers where things may spawn and whether a
 * point lies inside. The outline is taken once from the collider, checked and replaced by a square
 * if it cannot be used. Random points start on a random edge and move towards the arena's centre,
 * with the sine of the angle between edge and path turning a distance from the wall into a length
 * along that path. Corners are scaled by MapMananger::MapScale and shifted by the zone's place
 * whenever they are read. The const queries do not take the outline themselves, so they need Start
 * or a random draw to have run first.
 */
#include "director/spawn/SpawnZone.h"

#include <cmath>
#include <limits>

#include "director/spawn/MapMananger.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

using platform::Log;
using platform::Random;
using platform::Vector2;

namespace {

platform::Ref<SpawnZone>& Slot() {
    static platform::Ref<SpawnZone> slot;
    static const bool registered = [] {
        platform::RegisterReset("SpawnZone", [] { Slot().Reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}

/// Below this a length counts as none: the arena is hundreds of units wide.
constexpr float TINY = 1e-5f;

// The angle has no sign and lies between 0 and pi. A vector of no length gives 0, whose sine of 0
// the callers read as having no usable direction.
float AngleBetween(Vector2 a, Vector2 b) {
    const float la = a.magnitude(), lb = b.magnitude();
    if (la < TINY || lb < TINY) return 0.0f;
    // Rounding can push the quotient slightly past 1, where acos gives no number.
    const float c = platform::Mathf::Clamp(Vector2::Dot(a, b) / (la * lb), -1.0f, 1.0f);
    return std::acos(c);
}

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

/// Closest point of segment ab to p.
Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 < TINY * TINY) return a;
    // The clamp keeps the result on the segment: from (0,0) to (10,0), the point (13,4) gives 1.3,
    // which becomes 1, so the end (10,0) is the closest.
    const float t = platform::Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2);
    return a + ab * t;
}

} // namespace

SpawnZone* SpawnZone::Instance() { return Slot().get(); }
void SpawnZone::ClearInstance() { Slot().Reset(); }

void SpawnZone::Awake() {
    if (!ArenaOutline) ArenaOutline = GetComponent<platform::PolygonCollider2D>();
}

void SpawnZone::Start() {
    // The zone can be found only from Start on; Instance gives none before that.
    Slot() = this;
    if (!m_Taken) TakeOutline();
}

void SpawnZone::OnDestroy() {
    if (Slot().get() == this) Slot().Reset();
}

// Returns the first problem found as text for the log, or an empty text when the outline can be
// used.
std::string SpawnZone::CheckOutline(const std::vector<Vector2>& points) {
    if (points.size() < 3) return "the outline has " + std::to_string(points.size()) + " points; an arena needs three";
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        if (!Finite(a)) return "point " + std::to_string(i) + " is not a number";
        if ((b - a).sqrMagnitude() < TINY * TINY)
            return "points " + std::to_string(i) + " and " + std::to_string((i + 1) % points.size()) +
                   " are the same (an edge of no length)";
    }
    float twiceArea = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        // The sum is twice the signed area, so the winding changes only the sign: a square of 100
        // by 100 gives 20000 or -20000. Points on one line enclose nothing and give about 0.
        twiceArea += a.x * b.y - b.x * a.y;
    }
    if (std::fabs(twiceArea) < 1.0f) return "the outline's points lie on one line";
    return {};
}

void SpawnZone::TakeOutline() {
    m_Taken = true;
    std::vector<Vector2> points;
    if (ArenaOutline) points = ArenaOutline->points();
    // Repeated points make edges of no length; drop them before judging the rest.
    std::vector<Vector2> kept;
    for (Vector2 p : points) {
        if (!Finite(p)) continue;
        if (!kept.empty() && (p - kept.back()).sqrMagnitude() < TINY * TINY) continue;
        kept.push_back(p);
    }
    while (kept.size() > 1 && (kept.front() - kept.back()).sqrMagnitude() < TINY * TINY) kept.pop_back();
    // The raw points are judged first so that the log names the real problem. If they pass,
    // nothing was dropped and the kept list is the same as the raw one.
    const std::string problem = CheckOutline(points);
    if (!problem.empty()) {
        const std::string rest = CheckOutline(kept);
        if (rest.empty()) {
            Log::ErrorF("SpawnZone: {}; the repeated points are left out", problem);
        } else {
            Log::ErrorF("SpawnZone: {}; a square arena of {} stands in", problem, 2 * FALLBACK_HALF_SIZE);
            const float h = FALLBACK_HALF_SIZE;
            kept = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        }
    }
    m_Points = std::move(kept);

    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (Vector2 p : m_Points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const Vector2 origin = gameObject() ? Vector2(transform()->position().x, transform()->position().y) : Vector2{};
    // The centre is the middle of the bounding box, not the average of the corners: a box from
    // (0,0) to (100,60) at scale 2 has its centre at (100,60) from the origin. It uses the scale
    // at this moment, while corners are scaled on each read, so the map's scale should be set
    // before the outline is taken.
    m_Center = origin + (lo + hi) * (0.5f * MapMananger::MapScale);

    // The probe marks where the last circle request was measured.
    if (!m_Probe && gameObject()) {
        platform::GameObject* probe = platform::GameObject::Create("DistanceTool(Import)", gameObject());
        probe->SetLayer(2);
        auto* c = probe->AddComponent<platform::CircleCollider2D>();
        c->SetRadius(0.1f);
        c->SetIsTrigger(true);
        m_Probe = probe;
    }
}

Vector2 SpawnZone::Origin() const {
    return gameObject() ? Vector2(transform()->position().x, transform()->position().y) : Vector2{};
}

Vector2 SpawnZone::Scaled(int index) const { return Scaled(Origin(), index); }

Vector2 SpawnZone::Scaled(Vector2 origin, int index) const {
    return origin + m_Points[static_cast<size_t>(index)] * MapMananger::MapScale;
}

int SpawnZone::GetNextPointIndex(int pointIndex) const {
    // Callers pass the index already raised by one; this only wraps it. With 4 points, 4 becomes
    // 0, which closes the outline.
    return pointIndex < static_cast<int>(m_Points.size()) ? pointIndex : 0;
}

bool SpawnZone::DrawEdgePoint(Vector2& a, Vector2& b, Vector2& d) {
    if (!m_Taken) TakeOutline();
    if (m_Points.size() < 2) return false;
    // Every edge is equally likely whatever its length, so short edges get more points per unit
    // than long ones.
    const int i = Random::Range(0, static_cast<int>(m_Points.size()));
    a = Scaled(i);
    b = Scaled(GetNextPointIndex(i + 1));
    d = a + (b - a) * Random::Range(0.0f, 1.0f);
    return true;
}

Vector2 SpawnZone::GetRandomPointDistanceEdge(float distance) {
    Vector2 a, b, d;
    if (!DrawEdgePoint(a, b, d)) return m_Center;
    const Vector2 e = m_Center - d;
    const float len = e.magnitude();
    const float s = std::sin(AngleBetween(b - a, e));
    // An edge pointing at the centre (or a centre on the edge) has no inside direction.
    if (len < TINY || s < 1e-4f) return m_Center;
    // Moving a fraction f along the path gives a distance of f * len * s from the edge's line, so
    // this is the smallest fraction that keeps the margin. A distance of 100 with a length of 400
    // and a sine of 1 gives 0.25, and the point falls between a quarter of the way and the centre.
    // The margin is held from the drawn edge only.
    const float lower = distance / s / len;
    const Vector2 p = d + e * Random::Range(lower, 1.0f);
    return Finite(p) ? p : m_Center;
}

Vector2 SpawnZone::GetRandomPoint() { return GetRandomPointDistanceEdge(DEFAULT_EDGE_DISTANCE); }

Vector2 SpawnZone::GetRandPosAtEdge(float distance) {
    Vector2 a, b, d;
    if (!DrawEdgePoint(a, b, d)) return m_Center;
    Vector2 e = m_Center - d;
    e = e.magnitude() < TINY ? Vector2{} : e.normalized();
    const float s = std::sin(AngleBetween(b - a, e));
    if (s < 1e-4f) return d;
    // Here the distance is exact and not a minimum: 30 from a wall met at 30 degrees, a sine of
    // 0.5, is 60 along the path.
    const Vector2 p = d + e * (distance / s);
    return Finite(p) ? p : d;
}

// The distance is the same on both sides of the wall, so Contains is needed to tell inside from
// outside. The normal points from the given point to the nearest wall and is zero on the wall
// itself.
float SpawnZone::DistanceToOutline(Vector2 point, Vector2* normal) const {
    float best = std::numeric_limits<float>::max();
    Vector2 bestNormal;
    const int n = static_cast<int>(m_Points.size());
    // Every unit asks each frame: the zone's place is read once, not per corner.
    const Vector2 origin = Origin();
    for (int i = 0; i < n; ++i) {
        const Vector2 q = ClosestOnSegment(Scaled(origin, i), Scaled(origin, GetNextPointIndex(i + 1)), point);
        const float dist = (q - point).magnitude();
        if (dist < best) {
            best = dist;
            bestNormal = dist > TINY ? (q - point).normalized() : Vector2{};
        }
    }
    if (normal) *normal = bestNormal;
    return n > 0 ? best : 0.0f;
}

bool SpawnZone::Contains(Vector2 p) const {
    bool inside = false;
    const int n = static_cast<int>(m_Points.size());
    const Vector2 origin = Origin();
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = Scaled(origin, i), b = Scaled(origin, j);
        // Counts the edges crossed by a ray to the right; an odd number means inside. A level edge
        // fails the first test, so the division by b.y - a.y never meets zero, and a corner shared
        // by two edges is not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Vector2 SpawnZone::KeepInside(Vector2 point, float edge) const {
    auto fits = [this, edge](Vector2 p) { return Contains(p) && DistanceToOutline(p) >= edge; };
    if (!Finite(point)) return m_Center;
    if (m_Points.size() < 3 || fits(point)) return point;
    // If even the centre lacks the margin, the search below has no fitting start, and the centre
    // is the answer.
    if (!fits(m_Center)) return m_Center;
    // Halving the line a fixed number of times: a point within a fraction of a unit of
    // the farthest one that fits, the same for the same arena on every machine.
    float inside = 0, outside = 1;
    for (int i = 0; i < 24; ++i) {
        const float mid = (inside + outside) * 0.5f;
        if (fits(m_Center + (point - m_Center) * mid)) inside = mid;
        else outside = mid;
    }
    // The lower bound is returned because it is the one tested to fit. After 24 halvings a line of
    // 1000 units is settled to about 0.00006.
    return m_Center + (point - m_Center) * inside;
}

Vector2 SpawnZone::GetRandomPointInsideCircle(Vector2 center, float radius, float edge) {
    if (!m_Taken) TakeOutline();
    if (platform::GameObject* probe = m_Probe.get()) probe->transform()->SetPosition(platform::Vector3(center));
    Vector2 n;
    const float a = std::fabs(DistanceToOutline(center, &n));
    if (a < radius + edge) {
        Vector2 v = m_Center - center;
        v = v.magnitude() < TINY ? Vector2{} : v.normalized();
        // The cosine tells how much of a step towards the centre leads away from the nearest wall.
        // With a radius of 100, an edge of 20 and a wall 60 away, 60 are missing: a cosine of 1
        // pushes 60, a cosine of 0.5 pushes 120.
        const float c = std::fabs(std::cos(AngleBetween(v, n)));
        // Pushing along the wall itself would never clear it: step straight in then.
        const float push = (radius + edge - a) / (c < 1e-3f ? 1.0f : c);
        center += v * push;
    }
    const float angle = Random::Range(0.0f, 2.0f * platform::Mathf::PI);
    // The square root spreads the points evenly over the disc. A roll of 0.25 gives half the
    // radius, so a quarter of the points fall in the inner half, which holds a quarter of the
    // area.
    const float r = std::sqrt(Random::value());
    const Vector2 p = center + Vector2(std::cos(angle), std::sin(angle)) * (r * radius);
    return Finite(p) ? p : m_Center;
}

} // namespace bagfire
