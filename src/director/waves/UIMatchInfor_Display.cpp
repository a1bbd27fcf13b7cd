// The wave display on the wave clock's object: countdown and title, the intro of each
// wave, the card list with its panel, the tips, the live mode's level bar, the game-over
// button and the call-miner offer.
#include <cmath>

#include "data/content/CardBase.h"
#include "data/content/PropCard.h"
#include "data/content/ServerGameConfig.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/audio/AudioManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIServices.h"
#include "framework/events/EventHelper.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Vector2;
using platform::Vector3;

namespace {

/// Tells the wave display when a card cell is pressed and released (the card panel).
class CardCellPress : public platform::Component, public platform::ui::IPointerDownHandler,
                      public platform::ui::IPointerUpHandler {
public:
    // Checked at every press, because a cell may still get input when the display is gone.
    platform::Ref<UIMatchInfor> owner;
    int cardNumber = 0;
    void OnPointerDown(platform::ui::PointerEventData& e) override {
        if (UIMatchInfor* o = owner.get()) o->OnItemPointClick(cardNumber, e.position, true);
    }
    void OnPointerUp(platform::ui::PointerEventData& e) override {
        if (UIMatchInfor* o = owner.get()) o->OnItemPointClick(cardNumber, e.position, false);
    }
    // A clone starts without owner and card number and reports nothing until both are set, as
    // UpdateCardList does for a new cell.
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<CardCellPress>(); }
};

constexpr platform::Color YELLOW{1, 0.92156863f, 0.015686275f, 1};

/// Slides a UI node's anchored x (the layout keeps what it is given, unlike a moved transform).
platform::Tween SlideX(platform::Transform* t, float to, float seconds) {
    platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(t);
    // A node without a RectTransform has no anchored position, so its local x is moved instead.
    if (!rect) return platform::Tweens::MoveLocalX(t, to, seconds).SetTarget(t);
    // Each step reads the current y again and writes only a new x, so a SlideY on the same node
    // can run at the same time.
    return platform::Tweens::Float(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) { rect->SetAnchoredPosition({x, rect->anchoredPosition().y}); }, to, seconds);
}

platform::Tween SlideY(platform::Transform* t, float to, float seconds) {
    platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(t);
    if (!rect) return platform::Tweens::MoveLocalY(t, to, seconds).SetTarget(t);
    return platform::Tweens::Float(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) { rect->SetAnchoredPosition({rect->anchoredPosition().x, y}); }, to, seconds);
}

// Sets at once the same x that SlideX animates, so a node can be parked first and slid from there.
// Without a RectTransform the local z becomes 0.
void PlaceX(platform::Transform* t, float x) {
    if (platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(t))
        rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
    else
        t->SetLocalPosition({x, t->localPosition().y, 0});
}

// Takes a null node and gives null when the child or its Text is absent, so one test by the caller
// covers all three cases.
platform::ui::Text* TextIn(platform::Transform* t, const char* child) {
    platform::Transform* c = t ? t->Find(child) : nullptr;
    return c ? c->GetComponent<platform::ui::Text>() : nullptr;
}

} // namespace

