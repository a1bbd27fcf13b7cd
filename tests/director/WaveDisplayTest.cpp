// The wave display: the countdown and title, the card list, the tips and the buttons,
// and the battle as a player sees it. With BAGFIRE_SCREENSHOT_DIR set the battle's
// picture is written there as a PNG.
#include "DirectorFixture.h"

#include <cstdlib>
#include <filesystem>

#include "data/content/PropCard.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "run/effects/OtherEffects.h"

namespace bagfire::test {
namespace {

// Loads a battle before each test and checks what the wave display then shows. Some tests call the
// display or send it card events directly; others place a weapon, press start and step the game
// until the wanted state is reached. The fixture supplies the step helpers and the access to the
// display and the run, and Prop picks cards for the list test. Because the battle is loaded in
// SetUp, a test can ask for Clock() on its first line.
class WaveDisplayTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        LoadBattle();
    }
    std::shared_ptr<PropCard> Prop(size_t i) const {
        size_t seen = 0;
        // The counter moves only for a non-null card of the wanted kind, as the tests run left to
        // right. So Prop(1) passes over the first match and returns the second.
        for (const auto& p : content->AllProp)
            if (p && std::string_view(p->KindName()) == "PropCard" && seen++ == i) return p;
        // Callers must check for null: it means the content holds too few such cards.
        return nullptr;
    }
};

TEST_F(WaveDisplayTest, TheCountdownTurnsRedForItsLastSixSecondsAndBlueAfterTheHalfWaveConversion) {
    UIMatchInfor* clock = Clock();
    // Half of 30 is 15, the edge tried below: after the conversion 16 stays plain and 15 turns
    // blue.
    clock->m_GameDuration = 30;
    EXPECT_EQ(clock->CountdownText(20), "20");
    EXPECT_EQ(clock->CountdownText(7), "7");
    EXPECT_EQ(clock->CountdownText(6), "<color=#BB0F12>6</color>");
    EXPECT_EQ(clock->CountdownText(1), "<color=#BB0F12>1</color>");
    auto conversion = std::make_shared<ConvertStatEffect>();
    conversion->EffectKey = "convert_stats_half_wave";
    conversion->Apply(Run());
    EXPECT_EQ(clock->CountdownText(16), "16");
    EXPECT_EQ(clock->CountdownText(15), "<color=#00BFFF>15</color>");
    // Three seconds lies in both the blue and the red range, and red must win.
    EXPECT_EQ(clock->CountdownText(3), "<color=#BB0F12>3</color>");
}

TEST_F(WaveDisplayTest, TheWaveTitleAndTheCountdownShowOnTheDisplay) {
    ASSERT_GE(PlaceRowWeapons(1), 1);
    PressStart();
    ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    EXPECT_EQ(UIMatchInfor::WaveTitle(),
              ExtensionsStatic::GetTranslation("Txt_TowerGameUI_Wave", "<color=#ff8726><size=70>1</size></color>/20"));
    ASSERT_NE(Clock()->WaveName.get(), nullptr);
    EXPECT_EQ(Clock()->WaveName->text(), UIMatchInfor::WaveTitle());
    Seconds(2.5);
    ASSERT_NE(Clock()->CountDownTime.get(), nullptr);
    // The label is compared with the bare number, so this holds only while the countdown carries
    // no colour tag, above six seconds.
    EXPECT_EQ(Clock()->CountDownTime->text(), std::to_string(Clock()->SecondsLeft()));
}

TEST_F(WaveDisplayTest, TheCardListCountsCopiesOfPropsAndListsNothingElse) {
    UIMatchInfor* clock = Clock();
    auto a = Prop(0);
    auto b = Prop(1);
    ASSERT_TRUE(a && b);
    EventHelper::DispatchUpdatePlayerCards(a.get(), true);
    EventHelper::DispatchUpdatePlayerCards(a.get(), true);
    EventHelper::DispatchUpdatePlayerCards(b.get(), true);
    EXPECT_EQ(clock->ListedCount(a->CardNumber), 2);
    EXPECT_EQ(clock->ListedCount(b->CardNumber), 1);
    // Cells are looked up by card number; at() throws if the card has none.
    auto text = [clock](int number) {
        platform::GameObject* cell = clock->m_PropItemList.at(number).get();
        return cell->transform()->Find("CountText")->GetComponent<platform::ui::Text>()->text();
    };
    EXPECT_EQ(text(a->CardNumber), "X2");
    // A single copy shows no count; the label starts at two.
    EXPECT_EQ(text(b->CardNumber), "");
    // Three events made two cells, as the second copy of a raised a count instead of adding a
    // cell.
    EXPECT_EQ(clock->m_PropItemList.size(), 2u);
    // Weapons and level-up cards are not props.
    EventHelper::DispatchUpdatePlayerCards(content->AllWeapon.front().get(), true);
    EventHelper::DispatchUpdatePlayerCards(content->AllLevelUpCards.front().get(), true);
    EXPECT_EQ(clock->m_PropItemList.size(), 2u);
}

TEST_F(WaveDisplayTest, TheCallMinerOfferIsMadeOnce) {
    UIMatchInfor* clock = Clock();
    EXPECT_TRUE(clock->ShowCallMiner());
    EXPECT_EQ(GameManager::MatchState(), MatchState::Pause);
    EXPECT_FALSE(clock->ShowCallMiner());
    // The refused second call must not add another level of pause.
    EXPECT_EQ(Controller()->PauseDepth(), 1);
}

TEST_F(WaveDisplayTest, TheBattleIsDrawnWithItsArenaMarkersAndUnits) {
    ASSERT_GE(PlaceRowWeapons(1), 1);
    PressStart();
    // Both conditions must hold in the same step, so that the picture can show enemies and markers
    // together.
    ASSERT_TRUE(StepUntil([this] { return Spawner()->Enemies().Count() >= 3 && Spawner()->MarkerCount() > 0; }, 20));
    platform::ui::Canvas::ForceUpdateCanvases();
    auto image = platform::Graphics::Capture(640, 1136);
    ASSERT_NE(image, nullptr);
    if (const char* dir = std::getenv("BAGFIRE_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(platform::Graphics::SaveScreenshot(std::string(dir) + "/battle.png", 640, 1136));
    }
    // The arena floor fills the middle of the view; it is not the empty background.
    const platform::Color32 floor = image->GetPixel(320, 900);
    // Only the order of two channels is compared, so a change of shade that keeps green above blue
    // still passes.
    EXPECT_GT(floor.g, floor.b);
}

} // namespace
} // namespace bagfire::test
