#pragma once
// The diamond collection bar of a run's rest (menu type 9, opened by no code of the run's
// flow): diamonds collected towards a bar of 20; a full bar opens a lottery whose cursor
// sweeps a scale of multipliers, stopped by watching an ad (the multiplied amount) or
// declined (the diamonds collected, unmultiplied). Either way the reward is granted once,
// through the currency service, and the rest goes on: to the pick screen when picks wait,
// else to the next wave.
//
// View parts by name: "Slider", "SliderImage" (a filled Image, with a UIShadow), "Lottery",
// "LotteryBG" (an Image), "NoThanks", "Tip", "TipDiamondValue", "Cursor", "RewardText",
// "RewardAddText", and the buttons "BtnLottery", "BtnAD" and "BtnNoThanks".

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/SoundSource.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/tween/Timer.h"
#include "platform/tween/Tween.h"

namespace bagfire {

namespace platform {
class GameObject;
class UIShadow;
}
namespace platform::ui {
class Image;
class RectTransform;
class Text;
}

class UIGameReward : public UIMenuBase {
public:
    static constexpr int MAXDIAMOND = 20;
    static constexpr float CURSOR_START_X = -215;
    static constexpr float CURSOR_Y = -5;
    static constexpr float CURSOR_END_X = 215;
    static constexpr const char* AD_NAME = "钻石收集多倍";

    float CursorSpeed = 1.2f;
    float NoThanksDelayShowTime = 2.0f;
    std::vector<std::string> CoinClipNames{"audio/coin_01", "audio/coin_02", "audio/coin_03"};
    std::vector<ClipRef> CoinClips;

    platform::ui::Image* SliderImage = nullptr;
    platform::ui::RectTransform* Lottery = nullptr;
    platform::GameObject* NoThanks = nullptr;
    platform::GameObject* Slider = nullptr;
    platform::ui::Image* LotteryBG = nullptr;
    platform::ui::RectTransform* Tip = nullptr;
    platform::ui::Text* TipDiamondValue = nullptr;
    platform::ui::RectTransform* Cursor = nullptr;
    platform::ui::Text* RewardText = nullptr;
    platform::ui::Text* RewardAddText = nullptr;
    platform::UIShadow* BarShadow = nullptr;
    bool m_GotReward = false;
    bool m_IsOverFlow = false;
    int m_Reward = 0;
    static constexpr std::array<int, 4> m_MultiplyRange = {215, 160, 115, 50};

    /// The multiplier at a cursor position: 5, 4, 3 or 2 by distance from the middle, and 1
    /// at the scale's edge, so a stopped cursor never costs the diamonds collected.
    static int GetMultiply(float cursorX);

    void Setup() override;
    /// Adds collected diamonds (saved); a bar reaching full starts glowing.
    void UpdateSlider(int value);
    /// Opens the lottery for a full bar, else goes on with the rest.
    void ShowLottery();
    /// Stops the cursor and offers the rewarded ad for the multiplied amount.
    void LookAD();
    /// Grants the reward once: the multiplied amount after the ad, else the amount collected.
    void GetReward(bool isMultiply);
    /// The rest goes on: the pick screen when picks wait, else the next wave.
    void EnterRest();

    int Collected() const;
    float CursorX() const;
    bool SweepRunning() const { return m_sweep.IsActive(); }

    template <class V>
    void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("CursorSpeed", CursorSpeed);
        v("NoThanksDelayShowTime", NoThanksDelayShowTime);
        v("CoinClips", CoinClipNames);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Start() override;

private:
    void StopSweep();
    void StopShadowLoop();
    void SetLotteryTarget(bool on);
    platform::Tween m_sweep;
    platform::Tween m_shadowLoop;
    platform::TimerHandle m_noThanksTimer;
    bool m_adPending = false;
};

} // namespace bagfire
