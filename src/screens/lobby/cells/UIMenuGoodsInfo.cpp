/*
 * Runs two popups: the information panel beside a pressed goods cell and the list of a box's
 * rewards. For the first, SetGoodsInfoPanel fills the texts and images at once and starts Place,
 * which positions the panel a frame later and then reveals it through ShowTipPage. The panel is
 * hidden by its CanvasGroup's alpha, so it can be laid out and moved while unseen. The second
 * reuses a fixed set of cells and closes itself on a press outside. In both, a call with press
 * false closes the menu.
 */
#include "screens/lobby/cells/UIMenuGoodsInfo.h"

#include "data/content/ServerGameConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/PointerInput.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "run/ItemService.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Vector2;
using platform::Vector3;

void UIGoodsInfoPanel::Awake() {
    InforText = ui::FindUIChild<ui::Text>(this, "InforText");
    if (platform::Transform* t = ui::FindUIChild(this, "BackgroundImage", false)) BackgroundImage = t->GetComponent<ui::Image>();
    IconBackgroundImage = ui::FindUIChild<ui::Image>(this, "IconBackgroundImage");
    HeadIcon = ui::FindUIChild<ui::Image>(this, "HeadIcon");
    ItemName = ui::FindUIChild<ui::Text>(this, "ItemName");
}

void UIGoodsInfoPanel::UpdatePanelInfor(const GoodsConfig& config) {
    // Rarity counts from 1 and the look tables from 0, so rarity 1 uses index 0 for the text
    // colour, the frame and the background.
    const int index = config.Rarity() - 1;
    if (ItemName) {
        ItemName->SetText(config.ItemName());
        ItemName->color = ItemLook::TextColor(index);
    }
    ItemLook::SetFrame(IconBackgroundImage, index);
    if (BackgroundImage) ItemLook::SetIcon(BackgroundImage, ItemService::ins().GetLevelSprite(false, index, true));
    ItemLook::SetIcon(HeadIcon, config.ItemIcon());
    if (InforText) InforText->SetText(ExtensionsStatic::GetTranslation(config.ItemDesc()));
}

std::vector<std::string> UIMenuGoodsInfo::BoundNames() {
    return {"ItemStatsPanel", "BackItemPanel", "ItemName", "InforText", "HeadIcon", "IconBackgroundImage"};
}

void UIMenuGoodsInfo::Setup() {
    UIMenuBase::Setup();
    ItemStatsPanel = ui::FindUIChild<UIGoodsInfoPanel>(this, "ItemStatsPanel");
    BackItemPanel = ui::FindUIChild<ui::Image>(this, "BackItemPanel");
}

void UIMenuGoodsInfo::Init() {
    UIMenuBase::Init();
    // Starts unseen, so the panel does not appear at its previous place before Place has moved it.
    CloseTipPage();
}

ui::CanvasGroup* UIMenuGoodsInfo::PanelGroup() const {
    return ItemStatsPanel ? ItemStatsPanel->gameObject()->GetComponent<ui::CanvasGroup>() : nullptr;
}

void UIMenuGoodsInfo::CloseTipPage() {
    if (BackItemPanel) {
        // ShowTipPage does not turn this back on, so the dimmed backdrop does not catch the
        // pointer during the press.
        BackItemPanel->raycastTarget = false;
        BackItemPanel->color = {0, 0, 0, 0};
    }
    if (ui::CanvasGroup* group = PanelGroup()) {
        group->alpha = 0;
        group->blocksRaycasts = false;
        group->interactable = false;
    }
}

void UIMenuGoodsInfo::ShowTipPage() {
    if (BackItemPanel) BackItemPanel->color = {0, 0, 0, 0.4f};
    if (ui::CanvasGroup* group = PanelGroup()) {
        group->alpha = 1;
        group->blocksRaycasts = true;
        group->interactable = true;
    }
}

bool UIMenuGoodsInfo::IsShowing() const {
    const ui::CanvasGroup* group = PanelGroup();
    // While Place is still waiting after Init, the menu can be active with alpha 0, and that
    // counts as not showing.
    return gameObject()->activeInHierarchy() && group && group->alpha > 0;
}

void UIMenuGoodsInfo::UIResponse_Close() {
    // Cancels a pending Place first; otherwise a short press could close the menu and have the
    // panel revealed afterwards.
    StopAllTasks();
    UIMenuBase::UIResponse_Close();
}

void UIMenuGoodsInfo::SetGoodsInfoPanel(UIGoodsItem* cell, bool press) {
    if (!press || !cell) {
        UIResponse_Close();
        return;
    }
    if (ItemStatsPanel && cell->Config) ItemStatsPanel->UpdatePanelInfor(*cell->Config);
    // A new press replaces the placement still waiting from the last one, so two of them do not
    // compete for the position.
    StopAllTasks();
    StartTask(Place(platform::Ref<UIGoodsItem>(cell)));
}

