/*
 * Shows what the run holds while it is paused and carries out the choice to continue, leave or
 * restart. Setup finds the view's parts, and Init refreshes equipment, diamonds and the exit
 * button. Props take another path: Start lists those already held through FirstFill and subscribes
 * to card notices, both ending in UpdateCardList, which keeps one cell and one count per card
 * number. Pressing a prop cell starts PlaceTip, a task that spans frames and shows the tip if that
 * same press is still held.
 */
#include "screens/run/pause/MenuPause.h"

#include <algorithm>
#include <typeinfo>

#include "data/content/GameData.h"
#include "data/content/GoodsConfig.h"
#include "data/content/PropCard.h"
#include "data/content/ServerGameConfig.h"
#include "data/save/SaveManager.h"
#include "framework/app/SceneMgr.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/RunItemCells.h"
#include "screens/run/RunReport.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/UIBackPack.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;
using platform::Vector2;

std::unique_ptr<platform::Component> MenuPause::Clone() const {
    // MenuID alone is copied; the part pointers and prop cells belong to the source's view, so the
    // copy finds its own in Setup.
    auto c = std::make_unique<MenuPause>();
    c->MenuID = MenuID;
    return c;
}

namespace {
void LoadScene(const char* name) {
    if (SceneMgr* switcher = SceneMgr::ins()) switcher->LoadLevel(name);
    else Log::WarningF("MenuPause: no scene switcher to load {}", name);
}

/// The card object the run holds for a card it was told about.
std::shared_ptr<CardBase> HeldCard(const CardBase* card) {
    // Compares addresses, not card numbers, so two copies of one prop are told apart. A null
    // result sends UpdateCardList to the content tables.
    if (const RunData* run = RunData::ins())
        for (const auto& held : run->Items)
            if (held.get() == card) return held;
    return nullptr;
}
} // namespace

void MenuPause::Setup() {
    UIMenuBase::Setup();
    // Start and Init both come through here. Once ItemTemplate is found, later calls stop at this
    // test, so the button listeners are not added a second time.
    if (ItemTemplate) return;
    auto object = [this](const char* name) -> platform::GameObject* {
        platform::Transform* t = ui::FindUIChild(this, name);
        return t ? t->gameObject() : nullptr;
    };
    TitleText = ui::FindUIChild<ui::Text>(this, "TitleText");
    BtnExit = ui::FindUIChild<ui::Button>(this, "BtnExit");
    WeaponItemTemplate = object("WeaponItemTemplate");
    WeaponItemParent = ui::FindUIChild(this, "WeaponItemParent");
    ItemTemplate = object("ItemTemplate");
    PropItemParent = ui::FindUIChild(this, "PropItemParent");
    if (platform::Transform* t = ui::FindUIChild(this, "ItemStatsPanel")) {
        ItemStatsPanel = t->GetComponent<bagfire::ItemStatsPanel>();
        m_tipGroup = t->GetComponent<ui::CanvasGroup>();
        if (!m_tipGroup) m_tipGroup = t->gameObject()->AddComponent<ui::CanvasGroup>();
    }
    BackItemPanel = ui::FindUIChild<ui::Image>(this, "BackItemPanel");
    ResItems.clear();
    if (platform::Transform* res = ui::FindUIChild(this, "ResItems"))
        for (int i = 0; i < res->childCount(); ++i) ResItems.push_back(res->GetChild(i)->gameObject());
    if (WeaponItemTemplate) WeaponItemTemplate->SetActive(false);

    platform::Ref<MenuPause> self(this);
    auto bind = [&](ui::Button* b, void (MenuPause::*action)()) {
        if (b) b->onClick.AddListener([self, action] { if (self) (self.get()->*action)(); });
    };
    bind(BtnExit, &MenuPause::BackMenu);
    bind(ui::FindUIChild<ui::Button>(this, "BtnContinue"), &MenuPause::OnClickContinue);
    bind(ui::FindUIChild<ui::Button>(this, "BtnNewGame"), &MenuPause::NewGame);
}

void MenuPause::Start() {
    Setup();
    if (ItemTemplate) {
        if (auto* cell = ItemTemplate->GetComponent<RunCardCell>())
            if (ui::Text* count = cell->CountLabel()) count->SetText("");
        ItemTemplate->SetActive(false);
    }
    ShowTip(false);
    StartTask(FirstFill());
    EventHelper::onUpdatePlayerCards.Add({this, &MenuPause::UpdateCardList});
    m_subscribed = true;
}

