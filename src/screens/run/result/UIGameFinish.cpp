/*
 * Fills the page shown at the end of a run and leads on from it. Awake finds the parts and binds
 * the buttons, then Start calls ShowPage, which reads the outcome and sets the title, the figure,
 * the report event and the attributes page to match. The buttons leave by loading a scene, except
 * for sharing, which is passed on to the screens link.
 */
#include "screens/run/result/UIGameFinish.h"

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/ServerGameConfig.h"
#include "framework/app/SceneMgr.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIServices.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/run/ForcedAd.h"
#include "screens/run/RunReport.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/UIPlayerAttributes.h"

namespace bagfire {

namespace ui = platform::ui;

// Only the scale is carried over; the copy finds its own parts in Awake and builds its own figure.
std::unique_ptr<platform::Component> UIGameFinish::Clone() const {
    auto c = std::make_unique<UIGameFinish>();
    c->ScaleFactor = ScaleFactor;
    return c;
}

namespace {
void LoadScene(const char* name) {
    if (SceneMgr* switcher = SceneMgr::ins()) switcher->LoadLevel(name);
    else platform::Log::WarningF("UIGameFinish: no scene switcher to load {}", name);
}
} // namespace

void UIGameFinish::Awake() {
    TitleText = ui::FindUIChild<ui::Text>(this, "TitleText");
    BtnReTry = ui::FindUIChild<ui::Button>(this, "BtnReTry");
    ShowPlayer = ui::FindUIChild(this, "ShowPlayer", false);
    if (platform::Transform* t = ui::FindUIChild(this, "AttributesPage", false))
        AttributesPage = t->GetComponent<UIPlayerAttributes>();
    if (platform::Transform* t = ui::FindUIChild(this, "DYShareBtn", false)) DYShareBtn = t->gameObject();
    if (DYShareBtn) DYShareBtn->SetActive(false);

    platform::Ref<UIGameFinish> self(this);
    // Ties a named button to a method of this page and skips a name that is not found. The checked
    // reference makes a click after the page is gone do nothing.
    auto bind = [&](const char* name, void (UIGameFinish::*action)()) {
        if (auto* b = ui::FindUIChild<ui::Button>(this, name))
            b->onClick.AddListener([self, action] { if (self) (self.get()->*action)(); });
    };
    bind("BtnBack", &UIGameFinish::BackMenu);
    bind("BtnNewGame", &UIGameFinish::NewGame);
    bind("BtnReTry", &UIGameFinish::ReTry);
    bind("BtnShare", &UIGameFinish::UIResponse_Share);
}

void UIGameFinish::Start() { ShowPage(); }

void UIGameFinish::ShowPage() {
    const bool single = ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Single;
    if (BtnReTry) BtnReTry->gameObject()->SetActive(single);
    const bool won = RunScreensLink::Get().GameIsWin();
    const RunData* run = RunData::ins();

    // The figure is built once, so calling ShowPage again keeps the first one and its animation
    // instead of stacking a second.
    if (ShowPlayer && !m_figure) {
        m_figure = ExtensionsStatic::CreateArmature(CHARACTER_ARMATURE, ShowPlayer->gameObject(), ScaleFactor, true, true,
                                                    "Player", 0);
        if (m_figure) {
            // The character's ID serves directly as the display index of the body slot, so the
            // armature's order must match the IDs.
            if (run && run->CurrentCharacter) m_figure->SetSlotDisplayIndex("Body", run->CurrentCharacter->ID);
            m_figure->animation().Play(won ? "Win_Hand" : "Failed_Hand", -1);
        }
    }

    const auto& difficulty = RunData::Difficulty;
    // Without a difficulty the name stays empty and the wave limit below reads 0, so the title can
    // still be built.
    const std::string difficultyName = difficulty ? ExtensionsStatic::GetTranslation(difficulty->ItemName) : "";
    std::string eventName;
    if (won) {
        if (TitleText)
            TitleText->SetText(ExtensionsStatic::GetTranslation("{0} - {1}", ExtensionsStatic::GetTranslation("Txt_GameUI_Tip_RunWon"),
                                                                difficultyName));
        eventName = "GameWin";
    } else {
        if (TitleText) {
            // Only a loss sets the colour; a win keeps the one the text already has. The wave is
            // counted from 0 and shown from 1, so GameWave 6 of 20 reads 7/20.
            TitleText->color = {203.0f / 255.0f, 34.0f / 255.0f, 34.0f / 255.0f, 1.0f};
            TitleText->SetText(ExtensionsStatic::GetTranslation(
                "{0} - {1} {2}/{3} ", ExtensionsStatic::GetTranslation("Txt_GameUI_RunLost"), difficultyName,
                std::to_string(RunData::GameWave + 1), std::to_string(difficulty ? difficulty->MaxWave : 0)));
        }
        eventName = "GameFail";
    }
    UIServices::Get().ReportEvent(eventName, RunReport::ModeLabel());
    if (AttributesPage) AttributesPage->ShowPage(true);
    RequestForcedAd(*this, ClientStaticConfig::Instance().EnableEndGameAD);
}

void UIGameFinish::BackMenu() {
    // The ad is requested while this page still exists, before the scene load that replaces it.
    RequestForcedAd(*this, ClientStaticConfig::Instance().EnableBackToGameloginAD);
    LoadScene("Menu");
}

// Leads to the same scene as BackMenu, but without asking for an ad.
void UIGameFinish::NewGame() { LoadScene("Menu"); }

void UIGameFinish::ReTry() {
    // Set before the load, so the level scene can already see that this is a retry when it starts.
    RunScreensLink::Get().SetGameIsRetry(true);
    LoadScene("GameLevel");
}

void UIGameFinish::UIResponse_Share() { RunScreensLink::Get().StarkShare(true); }

} // namespace bagfire
