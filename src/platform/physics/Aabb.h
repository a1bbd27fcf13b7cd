#pragma once
// Axis-aligned box of the physics broad phase, in the backend's units.

namespace bagfire::platform {

struct Aabb {
    float lx = 0, ly = 0, ux = 0, uy = 0;
    bool Overlaps(const Aabb& o) const { return lx <= o.ux && o.lx <= ux && ly <= o.uy && o.ly <= uy; }
    /// The same test without early exits, for loops that sift many boxes.
    bool OverlapsNoBranch(const Aabb& o) const {
        return (lx <= o.ux) & (o.lx <= ux) & (ly <= o.uy) & (o.ly <= uy);
    }
    bool operator==(const Aabb&) const = default;
    bool Contains(const Aabb& o) const { return lx <= o.lx && ly <= o.ly && o.ux <= ux && o.uy <= uy; }
};

} // namespace bagfire::platform
