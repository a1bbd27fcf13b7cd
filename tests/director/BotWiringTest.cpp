// The shipped wiring drives the bots of the battle controller: made for the roster, they
// are linked to their records and grow once; each wave brings them in at full health;
// a round over stops them, the live mode's harvest grows them and the wave's end cleans
// them up.
#include "DirectorFixture.h"

#include "combat/player/AIPlayerController.h"
#include "combat/player/PlayerServices.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "director/battle/BattlePlayers.h"
#include "director/battle/DirectorHooks.h"
#include "platform/physics/Rigidbody2D.h"

namespace bagfire::test {
namespace {

class BotWiringTest : public DirectorFixture {};

TEST_F(BotWiringTest, TheControllersBotsAreBotPlayersThatGrowComeIntoTheWaveAndStopWithIt) {
    PlayerServices::RegisterTemplates();
    ASSERT_EQ(content->AIPlayerTemplate, AIPlayerController::TEMPLATE);
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Live, true, false);
    LoadBattle();
    GameManager* gm = Controller();
    gm->InitAIPlayer(2);
    ASSERT_EQ(gm->Bots().size(), 2u);
    std::vector<AIPlayerController*> bots;
    for (Unit* u : gm->Bots()) {
        auto* bot = dynamic_cast<AIPlayerController*>(u);
        ASSERT_NE(bot, nullptr);
        EXPECT_TRUE(bot->AIDataInitialised()) << "grown once when made";
        ASSERT_TRUE(bot->Info);
        EXPECT_EQ(bot->Info->PlayerController, bot) << "its record links back to it";
        EXPECT_NE(bot->Run(), RunData::ins()) << "a run state of its own";
        bots.push_back(bot);
    }

    ASSERT_GE(PlaceRowWeapons(1), 1);
    PressStart();
    ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    for (AIPlayerController* bot : bots) {
        EXPECT_FALSE(bot->IsDead);
        EXPECT_GT(bot->MaxStats.health, 0);
        EXPECT_EQ(bot->CurrentStats.health, bot->MaxStats.health) << "a wave starts at full health";
    }

    AIPlayerController* bot = bots.front();
    const int maxHp = bot->MaxStats.health;
    DirectorHooks::Get().AddBotDataEffects(*bot);
    EXPECT_EQ(bot->MaxStats.health, maxHp + 5) << "the harvest of the first wave";
    DirectorHooks::Get().BotRoundOver(*bot);
    EXPECT_EQ(bot->Rigidbody()->velocity(), platform::Vector2{});
    BattlePlayers::CleanUp(*bot);
    EXPECT_TRUE(bot->m_CleaningUp);
}

} // namespace
} // namespace bagfire::test
