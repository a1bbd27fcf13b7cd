/*
 * Turns saved diamonds into a currency payout by way of a bar, a sweeping cursor and a rewarded
 * ad. UpdateSlider raises the saved count; ShowLottery either opens the lottery or leaves at once
 * through EnterRest. LookAD freezes the multiplied amount in m_Reward and its success callback
 * calls GetReward(true), while the decline button calls GetReward(false). m_GotReward is cleared
 * when a lottery opens and set by the first grant, so the two ways out cannot both pay. Callbacks
 * that touch the screen hold a Ref and check it, since the screen may be gone by then.
 */
#include "screens/run/result/UIGameReward.h"

#include <cmath>

#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UISFX.h"
#include "framework/ui/UIServices.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/fx/UIEffects.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "screens/run/RunScreensLink.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Vector2;

// Copies only the tunable values. Part pointers, tweens and reward state stay at their defaults,
// so the copy looks up its own parts in Setup and does not point at the original's.
std::unique_ptr<platform::Component> UIGameReward::Clone() const {
    auto c = std::make_unique<UIGameReward>();
    c->MenuID = MenuID;
    c->CursorSpeed = CursorSpeed;
    c->NoThanksDelayShowTime = NoThanksDelayShowTime;
    c->CoinClipNames = CoinClipNames;
    return c;
}

// Only the distance from the middle counts, so both halves score alike. At -130 the distance is
// 130: not under 50 or 115, but under 160, which gives 3. The bounds are exclusive, so exactly 215
// gives 1.
int UIGameReward::GetMultiply(float cursorX) {
    const float x = std::fabs(cursorX);
    static constexpr std::array<int, 4> multipliers = {2, 3, 4, 5};
    // From the smallest bound up: the first band the cursor lies inside.
    for (int i = static_cast<int>(m_MultiplyRange.size()) - 1; i >= 0; --i)
        if (x < static_cast<float>(m_MultiplyRange[static_cast<size_t>(i)])) return multipliers[static_cast<size_t>(i)];
    return 1;
}

void UIGameReward::Setup() {
    UIMenuBase::Setup();
    // A Slider already found means the parts are bound; going on would add the click listeners
    // again and one press would act twice.
    if (Slider) return;
    auto object = [this](const char* name) -> platform::GameObject* {
        platform::Transform* t = ui::FindUIChild(this, name);
        return t ? t->gameObject() : nullptr;
    };
    auto rect = [&](const char* name) -> ui::RectTransform* {
        platform::GameObject* go = object(name);
        return go ? ui::RectTransform::Of(go) : nullptr;
    };
    Slider = object("Slider");
    SliderImage = ui::FindUIChild<ui::Image>(this, "SliderImage");
    if (SliderImage) BarShadow = SliderImage->GetComponent<platform::UIShadow>();
    Lottery = rect("Lottery");
    NoThanks = object("NoThanks");
    LotteryBG = ui::FindUIChild<ui::Image>(this, "LotteryBG");
    Tip = rect("Tip");
    TipDiamondValue = ui::FindUIChild<ui::Text>(this, "TipDiamondValue");
    Cursor = rect("Cursor");
    RewardText = ui::FindUIChild<ui::Text>(this, "RewardText");
    RewardAddText = ui::FindUIChild<ui::Text>(this, "RewardAddText");
    CoinClips.clear();
    // A name that does not load is skipped, so CoinClips can end up empty; ShowLottery checks for
    // that before it picks one.
    for (const std::string& name : CoinClipNames)
        if (auto clip = platform::AudioClip::TryLoad(name)) CoinClips.push_back(clip);

    platform::Ref<UIGameReward> self(this);
    auto bind = [&](const char* name, std::function<void(UIGameReward&)> action) {
        if (auto* b = ui::FindUIChild<ui::Button>(this, name))
            b->onClick.AddListener([self, action] { if (self) action(*self.get()); });
    };
    bind("BtnLottery", [](UIGameReward& r) { r.ShowLottery(); });
    bind("BtnAD", [](UIGameReward& r) { r.LookAD(); });
    bind("BtnNoThanks", [](UIGameReward& r) { r.GetReward(false); });
}

int UIGameReward::Collected() const {
    const SaveManager* save = SaveManager::Instance();
    return save ? save->state.DiamondCollect : 0;
}

float UIGameReward::CursorX() const { return Cursor ? Cursor->anchoredPosition().x : 0.0f; }

