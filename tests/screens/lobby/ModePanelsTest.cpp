// The two panels over the battle page for the other modes: the mixed-mode ticket panel
// (tickets, ads towards a ticket, entering a mixed run) and the co-op and live pre-match
// panel (the countdown, the bots filling the slots, the live counter, the match start).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "LobbyFixture.h"
#include "data/content/DifficultyCard.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/CurrentSettings.h"
#include "data/save/SaveData.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/fx/Effects.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/lobby/battle/MixModeTips.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/lobby/battle/UIPlayerInfo.h"
#include "screens/lobby/battle/UIPlayerItem.h"
#include "support/ui/ScreenWords.h"

namespace bagfire::test {
namespace {

using platform::LogCapture;
using platform::LogLevel;
using platform::SceneManager;
using Mode = ServerGameConfig::GameMode;

// Runs the mixed-mode ticket panel and the pre-match panel on a real battle page, with ads and
// event reports replaced by recorders so that a test decides when an ad completes. A test picks
// the game mode first, then opens the page, then the panel on it, because the panel sets itself up
// for the mode in force. From there frames of virtual time drive bots, counter and countdown until
// the page is starting and the scene changes. The outcomes are read back from labels, the save
// data, the shared roster and the static run state.
class ModePanelsTest : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        platform::Effects::RegisterComponentTypes();
        // A fixed seed makes the random draws repeat from run to run, so the waits below meet the
        // same bot arrivals each time.
        platform::Random::InitState(7);
        // Name and label are joined by one space, so a test can look for a whole entry such as
        // "EnterGame Single_Normal_MixRun" and count it.
        UIServices::Get().ReportEvent = [this](const std::string& name, const std::string& label) {
            reports.push_back(name + " " + label);
        };
        // Stands in for the ad service: it accepts the request but does not complete it. The
        // success callback is kept in adSuccess, and the test calls it when the ad is meant to
        // have been watched to the end.
        UIServices::Get().ShowAD = [this](int style, std::function<void()> ok, std::function<void()> fail,
                                          std::function<void()> shown) {
            EXPECT_EQ(style, 3) << "a rewarded video";
            EXPECT_FALSE(fail) << "no failure callback";
            EXPECT_FALSE(shown) << "no shown callback";
            ++adRequests;
            adSuccess = std::move(ok);
            return true;
        };
    }
    // Opens the battle page and keeps it for the later checks. The result is null when the view
    // does not load, which is why the tests assert on it before they open a panel.
    UIChoicePage* OpenPage() {
        page = Page<UIChoicePage>(MenuType::MenuChoicePage);
        return page;
    }
    std::string Scene() const { return SceneManager::GetActiveScene().name(); }
    /// The difficulty a match started now should take: the last one the account has opened.
    std::shared_ptr<DifficultyCard> LastOpenDifficulty() {
        // The loop has no early exit, so a later unlocked entry replaces an earlier one: with
        // entries 0, 1 and 2 open and 3 locked, the result is entry 2. It stays null when nothing
        // is open.
        std::shared_ptr<DifficultyCard> last;
        for (const auto& d : Content().AllDifficulty)
            if (d && !d->IsLock()) last = d;
        return last;
    }
    // Counts the local player too, so a lobby without bots has size 1 and a full match has size 4.
    int RosterSize() const { return static_cast<int>(PlayerManager::ins().players.size()); }
    /// Steps frame by frame until `done` holds or `seconds` of game time have passed.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each frame, so no frame is spent once it holds, and again
        // after the last one. The limit is in whole frames: 16 seconds are at most 960 steps.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    UIChoicePage* page = nullptr;
    std::vector<std::string> reports;
    int adRequests = 0;
    std::function<void()> adSuccess;
};

// ---- Mixed-mode tickets

TEST_F(ModePanelsTest, AFreshAccountHoldsOneTicketAndNoAds) {
    ASSERT_NE(OpenPage(), nullptr);
    LogCapture log;
    MixModeTips* tips = MixModeTips::Open(*page);
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(tips->gameObject()->activeInHierarchy());
    EXPECT_EQ(TextOf(tips, "TxtTicketsNum"), "x1");
    EXPECT_EQ(TextOf(tips, "TxtTicketsAdNum"), "(0/3)");
    // A second Open must hand back the existing panel; another instance would lie on top of it and
    // show its own copy of the counts.
    EXPECT_EQ(MixModeTips::Open(*page), tips) << "the page keeps one panel";
}

