/*
 * Runs three parts of the battle screen: the kill-all skill, the boss banners and the tutorial
 * dialogs. A click on the skill goes straight to UseSkill or first through the rewarded ad of
 * BuySkill; both ways share m_SkillBusy, which stays set until the use is finished or the ad falls
 * through. The two kinds of banner run as tasks whose handles are kept, so that a new start can
 * stop the older run. A boss banner ends by telling the tutorial hook and may open a dialog, which
 * pauses the game until it is closed.
 */
#include <algorithm>

#include "data/content/DifficultyCard.h"
#include "data/save/SaveManager.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UITweens.h"
#include "run/RunData.h"
#include "screens/run/RewardedAd.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/hud/MenuGame.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;

// ---- The kill-all skill.

void MenuGame::OnClickUseSkill() {
    // Set from the accepted click until UseSkill ends or the ad fails, so that quick extra clicks
    // cannot start a second use or a second ad.
    if (m_SkillBusy) return;
    EntitySpawnerManager* spawner = EntitySpawnerManager::Instance();
    if (!spawner || spawner->GetllAllEnemies().empty()) {
        if (UIManagers* menus = UIManagers::Instance())
            menus->CreateToast(ToastType::Tips1, ExtensionsStatic::GetTranslation("Txt_GameUI_NoMonster"), 3);
        return;
    }
    const RunData* run = RunData::ins();
    // The first use of a run costs nothing, and the speed gift makes later ones free as well.
    // Otherwise a second click, with UseSkillTimes at 1, goes to the ad.
    if (!run || run->UseSkillTimes == 0 || SpeedGiftOwned()) {
        m_SkillBusy = true;
        StartTask(UseSkill());
        return;
    }
    BuySkill();
}

void MenuGame::BuySkill() {
    m_SkillBusy = true;
    // The ad may answer after this menu is gone, so the callbacks hold a Ref and test it instead
    // of using a bare this.
    platform::Ref<MenuGame> self(this);
    auto success = [self] {
        // Reported before the menu is tested: the finished ad counts even when no menu is left to
        // run the skill.
        if (UIServices::Get().ReportEvent) UIServices::Get().ReportEvent("LevelKillAllAD", "");
        if (MenuGame* m = self.get()) m->StartTask(m->UseSkill());
    };
    auto failure = [self] {
        if (MenuGame* m = self.get()) m->m_SkillBusy = false;
    };
    // When no ad could be shown the flag is released here, or the button would stay dead.
    if (!ShowRewardedAd("一次性消灭所有怪物", success, failure)) m_SkillBusy = false;
}

platform::Task MenuGame::UseSkill() {
    if (GameManager* gm = GameManager::Instance()) {
        // Read before the request, so that the loop can see the count move. It waits three frames
        // at most: if the count never changes, the task still goes on and frees the button.
        const int before = RunData::ins() ? RunData::ins()->UseSkillTimes : 0;
        gm->UseSkill(true);
        // The controller acts on the next frame; wait until it has counted the use.
        for (int i = 0; i < 3 && RunData::ins() && RunData::ins()->UseSkillTimes == before; ++i)
            co_await platform::NextFrame();
    } else {
        Log::Warning("MenuGame: no battle controller runs the kill-all");
    }
    m_SkillBusy = false;
    // Has to follow the wait, because both the button and its ad mark are chosen from the updated
    // UseSkillTimes.
    ShowSkillBtn();
}

void MenuGame::ShowSkillBtn() {
    BindParts();
    const RunData* run = RunData::ins();
    if (!run || !m_SkillButton) return;
    // At difficulty level 0 the button is left in whatever state it has; it is neither shown nor
    // hidden here.
    if (RunData::Difficulty && RunData::Difficulty->Level() == 0) return;
    if (run->UseSkillTimes < MAX_SKILL_USES) {
        m_SkillButton->SetActive(true);
        // Same condition as in OnClickUseSkill, so the mark appears exactly when a click would
        // lead to an ad: not at 0 uses, but from 1 use on without the gift.
        if (ImgSkillAd) ImgSkillAd->gameObject()->SetActive(run->UseSkillTimes != 0 && !SpeedGiftOwned());
    } else {
        m_SkillButton->SetActive(false);
    }
}

bool MenuGame::SkillButtonShown() const { return m_SkillButton && m_SkillButton->activeSelf(); }

bool MenuGame::SkillAdShown() const { return ImgSkillAd && ImgSkillAd->gameObject()->activeSelf(); }

bool MenuGame::SkillBannerShown() const { return RectSkillEffect && RectSkillEffect->gameObject()->activeSelf(); }

