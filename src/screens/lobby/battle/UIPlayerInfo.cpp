/*
 * Runs the wait before a match: a countdown, players joining over time, and the start through the
 * battle page. Open finds or makes the panel and Init arms it; Update then steps the wait for the
 * current mode, and single-player mode has none. ReadyTime and InitPlayerTime are separate timers,
 * and either one at or below 0 is switched off. The ways to a start meet in AutoGameStart, which
 * lets one through per Init.
 */
#include "screens/lobby/battle/UIPlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/lobby/battle/UIPlayerItem.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;
using Mode = ServerGameConfig::GameMode;

namespace {
// The cast drops the fraction: 4.9 shows as "(4)", and the last second reads "(0)".
std::string Countdown(float seconds) { return "(" + std::to_string(static_cast<int>(seconds)) + ")"; }
} // namespace

UIPlayerInfo* UIPlayerInfo::Open(UIChoicePage& page) {
    UIPlayerInfo* panel = page.GetComponentInChildren<UIPlayerInfo>(true);
    if (!panel) {
        platform::GameObject* go = ui::ViewAssets::Instantiate(VIEW, page.transform());
        panel = go ? go->GetComponent<UIPlayerInfo>() : nullptr;
        if (!panel) {
            Log::ErrorF("UIPlayerInfo: the view \"{}\" has no pre-match panel; it stays closed", VIEW);
            // The view was made but has no panel part, so the object is removed and not left lying
            // under the page.
            if (go) platform::Object::Destroy(go);
            return nullptr;
        }
    }
    panel->gameObject()->SetActive(true);
    panel->Init(&page);
    // Has to come after Init, which hides the slots; the local player then takes slot 0.
    if (ServerGameConfig::ins().mGameMode != Mode::Single)
        if (auto me = PlayerManager::ins().GetMyPlayer()) panel->InitPlayer(0, *me);
    return panel;
}

void UIPlayerInfo::Awake() {
    NetWorkTime = lobby::OptionalPart<ui::Text>(this, "NetWorkTime");
    TxtPlayerNums = lobby::OptionalPart<ui::Text>(this, "TxtPlayerNums");
    Players = gameObject()->GetComponentsInChildren<UIPlayerItem>(true);
    // Sorted by Index so that a position in the list is the slot number. SetPlayerReady relies on
    // this when it takes the front one as the local player's.
    std::sort(Players.begin(), Players.end(), [](const UIPlayerItem* a, const UIPlayerItem* b) { return a->Index < b->Index; });
}

// The parent of the number text, so that a label beside it is shown and hidden along with the
// number.
platform::GameObject* UIPlayerInfo::PlayerNumsRow() const {
    if (!TxtPlayerNums) return nullptr;
    platform::Transform* parent = TxtPlayerNums->transform()->parent();
    return parent ? parent->gameObject() : nullptr;
}

// Arms the wait afresh, so the same panel can serve another match. In single-player mode it stops
// after hiding the time and leaves the timers untouched.
void UIPlayerInfo::Init(UIChoicePage* page) {
    ChoicePage = page;
    const Mode mode = ServerGameConfig::ins().mGameMode;
    if (NetWorkTime) NetWorkTime->gameObject()->SetActive(mode != Mode::Single);
    if (mode == Mode::Single) return;
    ReadyTime = READY_SECONDS;
    PlayerNums = 0;
    InitPlayerTime = platform::Random::Range(1.0f, 5.0f);
    if (NetWorkTime) NetWorkTime->SetText(Countdown(READY_SECONDS));
    lobby::Show(PlayerNumsRow(), false);
    IsReady = false;
    m_started = false;
    m_refusedLogged = false;
    if (mode == Mode::Live) {
        // Live mode replaces the 1 to 5 second wait drawn above with one of at most a second, and
        // shows a head count.
        InitPlayerTime = platform::Random::Range(0.0f, 1.0f);
        lobby::Show(PlayerNumsRow(), true);
        if (TxtPlayerNums) TxtPlayerNums->SetText("0/" + std::to_string(PlayerMaxNums));
    }
    for (UIPlayerItem* slot : Players) slot->gameObject()->SetActive(false);
}

void UIPlayerInfo::InitPlayer(int index, const UserInfo& player) {
    if (ServerGameConfig::ins().mGameMode == Mode::Single) return;
    if (index < 0 || index >= static_cast<int>(Players.size())) {
        Log::WarningF("UIPlayerInfo: no slot {} of {}; player {} is not shown", index, Players.size(), player.AccountID);
        return;
    }
    UIPlayerItem* slot = Players[static_cast<size_t>(index)];
    slot->gameObject()->SetActive(true);
    slot->Init(player);
}

