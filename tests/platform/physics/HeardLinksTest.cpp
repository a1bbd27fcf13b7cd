// The table of enters heard, checked against a plain list of pairs through a
// long seeded run: slots that hear a crowd (past what a list keeps in place),
// links made and ended in any order, slots cleared and taken over. The exits a
// collider gets on leaving the world come newest first, so the "last heard"
// answers must always name the newest link still there.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/physics/HeardLinks.h"

using namespace bagfire::platform;

namespace {

// The reference: every link in the order it was made.
struct Model {
    std::vector<std::pair<uint32_t, uint32_t>> links;
    bool Hears(uint32_t a, uint32_t b) const {
        return std::find(links.begin(), links.end(), std::make_pair(a, b)) != links.end();
    }
    uint32_t LastHeard(uint32_t a) const {
        for (auto it = links.rbegin(); it != links.rend(); ++it)
            if (it->first == a) return it->second;
        return HeardLinks::NONE;
    }
    uint32_t LastHeardBy(uint32_t b) const {
        for (auto it = links.rbegin(); it != links.rend(); ++it)
            if (it->second == b) return it->first;
        return HeardLinks::NONE;
    }
    bool Unlink(uint32_t a, uint32_t b) {
        auto it = std::find(links.begin(), links.end(), std::make_pair(a, b));
        if (it == links.end()) return false;
        links.erase(it);
        return true;
    }
    void Clear(uint32_t s) {
        links.erase(std::remove_if(links.begin(), links.end(), [&](auto& l) { return l.first == s || l.second == s; }),
                    links.end());
    }
};

TEST(HeardLinksTest, AgreesWithAPlainListOfPairsThroughALongChurn) {
    constexpr uint32_t SLOTS = 48;
    // Slot 0 stands for a weapon's range in a crowd: it links far more often
    // than the others, so its lists outgrow the room kept in place.
    XoshiroSource rng(11);
    HeardLinks links;
    Model model;
    long mostHeardBySlot0 = 0;
    auto pick = [&] { return rng.Range(0, 4) == 0 ? 0u : static_cast<uint32_t>(rng.Range(1, static_cast<int>(SLOTS))); };
    for (int step = 0; step < 20000; ++step) {
        uint32_t a = pick(), b = pick();
        int op = rng.Range(0, 100);
        SCOPED_TRACE(testing::Message() << "step " << step << " op " << op << " a " << a << " b " << b);
        if (op < 55) {
            ASSERT_EQ(links.Link(a, b), !model.Hears(a, b));
            if (!model.Hears(a, b)) model.links.push_back({a, b});
        } else if (op < 97) {
            ASSERT_EQ(links.Unlink(a, b), model.Unlink(a, b));
        } else {
            links.Clear(a);
            model.Clear(a);
        }
        mostHeardBySlot0 = std::max<long>(
            mostHeardBySlot0, std::count_if(model.links.begin(), model.links.end(), [](auto& l) { return l.first == 0; }));
        // The two slots touched and a third, in both directions.
        uint32_t c = pick();
        for (uint32_t s : {a, b, c}) {
            ASSERT_EQ(links.LastHeard(s), model.LastHeard(s));
            ASSERT_EQ(links.LastHeardBy(s), model.LastHeardBy(s));
        }
        ASSERT_EQ(links.Hears(a, b), model.Hears(a, b));
        ASSERT_EQ(links.Hears(b, a), model.Hears(b, a));
        ASSERT_EQ(links.Hears(c, a), model.Hears(c, a));
    }
    // Slot 0 heard a crowd at some point of the run.
    EXPECT_GT(mostHeardBySlot0, 20);

    // Draining a slot the way a collider leaving the world does: newest first.
    for (uint32_t other = links.LastHeard(0); other != HeardLinks::NONE; other = links.LastHeard(0)) {
        ASSERT_EQ(other, model.LastHeard(0));
        ASSERT_TRUE(links.Unlink(0, other));
        model.Unlink(0, other);
    }
    EXPECT_EQ(model.LastHeard(0), HeardLinks::NONE);
    // Unknown slots, far past any used, are simply not linked.
    EXPECT_FALSE(links.Hears(5000, 1));
    EXPECT_FALSE(links.Unlink(1, 5000));
    EXPECT_EQ(links.LastHeard(5000), HeardLinks::NONE);
    links.Clear(5000);
}

} // namespace
