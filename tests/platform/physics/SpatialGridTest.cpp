#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/SpatialGrid.h"

using namespace bagfire::platform;

namespace {

// The grid must report exactly what a scan of every box would, once each,
// whatever the boxes' sizes (cell-sized, spanning many cells, huge) and moves,
// also in a world wide enough that far-apart cells share the grid's buckets.
class SpatialGridSpan : public ::testing::TestWithParam<float> {};

TEST_P(SpatialGridSpan, QueriesMatchABruteForceScanThroughMoves) {
    const float span = GetParam();
    SpatialGrid grid(1.0f, 0.1f);
    XoshiroSource rng(3);
    struct Box { Aabb tight; uint32_t tag; int32_t id; bool alive; };
    std::vector<Box> boxes;
    auto randomBox = [&] {
        float x = rng.Range(-span, span), y = rng.Range(-span, span);
        float w = rng.Value() < 0.05f ? rng.Range(10.0f, 40.0f) : rng.Range(0.05f, 3.0f);
        float h = rng.Value() < 0.05f ? rng.Range(10.0f, 40.0f) : rng.Range(0.05f, 3.0f);
        return Aabb{x, y, x + w, y + h};
    };
    for (int i = 0; i < 400; ++i) {
        Aabb t = randomBox();
        int32_t id = grid.Create(t, nullptr);
        uint32_t tag = 1u << (i % 3);
        grid.SetTag(id, tag);
        boxes.push_back({t, tag, id, true});
    }
    // Far out of any sensible range: still found, by queries that reach them.
    for (float far : {-2.0e8f, 3.0e8f}) {
        Aabb t{far, far, far + 1, far + 1};
        int32_t id = grid.Create(t, nullptr);
        grid.SetTag(id, 1u);
        boxes.push_back({t, 1u, id, true});
    }
    for (int round = 0; round < 30; ++round) {
        for (auto& b : boxes) {
            if (!b.alive) continue;
            float r = rng.Value();
            if (r < 0.02f) {
                grid.Destroy(b.id);
                b.alive = false;
            } else if (r < 0.6f) {
                float dx = rng.Range(-0.3f, 0.3f), dy = rng.Range(-0.3f, 0.3f);
                if (rng.Value() < 0.05f) dx *= 50;  // a teleport
                b.tight = {b.tight.lx + dx, b.tight.ly + dy, b.tight.ux + dx, b.tight.uy + dy};
                grid.Move(b.id, b.tight, dx, dy);
            }
        }
        for (int q = 0; q < 20; ++q) {
            // A few changes between queries (fewer than it takes to rebuild the
            // exact picture): moves, a removal, and a new box reusing a freed id.
            for (int c = 0; c < q % 4; ++c) {
                Box& b = boxes[static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.size())))];
                if (!b.alive) continue;
                if (c == 2) {
                    grid.Destroy(b.id);
                    b.alive = false;
                    Aabb t = randomBox();
                    int32_t id = grid.Create(t, nullptr);
                    grid.SetTag(id, 2u);
                    boxes.push_back({t, 2u, id, true});
                    continue;
                }
                float dx = rng.Range(-0.5f, 0.5f) * span * 0.1f, dy = rng.Range(-0.5f, 0.5f);
                b.tight = {b.tight.lx + dx, b.tight.ly + dy, b.tight.ux + dx, b.tight.uy + dy};
                grid.Move(b.id, b.tight, dx, dy);
            }
            Aabb query = randomBox();
            if (q == 19) query.ux = query.lx + 2.5f * span;  // wider than the buckets wrap
            if (q == 18) query = {-3.0e8f, -3.0e8f, 4.0e8f, 4.0e8f};  // everything
            uint32_t mask = q % 2 ? ~0u : 1u;
            std::vector<int32_t> got;
            grid.Query(query, [&](int32_t id) { got.push_back(id); return true; }, mask, true);
            std::vector<int32_t> want;
            for (auto& b : boxes)
                if (b.alive && (b.tag & mask) && b.tight.Overlaps(query)) want.push_back(b.id);
            std::sort(got.begin(), got.end());
            std::sort(want.begin(), want.end());
            ASSERT_EQ(got, want) << "round " << round << " query " << q;
            // Fat boxes contain the tight ones, so a fat query finds at least as many.
            std::set<int32_t> fat;
            grid.Query(query, [&](int32_t id) { EXPECT_TRUE(fat.insert(id).second); return true; }, mask, false);
            for (int32_t id : want) EXPECT_TRUE(fat.count(id));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, SpatialGridSpan, ::testing::Values(20.0f, 400.0f));

} // namespace