TEST_F(ModePanelsTest, EveryThirdCompletedAdEarnsATicket) {
    // Two ads are on the account already, so the next completed one makes three, reaches the price
    // shown as "/3", pays one ticket and sets the count back to zero.
    SaveData::ins().MixModeAdNum(2);
    ASSERT_NE(OpenPage(), nullptr);
    MixModeTips* tips = MixModeTips::Open(*page);
    EXPECT_EQ(TextOf(tips, "TxtTicketsAdNum"), "(2/3)");

    // An ad that fails or is closed early never calls back: nothing changes.
    ASSERT_TRUE(Tap(tips, "BtnAd"));
    EXPECT_EQ(adRequests, 1);
    // Dropping the callback plays the part of an ad that did not complete. It also makes the check
    // after the next tap meaningful, since a callback found there can only come from the new
    // request.
    adSuccess = {};
    StepSeconds(1);
    EXPECT_EQ(SaveData::ins().MixModeAdNum(), 2);
    EXPECT_EQ(TextOf(tips, "TxtTicketsNum"), "x1");

    ASSERT_TRUE(Tap(tips, "BtnAd"));
    ASSERT_TRUE(adSuccess);
    adSuccess();
    EXPECT_EQ(TextOf(tips, "TxtTicketsNum"), "x2");
    EXPECT_EQ(TextOf(tips, "TxtTicketsAdNum"), "(0/3)");
    EXPECT_EQ(SaveData::ins().MixModeTicket(), 2);
    EXPECT_EQ(SaveData::ins().MixModeAdNum(), 0);

    // The price comes from the configuration.
    ClientStaticConfig config = ClientStaticConfig::Instance();
    // The configuration is changed on a copy and then installed as a whole. The panel is already
    // open at this point, so the label "(1/5)" shows that the price is read again when an ad
    // completes, and one ad out of five earns no ticket.
    config.MixModePrice = 5;
    ClientStaticConfig::SetInstance(config);
    ASSERT_TRUE(Tap(tips, "BtnAd"));
    adSuccess();
    EXPECT_EQ(TextOf(tips, "TxtTicketsAdNum"), "(1/5)");
    EXPECT_EQ(SaveData::ins().MixModeTicket(), 2);
}

TEST_F(ModePanelsTest, AnAdThatCompletesAfterThePanelHasGoneStillCounts) {
    ASSERT_NE(OpenPage(), nullptr);
    MixModeTips* tips = MixModeTips::Open(*page);
    ASSERT_TRUE(Tap(tips, "BtnAd"));
    // The panel is destroyed and a frame passes while the ad is still pending. The callback must
    // therefore book the ad in the save data without relying on the panel being there.
    platform::Object::Destroy(tips->gameObject());
    Step();
    adSuccess();
    EXPECT_EQ(SaveData::ins().MixModeAdNum(), 1);
}

TEST_F(ModePanelsTest, EnteringWithoutATicketDoesNothing) {
    SaveData::ins().MixModeTicket(0);
    ASSERT_NE(OpenPage(), nullptr);
    MixModeTips* tips = MixModeTips::Open(*page);
    EXPECT_EQ(TextOf(tips, "TxtTicketsNum"), "x0");
    ASSERT_TRUE(Tap(tips, "BtnEnter"));
    EXPECT_TRUE(tips->gameObject()->activeSelf()) << "the panel stays open";
    EXPECT_FALSE(page->IsStarting());
    EXPECT_FALSE(RunData::IsMixRun);
    // Three seconds are enough for the scene change in the test with a ticket, so still being in
    // "Menu" after the same wait shows that no start was set going.
    StepSeconds(3);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(ModePanelsTest, ATicketEntersAMixedRun) {
    ASSERT_NE(OpenPage(), nullptr);
    MixModeTips* tips = MixModeTips::Open(*page);
    // The account's single ticket is spent by this tap, at once and before the scene changes: the
    // count goes from 1 to 0 while the page is only starting.
    ASSERT_TRUE(Tap(tips, "BtnEnter"));
    EXPECT_EQ(SaveData::ins().MixModeTicket(), 0);
    EXPECT_FALSE(tips->gameObject()->activeSelf());
    EXPECT_TRUE(RunData::IsMixRun) << "the spent ticket marks the run";
    EXPECT_TRUE(page->IsStarting());
    StepSeconds(3);
    EXPECT_EQ(Scene(), "GameLevel");
    // The label carries the mixed run, and a count of exactly one rules out a start that is
    // reported twice.
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "EnterGame Single_Normal_MixRun"), 1);
}