// Sets two marks because the modes look at different ones: the co-operative check reads the slots,
// the live step reads IsReady.
void UIPlayerInfo::SetPlayerReady() {
    if (!Players.empty()) Players.front()->SetReady();
    IsReady = true;
}

void UIPlayerInfo::CheckAllPlayerReady() {
    // Slots nobody has joined are asked too: with 4 slots and 3 of them ready, the match does not
    // start here.
    for (const UIPlayerItem* slot : Players)
        if (!slot->IsReady()) return;
    AutoGameStart();
    ReadyTime = 0;
}

void UIPlayerInfo::AutoReady() {
    if (UIChoicePage* page = ChoicePage.get()) page->AutoReady();
    // Ready as the player would be: the mark of slot 0 shows it, so that the slots can all be ready.
    SetPlayerReady();
}

void UIPlayerInfo::AutoGameStart() {
    if (m_started) return;
    // Set before the page is called. A countdown that runs out can reach this method twice in one
    // frame, and the second call has to do nothing.
    m_started = true;
    if (UIChoicePage* page = ChoicePage.get()) page->AutoGameStart();
    else Log::Warning("UIPlayerInfo: no battle page to start the match from");
}

// Returns true on the step that uses up the time. From 0.3 with a dt of 0.5, ReadyTime becomes
// -0.2, the text shows "(0)" and the callers' test for a time above 0 keeps them from coming back.
bool UIPlayerInfo::CountDown(float dt) {
    ReadyTime -= dt;
    if (NetWorkTime) NetWorkTime->SetText(Countdown(std::max(ReadyTime, 0.0f)));
    return ReadyTime <= 0;
}

void UIPlayerInfo::Update() {
    const float dt = platform::Time::deltaTime();
    switch (ServerGameConfig::ins().mGameMode) {
    case Mode::Cooperation: StepCooperation(dt); break;
    case Mode::Live: StepLive(dt); break;
    default: break;
    }
}

void UIPlayerInfo::StepCooperation(float dt) {
    if (ReadyTime > 0) {
        const bool ranOut = CountDown(dt);
        // Readied before the check, so that if the local player was the last one missing, the
        // match starts as a full one and the message below is not logged.
        if (ranOut) AutoReady();
        CheckAllPlayerReady();
        if (ranOut && !m_started) {
            // The wait has an end: whoever has joined plays.
            Log::Message("UIPlayerInfo: the countdown ran out before every slot was ready; the match starts");
            AutoGameStart();
        }
    }
    if (InitPlayerTime > 0) {
        InitPlayerTime -= dt;
        // The returns below leave the timer at or below 0, which ends the joining until the next
        // Init; only a join that goes ahead sets it again.
        if (InitPlayerTime > 0) return;
        PlayerManager& roster = PlayerManager::ins();
        const int count = static_cast<int>(roster.players.size());
        if (count >= MAX_MATCH_PLAYERS) return;
        if (count >= static_cast<int>(Players.size())) {
            // No slot to show another player in: the match takes no more.
            if (!m_refusedLogged) Log::MessageF("UIPlayerInfo: {} slots are full; no more players join", Players.size());
            m_refusedLogged = true;
            return;
        }
        InitPlayerTime = platform::Random::Range(1.0f, 5.0f);
        // count was taken before the roster grew, so it is the newcomer's slot: with one player
        // there already, the next goes to slot 1.
        if (auto bot = roster.InitPlayer()) InitPlayer(count, *bot);
    }
}

// Starts when the time runs out, however many have joined, or earlier once the local player is
// ready and the count is full.
void UIPlayerInfo::StepLive(float dt) {
    if (ReadyTime > 0) {
        if (CountDown(dt)) {
            AutoReady();
            AutoGameStart();
        } else if (IsReady && PlayerNums >= PlayerMaxNums) {
            AutoGameStart();
            ReadyTime = 0;
        }
    }
    if (InitPlayerTime > 0) {
        InitPlayerTime -= dt;
        if (InitPlayerTime > 0 || PlayerNums >= PlayerMaxNums) return;
        // Capped at the maximum: with a maximum of 50, 48 plus 4 gives 50. Live mode raises just
        // this number and fills no slots.
        PlayerNums = std::min(PlayerNums + platform::Random::Range(1, 5), PlayerMaxNums);
        InitPlayerTime = platform::Random::Range(0.0f, 0.5f);
        ShowPlayerNums();
    }
}

void UIPlayerInfo::ShowPlayerNums() {
    if (TxtPlayerNums) TxtPlayerNums->SetText(std::to_string(PlayerNums) + "/" + std::to_string(PlayerMaxNums));
}

} // namespace bagfire
