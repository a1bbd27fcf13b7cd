/*
 * Builds a wave's spawn schedule, counts its time down and closes it. InitData comes first in a
 * run; each EnterLevel then fills m_CurrentWaveGroupData and starts the intro, whose end leads to
 * StartTimer. From there the timer drives OnTimerUpdate, which acts when SecondsLeft changes,
 * hands due groups to the spawner and keeps the repeating ones in m_GroupsToRepeat. TimeOver
 * merely raises isTimeOver; Update polls it through CheckGameOver, and WaveEndSequence passes
 * control to GameManager. LevelOver and GameFinish both reach ShowUIPage after a delay.
 */
#include "director/waves/UIMatchInfor.h"

#include <algorithm>
#include <cmath>

#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/service/RunStatConversion.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "framework/events/EventHelper.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/ViewAssets.h"
#include "run/ItemService.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Log;

namespace {

platform::Ref<UIMatchInfor>& Slot() {
    static platform::Ref<UIMatchInfor> slot;
    // Registered once, on the first call; the reset empties the slot so that no instance is
    // carried over.
    static const bool registered = [] {
        platform::RegisterReset("UIMatchInfor", [] { Slot().Reset(); });
        return true;
    }();
    (void)registered;
    return slot;
}

ServerGameConfig::GameMode Mode() { return ServerGameConfig::ins().mGameMode; }

// Without a run every effect reads as 0, so the "> 0" tests below simply fail.
int RunInt(const char* key) {
    RunData* run = RunData::ins();
    return run ? run->GetInt(key) : 0;
}

} // namespace

UIMatchInfor* UIMatchInfor::Instance() {
    auto& slot = Slot();
    // The search is repeated while the slot is empty, so an object created later is still found.
    if (!slot) slot = platform::Object::FindObjectOfType<UIMatchInfor>();
    return slot.get();
}

void UIMatchInfor::ClearInstance() { Slot().Reset(); }

void UIMatchInfor::OnDestroy() {
    m_WaveTimer.Cancel();
    m_CardsSubscription.Reset();
    // Only the cached object may empty the slot; the end of another instance leaves it alone.
    if (Slot().get() == this) Slot().Reset();
}

// ---- Run and wave set-up.

void UIMatchInfor::InitData(DifficultyCard& settings) {
    // The cap is the content's at every run: an endless run's raise stays with that run.
    settings.ResetRunValues();
    RunData::NumberofWaves = settings.MaxWave;
    // Challenge runs are cut to 15 waves: a card with MaxWave 20 gives 15, one with 10 keeps 10.
    if (Mode() == ServerGameConfig::GameMode::Challenge) RunData::NumberofWaves = std::min(RunData::NumberofWaves, 15);
    m_Difficulty = settings.Level();
}

void UIMatchInfor::EnterLevel(const WaveData& waveData) {
    m_CurrentWaveGroupData.clear();
    m_GroupsToRepeat.clear();
    m_GroupsToRemove.clear();
    m_GroupsRepeatToRemove.clear();
    // A leftover isTimeOver would let Update end the new wave during its intro.
    isTimeOver = false;
    m_ConvertStatsHalfWave = false;
    m_WaveEndRunning = false;
    for (const WaveGroupData& g : waveData.GroupsData) m_CurrentWaveGroupData.push_back(g.Clone());

    const DifficultyCard* d = RunData::Difficulty.get();
    m_GameDuration = d ? static_cast<float>(d->GetLevelTime(RunData::GameWave)) : DEFAULT_WAVE_SECONDS;
    // Live mode is tested first, so its fixed length holds in an endless run too and no endless
    // groups are made. Otherwise the endless assembly begins at the last authored wave: with 20
    // entries in AllWaveData, from GameWave 19 on.
    if (Mode() == ServerGameConfig::GameMode::Live) {
        m_GameDuration = LIVE_WAVE_SECONDS;
    } else if (RunData::IsEndLessRun && d && RunData::GameWave >= static_cast<int>(d->AllWaveData.size()) - 1) {
        m_GameDuration = DEFAULT_WAVE_SECONDS;
        AssembleEndless();
    }
    m_LastTimeChecked = static_cast<int>(std::trunc(m_GameDuration));
    m_Elapsed = 0;
    if (auto content = GameData::Instance())
        for (const WaveGroupData& g : content->GroupsDataInAllWaves) m_CurrentWaveGroupData.push_back(g.Clone());
    if (RunInt("extra_enemies_next_wave") > 0) {
        if (auto content = GameData::Instance())
            for (const WaveGroupData& g : content->ExtraGroups) m_CurrentWaveGroupData.push_back(g.Clone());
        // The effect is spent here, so the extra groups come in one wave only.
        if (RunData* run = RunData::ins()) run->UpdateEffectValue("extra_enemies_next_wave", 0);
    }
    AddElitesAndHordes();
    SetWaveName(WaveTitle());
    // The clock is not running yet: the intro task calls IntroEnded when its animation is over.
    m_IntroTask = StartTask(DisposeWaveSlider());
}