// Looks the parts up by name and stores null for those not found; the methods below test a part
// before they use it. Lists are cleared first, so binding again does not lengthen them.
void UIMatchInfor::BindParts() {
    auto find = [this](const char* name) { return platform::ui::FindUIChild(this, name, false); };
    auto text = [&](const char* name) -> platform::ui::Text* {
        platform::Transform* t = find(name);
        return t ? t->GetComponent<platform::ui::Text>() : nullptr;
    };
    CountDownTime = text("CountDownTime");
    PassLevel = text("PassLevel");
    WaveName = text("WaveName");
    TipWin = find("TipWin");
    TipFail = find("TipFail");
    waveObjsNode = find("waveObjsNode");
    moonNode = find("moonNode");
    middlePosition = find("middlePosition");
    WaveProgressNode = find("WaveProgressNode");
    SliderContent = find("SliderContent");
    WaveTexts.clear();
    // A missing text still takes its place as a null entry, because the intro relies on positions
    // 1 and 2 for its highlight.
    for (int i = 0; i < 4; ++i) WaveTexts.emplace_back(text(("WaveText" + std::to_string(i)).c_str()));
    if (platform::Transform* t = find("WaveSlider")) WaveSlider = t->GetComponent<platform::ui::Image>();
    if (platform::Transform* t = find("LevelSlider")) LevelSlider = t->GetComponent<platform::ui::Slider>();
    ImgLevels.clear();
    // Children are taken in their order, and one without an Image keeps its place as null, since
    // ShowLiveMode compares the position with the wave index.
    if (platform::Transform* levels = find("ImgLevels"))
        for (platform::Transform* child : levels->children()) ImgLevels.emplace_back(child->GetComponent<platform::ui::Image>());
    ItemTemplate = find("ItemTemplate");
    PropItemParent = find("PropItemParent");
    BackItemPanel = find("BackItemPanel");
    TeachTexts = find("TeachTexts");
    BtnBack = find("BtnBack");
    if (platform::Transform* t = find("BtnGameOver"))
        if (auto* button = t->GetComponent<platform::ui::Button>())
            button->onClick.AddListener([self = platform::Ref<UIMatchInfor>(this)] {
                if (UIMatchInfor* s = self.get()) s->OnClickGameOver();
            });
}

void UIMatchInfor::Awake() {
    // Has to come first: everything after it works on the bound parts.
    BindParts();
    if (platform::ui::Text* t = PassLevel.get()) t->SetText("");
    // The win tip is hidden by a zero scale instead of being deactivated; ShowTip grows it and
    // ShowUIPage shrinks it back after a wave.
    if (platform::Transform* tip = TipWin.get()) tip->SetLocalScale({0, 0, 1});
    if (platform::Transform* t = TeachTexts.get()) t->gameObject()->SetActive(false);
    if (platform::Transform* t = BtnBack.get()) t->gameObject()->SetActive(false);
    // A clip that fails to load stays empty, and each place that plays one tests it first.
    WinClip = platform::AudioClip::TryLoad(WinClipName);
    FailClip = platform::AudioClip::TryLoad(FailClipName);
    TickSounds = platform::AudioClip::TryLoad(TickSoundsName);
}

void UIMatchInfor::Start() {
    if (platform::Transform* t = ItemTemplate.get()) {
        if (platform::ui::Text* count = TextIn(t, "CountText")) count->SetText("");
        // The template stays in the scene as the source of the cells, so it is switched off and
        // each copy is switched on.
        t->gameObject()->SetActive(false);
    }
    if (platform::Transform* panel = BackItemPanel.get()) panel->gameObject()->SetActive(false);
    StartTask(FillCardList());
    m_CardsSubscription =
        EventHelper::onUpdatePlayerCards.Subscribe(Callback<CardBase*, bool>(this, &UIMatchInfor::UpdateCardList));
    // When this stays empty, the clock falls back to EntitySpawnerManager::Instance().
    if (GameManager* gm = GameManager::Instance()) m_SpawnerManger = gm->EntitySpawnerManager;
    // Parks the progress bar one screen width to the right; the intro slides it in to 0 and back
    // out to this place.
    if (platform::Transform* node = WaveProgressNode.get()) PlaceX(node, static_cast<float>(platform::Screen::width()));
    if (platform::ui::Text* t = CountDownTime.get()) t->SetText("");
    ShowLiveMode();
}

// ---- Countdown and title.

std::string UIMatchInfor::CountdownText(int s) const {
    const std::string n = std::to_string(s);
    // Red is tested before blue and wins where both apply: in a 20 s wave with the half-wave
    // effect, 10 to 7 are blue and 6 to 0 red.
    if (s < 7) return "<color=#BB0F12>" + n + "</color>";
    RunData* run = RunData::ins();
    const EffectList* half = run ? run->GetEffects().GetList("convert_stats_half_wave") : nullptr;
    if (half && !half->empty() && static_cast<float>(s) <= m_GameDuration / 2.0f) return "<color=#00BFFF>" + n + "</color>";
    return n;
}

void UIMatchInfor::UpdateCountTimeUI() {
    const int s = SecondsLeft();
    // While the clock runs, this method is called once per change of second, which makes the sound
    // tick once per second from 6 down.
    if (s < 7)
        if (AudioManager* audio = AudioManager::Instance(); audio && TickSounds) audio->Play2D(TickSounds, 0, 0.1f, true);
    if (platform::ui::Text* t = CountDownTime.get()) t->SetText(CountdownText(s));
}