void MenuPause::OnDestroy() {
    // The menu may be destroyed before Start has run; the flag keeps this from removing a handler
    // that was never added.
    if (m_subscribed) EventHelper::onUpdatePlayerCards.Remove({this, &MenuPause::UpdateCardList});
    m_subscribed = false;
}

platform::Task MenuPause::FirstFill() {
    co_await platform::WaitForEndOfFrame();
    // The cards held now; later gains reach the list through the card notices instead.
    std::vector<std::shared_ptr<CardBase>> held;
    // A copy of the list, because the loop below is spread over frames and run->Items may change
    // between them; the shared pointers keep the cards alive until their turn. Ten cards take ten
    // frames to list.
    if (const RunData* run = RunData::ins()) held = run->Items;
    for (const auto& card : held) {
        UpdateCardList(card.get(), true);
        co_await platform::NextFrame();
    }
}

// Hiding works by transparency while the objects stay active, so PlaceTip can lay out and measure
// the panel before it is seen. The raycast flags must follow: an invisible backdrop that still
// caught raycasts could swallow taps meant for the cells and buttons.
void MenuPause::ShowTip(bool shown) {
    if (BackItemPanel) {
        BackItemPanel->color = shown ? platform::Color{0, 0, 0, 0.4f} : platform::Color{0, 0, 0, 0};
        BackItemPanel->raycastTarget = shown;
    }
    if (m_tipGroup) {
        m_tipGroup->alpha = shown ? 1.0f : 0.0f;
        m_tipGroup->blocksRaycasts = shown;
        m_tipGroup->interactable = shown;
    }
}

bool MenuPause::TipShown() const { return m_tipGroup && m_tipGroup->alpha > 0; }

int MenuPause::PropCount(int cardNumber) const {
    auto it = m_PropItemCount.find(cardNumber);
    return it == m_PropItemCount.end() ? 0 : it->second;
}

void MenuPause::SetPropCount(platform::GameObject* cell, int count) { SetCardCellCount(cell, count); }

platform::GameObject* MenuPause::MakePropCell(const std::shared_ptr<CardBase>& card) {
    const MadeCardCell made = MakeCardCell(ItemTemplate, PropItemParent, "Prop" + std::to_string(card->CardNumber),
                                           "MenuPause", m_loggedMissingWidget);
    if (!made.cell) return made.object;
    platform::Ref<MenuPause> self(this);
    platform::Ref<platform::GameObject> ref(made.object);
    made.cell->ShowCard(card, [self, ref] { if (self && ref) self->OnItemClick(ref.get()); });
    made.cell->SetPressAction([self, ref](bool pressed) { if (self && ref) self->OnItemPointClick(ref.get(), pressed); });
    return made.object;
}

void MenuPause::UpdateCardList(CardBase* card, bool equip) {
    // An exact type match: a class derived from PropCard is turned away too, which a dynamic_cast
    // would let in.
    if (!card || typeid(*card) != typeid(PropCard)) return;
    const int number = card->CardNumber;
    auto listed = m_PropItemList.find(number);
    if (!equip) {
        // A card given up leaves the list one copy shorter (the cell goes with the last).
        if (listed == m_PropItemList.end()) return;
        // With three copies listed, giving one up writes 2 and stops. When the last goes, the
        // count reaches 0 and the cell and both map entries are dropped together, since PropCount
        // and the next gain rely on the maps.
        int& count = m_PropItemCount[number];
        if (--count > 0) {
            SetPropCount(listed->second, count);
            return;
        }
        platform::Object::Destroy(listed->second);
        m_PropItemList.erase(listed);
        m_PropItemCount.erase(number);
        return;
    }
    // The notice brings a bare pointer while a cell takes a shared one, so the run's own pointer
    // is looked up first. A card found neither in the run nor in the content is left out.
    std::shared_ptr<CardBase> held = HeldCard(card);
    if (!held)
        if (auto content = GameData::Instance()) held = content->GetPropCard(number);
    if (!held) return;
    if (listed != m_PropItemList.end()) {
        // A repeat gain reuses the cell but shows the newly gained object, sets its handlers again
        // and writes the count last: a second copy turns 1 into 2.
        const int count = ++m_PropItemCount[number];
        if (auto* cell = listed->second->GetComponent<RunCardCell>()) {
            platform::Ref<MenuPause> self(this);
            platform::Ref<platform::GameObject> ref(listed->second);
            cell->ShowCard(held, [self, ref] { if (self && ref) self->OnItemClick(ref.get()); });
            cell->SetPressAction([self, ref](bool pressed) { if (self && ref) self->OnItemPointClick(ref.get(), pressed); });
        }
        SetPropCount(listed->second, count);
        return;
    }
    platform::GameObject* go = MakePropCell(held);
    if (!go) return;
    m_PropItemList[number] = go;
    m_PropItemCount[number] = 1;
    SetPropCount(go, 1);
}

