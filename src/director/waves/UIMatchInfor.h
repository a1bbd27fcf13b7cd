#pragma once
// The wave clock of the battle scene, with the wave display drawn on the same object.
//
// The clock assembles each wave's spawn groups (the wave's own, the groups of every
// wave, bought extras, the scheduled elites and hordes, generated endless groups), runs
// the countdown of the wave's length on scaled time and, once per whole second of it,
// hands every due group (after a roll against its chance) to the spawner; repeating
// groups come again at shrinking intervals. When the time is up and no enemy is alive
// or queued it waits, checks again, waits and ends the wave through the battle
// controller, then shows the tips and raises the end-of-wave event (and at the end of a
// run opens the result page).
//
// The display: the countdown with its colour warnings, the wave title, the intro at
// each wave's entry whose end starts the clock, the list of the run's prop cards, the
// tips, the live mode's level bar, the game-over button and the call-miner offer. Its
// parts are children of the object found by name (see UIMatchInfor_Display.cpp); a part
// that is missing is skipped, so the clock works without any display.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/content/WaveData.h"
#include "framework/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/tween/Timer.h"

namespace bagfire {

namespace platform {
class GameObject;
class Transform;
namespace ui {
class Image;
class Slider;
class Text;
} // namespace ui
} // namespace platform

class CardBase;
class DifficultyCard;
class EntitySpawnerManager;

/// One repeating group of the current wave.
struct GroupsToRepeat {
    WaveGroupData groupData;
    int repeating = 0;
    int repeating_interval = 0;
    int reduce_repeating_interval = 0;
    int min_repeating_interval = 1;
    /// The seconds left in the wave at or below which the next repeat comes.
    int nextSpawnTiming = 0;
};

class UIMatchInfor : public platform::Component {
public:
    static constexpr float DEFAULT_WAVE_SECONDS = 20.0f;
    static constexpr float LIVE_WAVE_SECONDS = 180.0f;
    static constexpr float WAVE_END_WAIT = 2.0f;
    static constexpr float INTRO_SECONDS = 2.5f;

    // ---- Schedule.
    platform::Ref<EntitySpawnerManager> m_SpawnerManger;
    std::vector<WaveGroupData> m_CurrentWaveGroupData;
    std::deque<size_t> m_GroupsToRemove;
    std::deque<size_t> m_GroupsRepeatToRemove;
    std::vector<GroupsToRepeat> m_GroupsToRepeat;
    int m_Difficulty = 0;
    int m_LastTimeChecked = 0;
    float m_GameDuration = DEFAULT_WAVE_SECONDS;
    bool m_ConvertStatsHalfWave = false;
    platform::TimerHandle m_WaveTimer;
    bool isTimeOver = false;
    bool isWin = false;
    /// A wait before the clock starts (0: none); nothing in a normal run sets it.
    float GameWaitTime = 0;

    // ---- Display (bound by name from the object's children).
    platform::Ref<platform::ui::Text> CountDownTime, PassLevel, WaveName;
    platform::Ref<platform::Transform> TipWin, TipFail;
    platform::Ref<platform::Transform> waveObjsNode, moonNode, middlePosition, WaveProgressNode, SliderContent;
    std::vector<platform::Ref<platform::ui::Text>> WaveTexts;
    platform::Ref<platform::ui::Image> WaveSlider;
    platform::Ref<platform::ui::Slider> LevelSlider;
    std::vector<platform::Ref<platform::ui::Image>> ImgLevels;
    platform::Ref<platform::Transform> ItemTemplate, PropItemParent, BackItemPanel, TeachTexts, BtnBack;
    std::map<int, platform::Ref<platform::GameObject>> m_PropItemList;
    std::map<int, int> m_PropItemCount;
    bool isCallMiner = false;
    std::string WinClipName = "audio/win", FailClipName = "audio/fail", TickSoundsName = "audio/tick";
    ClipRef WinClip, FailClip, TickSounds;

    UIMatchInfor() = default;
    UIMatchInfor(const UIMatchInfor& o) : Component(o), GameWaitTime(o.GameWaitTime) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMatchInfor>(*this); }
    template <class V>
    void Fields(V& v) {
        v("GameWaitTime", GameWaitTime);
        v("WinClip", WinClipName);
        v("FailClip", FailClipName);
        v("TickSounds", TickSoundsName);
    }

    /// The wave clock of the battle scene (found by type on first use).
    static UIMatchInfor* Instance();
    static void ClearInstance();

    // ---- Schedule (UIMatchInfor.cpp).
    /// At a run's start: the number of waves and the difficulty; the enemy cap back to the content's.
    void InitData(DifficultyCard& settings);
    /// At wave entry with the wave's own copy of its data: assembles the wave and starts the intro.
    void EnterLevel(const WaveData& waveData);
    void StartTimer();
    /// The wave's time ends within 0.1 s (a boss of the last wave fell).
    void SetGameTimeDownToOver();
    void AddGroups(const std::vector<WaveGroupData>& groups);
    /// Whole seconds elapsed in the wave's countdown.
    int GetCurrentTime() const;
    void CleaupRoom();
    /// The wave-completed tip, and 2 s later ShowUIPage.
    void LevelOver();
    /// The run-won or run-lost tip, and 3 s (won) or 2.5 s (lost) later ShowUIPage.
    void GameFinish(bool win);
    /// After a wave: the tips go; at the end of a run: the result page. Then the end-of-wave event.
    void ShowUIPage();
    float GetDurationValue() const { return m_GameDuration; }
    float GetWaitTime() const { return GameWaitTime; }
    /// Seconds left in the countdown, rounded up (the display's number).
    int SecondsLeft() const;
    bool TimerRunning() const { return m_WaveTimer && !m_WaveTimer.isDone(); }
    bool IntroRunning() const { return m_IntroRunning; }
    /// How many times the result page was asked for (once per run at most).
    int ResultPageRequests() const { return m_ResultRequests; }
    /// Raised when the countdown of a wave starts (after the intro).
    platform::Event<> OnWaveStarted;

    // ---- Display (UIMatchInfor_Display.cpp).
    void UpdateCountTimeUI();
    /// The countdown's text for `s` seconds left.
    std::string CountdownText(int s) const;
    /// The wave title "Wave n/N" (with its colour and size tags).
    static std::string WaveTitle();
    void SetWaveName(const std::string& text);
    platform::Task DisposeWaveSlider();
    void UpdateCardList(CardBase* card, bool equip);
    /// The count shown for a card number in the card list (0: not listed).
    int ListedCount(int cardNumber) const;
    void OnItemPointClick(int cardNumber, platform::Vector2 screenPoint, bool press);
    void OnClickGameOver();
    bool ShowCallMiner();
    void SetTeachTips();
    void ShowLiveMode();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void AssembleEndless();
    void AddElitesAndHordes();
    void OnTimerUpdate(float elapsed);
    void TimeOver();
    void CheckGameOver();
    platform::Task WaveEndSequence();
    platform::Task ShowUIPageAfter(float seconds);
    platform::Task FillCardList();
    void IntroEnded();
    void BindParts();
    void HalfWaveConversion(int s);
    void ShowTip(bool win, bool runEnd);
    void OpenResultPage();

    float m_Elapsed = 0;
    bool m_IntroRunning = false;
    bool m_WaveEndRunning = false;
    bool m_ResultShown = false;
    int m_ResultRequests = 0;
    platform::TaskHandle m_IntroTask;
    platform::Subscription m_CardsSubscription;
};

} // namespace bagfire