TEST_F(ModePanelsTest, BackClosesThePanelAndTheNextSelectionIsAPlainRun) {
    ASSERT_NE(OpenPage(), nullptr);
    MixModeTips* tips = MixModeTips::Open(*page);
    ASSERT_TRUE(Tap(tips, "BtnBack"));
    EXPECT_FALSE(tips->gameObject()->activeSelf());
    EXPECT_EQ(SaveData::ins().MixModeTicket(), 1);
    EXPECT_FALSE(page->IsStarting());

    // The flag is static and outlives a page, so it is set by hand here to show that Init clears
    // it. Without that, a plain run would go on as a mixed one.
    RunData::IsMixRun = true;  // left over from a mixed run
    page->Init();
    EXPECT_FALSE(RunData::IsMixRun) << "the page's new selection starts a plain run";
}

// ---- The pre-match panel

TEST_F(ModePanelsTest, InTheSingleModeThePanelOnlyHidesItsCountdown) {
    ASSERT_NE(OpenPage(), nullptr);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    ASSERT_NE(panel, nullptr);
    // Slot 1 is switched on by hand so that a second Init which touched the slots would show up as
    // a change.
    panel->Players[1]->gameObject()->SetActive(true);
    panel->Init(page);
    EXPECT_FALSE(Shown(panel, "NetWorkTime"));
    EXPECT_TRUE(panel->Players[1]->gameObject()->activeSelf()) << "the slots stay as they are";
    EXPECT_EQ(panel->ReadyTime, 0);
    EXPECT_EQ(panel->InitPlayerTime, 0);
    // Longer than both the 15 seconds in which bots fill a co-op match and the 30 seconds of its
    // countdown, so either would have shown itself by now.
    StepSeconds(40);
    EXPECT_EQ(RosterSize(), 1) << "no bot joins";
    EXPECT_FALSE(page->IsStarting());
}

TEST_F(ModePanelsTest, ACoopMatchFillsItsSlotsWithBotsCountsDownAndStarts) {
    PassLevel(1);
    // Clearing two difficulties opens more than the first while the content's last stays locked.
    // The start then has to pick an open one in between, and a choice of simply the first or the
    // last entry would fail below.
    for (int level : {0, 1}) SaveData::ins().SetDifficultyMaxLevel(level, 20);  // the first two cleared
    ServerGameConfig::ins().EnterMode(Mode::Cooperation, false, false);
    ASSERT_NE(OpenPage(), nullptr);
    // The page has selected the same difficulty already (its last open one).
    ASSERT_EQ(RunData::Difficulty, LastOpenDifficulty());
    // Read after the page has applied its difficulty and before the panel starts the match on the
    // same one. If the start added the difficulty's effect on top instead of replacing it, this
    // value would differ at the end.
    const int enemyHealth = RunData::ins()->GetInt("enemy_health");
    EXPECT_GT(enemyHealth, 0);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Players.size(), 4u);
    EXPECT_EQ(TextOf(panel, "NetWorkTime"), "(30)");
    EXPECT_FALSE(Shown(panel, "PlayerNumsRow")) << "the counter is the live mode's";
    EXPECT_TRUE(Shown(panel, "Player0"));
    EXPECT_EQ(TextOf(panel, "Player0/PlayerName"), ExtensionsStatic::GetTranslation("Txt_Widget_You"));
    EXPECT_FALSE(panel->Players[0]->IsReady());
    EXPECT_NE(panel->Players[0]->m_PreviewArmature, nullptr) << "the head of the player's character";
    Step();
    // The label drops the fraction: after one frame 30 - 1/60 is about 29.98, which is shown as
    // 29.
    EXPECT_EQ(TextOf(panel, "NetWorkTime"), "(29)");

    // Three bots join within 15 s, each ready at once in the slot of its place in the roster.
    ASSERT_TRUE(StepUntil([this] { return RosterSize() == UIPlayerInfo::MAX_MATCH_PLAYERS; }, 16));
    // Slot and roster share their index, with the local player at 0, so the bots are compared from
    // index 1 on.
    const auto& roster = PlayerManager::ins().players;
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_TRUE(panel->Players[static_cast<size_t>(i)]->gameObject()->activeSelf());
        EXPECT_TRUE(panel->Players[static_cast<size_t>(i)]->IsReady());
        EXPECT_EQ(TextOf(panel->Players[static_cast<size_t>(i)], "PlayerName"), roster[static_cast<size_t>(i)]->UserName);
    }
    // Everybody but the local player is ready: the wait goes on.
    StepSeconds(5);
    EXPECT_FALSE(page->IsStarting());
    EXPECT_LE(panel->InitPlayerTime, 0) << "a full roster takes no more bots";
    EXPECT_EQ(RosterSize(), 4);

    // The countdown readies the player, marks slot 0 and starts the match on the hardest open difficulty.
    ASSERT_TRUE(StepUntil([this] { return page->IsStarting(); }, 30));
    EXPECT_TRUE(panel->Players[0]->IsReady());
    EXPECT_TRUE(panel->IsPlayerReady());
    EXPECT_LE(panel->ReadyTime, 0);
    ASSERT_NE(LastOpenDifficulty(), nullptr);
    EXPECT_EQ(RunData::Difficulty, LastOpenDifficulty());
    EXPECT_NE(RunData::Difficulty, Content().AllDifficulty.back()) << "not the content's last, which is locked";
    EXPECT_EQ(RunData::ins()->GetInt("enemy_health"), enemyHealth) << "the difficulty counts once";
    ASSERT_TRUE(StepUntil([this] { return Scene() == "GameLevel"; }, 5));
    EXPECT_EQ(RosterSize(), 4) << "the bots go into the battle";
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "EnterGame Cooperation_Normal_Normal"), 1);
}