void MenuPause::OnItemPointClick(platform::GameObject* cell, bool press) {
    if (!press) {
        m_pressing = false;
        ShowTip(false);
        return;
    }
    auto* card = cell ? cell->GetComponent<RunCardCell>() : nullptr;
    if (!card || !card->ShownCard() || !ItemStatsPanel) return;
    m_pressing = true;
    ItemStatsPanel->UpdatePanelInfor(card->ShownCard(), true);
    // Raising the serial puts any PlaceTip still waiting from an earlier press out of date, so two
    // quick presses cannot both open the tip.
    StartTask(PlaceTip(cell, ++m_pressSerial));
}

platform::Task MenuPause::PlaceTip(platform::GameObject* cell, int pressSerial) {
    platform::Ref<platform::GameObject> ref(cell);
    co_await platform::NextFrame();
    if (!ref || !ItemStatsPanel) co_return;
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    const bool portrait = height > width;
    // Scales from a 640 by 1136 reference view, swapped in landscape, to real pixels. At 1280 by
    // 2272 both are 2, so a 300 by 200 panel gets dx = 2*300/2 - 2*30 = 240 and dy = 2*30 +
    // 2*200/2 = 260. A cell pressed at (1000, 1500) is past both middles, 640 and 1136, so both
    // offsets flip and the panel goes to (760, 1240).
    const float a = portrait ? width / 640.0f : width / 1136.0f;
    const float b = portrait ? height / 1136.0f : height / 640.0f;
    // Applies pending layout first; otherwise rect() could still give the size the panel had for
    // the previous card.
    ui::Canvas::ForceUpdateCanvases();
    ui::RectTransform* panel = ui::RectTransform::Of(ItemStatsPanel->gameObject());
    const ui::RectTransform* pressed = ui::RectTransform::Of(ref.get());
    if (panel && pressed) {
        const Vector2 size = panel->rect().size();
        const platform::Vector3 at = pressed->position();
        float dx = a * size.x / 2 - a * TIP_OFFSET;
        float dy = b * TIP_OFFSET + b * size.y / 2;
        // Towards the middle of the screen: left of a cell on the right, below one in the upper half.
        if (at.x > width / 2) dx = -dx;
        if (at.y > height / 2) dy = -dy;
        panel->SetPosition({at.x + dx, at.y + dy, 0});
    }
    co_await platform::WaitForEndOfFrame();
    // A press that ended meanwhile closed the tip already; it stays closed.
    if (m_pressing && pressSerial == m_pressSerial) ShowTip(true);
}

void MenuPause::Init() {
    UIMenuBase::Init();
    Setup();
    const RunData* run = RunData::ins();
    // Cells from earlier openings are hidden and reused, and the list grows when needed: three
    // pieces last time and five now add two cells. A null piece takes no cell, because i advances
    // only when one is used.
    for (platform::GameObject* cell : EquipItems) cell->SetActive(false);
    if (run) {
        size_t i = 0;
        for (const auto& piece : run->BagEquips) {
            if (!piece) continue;
            if (i == EquipItems.size()) {
                if (!WeaponItemTemplate || !WeaponItemParent) break;
                platform::GameObject* go = platform::Object::Instantiate(WeaponItemTemplate, WeaponItemParent);
                go->SetName("Equip" + std::to_string(i));
                EquipItems.push_back(go);
            }
            platform::GameObject* go = EquipItems[i++];
            go->SetActive(true);
            if (auto* cell = go->GetComponent<RunEquipCell>()) {
                platform::Ref<MenuPause> self(this);
                platform::Ref<platform::GameObject> ref(go);
                cell->ShowEquip(piece, [self, ref] { if (self && ref) self->OnClickWeapon(ref.get()); });
            }
        }
    }
    for (platform::GameObject* cell : ResItems) cell->SetActive(false);
    if (run && run->DiamondNumber > 0 && !ResItems.empty()) {
        if (auto diamond = GoodsConfig::FindByType(GoodsType::Diamond)) {
            ResItems.front()->SetActive(true);
            if (auto* cell = ResItems.front()->GetComponent<RunGoodsCell>()) cell->ShowGoods(diamond, run->DiamondNumber);
        }
    }
    if (BtnExit) {
        // The exit button stays hidden until a level has been passed, and also when there is no
        // save to ask.
        const SaveManager* save = SaveManager::Instance();
        BtnExit->gameObject()->SetActive(save && save->GetMaxPassLevel() > 0);
    }
}

