// Whole waves of the battle scene: the start, the backpack, the waves with their spawns,
// the wave end and the rest, the finish with its records.
#include "DirectorFixture.h"

#include "platform/engine/SceneManager.h"

namespace bagfire::test {
namespace {

class BattleRunTest : public DirectorFixture {};

TEST_F(BattleRunTest, AFirstWaveSpawnsEndsAndOpensTheBackpackForTheSecond) {
    LoadBattle();
    ASSERT_NE(Player(), nullptr);
    EXPECT_EQ(GameManager::MatchState(), MatchState::Wait);
    EXPECT_EQ(RunData::GameWave, 0);
    Player()->killsPerSecond = 4;
    ASSERT_EQ(PlaceRowWeapons(1), 1);
    PressStart();
    ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    EXPECT_TRUE(StepUntil([this] { return Spawner()->Enemies().Count() > 0; }, 5));
    ASSERT_TRUE(StepUntil([this] { return BackpackShown(); }, 60)) << "the wave did not end";
    EXPECT_EQ(GameManager::MatchState(), MatchState::Shoping);
    EXPECT_EQ(RunData::GameWave, 1);
    EXPECT_GT(Player()->kills, 0);
}

} // namespace
} // namespace bagfire::test
