#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"

namespace bagfire {
namespace {

using testing::FakeEffectKinds;
using testing::ShippedContentDir;

TEST(ShippedContent, LoadsWithNoErrorAndHoldsEveryNamedId) {
    FakeEffectKinds effects;
    ContentReport report = ContentDatabase::Check(ShippedContentDir());
    EXPECT_TRUE(report.Ok()) << report.ToText();
}

} // namespace
} // namespace bagfire