void UIMatchInfor::AssembleEndless() {
    DifficultyCard* d = RunData::Difficulty.get();
    if (!d) return;
    const int n = static_cast<int>(d->AllWaveData.size());
    // The index wraps around the authored waves (an empty list skips the modulo by zero), and a
    // remainder up to 9 is raised by 10, which keeps the factor below at 1.35 or more. With 20
    // waves, wave 24 gives m 4 and a factor of 14 × 0.01 + 1.25 = 1.39; wave 32 gives m 12 and
    // 1.37.
    const int m = n > 0 ? RunData::GameWave % n : RunData::GameWave;
    // Computed from MaxEnemies, not from the last CurMaxEnemies, so the raise does not compound
    // from wave to wave.
    d->CurMaxEnemies = static_cast<int>(std::trunc(((m > 9 ? m : m + 10) * 0.01f + 1.25f) * d->MaxEnemies));
    // Floating division: (w + 1) / 10 × 2 for wave 24 asks for 5 groups, not 4.
    const int count = static_cast<int>(std::trunc((RunData::GameWave + 1) / 10.0f * 2.0f));
    if (auto content = GameData::Instance())
        for (const WaveGroupData& g : content->GetAdditionalGroups(count, 60)) m_CurrentWaveGroupData.push_back(g);
}

void UIMatchInfor::AddElitesAndHordes() {
    RunData* run = RunData::ins();
    auto content = GameData::Instance();
    if (!run || !content) return;
    for (const ElitesSpawn& event : run->ElitesSpawn) {
        if (event.Wave != RunData::GameWave) continue;
        if (event.Type == ElitesSpawn::EliteType::ELITE) {
            // Units are added to a clone, so they do not pile up in the content's group over the
            // waves. If no elite matches the event, the group still goes in with just the units it
            // came with.
            WaveGroupData group = content->EliteGroup.Clone();
            for (const auto& monster : ItemService::ins().Elites()) {
                if (!monster || monster->Settings != event.UnitStats) continue;
                auto entry = std::make_shared<WaveUnitData>();
                entry->UnitType = EntityType::BOSS;
                entry->UnitData = monster;
                entry->min_number = entry->max_number = 1;
                entry->spawn_chance = 1;
                group.wave_units_data.push_back(entry);
            }
            m_CurrentWaveGroupData.push_back(std::move(group));
        } else if (event.Type == ElitesSpawn::EliteType::HORDE) {
            // The horde limits count waves from one: GameWave 4 is tested as wave 5 and both
            // limits are inclusive.
            const int wave = RunData::GameWave + 1;
            for (const WaveGroupData& g : content->HordeGroups)
                if (g.min_wave <= wave && g.max_wave >= wave) m_CurrentWaveGroupData.push_back(g.Clone());
        }
    }
}

