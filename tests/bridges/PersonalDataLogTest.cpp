#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "BridgesTestSupport.h"

namespace {

/// Runs every other test of this program again with its log on the console.
std::string RunTheOtherTests() {
    // The shell that runs the command has its own /proc/self: name this program by its path.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command =
        "BAGFIRE_TEST_LOG=1 '" + self + "' --gtest_filter=-PersonalDataLog.* --gtest_color=no 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
    output += pclose(pipe) == 0 ? "\n(all passed)" : "\n(some failed)";
    return output;
}

} // namespace

TEST(PersonalDataLog, NoLineOfTheBridgeTestsHoldsANameAnIdNumberOrAPhoneNumber) {
    const std::string output = RunTheOtherTests();
    ASSERT_NE(output.find("(all passed)"), std::string::npos) << output;
    // The run did type them, so their absence means something.
    ASSERT_NE(output.find("实名认证成功"), std::string::npos);
    ASSERT_NE(output.find("FeedBack: sent"), std::string::npos);
    for (const char* secret : {bagfire::test::TEST_NAME, bagfire::test::TEST_ID_ADULT, bagfire::test::TEST_ID_MINOR,
                               bagfire::test::TEST_PHONE}) {
        const size_t at = output.find(secret);
        EXPECT_EQ(at, std::string::npos) << secret << " appears in: "
                                         << output.substr(at == std::string::npos ? 0 : (at > 200 ? at - 200 : 0), 400);
    }
}