std::string UIMatchInfor::WaveTitle() {
    // GameWave counts from zero, so index 4 in a run of 20 waves is shown as 5/20.
    return ExtensionsStatic::GetTranslation("Txt_TowerGameUI_Wave",
                                            "<color=#ff8726><size=70>" + std::to_string(RunData::GameWave + 1) +
                                                "</size></color>/" + std::to_string(RunData::NumberofWaves));
}

void UIMatchInfor::SetWaveName(const std::string& text) {
    if (platform::ui::Text* t = WaveName.get()) t->SetText(text);
}

// ---- The intro.

platform::Task UIMatchInfor::DisposeWaveSlider() {
    // While this is set, Update does not count GameWaitTime down.
    m_IntroRunning = true;
    const int w = RunData::GameWave;
    // At least 1, because the moon's place is divided by it.
    const int n = std::max(1, RunData::NumberofWaves);
    if (platform::Transform* objs = waveObjsNode.get()) {
        if (platform::Transform* mid = middlePosition.get()) objs->SetPosition(mid->position());
        objs->SetLocalScale({1, 1, 1});
        if (platform::Transform* moon = moonNode.get()) {
            const platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(moon);
            const float width = rect ? rect->rect().width : 0.0f;
            // The first two waves share one place. With a width of 400 and 20 waves, w 0 and 1
            // both give 400 × (1 - 1/20) = 380, and w 5 gives 300.
            const float share = w < 2 ? 1.0f : static_cast<float>(w);
            // The shrink and the move to -92 wait for the moon to arrive; the code below does not
            // wait for either and runs alongside.
            SlideX(moon, width * (1.0f - share / n), 1.0f).OnComplete([objs] {
                SlideY(objs, -92.0f, 0.5f);
                platform::Tweens::Scale(objs, 0.5f, 0.5f).SetTarget(objs);
            });
        }
    }
    if (platform::ui::Image* fill = WaveSlider.get()) fill->SetFillAmount(0.4f);
    if (platform::Transform* content = SliderContent.get()) PlaceX(content, 0);
    for (int i = 0; i < static_cast<int>(WaveTexts.size()); ++i) {
        platform::ui::Text* t = WaveTexts[static_cast<size_t>(i)].get();
        if (!t) continue;
        const int number = w - 1 + i + 1;  // the waves w - 1 .. w + 2, shown one-based
        // At w 0 the first text would read 0 and is blanked. At w 18 of 20 waves the texts are 18,
        // 19, 20 and a blank, while an endless run shows 21 there.
        const bool hidden = number < 1 || (!RunData::IsEndLessRun && number > RunData::NumberofWaves);
        t->SetText(hidden ? std::string() : std::to_string(number));
        t->color = i == 1 ? YELLOW : platform::Color::white();
    }
    if (platform::Transform* node = WaveProgressNode.get()) SlideX(node, 0.0f, 0.5f);
    // The waits of this task add up to 0.5 + 0.5 + 1 + 0.5 = 2.5 seconds, the value of
    // INTRO_SECONDS; a change to one of them has to be matched there.
    co_await platform::WaitForSeconds(0.5f);
    if (platform::ui::Image* fill = WaveSlider.get())
        platform::Tweens::Float(fill, [fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); },
                                0.6f, 0.5f);
    co_await platform::WaitForSeconds(0.5f);
    if (WaveTexts.size() > 2) {
        if (platform::ui::Text* t = WaveTexts[1].get()) t->color = platform::Color::white();
        if (platform::ui::Text* t = WaveTexts[2].get()) t->color = YELLOW;
    }
    if (platform::Transform* content = SliderContent.get()) SlideX(content, -105.0f, 0.5f);
    co_await platform::WaitForSeconds(1.0f);
    if (platform::Transform* node = WaveProgressNode.get()) SlideX(node, static_cast<float>(platform::Screen::width()), 0.5f);
    co_await platform::WaitForSeconds(0.5f);
    // The wave clock depends on this call: if the task is stopped earlier, m_IntroRunning stays
    // set and the countdown does not begin.
    IntroEnded();
}