TEST_F(ModePanelsTest, TheCoopStartNeedsSlotZeroReadyToo) {
    ServerGameConfig::ins().EnterMode(Mode::Cooperation, false, false);
    ASSERT_NE(OpenPage(), nullptr);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    ASSERT_TRUE(StepUntil([this] { return RosterSize() == 4; }, 16));
    // The bots are ready as soon as they join, so for these ten frames slot 0 is the one thing
    // that holds the match back.
    Step(10);
    EXPECT_FALSE(page->IsStarting()) << "slot 0 is not ready";
    panel->SetPlayerReady();
    // Readiness is acted on in the panel's next frame, so one step is needed between the call and
    // the start.
    Step();
    EXPECT_TRUE(page->IsStarting()) << "every slot ready: the match starts before the countdown ends";
    // The countdown still had about half its time or more left when the roster filled; the early
    // start sets it to zero.
    EXPECT_EQ(panel->ReadyTime, 0);
}

// One way for the countdown to end. With framesLeft 1.0 the next frame brings it to exactly zero,
// and with 0.5 it passes zero and ends half a frame below.
struct CountdownCase {
    const char* what;
    Mode mode;
    float framesLeft;  // the countdown's time left, in frames
};

// Lets the test framework print a failing case by its name instead of its raw bytes; it is found
// because it stands in the namespace of the type.
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.what; }

class CountdownEnd : public ModePanelsTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownEnd, TheCountdownStartsTheMatchWhenItReachesZeroExactlyOrPassesIt) {
    const CountdownCase& c = GetParam();
    ServerGameConfig::ins().EnterMode(c.mode, false, false);
    ASSERT_NE(OpenPage(), nullptr);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    // A co-op start needs a full roster, so the bots come first and only slot 0 is left unready.
    // The live mode fills no slots and can go straight to the countdown.
    if (c.mode == Mode::Cooperation) {
        ASSERT_TRUE(StepUntil([this] { return RosterSize() == 4; }, 16));
    }
    Step();
    // The length is taken from the running clock so that subtracting the same float gives exactly
    // zero. A literal such as 1/60 could leave a tiny rounding remainder, and the exact case would
    // not be tested.
    const float frame = platform::Time::deltaTime();
    ASSERT_GT(frame, 0);
    panel->ReadyTime = frame * c.framesLeft;
    // Setting the time must not start anything by itself; the start belongs to the frame that
    // follows.
    EXPECT_FALSE(page->IsStarting());
    Step();
    EXPECT_LE(panel->ReadyTime, 0);
    EXPECT_TRUE(panel->Players[0]->IsReady()) << "the automatic ready marks slot 0";
    EXPECT_TRUE(page->IsStarting());
    ASSERT_TRUE(StepUntil([this] { return Scene() == "GameLevel"; }, 5));
}

