/*
 * Binds the battle page to its view and keeps the chosen character, gear and difficulty in step
 * with the local run state. Setup finds the parts and hooks up the handlers; Init then resets the
 * run and rebuilds the choice through SetCharacter. Arrows and swipes end in SelectLevel, which
 * withdraws the old difficulty from the run, hands over the new one and refreshes name, map and
 * buttons. CurLevelIndex has to be set before SelectLevel is called, because the arrows are shown
 * or hidden by it.
 */
#include "screens/lobby/battle/UIChoicePage.h"

#include <algorithm>

#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "data/save/SaveData.h"
#include "data/save/SaveManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/battle/LobbyRunStart.h"
#include "screens/lobby/progression/LockBtn.h"
#include "screens/lobby/widgets/OnTouchEvent.h"
#include "screens/lobby/ViewParts.h"

namespace bagfire {

using platform::GameObject;
using platform::Log;
namespace ui = platform::ui;

using lobby::Show;

namespace {

GameObject* Child(const platform::Component* page, std::string_view name) { return lobby::RequiredObject(page, name); }

ui::Button* ButtonOf(const platform::Component* page, std::string_view name) {
    return ui::FindUIChild<ui::Button>(page, name);
}

} // namespace

std::vector<std::string> UIChoicePage::BoundNames() {
    return {"StartButton0", "BackBtn",   "RestartBtn", "SettingBtn", "EnterMask",   "RawImage",   "MonsterIcon",
            "MapIcon",      "MonsterAnimRoot", "LevelName", "LevelMax", "LockLevel", "LevelBtnLeft", "LevelBtnRight",
            "SweepButton",  "SwipeArea"};
}

void UIChoicePage::Setup() {
    UIMenuBase::Setup();
    StartButton.clear();
    // A button the view lacks is skipped and leaves no gap, so the list may be empty and has to be
    // tested before StartButton[0] is used.
    for (const char* name : {"StartButton0", "StartButton1"})
        if (ui::Button* b = ui::FindUIChild<ui::Button>(this, name)) StartButton.push_back(b);
    BackBtn = ButtonOf(this, "BackBtn");
    RestartBtn = ButtonOf(this, "RestartBtn");
    enterMask = Child(this, "EnterMask");
    RawImage = Child(this, "RawImage");
    MonsterIcon = Child(this, "MonsterIcon");
    MapIcon = ui::FindUIChild<ui::Image>(this, "MapIcon");
    MonsterAnimRoot = Child(this, "MonsterAnimRoot");
    LevelName = ui::FindUIChild<ui::Text>(this, "LevelName");
    LevelMax = ui::FindUIChild<ui::Text>(this, "LevelMax");
    LockLevel = Child(this, "LockLevel");
    // Two entries whatever the view holds, null for a missing arrow, so [0] and [1] can be indexed
    // without a size check once Setup has run.
    LevelBtns = {Child(this, "LevelBtnLeft"), Child(this, "LevelBtnRight")};
    SweepButton = Child(this, "SweepButton");
    LockBtns = gameObject()->GetComponentsInChildren<LockBtn>(true);
    if (GameObject* swipe = Child(this, "SwipeArea")) {
        TouchEvent = swipe->GetComponent<OnTouchEvent>();
        // A touch receiver already on the swipe area is reused; one is added only where the view
        // has none.
        if (!TouchEvent) TouchEvent = swipe->AddComponent<OnTouchEvent>();
    }

    // The handlers hold a Ref and test it at the call, so a click or language change that arrives
    // after the page is gone does nothing.
    platform::Ref<UIChoicePage> self(this);
    auto bind = [&](ui::Button* button, void (UIChoicePage::*handler)()) {
        if (button) button->onClick.AddListener([self, handler] { if (self) (self.get()->*handler)(); });
    };
    if (!StartButton.empty()) bind(StartButton[0], &UIChoicePage::ClickToStart);
    bind(BackBtn, &UIChoicePage::OnClickBack);
    bind(RestartBtn, &UIChoicePage::GameRestart);
    bind(ButtonOf(this, "SettingBtn"), &UIChoicePage::OnClickSetting);
    if (LevelBtns[0]) bind(LevelBtns[0]->GetComponent<ui::Button>(), &UIChoicePage::OnClickLevelLeft);
    if (LevelBtns[1]) bind(LevelBtns[1]->GetComponent<ui::Button>(), &UIChoicePage::OnClickLevelRight);
    if (TouchEvent) {
        TouchEvent->OnEventDown = [self](ui::PointerEventData& e) { if (self) self->OnPressSwipe(e); };
        TouchEvent->OnEventUp = [self](ui::PointerEventData& e) { if (self) self->OnReleaseSwipe(e); };
    }
    // The level name and best-wave text are put together in code, so a language change has to
    // build them again. Before a difficulty is selected there is nothing to rebuild.
    m_languageSub = EventHelper::onLanguageChanged.Subscribe(
        Callback<>::Owned(*this, "ChoicePageLanguage", [self] {
            if (self && self->m_SelectDifficulty) self->SetLevelName();
        }));
}

void UIChoicePage::OnDestroy() { m_languageSub = {}; }

void UIChoicePage::Init() {
    UIMenuBase::Init();
    // Cleared on each opening: a start that was under way when the page was left would otherwise
    // keep it covered and make ClickToStart return at once.
    m_starting = false;
    ShowEnterMask(false);
    SetCharacter();
    // The way back leads to the title menu; without one in this build there is no way back.
    if (BackBtn) BackBtn->gameObject()->SetActive(LobbyMenus::Available(MenuType::MenuUI));
    // The page bar carries the settings while it is laid over the lobby.
    if (platform::Transform* setting = ui::FindUIChild(this, "SettingBtn", false))
        setting->gameObject()->SetActive(!ClientStaticConfig::Instance().OpenLevelUp);
    // A stored run may only be restarted while it exists.
    if (RestartBtn) RestartBtn->gameObject()->SetActive(SaveManager::Instance() && SaveManager::Instance()->GameSaveData);
    if (ClientStaticConfig::Instance().OpenRealName && !SaveData::ins().IsRealNameOK())
        LobbyMenus::OpenOverlay(MenuType::MenuRealName);
    BuildArmature();
    // SelectLevel refreshes the locks only for an open difficulty with some progress made; this
    // call covers the other cases.
    SetBtnLockState();
}

void UIChoicePage::UnLoad() { UIMenuBase::UnLoad(); }

void UIChoicePage::BuildArmature() {
    if (!MonsterIcon) return;
    // The old figure goes first, object and all, so that opening the page again does not stand a
    // second one on the icon.
    if (PlayerDragonBoneAniamtion) {
        platform::Object::Destroy(PlayerDragonBoneAniamtion->gameObject());
        PlayerDragonBoneAniamtion = nullptr;
    }
    PlayerDragonBoneAniamtion =
        ExtensionsStatic::CreateArmature(playerDataName, MonsterIcon, 100, true, false, "Player", 0);
    if (PlayerDragonBoneAniamtion) PlayerDragonBoneAniamtion->animation().Play("Idle", -1);
}

// Rebuilds the run in a fixed order: reset, difficulty, character, worn pieces, weapon. Without
// run state or content it stops before changing anything; without a save manager the character
// goes in with no equipment.
void UIChoicePage::SetCharacter() {
    RunData* run = RunData::ins();
    auto content = GameData::Instance();
    if (!run || !content) {
        Log::Error("UIChoicePage: no local run state or no content; nothing is selected");
        return;
    }
    run->Reset(false);
    // A new selection is a plain run; the mixed-mode ticket marks its run after this.
    RunData::IsMixRun = false;
    LobbyRunStart::ForgetReady();
    const int wanted = SaveData::ins().CurCharacterId();
    m_SelectCharacter = content->GetCharacter(wanted);
    if (!m_SelectCharacter) {
        Log::WarningF("UIChoicePage: the stored character {} is not in the content; {} is used", wanted,
                      FALLBACK_CHARACTER);
        // The search falls back in steps: the stored id, then FALLBACK_CHARACTER, then the first
        // card in the list. With an empty list the character stays null, and the method ends after
        // the difficulty is selected.
        m_SelectCharacter = content->GetCharacter(FALLBACK_CHARACTER);
        if (!m_SelectCharacter && !content->AllCharacter.empty()) m_SelectCharacter = content->AllCharacter.front();
    }
    // Emptied before SelectLevel, which would otherwise discard the former difficulty from a run
    // that has just been reset.
    m_SelectDifficulty.reset();
    CurLevelIndex = 0;
    run->ApplyWeaponSelectionBack();
    // Finds the highest open index, not the end of an unbroken row: with 0, 1 and 3 open it is 3.
    // With none open it stays 0.
    int lastOpen = 0;
    for (size_t i = 0; i < content->AllDifficulty.size(); ++i)
        if (content->AllDifficulty[i] && !content->AllDifficulty[i]->IsLock()) lastOpen = static_cast<int>(i);
    CurLevelIndex = lastOpen;
    SelectLevel(CurLevelIndex);
    if (!m_SelectCharacter) return;
    run->AddCharacter(m_SelectCharacter);
    if (auto me = PlayerManager::ins().GetMyPlayer()) me->Card = m_SelectCharacter;

    SaveManager* sm = SaveManager::Instance();
    if (!sm) return;
    // Finds the shared pointer the save already holds for a raw one, by address. Wrapping the raw
    // pointer in a new shared_ptr would give the piece a second owner and delete it twice. A piece
    // not in the list gives null and is left out.
    auto owned = [sm](EquipData* piece) -> std::shared_ptr<EquipData> {
        for (const auto& p : sm->state.EquipDatas)
            if (p.get() == piece) return p;
        return nullptr;
    };
    for (EquipType slot : {EquipType::Head, EquipType::Body, EquipType::Legs, EquipType::Ring, EquipType::Arm})
        if (auto piece = owned(sm->GetEquipData(m_SelectCharacter->CardNumber, slot))) run->AddEquip(piece);
    // Forgets the weapon of the earlier selection, so that SetWeapon does not try to remove it
    // from the run that was reset above.
    m_SelectWeapon.reset();
    SetWeapon(owned(sm->GetEquipData(m_SelectCharacter->CardNumber, EquipType::Weapon)));
}

// Swaps the weapon in the run: the one the page remembers is taken out before the new one is
// added, so the two are not carried together.
void UIChoicePage::SetWeapon(const std::shared_ptr<EquipData>& weapon) {
    RunData* run = RunData::ins();
    if (!run) return;
    if (m_SelectWeapon) run->RemoveWeapon(m_SelectWeapon);
    if (!weapon) return;
    m_SelectWeapon = weapon;
    run->AddWeapon(weapon, true);
}

int UIChoicePage::BrowseLimit() const {
    auto content = GameData::Instance();
    SaveManager* sm = SaveManager::Instance();
    if (!content || content->AllDifficulty.empty()) return 0;
    const int passed = sm ? sm->GetMaxPassLevel() : -1;
    // The smaller of the last index and two past the highest pass. With 10 difficulties and 3
    // passed it is min(9, 5) = 5; with 8 passed, min(9, 10) = 9. Without a save manager, passed is
    // -1 and the limit is 1, if there are that many.
    return std::min(static_cast<int>(content->AllDifficulty.size()) - 1, passed + 2);
}

void UIChoicePage::SelectLevel(int index) {
    auto content = GameData::Instance();
    // An index outside the list leaves the present selection and the run as they are.
    if (!content || index < 0 || index >= static_cast<int>(content->AllDifficulty.size())) return;
    Show(LevelBtns[0], CurLevelIndex != 0);
    Show(LevelBtns[1], CurLevelIndex != BrowseLimit());
    RunData* run = RunData::ins();
    // The old difficulty is withdrawn while m_SelectDifficulty still points to it; after the next
    // assignment the page could no longer reach it.
    if (m_SelectDifficulty && run) m_SelectDifficulty->DiscardThis(*run, -1);
    m_SelectDifficulty = content->AllDifficulty[static_cast<size_t>(index)];
    if (run) run->SetDifficulty(m_SelectDifficulty);
    SetLevelName();
    LoadMapIcon();
    UpdateStartButtonState();
}

// Shows the name and the best wave reached. With a MaxWave of 20, a best of 20 shows the passed
// text, 12 shows "12/20" and 0 shows the text for no record yet.
void UIChoicePage::SetLevelName() {
    if (!m_SelectDifficulty) return;
    if (LevelName) LevelName->SetText(ExtensionsStatic::GetTranslation(m_SelectDifficulty->ItemName));
    if (!LevelMax) return;
    const int best = SaveData::ins().GetDifficultyMaxLevel(m_SelectDifficulty->Level());
    const int maxWave = m_SelectDifficulty->MaxWave;
    if (best >= maxWave) LevelMax->SetText(ExtensionsStatic::GetTranslation("Txt_UI_PassLevel"));
    else if (best <= 0) LevelMax->SetText(ExtensionsStatic::GetTranslation("Txt_GameUI_Tip_Noneyet"));
    else LevelMax->SetText(ExtensionsStatic::GetTranslation("Txt_UI_MaxLevel", std::to_string(best) + "/" + std::to_string(maxWave)));
}

void UIChoicePage::LoadMapIcon() {
    if (!m_SelectDifficulty) return;
    const int level = m_SelectDifficulty->Level();
    // The picture is chosen by the difficulty's own level, not its place in the list. A level
    // without an entry keeps the picture shown before.
    if (MapIcon && level >= 0 && level < static_cast<int>(SpMapIcons.size()))
        ItemLook::SetIcon(MapIcon, SpMapIcons[static_cast<size_t>(level)]);
    if (!MonsterAnimRoot) return;
    for (platform::Transform* child : MonsterAnimRoot->transform()->children())
        if (child->gameObject()->name() == "Anim") {
            platform::Object::Destroy(child->gameObject());
            break;
        }
    // The name has to match the one searched for above: that is how the next call finds this
    // object and removes it, instead of piling up one per selection.
    GameObject* anim = GameObject::Create("Anim", MonsterAnimRoot);
    anim->transform()->SetLocalPosition({0, 0, 0});
    anim->transform()->SetLocalScale({1, 1, 1});
}

// Hides the start buttons first and shows StartButton[0] again only for an open difficulty. No
// selection counts as locked. The sweep button also needs GetCurMaxLevel above 0.
void UIChoicePage::UpdateStartButtonState() {
    for (ui::Button* b : StartButton) Show(b->gameObject(), false);
    const bool locked = !m_SelectDifficulty || m_SelectDifficulty->IsLock();
    Show(LockLevel, locked);
    if (locked) {
        Show(SweepButton, false);
        return;
    }
    if (!StartButton.empty()) Show(StartButton[0]->gameObject(), true);
    auto content = GameData::Instance();
    if (content && content->GetCurMaxLevel() > 0) {
        Show(SweepButton, true);
        SetBtnLockState();
    } else {
        Show(SweepButton, false);
    }
}

void UIChoicePage::SetBtnLockState() {
    for (LockBtn* lock : LockBtns) lock->Init();
}

LockBtn* UIChoicePage::CheckBtnLock() const {
    for (LockBtn* lock : LockBtns)
        if (lock->CanUnLock()) return lock;
    return nullptr;
}

void UIChoicePage::PlayLevelChangeClip() const {
    AudioManager* audio = AudioManager::Instance();
    if (audio && !LevelChangeClip.empty()) audio->Play2D(platform::AudioClip::TryLoad(LevelChangeClip));
}

void UIChoicePage::OnClickLevelLeft() {
    PlayLevelChangeClip();
    // Swipes come here too, even while the arrow is hidden, so the bound is tested again. At index
    // 0 the sound plays but nothing moves. The index is lowered before the call, as SelectLevel
    // reads CurLevelIndex.
    if (CurLevelIndex > 0) SelectLevel(--CurLevelIndex);
}

void UIChoicePage::OnClickLevelRight() {
    PlayLevelChangeClip();
    if (CurLevelIndex < BrowseLimit()) SelectLevel(++CurLevelIndex);
}

void UIChoicePage::OnPressSwipe(ui::PointerEventData& e) { PointVec = {e.position.x, e.position.y, 0}; }

// Compares the release with the point stored on press, sideways only. From x 300 to 360 is +60 and
// goes one level down; to 240 is -60 and goes one up. Exactly 50 either way does nothing.
void UIChoicePage::OnReleaseSwipe(ui::PointerEventData& e) {
    const float dx = e.position.x - PointVec.x;
    if (dx > SWIPE_DISTANCE) OnClickLevelLeft();
    else if (dx < -SWIPE_DISTANCE) OnClickLevelRight();
}

void UIChoicePage::OnClickBack() {
    if (!LobbyMenus::Available(MenuType::MenuUI)) {
        LobbyMenus::LogSkipped("the title menu");
        return;
    }
    // Overlays are cleared before the title page is pushed, so that none of them is left lying
    // over it.
    UIManagers::Instance()->RemoveAllOverlayMenu(true);
    LobbyMenus::PushPage(MenuType::MenuUI);
}

void UIChoicePage::OnClickSetting() { LobbyMenus::OpenOverlay(MenuType::MenuSettings); }

void UIChoicePage::ShowEnterMask(bool shown) { Show(enterMask, shown); }

} // namespace bagfire
