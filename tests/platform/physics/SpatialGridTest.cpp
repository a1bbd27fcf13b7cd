#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/SpatialGrid.h"

using namespace bagfire::platform;

namespace {

// The grid must report exactly what a scan of every box would, once each,
// whatever the boxes' sizes (cell-sized, spanning many cells, huge) and moves,
// in a small world and in one far wider than the finest cells: for queries
// between pictures and for the pair search of a step.
class SpatialGridSpan : public ::testing::TestWithParam<float> {};

TEST_P(SpatialGridSpan, QueriesAndPairsMatchABruteForceScanThroughMoves) {
    const float span = GetParam();
    SpatialGrid grid(1.0f);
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
        uint32_t tag = 1u << (i % 3);
        int32_t id = grid.Create(t, tag);
        boxes.push_back({t, tag, id, true});
    }
    // Far out of any sensible range: still found, by queries that reach them.
    for (float far : {-2.0e8f, 3.0e8f}) {
        Aabb t{far, far, far + 1, far + 1};
        int32_t id = grid.Create(t, 1u);
        boxes.push_back({t, 1u, id, true});
    }
    // The step's pair search: tag 1 meets 1 and 4, tag 2 meets only 4.
    const uint32_t meets[32] = {1u | 4u, 4u, 1u | 2u};
    auto checkPairs = [&](int round, const char* when) {
        std::set<std::pair<int32_t, int32_t>> pairs;
        grid.ForEachPair(meets, [&](int32_t a, const Aabb& ba, int32_t b, const Aabb& bb) {
            EXPECT_TRUE(ba == grid.Box(a) && bb == grid.Box(b));
            EXPECT_TRUE(pairs.insert({std::min(a, b), std::max(a, b)}).second) << "pair seen twice";
        });
        std::set<std::pair<int32_t, int32_t>> want;
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                if (a.alive && b.alive && (meets[__builtin_ctz(a.tag)] & b.tag) && a.tight.Overlaps(b.tight))
                    want.insert({std::min(a.id, b.id), std::max(a.id, b.id)});
            }
        ASSERT_EQ(pairs, want) << "round " << round << ", " << when;
    };
    auto checkQuery = [&](const Aabb& query, uint32_t mask, const std::string& where) {
        std::vector<int32_t> got;
        grid.Query(query, [&](int32_t id) { got.push_back(id); return true; }, mask);
        std::vector<int32_t> want;
        for (auto& b : boxes)
            if (b.alive && (b.tag & mask) && b.tight.Overlaps(query)) want.push_back(b.id);
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got, want) << where;
    };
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
                grid.Move(b.id, b.tight);
            }
        }
        checkPairs(round, "after the crowd moved");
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
                    int32_t id = grid.Create(t, 2u);
                    boxes.push_back({t, 2u, id, true});
                    continue;
                }
                float dx = rng.Range(-0.5f, 0.5f) * span * 0.1f, dy = rng.Range(-0.5f, 0.5f);
                b.tight = {b.tight.lx + dx, b.tight.ly + dy, b.tight.ux + dx, b.tight.uy + dy};
                grid.Move(b.id, b.tight);
            }
            Aabb query = randomBox();
            if (q == 19) query.ux = query.lx + 2.5f * span;  // across the whole world
            if (q == 18) query = {-3.0e8f, -3.0e8f, 4.0e8f, 4.0e8f};  // everything
            checkQuery(query, q % 2 ? ~0u : 1u, "round " + std::to_string(round) + " query " + std::to_string(q));
        }
        // A handful of changes after a fresh picture, too few to draw it again:
        // nudges that stay in their cell (rewritten in place) and ones that leave
        // it, a box gone, a new one and one changing tag (listed aside). The pair
        // search and the queries must see them all.
        checkPairs(round, "with a fresh picture");
        for (int c = 0; c < 12; ++c) {
            Box& b = boxes[static_cast<size_t>(rng.Range(0, static_cast<int>(boxes.size())))];
            if (!b.alive) continue;
            float d = c < 9 ? 0.02f : 1.5f;
            b.tight = {b.tight.lx + d, b.tight.ly - d, b.tight.ux + d, b.tight.uy - d};
            grid.Move(b.id, b.tight);
        }
        for (Box& b : boxes)
            if (b.alive) {
                if (round % 2) {
                    grid.Destroy(b.id);
                    b.alive = false;
                } else {
                    b.tag = b.tag == 4u ? 1u : b.tag << 1;
                    grid.SetTag(b.id, b.tag);
                }
                break;
            }
        Aabb t = randomBox();
        boxes.push_back({t, 4u, grid.Create(t, 4u), true});
        checkPairs(round, "after a few changes");
        checkQuery(randomBox(), ~0u, "round " + std::to_string(round) + " after a few changes");
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, SpatialGridSpan, ::testing::Values(20.0f, 400.0f));

} // namespace