// Both modes are run with both endings. The last argument names each case after its text, so these
// texts must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(ModePanels, CountdownEnd,
                         ::testing::Values(CountdownCase{"CoopExactlyZero", Mode::Cooperation, 1.0f},
                                           CountdownCase{"CoopBelowZero", Mode::Cooperation, 0.5f},
                                           CountdownCase{"LiveExactlyZero", Mode::Live, 1.0f},
                                           CountdownCase{"LiveBelowZero", Mode::Live, 0.5f}),
                         [](const ::testing::TestParamInfo<CountdownCase>& info) { return std::string(info.param.what); });

TEST_F(ModePanelsTest, AFifthPlayerIsRefused) {
    ServerGameConfig::ins().EnterMode(Mode::Cooperation, false, false);
    ASSERT_NE(OpenPage(), nullptr);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    ASSERT_TRUE(StepUntil([this] { return RosterSize() == 4; }, 16));
    // Ten more seconds give a fifth player time to join but stay within the countdown, as at most
    // 16 of its 30 seconds were used to fill the roster.
    StepSeconds(10);
    EXPECT_EQ(RosterSize(), 4) << "the roster takes bots while it holds at most three players";
    auto fifth = std::make_shared<UserInfo>();
    fifth->UserName = "Fifth";
    LogCapture log;
    // Slots run from 0 to 3, so index 4 is the first one past the end. The call must leave the
    // slots untouched and log the slot number without the player's name.
    panel->InitPlayer(4, *fifth);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no slot 4"));
    EXPECT_FALSE(log.Contains("Fifth")) << "no player name in the log";
    for (const UIPlayerItem* slot : panel->Players) EXPECT_NE(TextOf(slot, "PlayerName"), "Fifth");
}

TEST_F(ModePanelsTest, APlayerBeyondTheAuthoredSlotsIsNotAddedToTheMatch) {
    ServerGameConfig::ins().EnterMode(Mode::Cooperation, false, false);
    ASSERT_NE(OpenPage(), nullptr);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    // A layout with three slots: the local player and two bots.
    platform::Object::DestroyImmediate(panel->Players.back()->gameObject());
    panel->Players.pop_back();
    // Past the 15 seconds in which three bots would have joined, yet before the countdown's end at
    // 30.
    StepSeconds(20);
    EXPECT_EQ(RosterSize(), 3) << "no bot joins without a slot to show it in";
    EXPECT_LE(panel->InitPlayerTime, 0);
}

TEST_F(ModePanelsTest, TheLiveCounterStopsAtAHundredAndAReadyPlayerStartsThere) {
    ServerGameConfig::ins().EnterMode(Mode::Live, false, false);
    ASSERT_NE(OpenPage(), nullptr);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    EXPECT_TRUE(Shown(panel, "PlayerNumsRow"));
    EXPECT_EQ(TextOf(panel, "TxtPlayerNums"), "0/100");
    EXPECT_LE(panel->InitPlayerTime, 1);
    // The player is ready from the start, so the full counter is the only condition still open.
    panel->SetPlayerReady();
    int full = -1, started = -1;
    // The limit is 1740 frames, one second short of the countdown, so a start seen in this loop
    // can only come from the counter.
    for (int frame = 0; frame < 60 * 29 && started < 0; ++frame) {
        Step();
        ASSERT_LE(panel->PlayerNums, 100);
        // Only the first full frame is kept. It is noted ahead of the start so that both are
        // measured on the same frame count and can be compared as full + 1.
        if (panel->PlayerNums == 100 && full < 0) full = frame;
        if (page->IsStarting()) started = frame;
    }
    ASSERT_GE(full, 0) << "the counter reached 100 before the countdown ran out";
    EXPECT_EQ(started, full + 1) << "a ready player starts as soon as the counter is full";
    EXPECT_EQ(TextOf(panel, "TxtPlayerNums"), "100/100");
    EXPECT_EQ(panel->ReadyTime, 0);
    EXPECT_EQ(RosterSize(), 1) << "the live counter is only a display";
}

TEST_F(ModePanelsTest, AnUnreadyLivePlayerWaitsForTheCountdown) {
    ServerGameConfig::ins().EnterMode(Mode::Live, false, false);
    ASSERT_NE(OpenPage(), nullptr);
    RunData* run = RunData::ins();
    // Taken before the panel opens, as the base for the comparison after the automatic ready.
    const int hp = run->GetInt("stat_max_hp");
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    // The counter is full by now with about 5 seconds of countdown left, so a start at this moment
    // would mean that a full counter alone was enough.
    StepSeconds(25);
    EXPECT_EQ(panel->PlayerNums, 100);
    EXPECT_FALSE(page->IsStarting());
    ASSERT_TRUE(StepUntil([this] { return page->IsStarting(); }, 6));
    EXPECT_TRUE(panel->IsPlayerReady());
    // Readying in the live mode raises the player's health at least tenfold: a value of 100 would
    // have to be 1000 or more.
    EXPECT_GE(run->GetInt("stat_max_hp"), hp * 10) << "readied for the live mode";
    ASSERT_TRUE(StepUntil([this] { return Scene() == "GameLevel"; }, 5));
}

