/*
 * Pays a run's combat time into the pass account first and animates it afterwards. Awake settles
 * and hides the body, leaving the old level, the starting fill and the distance to fill in fields
 * that Start and SetSliderValue read, so settling has to come before Start. Once the body has
 * grown, the bar fills one level per step; a run that gained a level ends in ShowTip, and one that
 * did not goes through WaitThenClose to ClosePage.
 */
#include "screens/run/result/UISettlement.h"

#include <algorithm>
#include <cmath>

#include "data/content/LobbyContent.h"
#include "data/save/SaveManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "platform/ui/UIView.h"
#include "run/RunHooks.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Color;

void UISettlement::Bind() {
    auto rect = [this](const char* name) -> ui::RectTransform* {
        platform::Transform* t = ui::FindUIChild(this, name);
        return t ? ui::RectTransform::Of(t->gameObject()) : nullptr;
    };
    Content = rect("Content");
    Background = rect("Background");
    LvTextLeft = ui::FindUIChild<ui::Text>(this, "LvTextLeft");
    LvTextRight = ui::FindUIChild<ui::Text>(this, "LvTextRight");
    SliderValue = ui::FindUIChild<ui::Image>(this, "SliderValue");
    LevelUpTip = ui::FindUIChild<ui::Image>(this, "LevelUpTip");
    TipObject = ui::FindUIChild<ui::Text>(this, "TipObject");
}

void UISettlement::Awake() {
    // Returning before ScoreSettle leaves the account untouched while the pass is switched off.
    if (!ClientStaticConfig::Instance().PassDataSwitch) {
        gameObject()->SetActive(false);
        return;
    }
    Bind();
    ScoreSettle();
    if (Content) Content->transform()->SetLocalScale({0, 0, 1});
    if (Background) Background->SetAnchoredPosition(OFF_SCREEN);
}

void UISettlement::ScoreSettle() {
    SaveManager* save = SaveManager::Instance();
    if (!save) {
        platform::Log::Warning("UISettlement: no save manager; the run's pass experience is not kept");
        return;
    }
    PlayerSave& account = save->state;
    const float seconds = std::max(0.0f, RunHooks::Get().GameCombatTime());
    auto store = GameStoreData::Instance();
    const int levels = store ? static_cast<int>(store->PassData.size()) : 0;
    const float perLevel = levels > 0 && store ? store->PassMaxEX / static_cast<float>(levels) : 0.0f;
    // Without pass levels or experience per level there is no bar to fill (and nothing to divide by).
    if (account.PassLevel < levels && perLevel > 0) {
        // PassLevel counts from 1, so level 3 begins at two levels' worth. With 100 per level, 250
        // experience and a run of 170 seconds, progress is 50, the bar starts at 0.5, m_LevelAdd
        // is 2.2 and the level becomes 5. CurrentPassEx must not yet include this run's seconds
        // here, or they would count twice.
        const float progress = static_cast<float>(account.CurrentPassEx) - perLevel * static_cast<float>(account.PassLevel - 1);
        m_Level = account.PassLevel;
        m_ExSliderValue = progress / perLevel;
        m_LevelAdd = (seconds + progress) / perLevel;
        // The pass has `levels` levels: a long run fills it, it does not pass its end.
        account.PassLevel = std::min(levels, account.PassLevel + static_cast<int>(m_LevelAdd));
    } else {
        // Also reached when the store is missing or has no levels; the experience below is added
        // all the same.
        m_IsMaxLevel = true;
    }
    account.CurrentPassEx += static_cast<int>(seconds);
    save->Save();
    m_settled = true;
}

void UISettlement::SetLevelTexts() {
    if (LvTextLeft) LvTextLeft->SetText("LV." + std::to_string(m_Level));
    if (LvTextRight) LvTextRight->SetText("LV." + std::to_string(m_Level + 1));
}

void UISettlement::Start() {
    // The zero alpha also marks that no level has been gained yet: SetSliderValue compares this
    // colour with white to choose how to end.
    if (LevelUpTip) LevelUpTip->color.a = 0;
    if (TipObject) TipObject->color.a = 0;
    if (m_IsMaxLevel) {
        if (LvTextLeft) LvTextLeft->SetText("LV.Max");
        if (LvTextRight) LvTextRight->SetText("LV.Max");
        if (SliderValue) {
            SliderValue->SetFillAmount(1);
            SliderValue->color = {199.0f / 255.0f, 97.0f / 255.0f, 20.0f / 255.0f, 1.0f};
        }
    } else {
        if (SliderValue) SliderValue->SetFillAmount(m_ExSliderValue);
        SetLevelTexts();
    }
    platform::Ref<UISettlement> self(this);
    auto opened = [self] {
        if (!self) return;
        if (self->m_IsMaxLevel) self->WaitThenClose();
        else self->SetSliderValue(self->m_LevelAdd);
    };
    if (Content) platform::Tweens::Scale(Content->transform(), 1.0f, 0.2f).OnComplete(opened);
    else opened();
}

// Calls itself once per level gained: a target of 2.2 goes on as 1.2 and then 0.2, with m_Level
// rising twice and a full bar emptied before each new fill. A target of exactly 1 still gains its
// level and goes on with 0.
void UISettlement::SetSliderValue(float target) {
    m_fill.Kill();
    if (!SliderValue) return;
    if (SliderValue->fillAmount() >= 1) SliderValue->SetFillAmount(0);
    platform::Ref<UISettlement> self(this);
    m_fill = ui::UITweens::FillAmount(SliderValue, target, FILL_SECONDS).OnComplete([self, target] {
        if (!self) return;
        if (target >= 1) {
            if (self->LevelUpTip) self->LevelUpTip->color = Color::white();
            self->m_Level += 1;
            self->SetLevelTexts();
            self->SetSliderValue(target - 1);
        } else if (self->LevelUpTip && self->LevelUpTip->color == Color::white()) {
            // This path starts no close timer, so the tip stays up until something calls
            // ClosePage.
            self->ShowTip();
        } else {
            self->WaitThenClose();
        }
    });
}

void UISettlement::ShowTip() {
    if (TipObject) TipObject->color = {0, 1, 1, 1};
    if (Background) Background->SetAnchoredPosition({0, 0});
}

void UISettlement::WaitThenClose() {
    platform::Ref<UISettlement> self(this);
    m_closeWait = platform::Timers::Register(
        CLOSE_WAIT_SECONDS, [self] { if (self) self->ClosePage(); }, {}, false, false, this);
}

void UISettlement::ClosePage() {
    if (Content) platform::Tweens::Scale(Content->transform(), 0.0f, 0.5f);
    if (Background) Background->SetAnchoredPosition(OFF_SCREEN);
}

} // namespace bagfire
