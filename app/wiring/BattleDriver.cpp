#include "wiring/BattleDriver.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "combat/player/PlayerHooks.h"
#include "combat/units/Unit.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GoodsConfig.h"
#include "data/save/SaveManager.h"
#include "director/battle/GameManager.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/SpawnZone.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/app/AppFlow.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/core/Log.h"
#include "platform/core/SeamList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "run/RunData.h"
#include "screens/lobby/cells/ADBuyUI.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/input/UIJoystick.h"
#include "screens/run/result/MenuGameOver.h"
#include "wiring/BattleWiring.h"
#include "wiring/PeripheryWiring.h"

namespace bagfire {

using platform::Log;
using platform::Vector2;
namespace ui = platform::ui;

namespace {

/// The pointer the movement stick is held with, apart from the taps' pointer 0.
constexpr int STICK_POINTER = 1;
/// How far from its centre the finger holds the stick.
constexpr float STICK_REACH = 60;
/// Enemies nearer than this push the policy's way.
constexpr float DANGER_RADIUS = 260;
/// Beyond this the nearest enemy pulls: about the reach of the starting weapons.
constexpr float WEAPON_REACH = 380;
/// Once a wave's time is up, how near the player goes to its last enemies.
constexpr float HUNT_DISTANCE = 120;
/// Nearer the arena's edge than this, the way bends back towards the middle.
constexpr float EDGE_MARGIN = 220;
/// Frames between two of the steering policy's decisions (a tenth of a second at 60 Hz).
constexpr int DECISION_FRAMES = 6;
/// Frames the result page takes to show all its goods.
constexpr int RESULT_SETTLE_FRAMES = 150;

/// The way the fallback movement hook hands the player (see Steer).
Vector2& HookDirection() {
    static Vector2 direction;
    return direction;
}

bool MoveHookInstalled() {
    platform::SeamList list;
    PlayerHooks::ListSeams(list);
    const platform::SeamList::Entry* entry = list.Find("PlayerHooks::MoveJoystickInput");
    return entry && entry->installed;
}

// The battle scene's own handles to its joystick and revive panel: the driver looks at
// them every frame, so it keeps to them instead of searching the scene.
PlayerUIInput::UIJoystick* ShownJoystick() {
    auto* stick = PeripheryWiring::Joystick();
    return stick && stick->isActiveAndEnabled() ? stick : nullptr;
}

ADBuyUI* ShownRevive() {
    auto* panel = BattleWiring::RevivePanel();
    return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
}

/// Where a finger at `point` touches the screen: a touch screen reports whole pixels.
Vector2 TouchPoint(Vector2 point) { return {std::round(point.x), std::round(point.y)}; }

/// What the account holds of a goods; -1 for a kind that is not held as a count (draws
/// that roll other goods, experience that turns into levels).
long long Held(const GoodsConfig& goods) {
    SaveManager* save = SaveManager::Instance();
    if (!save) return -1;
    switch (goods.GoodsType) {
    case GoodsType::Golds: return save->state.GoldsNumber;
    case GoodsType::Diamond: return save->state.DiamondNumber;
    case GoodsType::Strength:
    case GoodsType::Exp:
    case GoodsType::RandomDraw:
    case GoodsType::RandomBox3:
    case GoodsType::RandomBox4: return -1;
    default: return save->GetGoodsNum(goods.Id);
    }
}

Unit* Player() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->LocalPlayer.get() : nullptr;
}


} // namespace

BattleDriver::BattleDriver(driver::ScreenShots& shots, driver::Choices& choices, int runNumber, bool tutorial)
    : m_shots(shots), m_choices(choices), m_backpack(choices), m_runNumber(runNumber), m_tutorial(tutorial),
      m_label(tutorial ? std::string("the tutorial fight") : "run " + std::to_string(runNumber)) {
    // The tutorial's overlay takes the taps while it points at the pieces, so only a run pictures the card panel.
    if (!tutorial) m_backpack.TakeCardPanelShot(&m_shots);
    m_startVirtual = platform::Time::realtimeSinceStartupAsDouble();
    m_startFrame = platform::Time::frameCount();
    m_startWall = std::chrono::steady_clock::now();
    m_startCpu = std::clock();
    Enter(State::WaitBattle);
}

void BattleDriver::Shot(const std::string& name) { m_shots.Shot(m_tutorial ? "tutorial_" + name : name); }

BattleDriver::~BattleDriver() {
    ReleaseStick();
    RestoreHook();
}