/// The panels drawn over the battle page in both languages.
class ModePanelShots : public ModePanelsTest {
protected:
    void SetUp() override {
        ModePanelsTest::SetUp();
        // A portrait screen, set once the base fixture has built the lobby and before a test opens
        // its page and panels.
        platform::Screen::SetResolution(720, 1280);
        CarryWeapons(6);
    }
    void TearDown() override { platform::Screen::SetResolution(1280, 720); }

    /// `refill` writes again what the panel wrote in the language it was opened in.
    void Shot(const std::string& name, platform::Component* panel, const std::function<void()>& refill = {}) {
        for (const char* language : {"zh-CN", "en"}) {
            SCOPED_TRACE(name + " " + language);
            // The order matters: the language is stored, then announced to the listeners, and only
            // then are the texts refilled that the panel wrote itself, which would otherwise stay
            // in the previous language.
            CurrentSettings::Instance()->UpdateLanguage(language);
            EventHelper::DispatchChangeLanguage();
            if (refill) refill();
            Step(2);
            EXPECT_NE(platform::Graphics::Capture(), nullptr);
            // Overlaps are reported without ending the test, so one run lists each clashing pair
            // in both languages.
            for (const std::string& pair : OverlappingWords(panel->gameObject(), name)) ADD_FAILURE() << "words overlap: " << pair;
            if (const char* dir = std::getenv("BAGFIRE_SHOTS_DIR")) {
                std::filesystem::create_directories(dir);
                platform::Graphics::SaveScreenshot((std::filesystem::path(dir) / (name + "_" + language + ".png")).string());
            }
        }
    }
    /// The slots filled again from the roster, in the language shown now.
    static std::function<void()> Refill(UIPlayerInfo* panel) {
        return [panel] {
            const auto& roster = PlayerManager::ins().players;
            // Both sizes bound the loop, since roster and slots can differ: in the live mode the
            // roster holds one player and only slot 0 is written.
            for (size_t i = 0; i < roster.size() && i < panel->Players.size(); ++i) panel->InitPlayer(static_cast<int>(i), *roster[i]);
            // Readiness is applied last, on top of the slots just rewritten, and only when the
            // player was ready before, so that drawing does not ready anybody.
            if (panel->IsPlayerReady()) panel->SetPlayerReady();
        };
    }
};

TEST_F(ModePanelShots, ThePanelsAreDrawnWithTheirWordsApart) {
    ASSERT_NE(OpenPage(), nullptr);
    MixModeTips* tips = MixModeTips::Open(*page);
    SaveData::ins().MixModeAdNum(1);
    // The ad count was changed behind the open panel, so Init is called to bring its labels up to
    // date before the drawing.
    tips->Init();
    Shot("mix_mode_tips", tips);
    tips->OnClickBack();

    ServerGameConfig::ins().EnterMode(Mode::Cooperation, false, false);
    UIPlayerInfo* panel = UIPlayerInfo::Open(*page);
    // Stops at two bots, so the drawing has an empty slot and the match cannot start for lack of a
    // full roster.
    ASSERT_TRUE(StepUntil([this] { return RosterSize() == 3; }, 16));
    Shot("prematch_coop", panel, Refill(panel));

    // Walks a copy, because RemovePlayer changes the roster itself and would upset a loop over it.
    // The local player is kept, and the live drawing starts without the bots of the co-op one.
    for (const auto& bot : std::vector(PlayerManager::ins().players))
        if (bot->AccountID != PlayerManager::ins().AccountID) PlayerManager::ins().RemovePlayer(bot->AccountID);
    ServerGameConfig::ins().EnterMode(Mode::Live, false, false);
    panel = UIPlayerInfo::Open(*page);
    panel->SetPlayerReady();
    // Gives the counter time to move, so that the drawing shows a number in progress beside a
    // ready player.
    StepSeconds(4);
    Shot("prematch_live", panel, Refill(panel));
}

} // namespace
} // namespace bagfire::test
