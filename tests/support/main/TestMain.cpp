// Entry point of every test program: resets all static state around each test and
// keeps the console quiet unless BAGFIRE_TEST_LOG is set.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace {
class ResetListener : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { bagfire::platform::ResetAll(); }
    void OnTestEnd(const testing::TestInfo&) override { bagfire::platform::ResetAll(); }
};
} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("BAGFIRE_TEST_LOG")) bagfire::platform::Log::SetConsoleEnabled(false);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
    return RUN_ALL_TESTS();
}