void UIGameReward::SetLotteryTarget(bool on) {
    if (LotteryBG) LotteryBG->raycastTarget = on;
}

void UIGameReward::Start() {
    Setup();
    if (Slider) Slider->SetActive(false);
    if (Lottery) Lottery->transform()->SetLocalScale({0, 0, 1});
    SetLotteryTarget(false);
    if (BarShadow) BarShadow->effectDistance = Vector2::zero();
    if (NoThanks) NoThanks->SetActive(false);
    if (SliderImage) SliderImage->SetFillAmount(static_cast<float>(Collected()) / MAXDIAMOND);
}

void UIGameReward::UpdateSlider(int value) {
    SaveManager* save = SaveManager::Instance();
    if (!save) return;
    // The count is not capped at 20: 18 plus 3 gives 21, a fill of 1.05, and all 21 count in the
    // lottery. m_IsOverFlow keeps further additions to a full bar from starting a second glow
    // loop, until GetReward clears it.
    save->state.DiamondCollect += value;
    const float fill = static_cast<float>(save->state.DiamondCollect) / MAXDIAMOND;
    if (SliderImage) SliderImage->SetFillAmount(fill);
    save->Save();
    if (fill >= 1 && !m_IsOverFlow) {
        m_IsOverFlow = true;
        if (BarShadow) {
            platform::Ref<platform::UIShadow> shadow(BarShadow);
            m_shadowLoop = platform::Tweens::Value(platform::Vector3(0, 0, 0), platform::Vector3(2, 2, 0), 0.7f,
                                                   [shadow](platform::Vector3 d) {
                                                       if (shadow) shadow->effectDistance = {d.x, d.y};
                                                   })
                               .SetLoops(-1, platform::LoopType::Yoyo)
                               .SetTarget(BarShadow);
        }
    }
}

void UIGameReward::StopShadowLoop() {
    m_shadowLoop.Kill();
    if (BarShadow) BarShadow->effectDistance = Vector2::zero();
}

void UIGameReward::ShowLottery() {
    if (Tip) Tip->transform()->SetLocalScale({0, 0, 1});
    SetLotteryTarget(true);
    if (Collected() < MAXDIAMOND) {
        EnterRest();
        return;
    }
    if (Cursor) Cursor->SetAnchoredPosition({CURSOR_START_X, CURSOR_Y});
    m_GotReward = false;
    m_Reward = Collected();
    if (!CoinClips.empty())
        if (UISFX* sfx = UISFX::Instance())
            sfx->PlayrAudio(UISFXType::Other, CoinClips[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(CoinClips.size())))]);
    if (RewardText) RewardText->SetText("X" + std::to_string(m_Reward));
    platform::Ref<UIGameReward> self(this);
    // Runs once the lottery has grown to full size, so the delay before the decline button and the
    // sweep both start from then. The sweep moves at constant speed, so a band's share of the time
    // is its share of the 430 units: the band for 5, 100 wide, gets about 23 percent.
    auto opened = [self] {
        if (!self) return;
        UIGameReward& r = *self.get();
        r.m_noThanksTimer = platform::Timers::Register(
            r.NoThanksDelayShowTime, [self] { if (self && self->NoThanks) self->NoThanks->SetActive(true); }, {}, false,
            false, &r);
        if (!r.Cursor) return;
        // CursorSpeed is the duration of one pass, so a larger value makes the cursor slower.
        r.m_sweep = ui::UITweens::AnchorPosX(r.Cursor, CURSOR_END_X, r.CursorSpeed)
                        .SetEase(platform::Ease::Linear)
                        .SetLoops(-1, platform::LoopType::Yoyo)
                        .OnUpdate([self] {
                            if (self && self->RewardAddText)
                                self->RewardAddText->SetText("X" + std::to_string(GetMultiply(self->CursorX()) * self->Collected()));
                        });
    };
    if (Lottery) platform::Tweens::Scale(Lottery->transform(), 1.0f, 0.5f).OnComplete(opened);
    else opened();
}

// Fixes m_Reward from where the cursor stands: at 130 with 21 collected it becomes 63. With no
// sweep running nothing changes, so the later call from GetReward keeps the amount fixed before
// the ad.
void UIGameReward::StopSweep() {
    if (!m_sweep.IsActive()) return;
    m_sweep.Kill();
    m_Reward = GetMultiply(CursorX()) * Collected();
}