// The Ref is taken by value so the coroutine owns its copy across the waits. It is tested after
// the first one, because the cell may be gone by then.
platform::Task UIMenuGoodsInfo::Place(platform::Ref<UIGoodsItem> cell) {
    co_await platform::NextFrame();
    if (!cell || !ItemStatsPanel) co_return;
    const Vector3 at = cell->transform()->position();
    const float width = static_cast<float>(platform::Screen::width());
    const float height = static_cast<float>(platform::Screen::height());
    const bool portrait = ServerGameConfig::ins().mPortraitMode();
    // Scales from a 640 by 1136 layout, swapped in landscape. On a 1280 by 2272 portrait screen
    // both factors are 2, so a 300 by 200 panel gets dx = 300 - 60 = 240 and dy = 60 + 200 = 260.
    const float sx = portrait ? width / 640.0f : width / 1136.0f;
    const float sy = portrait ? height / 1136.0f : height / 640.0f;
    ui::RectTransform* rect = ui::RectTransform::Of(ItemStatsPanel->gameObject());
    const Vector2 size = rect ? rect->rect().size() : Vector2{};
    float dx = sx * (size.x / 2) - sx * 30;
    float dy = sy * 30 + sy * (size.y / 2);
    // Flips the offset towards the middle of the screen. With the numbers above, a cell at (1000,
    // 400) lies right of 640 and below 1136, so the panel goes to (760, 660).
    if (at.x > width / 2) dx = -dx;
    if (at.y > height / 2) dy = -dy;
    ItemStatsPanel->transform()->SetPosition({at.x + dx, at.y + dy, 0});
    // Reveals the panel only after the frame in which it was moved.
    co_await platform::WaitForEndOfFrame();
    ShowTipPage();
}

std::vector<std::string> UIMenuBoxInfo::BoundNames() { return {"BoxInfoPanel", "BoxInfoItems"}; }

void UIMenuBoxInfo::Setup() {
    UIMenuBase::Setup();
    if (platform::Transform* t = ui::FindUIChild(this, "BoxInfoPanel")) ItemPanel = t->gameObject();
    // Emptied first so that running Setup again does not list the same cells twice.
    Items.clear();
    if (platform::Transform* list = ui::FindUIChild(this, "BoxInfoItems"))
        for (platform::Transform* child : list->children())
            if (auto* cell = child->GetComponent<UIGoodsItem>()) Items.push_back(cell);
}

void UIMenuBoxInfo::UIResponse_Close() { UIMenuBase::UIResponse_Close(); }

void UIMenuBoxInfo::SetData(const std::vector<GoodsItem>& rewards, const platform::Transform* box, bool press) {
    if (!press) {
        UIResponse_Close();
        return;
    }
    // Cells are reused between boxes, so those left from a longer list are hidden before the new
    // rewards are filled in.
    for (UIGoodsItem* cell : Items) cell->gameObject()->SetActive(false);
    if (rewards.size() > Items.size())
        platform::Log::WarningF("UIMenuBoxInfo: {} rewards for {} cells; the first {} are shown", rewards.size(),
                                Items.size(), Items.size());
    for (size_t i = 0; i < rewards.size() && i < Items.size(); ++i) {
        Items[i]->gameObject()->SetActive(true);
        Items[i]->Init(rewards[i].Config, rewards[i].Value);
    }
    // Without a box the panel keeps its last position, though the rewards are still shown.
    if (ItemPanel && box)
        if (auto* rect = ui::RectTransform::Of(ItemPanel))
            rect->SetAnchoredPosition(GetUIPoint(box->position()) + Vector2{0, 50});
}

int UIMenuBoxInfo::ShownCount() const {
    int n = 0;
    // Reads each cell's own flag, not its parents', so the count does not depend on whether the
    // menu itself is visible.
    for (const UIGoodsItem* cell : Items) n += cell->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

void UIMenuBoxInfo::Update() {
    if (!platform::PointerInput::GetMouseButtonDown(0)) return;
    platform::GameObject* selected = ui::EventSystem::currentSelectedGameObject();
    // The name decides what counts as inside: pressing an object whose name contains "BoxInfo",
    // such as BoxInfoPanel, keeps the menu open. Pressing anything else, or nothing selectable,
    // closes it, so renaming these objects changes the behaviour.
    if (!selected || selected->name().find("BoxInfo") == std::string::npos) UIResponse_Close();
}

} // namespace bagfire