void UIMatchInfor::IntroEnded() {
    m_IntroRunning = false;
    if (GameWaitTime > 0) return;  // the wait starts the clock instead
    if (RunData* run = RunData::ins(); run && run->GetInt("add_wave_gold") > 0) ++run->AddWaveGameGold;
    // The clock starts before the game state and the event change, so listeners already find the
    // new countdown running.
    StartTimer();
    UpdateCountTimeUI();
    if (GameManager* gm = GameManager::Instance()) gm->StartPlayGame();
    OnWaveStarted.Invoke();
}

// ---- The countdown.

void UIMatchInfor::StartTimer() {
    isTimeOver = false;
    m_WaveTimer.Cancel();
    // For a 20 s wave this is 20, which is also what SecondsLeft returns during the first second,
    // so the first schedule pass comes at 19.
    m_LastTimeChecked = static_cast<int>(std::trunc(m_GameDuration));
    m_Elapsed = 0;
    m_WaveTimer = platform::Timers::Register(
        m_GameDuration, [this] { TimeOver(); }, [this](float elapsed) { OnTimerUpdate(elapsed); }, false, false, this);
}

void UIMatchInfor::SetGameTimeDownToOver() {
    // 0.1 truncates to 0 while SecondsLeft starts at 1, so a tick before the end still makes a
    // schedule pass. Ordinary waiting groups are not due in it, as 0.1 is already below 1; bosses
    // are forced in.
    m_GameDuration = 0.1f;
    StartTimer();
}

void UIMatchInfor::AddGroups(const std::vector<WaveGroupData>& groups) {
    // Spawn timings count from the start of the wave, so a group added after its moment is due at
    // the next pass.
    for (const WaveGroupData& g : groups) m_CurrentWaveGroupData.push_back(g);
}

int UIMatchInfor::GetCurrentTime() const {
    // Frame times summed in single precision fall a hair short of whole seconds (fifty
    // steps of 0.02 make 0.99999994): the hair is not a second less.
    return static_cast<int>(std::trunc(m_Elapsed + 1e-4f));
}

int UIMatchInfor::SecondsLeft() const {
    // The clamp keeps a tick past the end at 0; 4.3 s into a 20 s wave the result is ceil(15.7) =
    // 16.
    return static_cast<int>(std::ceil(std::max(0.0f, m_GameDuration - m_Elapsed)));
}

void UIMatchInfor::CleaupRoom() {
    m_GroupsToRepeat.clear();
    m_GroupsToRemove.clear();
    m_GroupsRepeatToRemove.clear();
    m_WaveTimer.Cancel();
}

void UIMatchInfor::HalfWaveConversion(int s) {
    // Happens once per wave, at the first whole second not above half: in a 25 s wave at 12, since
    // 13 exceeds 12.5. EnterLevel clears the flag.
    if (m_ConvertStatsHalfWave || static_cast<float>(s) > m_GameDuration / 2.0f) return;
    m_ConvertStatsHalfWave = true;
    for (const auto& info : PlayerManager::ins().players)
        if (info && info->RunData && RunStatConversion::Has(*info->RunData, "convert_stats_half_wave"))
            RunStatConversion::Apply(*info->RunData, "convert_stats_half_wave", false);
}

