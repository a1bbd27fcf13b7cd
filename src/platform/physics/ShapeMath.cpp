/*
 * Splits outlines into convex pieces and measures points and overlaps on them. ConvexPieces first
 * runs CleanOutline, which yields a counter-clockwise outline; the corner tests and the merging of
 * triangles rely on that winding. CleanConvexWinding applies the same thresholds without building
 * a new outline. ConvexPenetration also expects counter-clockwise input, since it derives outward
 * normals from the edge direction.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bagfire::platform::shapemath {
namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. Points on an edge count as inside, which keeps ear clipping
// from cutting through a vertex that touches the ear.
bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

// Support point of a convex polygon in direction d.
Vector2 Support(const std::vector<Vector2>& pts, Vector2 d) {
    // Needs at least one point. On a tie the earlier point stays.
    Vector2 best = pts[0];
    float bestDot = Vector2::Dot(best, d);
    for (auto& p : pts) {
        float v = Vector2::Dot(p, d);
        if (v > bestDot) { bestDot = v; best = p; }
    }
    return best;
}

} // namespace

Vector2 Rotate(Vector2 v, float angleDeg) {
    float r = angleDeg * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Shoelace sum, left undivided: a counter-clockwise unit square gives 2, a clockwise one -2.
float SignedArea2(const std::vector<Vector2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Cross(pts[i], pts[(i + 1) % n]);
    return a;
}

bool IsConvex(const std::vector<Vector2>& pts) {
    size_t n = pts.size();
    if (n < 3) return false;
    // Only a right turn is refused, so straight corners pass and a clockwise outline fails.
    for (size_t i = 0; i < n; ++i)
        if (Cross(pts[(i + 1) % n] - pts[i], pts[(i + 2) % n] - pts[(i + 1) % n]) < 0) return false;
    return true;
}

std::vector<Vector2> CleanOutline(const std::vector<Vector2>& in, float weld) {
    std::vector<Vector2> pts;
    for (auto& p : in)
        if (pts.empty() || (p - pts.back()).sqrMagnitude() > weld * weld) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).sqrMagnitude() <= weld * weld) pts.pop_back();
    // Collinear points only make thin slivers of the pieces.
    bool removed = true;
    // Stops at three points, so a flat triangle survives here and must be caught by the caller's
    // area check.
    while (removed && pts.size() > 3) {
        removed = false;
        for (size_t i = 0; i < pts.size(); ++i) {
            Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
            float len = (c - a).magnitude();
            // The cross product over the base length is the height of b above the line a-c. With a
            // weld of 0.01, b goes when it is less than 0.001 off that line.
            if (len <= 0 || std::fabs(Cross(b - a, c - a)) / len < weld * 0.1f) {
                pts.erase(pts.begin() + static_cast<long>(i));
                removed = true;
                // Removing a point gives its neighbours new corners, so the scan starts again.
                break;
            }
        }
    }
    if (SignedArea2(pts) < 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

int CleanConvexWinding(const std::vector<Vector2>& pts, int maxVertices, float weld) {
    size_t n = pts.size();
    if (n < 3 || static_cast<int>(n) > maxVertices) return 0;
    float area2 = SignedArea2(pts);
    if (std::fabs(area2) < weld * weld) return 0;
    // Multiplying by the sign lets one test find reflex corners in either winding.
    float sign = area2 > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
        if ((b - a).sqrMagnitude() <= weld * weld) return 0;  // CleanOutline would weld these
        float len = (c - a).magnitude();
        // The thinness test skips triangles because CleanOutline does not thin those either.
        if (len <= 0 || (n > 3 && std::fabs(Cross(b - a, c - a)) / len < weld * 0.1f)) return 0;  // or drop b
        if (Cross(b - a, c - b) * sign < 0) return 0;  // a reflex corner
    }
    return area2 > 0 ? 1 : -1;
}

std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& raw, int maxVertices, float weld) {
    std::vector<std::vector<Vector2>> out;
    auto pts = CleanOutline(raw, weld);
    if (pts.size() < 3 || std::fabs(SignedArea2(pts)) < weld * weld) return out;
    if (IsConvex(pts) && static_cast<int>(pts.size()) <= maxVertices) {
        out.push_back(pts);
        return out;
    }
    // Ear clipping; the triangles are then merged greedily while they stay convex.
    std::vector<Vector2> poly = pts;
    std::vector<std::vector<Vector2>> tris;
    // Each round clips one corner or ends the loop, so this bound is only a backstop; five points
    // allow 33 rounds.
    int guard = static_cast<int>(poly.size()) * static_cast<int>(poly.size()) + 8;
    while (poly.size() > 3 && guard-- > 0) {
        size_t n = poly.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = poly[(i + n - 1) % n], b = poly[i], c = poly[(i + 1) % n];
            // Straight corners are skipped too, as they would give a triangle without area.
            if (Cross(b - a, c - b) <= 0) continue;  // reflex corner
            bool inside = false;
            for (size_t j = 0; j < n && !inside; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                inside = PointInTriangle(poly[j], a, b, c);
            }
            if (inside) continue;
            tris.push_back({a, b, c});
            poly.erase(poly.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple outline; keep what was found
    }
    if (poly.size() == 3) tris.push_back(poly);

    for (auto& t : tris) {
        bool merged = false;
        for (auto& piece : out) {
            if (static_cast<int>(piece.size()) >= maxVertices) continue;
            // Find a shared edge (piece[k] -> piece[k+1] equals t[m+1] -> t[m]).
            for (size_t k = 0; k < piece.size() && !merged; ++k) {
                Vector2 p0 = piece[k], p1 = piece[(k + 1) % piece.size()];
                for (size_t m = 0; m < 3 && !merged; ++m) {
                    // Both outlines run counter-clockwise, so a shared edge appears in opposite
                    // directions. Exact comparison works because the corners are copies of the
                    // same outline points.
                    if (!(t[m] == p1 && t[(m + 1) % 3] == p0)) continue;
                    // Puts the triangle's third corner between the ends of the shared edge: piece
                    // A B C and triangle C B D, sharing B-C, become A B D C.
                    std::vector<Vector2> cand(piece.begin(), piece.begin() + static_cast<long>(k) + 1);
                    cand.push_back(t[(m + 2) % 3]);
                    cand.insert(cand.end(), piece.begin() + static_cast<long>(k) + 1, piece.end());
                    if (IsConvex(cand)) { piece = cand; merged = true; }
                }
            }
            if (merged) break;
        }
        // An unmerged triangle starts a piece of its own unless it is a sliver.
        if (!merged && std::fabs(SignedArea2(t)) > weld * weld) out.push_back(t);
    }
    return out;
}

// Even-odd rule: counts the edges crossed to the right of p. The uneven comparison of the y values
// counts a shared vertex once when the outline passes through it, and skips level edges, which
// would divide by zero. An empty outline contains no point.
bool PointInPolygon(const std::vector<Vector2>& pts, Vector2 p) {
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        const Vector2 &a = pts[i], &b = pts[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

Vector2 ClosestPointOnOutline(const std::vector<Vector2>& pts, Vector2 p) {
    Vector2 best = pts.empty() ? p : pts[0];
    float bestD = std::numeric_limits<float>::max();
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        Vector2 a = pts[i], b = pts[(i + 1) % n], ab = b - a;
        float len2 = ab.sqrMagnitude();
        // Clamping keeps the projection on the edge. For the edge (0,0) to (4,0) and p = (6,3), t
        // is 1.5, clamped to 1, which gives (4,0). A zero-length edge uses its start point.
        float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
        Vector2 q = a + ab * t;
        float d = (p - q).sqrMagnitude();
        if (d < bestD) { bestD = d; best = q; }
    }
    return best;
}

// Separating axis search: tries the edge normals of both polygons and keeps the axis with the
// least overlap, the shortest way out. A negative depth means the polygons are apart.
Penetration ConvexPenetration(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    Penetration best;
    best.depth = std::numeric_limits<float>::max();
    auto tryAxes = [&](const std::vector<Vector2>& poly, bool ofA) {
        for (size_t i = 0, n = poly.size(); i < n; ++i) {
            Vector2 e = poly[(i + 1) % n] - poly[i];
            Vector2 nrm = Vector2{e.y, -e.x}.normalized();  // outward for a counter-clockwise outline
            if (nrm == Vector2{}) continue;
            // Axis from B towards A: for an edge of A the outward normal points away
            // from A, so B sits along it; flip to point from B to A.
            Vector2 axis = ofA ? -nrm : nrm;
            Vector2 sa = Support(a, -axis), sb = Support(b, axis);
            // With A spanning x = 0 to 1, B spanning 0.8 to 1.8 and axis (-1, 0), sa lies at x = 1
            // and sb at 0.8, so the depth is 0.2.
            float depth = Vector2::Dot(sb - sa, axis);
            if (depth < best.depth) {
                best.depth = depth;
                best.axis = axis;
                best.pointA = sa;
                best.pointB = sb;
            }
        }
    };
    tryAxes(a, true);
    tryAxes(b, false);
    // No edge had a usable normal; zero depth then reads as no overlap.
    if (best.depth == std::numeric_limits<float>::max()) best.depth = 0;
    return best;
}

} // namespace bagfire::platform::shapemath