// A tap on a prop has no effect; its card is shown by the press handler, OnItemPointClick.
void MenuPause::OnItemClick(platform::GameObject*) {}

void MenuPause::OnClickWeapon(platform::GameObject* cell) {
    auto* equipCell = cell ? cell->GetComponent<RunEquipCell>() : nullptr;
    if (!equipCell || !equipCell->ShownEquip()) return;
    UIManagers* mgr = UIManagers::Instance();
    if (!mgr || !ui::ViewAssets::Exists(MenuTypeName(MenuType::UIMenuGetGoods))) {
        Log::Warning("MenuPause: the goods information popup is not part of this build");
        return;
    }
    std::shared_ptr<EquipData> piece = equipCell->ShownEquip();
    mgr->AddOverlayMenu<UIMenuBase>(MenuType::UIMenuGetGoods, [piece](UIMenuBase* popup) {
        if (auto* info = dynamic_cast<RunEquipInfo*>(popup)) info->ShowEquip(piece);
    });
}

void MenuPause::OnClickContinue() {
    RunScreensLink::Get().GamePause(false);
    UIResponse_Close();
}

void MenuPause::BackMenu() {
    UIManagers* mgr = UIManagers::Instance();
    // In Challenge, leaving ends the run through PlayerDied instead of a scene load. The callback
    // first resumes and closes this menu, then hides the backpack; the backpack and PlayerDied
    // steps run even if the menu is gone by then.
    if (ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Challenge) {
        if (!mgr) return;
        platform::Ref<MenuPause> self(this);
        mgr->ShowToast(ToastType::Tips3, ExtensionsStatic::GetTranslation("Txt_UI_ChallengeExitTip"), -1, [self] {
            if (self) self->OnClickContinue();
            if (UIBackPack* backpack = UIBackPack::Instance()) backpack->Hide();
            RunScreensLink::Get().PlayerDied();
        });
        return;
    }
    UIServices::Get().ReportEvent("GameExit", RunReport::ModeLabel());
    // The time scale is global, so it is set back to 1 before the load; otherwise the next scene
    // could start with a value left over from the run.
    platform::Time::SetTimeScale(1);
    LoadScene("Menu");
    UIServices::Get().ReportEvent("MidGameQuit_" + RunReport::CharacterLevel(), "");
}

void MenuPause::NewGame() {
    // Single mode alone restarts in place, after a toast whose callback calls ReStartGame. In
    // other modes this button leads to the "Menu" scene, much as leaving does.
    if (ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Single) {
        UIManagers* mgr = UIManagers::Instance();
        if (!mgr) return;
        platform::Ref<MenuPause> self(this);
        mgr->ShowToast(ToastType::Tips3, ExtensionsStatic::GetTranslation("Txt_Tips_Restart"), -1, [self] {
            if (self) self->ReStartGame();
        });
        return;
    }
    platform::Time::SetTimeScale(1);
    LoadScene("Menu");
    UIServices::Get().ReportEvent("GameExit", RunReport::ModeLabel());
}

void MenuPause::ReStartGame() {
    platform::Time::SetTimeScale(1);
    // Set before the load, so the flag is already there when "GameLevel" starts.
    RunScreensLink::Get().SetGameIsRetry(true);
    LoadScene("GameLevel");
    UIServices::Get().ReportEvent("GameNewGame", RunReport::ModeLabel());
    UIServices::Get().ReportEvent("NewGame", RunReport::CharacterLevel());
}

} // namespace bagfire