void UIMatchInfor::OnTimerUpdate(float elapsed) {
    m_Elapsed = elapsed;
    const int s = SecondsLeft();
    // A long frame can skip a second, so the tests below compare with "at or below" rather than
    // with equality.
    if (s == m_LastTimeChecked) return;
    m_LastTimeChecked = s;
    HalfWaveConversion(s);
    UpdateCountTimeUI();

    EntitySpawnerManager* spawner = m_SpawnerManger.get();
    if (!spawner) spawner = EntitySpawnerManager::Instance();
    const bool treesFirst = RunInt("trees_start_wave") > 0 && static_cast<float>(s) >= m_GameDuration - 5.0f;
    for (size_t i = 0; i < m_CurrentWaveGroupData.size(); ++i) {
        const WaveGroupData& group = m_CurrentWaveGroupData[i];
        if (m_Difficulty < group.min_difficulty || m_Difficulty > group.max_difficulty) continue;
        const bool forced = group.is_boss || (group.is_neutral && treesFirst);
        // A group with spawn_timing 5 in a 20 s wave is due once 15 seconds or fewer are left.
        if (!forced && m_GameDuration - static_cast<float>(group.spawn_timing) < static_cast<float>(s)) continue;
        // The chance is rolled once. A failed roll still takes the group off the schedule and
        // still sets up its repeats, which come without a roll.
        if (platform::Random::value() <= group.spawn_chance && spawner) spawner->OnGroupSpawnTimingReached(group);
        if (group.repeating > 0) {
            GroupsToRepeat repeat;
            repeat.groupData = group;
            repeat.repeating = group.repeating;
            repeat.repeating_interval = group.repeating_interval;
            repeat.reduce_repeating_interval = group.reduce_repeating_interval;
            repeat.min_repeating_interval = group.min_repeating_interval;
            // The first repeat lies one interval after the regular timing: 20 s, timing 3 and
            // interval 4 give 13 seconds left.
            repeat.nextSpawnTiming =
                static_cast<int>(std::trunc(m_GameDuration - group.spawn_timing - group.repeating_interval));
            m_GroupsToRepeat.push_back(std::move(repeat));
        }
        m_GroupsToRemove.push_back(i);
    }
    for (size_t j = 0; j < m_GroupsToRepeat.size(); ++j) {
        GroupsToRepeat& r = m_GroupsToRepeat[j];
        if (r.nextSpawnTiming < s) continue;
        if (spawner) spawner->OnGroupSpawnTimingReached(r.groupData);
        if (--r.repeating <= 0) m_GroupsRepeatToRemove.push_back(j);
        // The interval shrinks before it is used: a repeat at 13 with interval 4, reduction 1 and
        // minimum 2 is followed by repeats at 10, 8 and 6.
        r.repeating_interval = std::max(r.min_repeating_interval, r.repeating_interval - r.reduce_repeating_interval);
        r.nextSpawnTiming -= r.repeating_interval;
    }
    // Removed after the pass, from the back, so the positions stay valid.
    for (auto it = m_GroupsToRemove.rbegin(); it != m_GroupsToRemove.rend(); ++it)
        m_CurrentWaveGroupData.erase(m_CurrentWaveGroupData.begin() + static_cast<std::ptrdiff_t>(*it));
    for (auto it = m_GroupsRepeatToRemove.rbegin(); it != m_GroupsRepeatToRemove.rend(); ++it)
        m_GroupsToRepeat.erase(m_GroupsToRepeat.begin() + static_cast<std::ptrdiff_t>(*it));
    // Positions left here would erase unrelated groups in the next pass.
    m_GroupsToRemove.clear();
    m_GroupsRepeatToRemove.clear();
}

void UIMatchInfor::TimeOver() {
    m_Elapsed = m_GameDuration;
    // Living enemies keep the wave open, so this only raises the flag that CheckGameOver polls.
    isTimeOver = true;
    if (platform::ui::Text* t = CountDownTime.get()) t->SetText("");
}

// ---- The end of a wave.

void UIMatchInfor::Update() {
    if (GameWaitTime > 0 && !m_IntroRunning && GameManager::MatchState() != MatchState::Finish &&
        GameManager::MatchState() != MatchState::Playing) {
        GameWaitTime = std::max(0.0f, GameWaitTime - platform::Time::deltaTime());
        if (platform::ui::Text* t = CountDownTime.get()) t->SetText(std::to_string(static_cast<int>(GameWaitTime)));
        if (GameWaitTime <= 0) {
            if (platform::Transform* back = BtnBack.get()) back->gameObject()->SetActive(false);
            StartTimer();
            UpdateCountTimeUI();
            if (GameManager* gm = GameManager::Instance()) gm->StartPlayGame();
        }
    }
    CheckGameOver();
}

