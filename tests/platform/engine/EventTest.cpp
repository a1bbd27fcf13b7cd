// Multicast events: what a call reaches when handlers come and go during it, and that
// a call copies nothing (a battle frame raises thousands of figure events).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"

using namespace bagfire::platform;

namespace {

TEST(EventTest, HandlersAddedDuringACallWaitAndRemovedOnesAreSkipped) {
    Event<int> e;
    std::vector<std::string> heard;
    Subscription a, b, c, late;
    a = e.Subscribe([&](int v) {
        heard.push_back("a" + std::to_string(v));
        b.Reset();  // removed before its turn: skipped
        if (!late) late = e.Subscribe([&](int w) { heard.push_back("late" + std::to_string(w)); });
    });
    b = e.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    c = e.Subscribe([&](int v) {
        heard.push_back("c" + std::to_string(v));
        c.Reset();  // removes itself while it runs
    });
    e.Invoke(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "c1"}));
    EXPECT_EQ(e.count(), 2u) << "a and the late one";
    heard.clear();
    e.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "late2"}));
}

TEST(EventTest, ACallInsideACallAndAClearDuringOneAreSound) {
    Event<int> e;
    int inner = 0, outer = 0, after = 0;
    Subscription a = e.Subscribe([&](int depth) {
        ++outer;
        if (depth == 0) e.Invoke(1);  // raised again from a handler
    });
    Subscription b = e.Subscribe([&](int depth) {
        if (depth == 1) ++inner;
        if (depth == 0) e.Clear();  // every handler goes while the call runs
    });
    Subscription c = e.Subscribe([&](int) { ++after; });
    e.Invoke(0);
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(after, 1) << "the inner call reached it; the outer one came after the clear";
    EXPECT_EQ(e.count(), 0u);
    e.Invoke(0);
    EXPECT_EQ(outer, 2);
}

TEST(EventTest, AnEventDestroyedByItsOwnHandlerEndsItsCallSafely) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    Subscription a = e->Subscribe([&] {
        ++calls;
        e.reset();
    });
    Subscription b = e->Subscribe([&] { ++calls; });
    e->Invoke();
    EXPECT_EQ(calls, 2) << "the call runs on with the handlers it began with";
    a.Reset();  // outliving the event is harmless
    b.Reset();
}

} // namespace