// ---- The card list.

platform::Task UIMatchInfor::FillCardList() {
    co_await platform::WaitForEndOfFrame();
    RunData* run = RunData::ins();
    if (!run) co_return;
    // A copy, because the loop is suspended between cards and the run's own list may change
    // meanwhile.
    const std::vector<CardPtr> items = run->Items;
    for (const CardPtr& card : items) {
        UpdateCardList(card.get(), true);
        // One card per frame spreads the cost of creating the cells.
        co_await platform::NextFrame();
    }
}

void UIMatchInfor::UpdateCardList(CardBase* card, bool) {
    // Only props are listed; their subclasses (level-up cards) are not.
    if (!card || std::string_view(card->KindName()) != "PropCard") return;
    const int number = card->CardNumber;
    if (auto it = m_PropItemList.find(number); it != m_PropItemList.end()) {
        // The first copy of a card shows no number; the second turns the count to 2 and the text
        // to "X2".
        const int count = ++m_PropItemCount[number];
        if (platform::GameObject* cell = it->second.get())
            if (platform::ui::Text* t = TextIn(cell->transform(), "CountText")) t->SetText("X" + std::to_string(count));
        return;
    }
    // Counted before a cell is made, so ListedCount is right even without a template.
    m_PropItemCount[number] = 1;
    platform::GameObject* cell = nullptr;
    if (platform::Transform* tpl = ItemTemplate.get())
        cell = platform::Object::Instantiate(tpl->gameObject(), PropItemParent ? PropItemParent.get() : tpl->parent());
    if (!cell) {
        // The null entry marks the number as listed, so the next copy raises the count above
        // instead of setting it back to 1.
        m_PropItemList[number] = nullptr;
        return;
    }
    cell->SetActive(true);
    if (platform::Transform* icon = cell->transform()->Find("Icon"))
        if (auto* image = icon->GetComponent<platform::ui::Image>()) image->sprite = card->IconPath;
    if (platform::ui::Text* t = TextIn(cell->transform(), "CountText")) t->SetText("");
    auto* press = cell->AddComponent<CardCellPress>();
    press->owner = this;
    press->cardNumber = number;
    // From here on, further copies of this card find the cell and change only its text.
    m_PropItemList[number] = cell;
}

int UIMatchInfor::ListedCount(int cardNumber) const {
    auto it = m_PropItemCount.find(cardNumber);
    return it == m_PropItemCount.end() ? 0 : it->second;
}

void UIMatchInfor::OnItemPointClick(int cardNumber, Vector2 screenPoint, bool press) {
    DirectorHooks& hooks = DirectorHooks::Get();
    // Release is handled before the card is looked up, so the panel closes even if the card has
    // left the run since the press.
    if (!press) {
        if (platform::Transform* back = BackItemPanel.get()) back->gameObject()->SetActive(false);
        hooks.HideCardPanel();
        return;
    }
    RunData* run = RunData::ins();
    CardPtr card = run ? run->GetItem(cardNumber) : nullptr;
    // Nothing opens for a card the run no longer holds.
    if (!card) return;
    if (platform::Transform* back = BackItemPanel.get()) back->gameObject()->SetActive(true);
    hooks.ShowCardPanel(card, screenPoint);
}

// ---- Tips, the level bar, the buttons.

void UIMatchInfor::ShowTip(bool win, bool runEnd) {
    // Brings the level bar and its images up to the present GameWave before the tip shows.
    ShowLiveMode();
    AudioManager* audio = AudioManager::Instance();
    if (win) {
        if (platform::ui::Text* t = PassLevel.get())
            t->SetText(ExtensionsStatic::GetTranslation(runEnd ? "Txt_GameUI_Tip_RunWon" : "Txt_GameUI_WaveCompleted"));
        if (platform::Transform* tip = TipWin.get())
            platform::Tweens::Scale(tip, {1, 1, 1}, 0.5f).SetEase(platform::Ease::OutQuart).SetTarget(tip);
        // The win sound is kept for the end of a run; a completed wave shows its tip without this
        // clip.
        if (runEnd && audio && WinClip) audio->Play2D(WinClip, 0, 0, true);
        return;
    }
    if (platform::Transform* tip = TipFail.get()) {
        tip->gameObject()->SetActive(true);
        platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(tip);
        // The resting place is read before the tip is moved. With y 100 and a screen height of
        // 1080 it starts at 640 and slides back to 100.
        const float place = rect ? rect->anchoredPosition().y : tip->localPosition().y;
        if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, place + platform::Screen::height() / 2.0f});
        SlideY(tip, place, 0.5f).SetEase(platform::Ease::OutQuart);
    }
    if (audio && FailClip) audio->Play2D(FailClip, 0, 0, true);
}