const char* BattleDriver::StateName(State s) {
    switch (s) {
    case State::WaitBattle: return "waiting for the battle to set up";
    case State::Backpack: return "the backpack";
    case State::Wave: return "a wave";
    case State::Between: return "between waves";
    case State::Result: return "the result page";
    case State::WaitLobby: return "the way back to the lobby";
    case State::Finished: return "finished";
    }
    return "?";
}

void BattleDriver::Enter(State next) {
    m_state = next;
    m_clock.Restart();
}

BattleDriver::Outcome BattleDriver::Fail(const std::string& why) {
    ReleaseStick();
    GameManager* gm = GameManager::Instance();
    m_failure = fmt::format("{}, wave {}, {}: {} (match state {}, time scale {}, pauses {}, top menu {})", m_label,
                            RunData::GameWave + 1, StateName(m_state), why, static_cast<int>(GameManager::MatchState()),
                            platform::Time::timeScale(), gm ? gm->PauseDepth() : -1, driver::MenuName(driver::TopOverlay()));
    m_state = State::Finished;
    return Outcome::Failed;
}

BattleDriver::Outcome BattleDriver::Step() {
    m_clock.Tick();
    const std::string scene = platform::SceneManager::GetActiveScene().name();
    if (m_state == State::WaitLobby) {
        if (scene == AppFlow::MENU_SCENE) {
            m_record.virtualSeconds = platform::Time::realtimeSinceStartupAsDouble() - m_startVirtual;
            m_record.frames = platform::Time::frameCount() - m_startFrame;
            m_record.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startWall).count();
            m_record.cpuSeconds = static_cast<double>(std::clock() - m_startCpu) / CLOCKS_PER_SEC;
            Log::MessageF("Driver: {} is back in the lobby", m_label);
            CheckAccount();
            m_state = State::Finished;
            return Outcome::Done;
        }
        if (m_clock.Over(STEP_LIMIT_SECONDS)) return Fail("the lobby did not come back after Get (scene \"" + scene + "\")");
        return Outcome::Running;
    }
    if (m_state == State::Finished) return Outcome::Done;
    if (m_tutorial && scene != AppFlow::GAME_SCENE) {
        // The fight's own end: its tutorial hands over to the cutscene (or the lobby).
        Log::MessageF("Driver: the tutorial fight is over (scene \"{}\" is up)", scene);
        ReleaseStick();
        RestoreHook();
        m_state = State::Finished;
        return Outcome::Done;
    }
    if (scene != AppFlow::GAME_SCENE) return Fail("the battle scene went away (scene \"" + scene + "\" is up)");
    return StepBattle();
}

BattleDriver::Outcome BattleDriver::StepBattle() {
    GameManager* gm = GameManager::Instance();
    UIBackPack* backpack = UIBackPack::Instance();
    // Overlays first: the result page, the picks and dialogs cover everything below.
    if (UIMenuBase* overlay = driver::TopOverlay()) {
        ReleaseStick();
        if (overlay != m_lastOverlay) {
            m_lastOverlay = overlay;
            m_overlayFrames = 0;
        }
        ++m_overlayFrames;
        Outcome outcome = Outcome::Running;
        if (AnswerOverlay(*overlay, outcome)) return outcome;
        if (m_overlayFrames > 60 * 30)
            return Fail("the overlay " + driver::MenuName(overlay) + " covers the battle and has no button the driver knows");
        return Outcome::Running;
    }
    m_lastOverlay = nullptr;
    if (AnswerRevive()) return m_reviveStuck ? Fail("the revive offer shows no answer the driver can press") : Outcome::Running;

    const MatchState match = GameManager::MatchState();
    if (backpack && backpack->IsShown()) {
        ReleaseStick();
        if (m_state != State::Backpack) {
            Enter(State::Backpack);
            m_backpack.Begin();
            m_startPresses = 0;
        }
        std::string why;
        // The picture is taken as the player is about to start: the pieces placed.
        if (m_backpack.AboutToStart(*backpack)) Shot("backpack");
        if (m_backpack.Step(*backpack, why)) {
            if (!why.empty()) return Fail(why);
            // A start the screen refused (no attack weapon...) leaves it up: play it again.
            if (++m_startPresses > 5) return Fail("the backpack's start was refused five times (see above)");
            m_backpack.Begin();
        }
        if (m_clock.Over(STEP_LIMIT_SECONDS * 3)) return Fail("the backpack could not be left");
        return Outcome::Running;
    }
    if (match == MatchState::Playing) {
        if (m_state != State::Wave || RunData::GameWave != m_lastWave) {
            Enter(State::Wave);
            m_lastWave = RunData::GameWave;
            Log::MessageF("Driver: {} wave {} begins", m_label, RunData::GameWave + 1);
        }
        if (m_clock.Frames() == 300) Shot("wave");
        if (m_clock.Frames() == 360 && m_shots.Enabled() && !m_tutorial && !m_pausePressed) {
            m_pausePressed = true;
            UIManagers* mgr = UIManagers::Instance();
            if (UIMenuBase* hud = mgr ? mgr->GetMenu<UIMenuBase>(MenuType::MenuGame) : nullptr)
                driver::Tap(driver::ShownButton(hud, "BtnPause"), "pause on the head-up display");
        }
        Steer();
        if (m_clock.Over(WAVE_LIMIT_SECONDS)) {
            EntitySpawnerManager* spawner = EntitySpawnerManager::Instance();
            return Fail(fmt::format("the wave did not end ({} enemies left)", spawner ? spawner->GetllAllEnemies().size() : 0));
        }
        return Outcome::Running;
    }
    ReleaseStick();
    if (m_state == State::Wave || m_state == State::Backpack) Enter(State::Between);
    if (m_state == State::WaitBattle && gm && m_clock.Over(STEP_LIMIT_SECONDS))
        return Fail("the battle did not open its backpack");
    if (!gm && m_clock.Over(STEP_LIMIT_SECONDS)) return Fail("the battle scene has no battle controller");
    if (m_state == State::Between && m_clock.Over(STEP_LIMIT_SECONDS))
        return Fail(fmt::format("neither a wave, the backpack nor the result page came (match state {})",
                                static_cast<int>(match)));
    return Outcome::Running;
}