void UIMatchInfor::CheckGameOver() {
    if (GameManager::MatchState() == MatchState::Finish || !isTimeOver || m_WaveEndRunning) return;
    EntitySpawnerManager* spawner = m_SpawnerManger.get();
    if (!spawner) spawner = EntitySpawnerManager::Instance();
    if (spawner && spawner->CheckHaveEnemyLive()) return;
    // Both flags change before the task starts, so the next frames cannot start a second sequence.
    isTimeOver = false;
    m_WaveEndRunning = true;
    StartTask(WaveEndSequence());
}

platform::Task UIMatchInfor::WaveEndSequence() {
    co_await platform::WaitForSeconds(WAVE_END_WAIT);
    EntitySpawnerManager* spawner = m_SpawnerManger.get();
    if (!spawner) spawner = EntitySpawnerManager::Instance();
    // A run that finished meanwhile (a death during the wait) has no wave to end.
    if (GameManager::MatchState() == MatchState::Finish) {
        m_WaveEndRunning = false;
        co_return;
    }
    if (spawner && spawner->CheckHaveEnemyLive()) {
        // An enemy appeared during the wait: raising the flag again sends the wave back to
        // CheckGameOver, which starts over once the field is empty.
        isTimeOver = true;
        m_WaveEndRunning = false;
        co_return;
    }
    if (DirectorHooks::Get().HasTeachManager()) DirectorHooks::Get().TeachWaitEvent("PassFirstLevel");
    co_await platform::WaitForSeconds(WAVE_END_WAIT);
    m_WaveEndRunning = false;
    if (GameManager::MatchState() == MatchState::Finish) co_return;
    if (GameManager* gm = GameManager::Instance()) gm->GameRoundOver();
}

void UIMatchInfor::LevelOver() {
    ShowTip(true, false);
    StartTask(ShowUIPageAfter(WAVE_END_WAIT));
}

void UIMatchInfor::GameFinish(bool win) {
    // Kept for OpenResultPage, which reads it after the delay.
    isWin = win;
    ShowTip(win, true);
    StartTask(ShowUIPageAfter(win ? 3.0f : 2.5f));
}

platform::Task UIMatchInfor::ShowUIPageAfter(float seconds) {
    co_await platform::WaitForSeconds(seconds);
    // The game-over button may have opened the result page at once.
    if (GameManager::MatchState() == MatchState::Finish && m_ResultShown) co_return;
    ShowUIPage();
}

void UIMatchInfor::ShowUIPage() {
    if (platform::ui::Slider* bar = LevelSlider.get()) bar->gameObject()->SetActive(false);
    // Any state other than Shoping counts as the end of the run, so the state must be Shoping by
    // the time LevelOver's delay has passed.
    if (GameManager::MatchState() == MatchState::Shoping) {
        if (platform::ui::Text* t = CountDownTime.get()) t->SetText("");
        if (platform::Transform* tip = TipWin.get())
            platform::Tweens::Scale(tip, {0, 0, 1}, 0.5f).SetTarget(tip);
    } else {
        OpenResultPage();
    }
    EventHelper::DispatchEndWaveTimeout();
}

void UIMatchInfor::OpenResultPage() {
    if (m_ResultShown) return;
    // Set before the page is looked for, so a missing page is reported once and not asked for
    // again.
    m_ResultShown = true;
    ++m_ResultRequests;
    const bool win = isWin;
    const bool firstWin = win && MainService::Instance() && MainService::Instance()->FirstWin;
    UIManagers* menus = UIManagers::Instance();
    if (!menus || !platform::ui::ViewAssets::Exists(MenuTypeName(MenuType::MenuGameOver))) {
        Log::WarningF("UIMatchInfor: the result page (MenuGameOver) is not there; the run ended {}",
                      win ? "won" : "lost");
        return;
    }
    // The callback captures plain values, so it does not depend on this object when the page is
    // ready.
    menus->AddOverlayMenu<UIMenuBase>(MenuType::MenuGameOver, [win, firstWin](UIMenuBase* page) {
        if (page) DirectorHooks::Get().SetResultType(*page, win ? 0 : 1, firstWin);
    });
}

} // namespace bagfire