void UIMatchInfor::ShowLiveMode() {
    platform::ui::Slider* bar = LevelSlider.get();
    const bool live = ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live;
    if (bar) {
        bar->gameObject()->SetActive(live);
        // Wave indexes 0, 1 and 2 fill the bar to 0, one half and full; later ones stay full.
        bar->SetValue(RunData::GameWave <= 0 ? 0.0f : (RunData::GameWave == 1 ? 0.5f : 1.0f));
    }
    for (size_t i = 0; i < ImgLevels.size(); ++i)
        if (platform::ui::Image* img = ImgLevels[i].get())
            img->color = static_cast<int>(i) <= RunData::GameWave ? platform::Color{0, 1, 0, 1} : platform::Color::white();
}

void UIMatchInfor::OnClickGameOver() {
    GameManager* gm = GameManager::Instance();
    if (gm) gm->GamePause(true);
    // Leaving through this button ends the run as lost: the snapshot goes, nothing is won.
    if (GameManager::MatchState() != MatchState::Finish) {
        if (MainService* service = MainService::Instance()) {
            // The outcome is set before the clean-up call, so it is already in place when
            // CleanUpRoom runs.
            service->m_IsRunLost = true;
            service->m_IsRunWon = false;
            service->CleanUpRoom(false, true, false);
        } else if (gm) {
            gm->GameFinish(false);
        }
    }
    // Must precede ShowUIPage, because OpenResultPage takes the outcome from it. As the page opens
    // at once, a ShowUIPageAfter still waiting finds m_ResultShown set and ends.
    isWin = false;
    ShowUIPage();
}

bool UIMatchInfor::ShowCallMiner() {
    // The offer is made once per display object: later calls return false and do not pause the
    // game.
    if (isCallMiner) return false;
    isCallMiner = true;
    GameManager* gm = GameManager::Instance();
    if (gm) gm->GamePause(true);
    UIManagers* menus = UIManagers::Instance();
    if (!menus) {
        // With no menu to answer, no callback would lift the pause, so it is lifted here.
        if (gm) gm->GamePause(false);
        return true;
    }
    menus->ShowAdToast(
        AdType::Call, {},
        [] {
            auto& show = UIServices::Get().ShowAD;
            if (!show) return;
            show(3,
                 [] {
                     // The manager is looked up again instead of captured, since the scene may
                     // have changed by the time this callback runs.
                     if (GameManager* g = GameManager::Instance()) {
                         g->GamePause(false);
                         g->AddMiner(1, 1);
                     }
                     if (UIManagers* m = UIManagers::Instance())
                         if (auto* tips = m->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips)) tips->SetCloseUI();
                 },
                 {}, {});
        },
        [] {
            // This path lifts the pause without adding a miner.
            if (GameManager* g = GameManager::Instance()) g->GamePause(false);
        });
    return true;
}

void UIMatchInfor::SetTeachTips() {
    platform::Transform* t = TeachTexts.get();
    if (!t) return;
    t->gameObject()->SetActive(true);
    // Set to zero first, so that a repeated call plays the pop from the start again.
    t->SetLocalScale({0, 0, 1});
    platform::Tweens::Scale(t, {1, 1, 1}, 0.25f).SetEase(platform::Ease::OutBack).SetTarget(t);
    // The two seconds run from the start of the 0.25 s pop. The Ref covers the case that the texts
    // are destroyed during the wait.
    StartTask([t = platform::Ref<platform::Transform>(t)]() -> platform::Task {
        co_await platform::WaitForSeconds(2.0f);
        if (platform::Transform* tt = t.get()) tt->gameObject()->SetActive(false);
    });
}

} // namespace bagfire