bool BattleDriver::AnswerOverlay(UIMenuBase& overlay, Outcome& outcome) {
    switch (overlay.MenuID) {
    case MenuType::MenuGameOver: outcome = AnswerResult(overlay); return true;
    case MenuType::MenuSelectProp: return AnswerPick(overlay);
    case MenuType::MenuPause:
        if (m_overlayFrames < 30 || m_overlayFrames % 30 != 0) return true;
        m_shots.Shot("pause");
        // A continue that does not take is tried again, until the overlay counts as stuck.
        return driver::Tap(driver::ShownButton(&overlay, "BtnContinue"), "continue on the pause menu") ||
               m_overlayFrames <= 60 * 30;
    default: break;
    }
    // Let a popup finish opening before answering it.
    if (m_overlayFrames < 30) return true;
    if (m_overlayFrames % 30 != 0) return true;
    if (ui::Button* button = driver::CloseButton(&overlay)) {
        Shot("popup_" + driver::MenuName(&overlay));
        driver::Tap(button, driver::MenuName(&overlay) + "'s " + button->gameObject()->name());
        return true;
    }
    return false;
}

bool BattleDriver::AnswerPick(UIMenuBase& pick) {
    if (m_overlayFrames == 20) Shot("level_up_pick");
    if (m_overlayFrames < 20 || m_overlayFrames % 20 != 0) return true;
    const int attempt = (m_overlayFrames - 20) / 20;
    // A crate card's take button when one is up (never the ad's take-all or a refresh).
    for (ui::Button* button : pick.gameObject()->GetComponentsInChildren<ui::Button>(false)) {
        if (!button->isActiveAndEnabled() || !button->interactable()) continue;
        const std::string& name = button->gameObject()->name();
        const bool take = name.find("Get") != std::string::npos || name.find("Take") != std::string::npos;
        if (take && name.find("All") == std::string::npos && name.find("Refresh") == std::string::npos) {
            ++m_record.picks;
            driver::Tap(button, "take on the crate panel");
            return true;
        }
    }
    std::vector<ItemStatsPanel*> offers;
    for (ItemStatsPanel* panel : pick.gameObject()->GetComponentsInChildren<ItemStatsPanel>(false))
        if (panel->isActiveAndEnabled()) offers.push_back(panel);
    if (offers.empty()) return false;
    ItemStatsPanel* chosen = offers[static_cast<size_t>(m_choices.Below(static_cast<int>(offers.size())))];
    ++m_record.picks;
    Log::MessageF("Driver: picking the offer \"{}\"", chosen->gameObject()->name());
    if (ui::Button* button = chosen->GetComponent<ui::Button>(); button && button->isActiveAndEnabled()) {
        driver::Tap(button, "an offer of the pick");
    } else if (attempt < 2) {
        ui::EventSystem::Tap(driver::Centre(chosen));
    } else {
        // Taps on the panel did not take: the panel's own click operation, as its tap would.
        chosen->OnClickItem();
    }
    return true;
}

