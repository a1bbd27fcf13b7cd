#pragma once
// Plain 2D geometry used by the physics world: splitting outlines into convex
// pieces and measuring points against outlines. No backend types here.

#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform::shapemath {

/// Twice the signed area; positive for counter-clockwise outlines.
float SignedArea2(const std::vector<Vector2>& pts);
bool IsConvex(const std::vector<Vector2>& ccwPts);
/// Drops repeated and collinear points and returns a counter-clockwise outline.
std::vector<Vector2> CleanOutline(const std::vector<Vector2>& pts, float weld);
/// For an outline that CleanOutline would leave as it is (or only reverse) and
/// that is convex with at most `maxVertices` points: 1 when it runs
/// counter-clockwise, -1 when clockwise. 0 otherwise. Allocates nothing.
int CleanConvexWinding(const std::vector<Vector2>& pts, int maxVertices, float weld);
/// Convex pieces of at most `maxVertices` points covering a simple outline.
std::vector<std::vector<Vector2>> ConvexPieces(const std::vector<Vector2>& pts, int maxVertices, float weld);

bool PointInPolygon(const std::vector<Vector2>& pts, Vector2 p);
/// Closest point on the outline's edges to `p`.
Vector2 ClosestPointOnOutline(const std::vector<Vector2>& pts, Vector2 p);

/// Penetration of two overlapping convex polygons along their best separating
/// axis (positive depth); `axis` points from B towards A.
struct Penetration {
    float depth = 0;
    Vector2 axis;
    Vector2 pointA, pointB;
};
Penetration ConvexPenetration(const std::vector<Vector2>& a, const std::vector<Vector2>& b);

Vector2 Rotate(Vector2 v, float angleDeg);

} // namespace bagfire::platform::shapemath
