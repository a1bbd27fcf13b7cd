// The battle's callbacks keep small callables (a bound method, a lambda with a pointer
// or two) in place and bigger ones in a shared function. Both must behave the same:
// called with their arguments, never after their owner, safe while the list they are
// in grows under them.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/units/CombatCallback.h"

namespace bagfire {
namespace {

struct Owner : ListenerLifetime {
    int sum = 0;
    void Add(int v, int w) { sum += v * w; }
};

void AddToGlobal(int v, int w);
int g_sum = 0;
void AddToGlobal(int v, int w) { g_sum += v * w; }

using Cb = CombatCallback<int, int>;
using List = CombatCallbackList<int, int>;

TEST(CombatCallback, EveryKindOfCallableIsCalledWithItsArguments) {
    Owner owner;
    int sum = 0;
    int* other = &sum;
    const std::string name = "a capture too big to keep in place";
    const std::array<int, 6> weights{1, 1, 1, 1, 1, 1};
    struct Case {
        const char* what;
        Cb cb;
        const int* total;  // where the call adds v * w
    };
    std::vector<Case> cases;
    cases.push_back({"a bound method", Cb::Bind<&Owner::Add>(&owner), &owner.sum});
    cases.push_back({"a lambda with one reference", Cb::Owned(owner, 1, [&sum](int v, int w) { sum += v * w; }), &sum});
    cases.push_back({"a lambda with two pointers",
                     Cb::Owned(owner, 2, [&sum, other](int v, int w) { *other += v * w + 0 * sum; }), &sum});
    cases.push_back({"a lambda holding a string",
                     Cb::Owned(owner, 3, [&sum, name](int v, int w) { sum += v * w * (name.empty() ? 0 : 1); }), &sum});
    cases.push_back({"a lambda holding an array",
                     Cb::Owned(owner, 4, [&sum, weights](int v, int w) { sum += v * w * weights[5]; }), &sum});
    cases.push_back({"a std::function", Cb::Unowned(std::function<void(int, int)>([&sum](int v, int w) { sum += v * w; })),
                     &sum});
    cases.push_back({"a function pointer", Cb::Unowned(&AddToGlobal), &g_sum});
    cases.push_back({"a mutable lambda", Cb::Unowned([&sum, n = 0](int v, int w) mutable { sum += v * w + n++ * 0; }),
                     &sum});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(static_cast<bool>(c.cb));
        List list;
        list.Add(c.cb);
        const int before = *c.total;
        list.Invoke(3, 7);
        list.InvokeReverse(2, 5);
        EXPECT_EQ(*c.total - before, 31);
        EXPECT_TRUE(list.Contains(c.cb));  // a copy is "the same" callback
        EXPECT_TRUE(list.Remove(c.cb));
        EXPECT_TRUE(list.Empty());
    }
}

TEST(CombatCallback, EmptyFunctionsMakeEmptyCallbacks) {
    Owner owner;
    void (*none)(int, int) = nullptr;
    const Cb cases[] = {Cb{}, Cb::Unowned(std::function<void(int, int)>{}), Cb::Unowned(none),
                        Cb::Owned(owner, 1, std::function<void(int, int)>{}), Cb::Bind<&Owner::Add>(static_cast<Owner*>(nullptr))};
    for (const Cb& cb : cases) {
        EXPECT_FALSE(static_cast<bool>(cb));
        EXPECT_FALSE(cb.Alive());
        List list;
        list.Add(cb);
        EXPECT_EQ(list.Count(), 0);
        list.Invoke(1, 1);  // nothing to call, nothing to crash
    }
}

TEST(CombatCallback, UnownedFunctionsAreEqualOnlyToTheirCopies) {
    int calls = 0;
    auto make = [&calls] { return Cb::Unowned([&calls](int, int) { ++calls; }); };
    const Cb a = make(), b = make();                                   // one lambda type, two callbacks
    const Cb c = Cb::Unowned([&calls](int, int) { calls += 10; });    // another lambda type
    const Cb d = Cb::Unowned(std::function<void(int, int)>([](int, int) {}));
    const Cb e = Cb::Unowned(std::function<void(int, int)>([](int, int) {}));
    const Cb* all[] = {&a, &b, &c, &d, &e};
    for (const Cb* x : all)
        for (const Cb* y : all) EXPECT_EQ(*x == *y, x == y);
    List list;
    list.Add(a);
    list.Add(c);
    EXPECT_FALSE(list.Remove(b));  // not the same callback as a
    EXPECT_TRUE(list.Remove(Cb(a)));
    list.Invoke(0, 0);
    EXPECT_EQ(calls, 10);
}

TEST(CombatCallback, NothingIsCalledOnceItsOwnerIsGone) {
    int calls = 0;
    const std::string big = "kept in a shared function";
    List list;
    auto owner = std::make_unique<Owner>();
    list.Add(Cb::Bind<&Owner::Add>(owner.get()));
    list.Add(Cb::Owned(*owner, 1, [&calls](int, int) { ++calls; }));
    list.Add(Cb::Owned(*owner, 2, [&calls, big](int, int) { calls += big.empty() ? 0 : 1; }));
    list.Invoke(1, 1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(owner->sum, 1);
    owner.reset();
    EXPECT_EQ(list.Count(), 0);
    list.Invoke(1, 1);
    EXPECT_EQ(calls, 2);
}

TEST(CombatCallback, ACallMayGrowTheListUnderItAndStillReadItsCaptures) {
    // Each callback adds enough entries to move the list's storage while it runs, then
    // reads its own captures: they must be the callback's, not the moved entry's.
    Owner owner;
    for (const bool heavy : {false, true}) {
        SCOPED_TRACE(heavy ? "kept in a shared function" : "kept in place");
        List list;
        std::vector<int> seen;
        int later = 0;
        const std::string tag(heavy ? 40 : 0, 'x');
        auto grow = [&list, &later, &owner](int n) {
            for (int i = 0; i < n; ++i) list.Add(Cb::Owned(owner, 100 + i, [&later](int, int) { ++later; }));
        };
        if (heavy)
            list.Add(Cb::Owned(owner, 1, [&seen, grow, tag](int v, int) {
                grow(64);
                seen.push_back(v + static_cast<int>(tag.size()));
            }));
        else
            list.Add(Cb::Owned(owner, 1, [&seen, &grow](int v, int) {
                grow(64);
                seen.push_back(v);
            }));
        list.Invoke(5, 0);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], 5 + static_cast<int>(tag.size()));
        EXPECT_EQ(later, 0);  // added during the call: they wait for the next one
        EXPECT_EQ(list.Count(), 65);
        list.Invoke(1, 0);
        EXPECT_EQ(later, 64);
    }
}

} // namespace
} // namespace bagfire