bool BattleDriver::AnswerRevive() {
    ADBuyUI* panel = ShownRevive();
    if (!panel) {
        m_reviveFrames = 0;
        return false;
    }
    ReleaseStick();
    if (++m_reviveFrames == 20) Shot("revive_offer");
    if (m_reviveFrames < 30 || m_reviveFrames % 30 != 0) return true;
    // The driver does not watch ads or spend goods on a revive: the run ends here.
    for (const char* name : {"BtnsAD/BtnNo", "BtnsGoods/BtnNo"})
        if (ui::Button* no = driver::ShownButton(panel, name)) {
            driver::Tap(no, "no on the revive offer");
            return true;
        }
    if (m_reviveFrames > 60 * 30) m_reviveStuck = true;
    return true;
}

BattleDriver::Outcome BattleDriver::AnswerResult(UIMenuBase& page) {
    if (m_state != State::Result) {
        Enter(State::Result);
        m_resultTapped = false;
    }
    // The page pops open first, then its goods cells one by one.
    if (m_clock.Frames() < RESULT_SETTLE_FRAMES) return Outcome::Running;
    if (!m_resultTapped) {
        Shot(std::string("result_") + (GameManager::GameIsWin ? "won" : "lost"));
        TakeRecord(page);
        RestoreHook();
        if (!driver::Tap(driver::ShownButton(&page, "BtnGet"), "Get on the result page"))
            return Fail("the result page's Get cannot be pressed");
        m_resultTapped = true;
        Enter(State::WaitLobby);
    }
    return Outcome::Running;
}

void BattleDriver::TakeRecord(UIMenuBase& page) {
    RunData* run = RunData::ins();
    RunRecord& r = m_record;
    r.difficulty = RunData::Difficulty ? RunData::Difficulty->Level() : -1;
    r.difficultyName = RunData::Difficulty ? ExtensionsStatic::GetTranslation(RunData::Difficulty->ItemName) : "";
    r.wavesReached = RunData::GameWave + 1;
    r.waves = RunData::NumberofWaves;
    r.won = GameManager::GameIsWin;
    r.kills = run ? run->KillEnemy : 0;
    r.level = run ? run->CurrentLevel : 0;
    r.silver = run ? static_cast<int>(run->GameGold) : 0;
    r.playSeconds = GameManager::GameCombatTime;
    r.placed = m_backpack.Placed();
    r.merged = m_backpack.Merged();
    r.opened = m_backpack.Opened();
    r.rerolled = m_backpack.Rerolled();
    m_holdings.clear();
    if (auto* result = dynamic_cast<MenuGameOver*>(&page))
        for (const GoodsItem& item : result->Shown()) {
            const std::string name = item.Config ? ExtensionsStatic::GetTranslation(item.Config->ItemName()) : "?";
            r.rewards.push_back(fmt::format("{} x{}", name, item.Value));
            if (!item.Config || Held(*item.Config) < 0) continue;
            auto same = std::find_if(m_holdings.begin(), m_holdings.end(),
                                     [&](const Holding& h) { return h.goodsId == item.Config->Id; });
            if (same == m_holdings.end())
                same = m_holdings.insert(m_holdings.end(), {item.Config->Id, static_cast<int>(item.Config->GoodsType), name,
                                                            Held(*item.Config), 0});
            same->shown += item.Value;
        }
}

void BattleDriver::CheckAccount() {
    std::string differs;
    for (const Holding& h : m_holdings) {
        auto goods = GoodsConfig::Find(h.goodsId);
        const long long now = goods ? Held(*goods) : -1;
        if (now - h.before != h.shown)
            differs += fmt::format("{}{} shown {}, gained {}", differs.empty() ? "" : "; ", h.name, h.shown, now - h.before);
    }
    if (differs.empty()) {
        m_record.account = "the account gained what the result page showed";
    } else {
        m_record.account = "the account differs from the result page: " + differs;
        Log::WarningF("Driver: {}: {}", m_label, m_record.account);
    }
}

// ---- Steering.

