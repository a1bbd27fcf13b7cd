#include <string>

#include <gtest/gtest.h>

#include "e2e/GameProcess.h"
#include "support/fs/TempDir.h"

using bagfire::test::GameRun;
using bagfire::test::RunGame;

TEST(StartUp, HeadlessRunGoesFromConsentToTheLobbyOffline) {
    bagfire::test::TempDir data;
    GameRun first = RunGame("--headless --data-dir " + data.Path().string());
    ASSERT_EQ(first.status, 0) << first.output;
    for (const char* step : {"Privacy: asking for consent", "Privacy: consent page up", "Driver: pressing agree",
                             "Privacy: agreed", "NetworkTime: synchronised", "FirstScene: configuration applied",
                             "FirstScene: start-up done, loading Menu", "Driver: the lobby is up"})
        EXPECT_NE(first.output.find(step), std::string::npos) << step << "\n" << first.output;
    // The driver's click on the page's agree button did the agreeing.
    EXPECT_EQ(first.output.find("agreeing directly"), std::string::npos) << first.output;
    // A clean start has nothing to warn about.
    for (const char* level : {"[warning]", "[error]"})
        EXPECT_EQ(first.output.find(level), std::string::npos) << first.output;

    // The consent is stored: the second start goes straight through.
    GameRun second = RunGame("--headless --data-dir " + data.Path().string());
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("Privacy: agreed earlier"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("Driver: pressing agree"), std::string::npos);
    EXPECT_EQ(second.output.find("consent page up"), std::string::npos) << "a returning player never sees the page";
    EXPECT_NE(second.output.find("Driver: the lobby is up"), std::string::npos);
    for (const char* level : {"[warning]", "[error]"})
        EXPECT_EQ(second.output.find(level), std::string::npos) << second.output;
}
