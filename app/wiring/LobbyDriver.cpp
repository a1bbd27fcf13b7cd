/*
 * A state machine that takes one run from the lobby to the loaded battle scene, pressing what a
 * player would press. Step does the work of the current state and returns; the usual path is
 * WaitLobby, AnswerChain, CheckLoadout, PressStart, WaitBattle, with FillLoadout and BackToBattle
 * in between when too few weapons are carried. Enter starts a state's clock and frame count, from
 * which the waits and limits are measured. The caller steps it once per frame until it answers
 * Done, then reads the stamina and weapon figures, or Failed, then reads failure().
 */
#include "wiring/LobbyDriver.h"

#include <fmt/format.h>

#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/save/SaveManager.h"
#include "framework/app/AppFlow.h"
#include "framework/app/SceneMgr.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/lobby/weapons/MenuEquipBag.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/lobby/weapons/UIEquipItem.h"
#include "wiring/DriverSteps.h"

namespace bagfire {

using platform::Log;
namespace ui = platform::ui;

namespace {

using driver::ButtonIn;
using driver::Tap;

// Real-time limit, counted from Enter, for the states that wait on a page, a popup or the battle
// scene; the first wait for the lobby has a longer one.
constexpr double STEP_SECONDS = 30;

int CarriedNow() {
    auto content = GameData::Instance();
    return content ? static_cast<int>(content->GetEquipedWeapons().size()) : 0;
}

// Only an open Tips3 toast counts; other popups give null and are left to the overlay handling in
// AnswerChain. A null manager gives a null toast, so the test stops before mgr is used.
UIMenuToast* OpenDialog() {
    UIManagers* mgr = UIManagers::Instance();
    auto* toast = mgr ? mgr->GetMenu<UIMenuToast>(MenuType::MenuToast) : nullptr;
    if (!toast || !mgr->IsOverlayMenu(toast) || toast->typeId != ToastType::Tips3 || toast->closed()) return nullptr;
    return toast;
}


} // namespace

LobbyDriver::LobbyDriver(driver::ScreenShots& shots, int runNumber, int difficulty)
    : m_shots(shots), m_runNumber(runNumber), m_difficulty(difficulty) {
    // The wait for the lobby starts now: a later run's driver is made long after the clock's start.
    Enter(State::WaitLobby);
}

// False comes in two kinds: with m_failure set for a missing or locked difficulty, and with it
// unset when the page did not take the selection, for which the caller supplies a text. A negative
// m_difficulty keeps the page's own choice.
bool LobbyDriver::SelectDifficulty(UIChoicePage& page) {
    if (m_difficulty < 0) return true;
    auto content = GameData::Instance();
    // Indexes start at 0: with 3 difficulties, 2 is the last one and 3 fails here. An empty slot
    // counts as missing.
    if (!content || m_difficulty >= static_cast<int>(content->AllDifficulty.size()) ||
        !content->AllDifficulty[static_cast<size_t>(m_difficulty)]) {
        m_failure = fmt::format("there is no difficulty {} (the content has {})", m_difficulty,
                                content ? content->AllDifficulty.size() : 0);
        return false;
    }
    const auto& card = content->AllDifficulty[static_cast<size_t>(m_difficulty)];
    // A difficulty the account has not reached yet is opened for it, as a tester's account
    // would be: the soak plays every difficulty on fresh accounts.
    if (card->IsLock()) {
        SaveManager* sm = SaveManager::Instance();
        if (sm) sm->UpdateLockState(card->ItemName, 1);
        // Asked again because there may be no save manager, or the update may not have opened the
        // card.
        if (card->IsLock()) {
            m_failure = fmt::format("difficulty {} stays locked", m_difficulty);
            return false;
        }
        Log::MessageF("Driver: difficulty {} opened for this account", m_difficulty);
    }
    if (page.m_SelectDifficulty != card) {
        page.CurLevelIndex = m_difficulty;
        page.SelectLevel(m_difficulty);
    }
    return page.m_SelectDifficulty == card;
}

// Step adds 1 before it looks at the state, so the first Step in a new state sees m_stateFrames as
// 1. The tests for 1, 2 and multiples of 30 depend on this.
void LobbyDriver::Enter(State next) {
    m_state = next;
    m_stateStart = platform::Time::realtimeSinceStartupAsDouble();
    m_stateFrames = 0;
}

// Serves as a limit and, in AnswerChain, also as a minimum wait.
bool LobbyDriver::TimedOut(double seconds) {
    return platform::Time::realtimeSinceStartupAsDouble() - m_stateStart > seconds;
}

// After this a further Step would answer Done, so the caller must stop at the first Failed;
// HeadlessDriver does, as GiveUp keeps Drive from stepping again.
LobbyDriver::Outcome LobbyDriver::Fail(const std::string& why) {
    m_failure = why;  // the headless driver reports it
    m_state = State::Finished;
    return Outcome::Failed;
}

void LobbyDriver::Shot(const std::string& name) { m_shots.Shot(name); }

LobbyDriver::Outcome LobbyDriver::Step() {
    ++m_stateFrames;
    UIManagers* mgr = UIManagers::Instance();
    auto* page = mgr ? mgr->GetMenu<UIChoicePage>(MenuType::MenuChoicePage) : nullptr;
    switch (m_state) {
    case State::WaitLobby:
        if (platform::SceneManager::GetActiveScene().name() == AppFlow::MENU_SCENE && page &&
            page->gameObject()->activeInHierarchy() && Navigation::ins() && m_stateFrames > 1) {
            Enter(State::AnswerChain);
        } else if (TimedOut(120)) {
            return Fail("the lobby did not come up");
        }
        return Outcome::Running;
    case State::AnswerChain:
        // The chain may offer to resume a stored run: the driver starts afresh instead.
        if (UIMenuToast* dialog = OpenDialog()) {
            Tap(ButtonIn(dialog, "Tips3/BtnClose"), "cancel on the resume offer");
            return Outcome::Running;
        }
        // The chain waits 0.3 s for its unlock check; a second more lets every popup settle.
        if (!TimedOut(1.5)) return Outcome::Running;
        if (UIMenuBase* popup = driver::TopOverlay(); popup || mgr->GetCurrentMenu() != page) {
            // The popups a run's end brings (rewards, unlocks): closed as a player would.
            UIMenuBase* shown = popup ? popup : mgr->GetCurrentMenu();
            // One try every 30 frames, at 30, 60, 90 and so on, leaves a popup time to react. The
            // time limit below runs from entering the state, so several popups in a row share it.
            if (m_stateFrames % 30 == 0)
                if (ui::Button* button = driver::CloseButton(shown)) {
                    Shot("lobby_popup_" + driver::MenuName(shown));
                    Tap(button, driver::MenuName(shown) + "'s " + button->gameObject()->name());
                }
            if (TimedOut(STEP_SECONDS))
                return Fail("a popup covers the battle page and cannot be closed: " + driver::MenuName(shown));
            return Outcome::Running;
        }
        Shot("lobby");
        Enter(State::CheckLoadout);
        return Outcome::Running;
    case State::CheckLoadout:
        if (CarriedNow() >= SaveManager::MaxTakeEquipNumber()) {
            Enter(State::PressStart);
            return Outcome::Running;
        }
        Log::MessageF("Driver: {} of {} weapons carried; filling the loadout", CarriedNow(), SaveManager::MaxTakeEquipNumber());
        if (!Tap(ButtonIn(Navigation::ins(), "BtnLoadout"), "the weapons tab")) return Fail("the weapons tab cannot be pressed");
        Enter(State::FillLoadout);
        return Outcome::Running;
    case State::FillLoadout: {
        auto* bag = mgr->GetMenu<MenuEquipBag>(MenuType::MenuEquipBag);
        if (!bag || !bag->gameObject()->activeInHierarchy()) {
            if (TimedOut(STEP_SECONDS)) return Fail("the loadout page did not open");
            return Outcome::Running;
        }
        if (m_stateFrames == 2) Shot("loadout");
        if (CarriedNow() >= SaveManager::MaxTakeEquipNumber()) {
            Shot("loadout");
            Enter(State::BackToBattle);
            return Outcome::Running;
        }
        UIEquipItem* row = nullptr;
        // One weapon per Step: the first active row is used and the count is read again on the
        // next frame. If 2 of 4 were carried and each tap added one, two Steps would fill the
        // loadout and a third would leave the state.
        for (UIEquipItem* r : bag->EquipItems)
            if (r->gameObject()->activeInHierarchy()) {
                row = r;
                break;
            }
        if (!row) return Fail("the loadout is short and no unlocked weapon is left to carry");
        ui::PointerEventData click;
        if (!row->IsSelected()) row->OnPointerClick(click);
        if (!Tap(ButtonIn(row, "SelectItem/Button2"), "take on")) return Fail("a weapon could not be taken on");
        if (TimedOut(STEP_SECONDS)) return Fail("the loadout could not be filled");
        return Outcome::Running;
    }
    case State::BackToBattle:
        if (page && page->gameObject()->activeInHierarchy()) {
            Enter(State::PressStart);
        } else if (m_stateFrames == 1) {
            // Pressed on the state's first frame only; later frames just wait, so a press that did
            // not work shows up as the timeout.
            Tap(ButtonIn(Navigation::ins(), "BtnBattle"), "the battle tab");
        } else if (TimedOut(STEP_SECONDS)) {
            return Fail("the battle page did not come back");
        }
        return Outcome::Running;
    case State::PressStart: {
        if (!page || !page->gameObject()->activeInHierarchy()) return Fail("the battle page is gone");
        if (!SelectDifficulty(*page)) return Fail(m_failure.empty() ? "the difficulty could not be selected" : m_failure);
        SaveManager* sm = SaveManager::Instance();
        // Read before the tap, so that the difference from m_staminaAfter shows what the start
        // cost.
        m_staminaBefore = sm ? sm->state.StrengthNumber : 0;
        // Also covers a negative m_difficulty, for which SelectDifficulty returns without looking
        // at the card.
        if (!page->m_SelectDifficulty || page->m_SelectDifficulty->IsLock()) return Fail("no open difficulty is selected");
        Shot("battle_page");
        if (!Tap(page->StartButton.empty() ? nullptr : page->StartButton[0], "start")) return Fail("start cannot be pressed");
        Enter(State::WaitBattle);
        return Outcome::Running;
    }
    case State::WaitBattle:
        if (platform::SceneManager::GetActiveScene().name() == AppFlow::GAME_SCENE) {
            SaveManager* sm = SaveManager::Instance();
            m_staminaAfter = sm ? sm->state.StrengthNumber : 0;
            m_carried = CarriedNow();
            Log::MessageF("Driver: run {} starts: difficulty {} ({}), {} weapons carried, stamina {} -> {}", m_runNumber,
                          RunData::Difficulty ? RunData::Difficulty->Level() : -1,
                          RunData::Difficulty ? ExtensionsStatic::GetTranslation(RunData::Difficulty->ItemName) : "",
                          m_carried, m_staminaBefore, m_staminaAfter);
            Log::Message("Driver: the battle scene is up");
            m_state = State::Finished;
            return Outcome::Done;
        }
        // A page that is still up and not starting on the third frame means the press started
        // nothing; failing here saves waiting out the limit. The two frames before that give the
        // start time to get going.
        if (page && page->gameObject()->activeInHierarchy() && !page->IsStarting() && m_stateFrames > 2)
            return Fail("the start was refused (see above)");
        if (TimedOut(STEP_SECONDS)) return Fail("the battle scene did not load");
        return Outcome::Running;
    case State::Finished: return Outcome::Done;
    }
    return Outcome::Running;
}

} // namespace bagfire