Vector2 BattleDriver::PolicyDirection() {
    Unit* player = Player();
    if (!player) return {};
    const platform::Vector3 p3 = player->transform()->position();
    const Vector2 at{p3.x, p3.y};
    // A new wandering way now and then, so that the player does not stand in one place.
    const double now = platform::Time::timeAsDouble();
    if (now >= m_nextWander) {
        const float angle = m_choices.Range(0, 2 * 3.14159265f);
        m_wander = {std::cos(angle), std::sin(angle)};
        m_nextWander = now + m_choices.Range(1.0f, 2.5f);
    }
    Vector2 way = m_wander * 0.4f;
    // Once the wave's time is up it ends only when its last enemies are dead: the player
    // goes after them instead of keeping away.
    const UIMatchInfor* clock = UIMatchInfor::Instance();
    const bool hunting = clock && (clock->isTimeOver || clock->SecondsLeft() <= 0);
    const float keepAway = hunting ? HUNT_DISTANCE : DANGER_RADIUS;
    Vector2 nearestWay;
    float nearest = 1e9f;
    if (EntitySpawnerManager* spawner = EntitySpawnerManager::Instance())
        for (Unit* enemy : spawner->GetllAllEnemies()) {
            if (!enemy || enemy->IsDead) continue;
            const platform::Vector3 e3 = enemy->transform()->position();
            const Vector2 away{at.x - e3.x, at.y - e3.y};
            const float d = away.magnitude();
            if (d < 1) continue;
            if (d < nearest) {
                nearest = d;
                nearestWay = away * (-1.0f / d);
            }
            // Away from the enemies near by, the nearer the stronger.
            if (d < keepAway) way = way + away * (1.0f / d) * ((keepAway - d) / keepAway) * 2.0f;
        }
    // Towards the nearest enemy while it is beyond the weapons' reach: kills pay.
    if (nearest < 1e9f && nearest > (hunting ? HUNT_DISTANCE : WEAPON_REACH)) way = way + nearestWay * (hunting ? 2.0f : 0.8f);
    // Back towards the middle near the edge.
    if (SpawnZone* zone = SpawnZone::Instance()) {
        const float edge = zone->DistanceToOutline(at);
        const Vector2 home{zone->Center().x - at.x, zone->Center().y - at.y};
        const float len = home.magnitude();
        if ((edge < EDGE_MARGIN || !zone->Contains(at)) && len > 1)
            way = way + home * (1.0f / len) * (2.5f * (EDGE_MARGIN - std::min(edge, EDGE_MARGIN)) / EDGE_MARGIN + 0.5f);
    }
    const float len = way.magnitude();
    return len > 1e-3f ? way * (1.0f / len) : Vector2{};
}

void BattleDriver::Steer() {
    // A player takes in the battle and settles on a way some ten times a second, not
    // every frame: in between the finger (or the hook) keeps the way last chosen.
    if (m_decideIn > 0) {
        --m_decideIn;
        return;
    }
    m_decideIn = DECISION_FRAMES - 1;
    const Vector2 way = PolicyDirection();
    if (PlayerUIInput::UIJoystick* stick = ShownJoystick()) {
        // The head-up display's stick, held down with a finger of its own.
        if (!m_stickDown) {
            m_stickCentre = TouchPoint(driver::Centre(stick));
            ui::EventSystem::PointerDown(m_stickCentre, STICK_POINTER);
            m_stickDown = true;
            m_stickAt = m_stickCentre;
        }
        // The finger moves only when its point on the screen changes, as a touch screen
        // reports it: a finger held still sends nothing.
        const Vector2 at = TouchPoint(m_stickCentre + way * STICK_REACH);
        if (at != m_stickAt) {
            ui::EventSystem::PointerMove(at, STICK_POINTER);
            m_stickAt = at;
        }
        return;
    }
    // No stick on screen (a battle without its head-up display): the driver's way goes
    // through the hook the stick fills in, and only while nothing else fills it in.
    if (!m_hookInstalled) {
        // Whether something else fills the hook in is asked once per battle: the answer
        // comes from the list of every seam.
        if (!m_hookChecked) {
            m_hookChecked = true;
            m_hookTaken = MoveHookInstalled();
        }
        if (m_hookTaken) return;
        m_keptHook = PlayerHooks::Get().MoveJoystickInput;
        PlayerHooks::Get().MoveJoystickInput = [] { return std::optional<Vector2>(HookDirection()); };
        m_hookInstalled = true;
        Log::Message("Driver: the battle shows no movement stick; the driver steers through its input hook");
    }
    HookDirection() = way;
}

void BattleDriver::ReleaseStick() {
    if (m_stickDown) {
        ui::EventSystem::PointerUp(m_stickAt, STICK_POINTER);
        m_stickDown = false;
    }
    HookDirection() = {};
    m_decideIn = 0;  // the next touch decides at once
}

void BattleDriver::RestoreHook() {
    if (!m_hookInstalled) return;
    PlayerHooks::Get().MoveJoystickInput = m_keptHook;
    m_keptHook = nullptr;
    m_hookInstalled = false;
}

} // namespace bagfire