void MenuGame::StartSkillEffect() {
    BindParts();
    if (!RectSkillEffect) return;
    RectSkillEffect->gameObject()->SetActive(true);
    platform::Tweens::Complete(RectSkillEffect->transform());
    RectSkillEffect->SetAnchoredPosition({RectSkillEffect->anchoredPosition().x, SKILL_BANNER_START_Y});
    ui::UITweens::AnchorPosY(RectSkillEffect, SKILL_BANNER_END_Y, SKILL_BANNER_SECONDS);
    // A hide timer left from an earlier start would switch the new banner off before its slide is
    // over.
    if (m_SkillBannerTask.isRunning()) StopTask(m_SkillBannerTask);
    m_SkillBannerTask = StartTask(HideSkillBanner());
}

platform::Task MenuGame::HideSkillBanner() {
    co_await platform::WaitForSeconds(SKILL_BANNER_SECONDS);
    if (RectSkillEffect) RectSkillEffect->gameObject()->SetActive(false);
}

// ---- The boss banners.

int MenuGame::BannerShown() const {
    // BossAppear is tested first, so 0 wins if both are active; -1 means that neither is.
    if (BossAppear && BossAppear->gameObject()->activeSelf()) return 0;
    if (BossAppear1 && BossAppear1->gameObject()->activeSelf()) return 1;
    return -1;
}

void MenuGame::onBossAppear(int typeId, int prop) {
    BindParts();
    // An arrival of type 1 does not interrupt a BossAppear banner on screen. Any other arrival
    // replaces the running one.
    if (typeId == 1 && BossAppear && BossAppear->gameObject()->activeSelf()) return;
    if (m_BannerTask.isRunning()) StopTask(m_BannerTask);
    m_BannerTask = StartTask(PlayBossBanner(typeId, prop));
}

platform::Task MenuGame::PlayBossBanner(int typeId, int prop) {
    if (AudioManager* audio = AudioManager::Instance()) {
        // The flag is separate from the clip, so a sound that fails to load is tried once and not
        // again at each boss.
        if (!m_BossSoundLoaded) {
            m_BossSound = platform::AudioClip::TryLoad(BossClip);
            m_BossSoundLoaded = true;
        }
        if (m_BossSound) audio->Play2D(m_BossSound);
    }
    // A stopped task never reaches its own hiding step, so both banners are reset here before one
    // of them is chosen.
    for (ui::CanvasGroup* g : {BossAppear, BossAppear1}) {
        if (!g) continue;
        platform::Tweens::Complete(g);
        g->gameObject()->SetActive(false);
    }
    ui::CanvasGroup* banner = typeId == 1 ? BossAppear1 : BossAppear;
    if (typeId != 1 && BossIcon) {
        // Appear numbers count from 1: prop 1 takes picture 0, while prop 0 gives -1 and falls to
        // the warning.
        const int index = prop - 1;
        if (index >= 0 && index < static_cast<int>(BossAppearImgs.size())) BossIcon->sprite = BossAppearImgs[static_cast<size_t>(index)];
        else Log::WarningF("MenuGame: no boss picture for appear number {}; the banner keeps its picture", prop);
    }
    if (banner) {
        banner->gameObject()->SetActive(true);
        banner->alpha = 0;
        // Fades and waits use real time, so the banner keeps its length at any game speed.
        ui::UITweens::Fade(banner, 1, BANNER_FADE).SetRealTime();
        co_await platform::WaitForSecondsRealtime(BANNER_HOLD);
        ui::UITweens::Fade(banner, 0, BANNER_FADE).SetRealTime();
        co_await platform::WaitForSecondsRealtime(BANNER_FADE);
        banner->gameObject()->SetActive(false);
    }
    DirectorHooks& hooks = DirectorHooks::Get();
    if (hooks.HasTeachManager && hooks.HasTeachManager() && hooks.TeachWaitEvent) hooks.TeachWaitEvent("BossAppear");
    const SaveManager* save = SaveManager::Instance();
    // With teaching switched off, the dialog comes once per save: the mark is stored before it
    // opens.
    if (!ClientStaticConfig::Instance().EnableTeaching && save && !save->TeachBossStart()) {
        save->TeachBossStart(true);
        SetTeachBossAppear();
    }
}

// ---- The tutorial dialogs.

void MenuGame::ShowTeachDialog(int style) {
    UIManagers* menus = UIManagers::Instance();
    // Leaves before pausing, because only the dialog's closing callback resumes the game.
    if (!menus) return;
    RunScreensLink::Get().GamePause(true);
    menus->ShowTeach(static_cast<TeachDialogType>(style), 0, [] { RunScreensLink::Get().GamePause(false); });
}

void MenuGame::SetTeachBossAppear() { ShowTeachDialog(static_cast<int>(TeachDialogType::BossAppear)); }

void MenuGame::SetTeachWin() { ShowTeachDialog(static_cast<int>(TeachDialogType::Success)); }

} // namespace bagfire