void UIGameReward::LookAD() {
    if (m_GotReward || m_adPending) return;
    // The amount is fixed before the ad is asked for. A failed ad does not restart the sweep, so
    // another try plays for the same amount.
    StopSweep();
    auto& services = UIServices::Get();
    const std::string eventId = services.GetRondomCharacters ? services.GetRondomCharacters(5, 10) : std::string();
    if (services.ReporterRewardAd) {
        services.ReporterRewardAd(AD_NAME, 1, eventId);
        services.ReporterRewardAd(AD_NAME, 2, eventId);
    }
    // Set before ShowAD, so that a callback running inside that call can clear it; set afterwards,
    // it would stay on and block further presses.
    m_adPending = true;
    platform::Ref<UIGameReward> self(this);
    auto success = [self, eventId] {
        if (UIServices::Get().ReporterRewardAd) UIServices::Get().ReporterRewardAd(AD_NAME, 4, eventId);
        if (!self) return;
        self->m_adPending = false;
        self->GetReward(true);
    };
    auto failure = [self] {
        if (self) self->m_adPending = false;
    };
    auto shown = [eventId] {
        if (UIServices::Get().ReporterRewardAd) UIServices::Get().ReporterRewardAd(AD_NAME, 3, eventId);
    };
    if (!services.ShowAD || !services.ShowAD(3, success, failure, shown)) m_adPending = false;
}

void UIGameReward::GetReward(bool isMultiply) {
    if (m_GotReward) return;
    m_GotReward = true;
    if (UISFX* sfx = UISFX::Instance()) sfx->PlayrAudio(UISFXType::Click);
    // Declined, the collected diamonds are granted as they are, whatever the cursor showed.
    const int amount = isMultiply ? m_Reward : Collected();
    // The amount is taken above because this call can rewrite m_Reward. It also has to come before
    // the saved count goes to 0, since it multiplies that count.
    StopSweep();
    if (CurrentSettings* currency = CurrentSettings::Instance()) currency->UpdateCurrency(amount);
    else platform::Log::Warning("UIGameReward: no currency service; the diamonds are not granted");
    platform::Ref<UIGameReward> self(this);
    auto closeLottery = [self] {
        if (!self) return;
        auto rest = [self] { if (self) self->EnterRest(); };
        if (self->Lottery) platform::Tweens::Scale(self->Lottery->transform(), 0.0f, 0.5f).OnComplete(rest);
        else rest();
    };
    // After an ad the tip stays for 1.5 seconds before the lottery shrinks; a decline shrinks it
    // at once. Both end in EnterRest.
    if (isMultiply) {
        if (TipDiamondValue) TipDiamondValue->SetText("X" + std::to_string(amount));
        if (Tip) platform::Tweens::Scale(Tip->transform(), 1.0f, 0.5f);
        platform::Timers::Register(
            1.5f,
            [self, closeLottery] {
                if (!self) return;
                self->SetLotteryTarget(false);
                closeLottery();
            },
            {}, false, false, this);
    } else {
        closeLottery();
    }
    if (SaveManager* save = SaveManager::Instance()) {
        // Cleared and saved now and not when the animations end, so leaving the game during them
        // does not keep diamonds already paid out.
        save->state.DiamondCollect = 0;
        save->Save();
    }
    StopShadowLoop();
    m_IsOverFlow = false;
    if (SliderImage) ui::UITweens::FillAmount(SliderImage, 0, 0.5f);
}

void UIGameReward::EnterRest() {
    if (Slider) Slider->SetActive(false);
    SetLotteryTarget(false);
    RunScreensLink& link = RunScreensLink::Get();
    // Waiting picks hand over to the overlay and return early, without CompleteWork being called
    // here. If there is no menu manager or no view for the menu, the rest completes as though no
    // picks waited, so the run does not stall.
    if (link.HasQueuedPicks()) {
        UIManagers* mgr = UIManagers::Instance();
        if (mgr && ui::ViewAssets::Exists(MenuTypeName(MenuType::MenuSelectProp))) {
            mgr->AddOverlayMenu<UIMenuBase>(MenuType::MenuSelectProp);
            return;
        }
        platform::Log::Warning("UIGameReward: the pick screen cannot be opened; the rest goes on to the next wave");
    }
    RunData::ResumedFromState = false;
    link.CompleteWork();
}

} // namespace bagfire
