/*
 * Draws a goods cell, answers presses on it with a callback, a box menu or an info panel, and adds
 * a variant with plus and minus buttons. OnPointerDown picks who handles the press, and
 * PressDownOK carries that choice to OnPointerUp. UISelectGoodsItem polls its buttons in Update
 * and steps while one is held; clicks and steps alike just call the owner's actions, and CurNum is
 * left for the owner to change before RefreshTxtNum.
 */
#include "screens/lobby/cells/UIGoodsItem.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/cells/UIMenuGoodsInfo.h"

namespace bagfire {

namespace ui = platform::ui;

void UIGoodsItem::Awake() {
    Bg = gameObject()->GetComponent<ui::Image>();
    if (platform::Transform* t = ui::FindUIChild(this, "Icon", false)) Icon = t->GetComponent<ui::Image>();
    if (platform::Transform* t = ui::FindUIChild(this, "TxtNum", false)) TxtNum = t->GetComponent<ui::Text>();
}

void UIGoodsItem::Init(std::shared_ptr<GoodsConfig> config, int num) {
    Config = std::move(config);
    m_num = num;
    if (!Config) return;
    // Switched both ways, since a reused cell may have shown a fragment before.
    if (platform::Transform* debris = ui::FindUIChild(this, "debris", false))
        debris->gameObject()->SetActive(Config->GoodsType == GoodsType::WeaponDebris);
    ItemLook::SetFrame(Bg, Config->Rarity() - 1);
    ItemLook::SetIcon(Icon, Config->ItemIcon());
    if (TxtNum) TxtNum->SetText(std::to_string(num));
}

void UIGoodsItem::Init(const GoodsInfo& held) {
    goods = held;
    auto config = held.Config();
    if (!config) {
        platform::Log::WarningF("UIGoodsItem: goods {} has no definition; the cell is left out", held.Id);
        // Init does not switch a cell back on, so an owner that reuses a hidden one must activate
        // it.
        gameObject()->SetActive(false);
        return;
    }
    Init(std::move(config), held.Num);
}

void UIGoodsItem::OnPointerDown(ui::PointerEventData& e) {
    ui::Selectable::OnPointerDown(e);
    if (!CanClick) return;
    // Cleared at each press, so an earlier accepted press cannot send this release to the
    // callback.
    PressDownOK = false;
    if (m_OnPointCallBack && m_OnPointCallBack(this, true) == CallBack::StateResult::OK) {
        PressDownOK = true;
        return;
    }
    if (goods && Config && Config->CanUse()) {
        LobbyMenus::OpenOverlay(MenuType::MenuSelectBox);
        return;
    }
    // The panel may arrive after the cell is destroyed, hence the Ref; the panel then gets null
    // and not held.
    platform::Ref<UIGoodsItem> self(this);
    LobbyMenus::OpenOverlay<UIMenuGoodsInfo>(MenuType::MenuGoodsInfo, [self](UIMenuGoodsInfo* info) {
        // The press may have ended while the panel loaded: then it closes at once.
        const bool held = self && self->isPressed();
        info->SetGoodsInfoPanel(self.get(), held);
    });
}

void UIGoodsItem::OnPointerUp(ui::PointerEventData& e) {
    ui::Selectable::OnPointerUp(e);
    if (!CanClick) return;
    // The release goes to the callback if that accepted the press; otherwise it closes the info
    // panel, if there is one.
    if (m_OnPointCallBack && PressDownOK) {
        m_OnPointCallBack(this, false);
        return;
    }
    if (UIManagers* mgr = UIManagers::Instance())
        if (auto* info = mgr->GetMenu<UIMenuGoodsInfo>(MenuType::MenuGoodsInfo)) info->SetGoodsInfoPanel(this, false);
}

void UISelectGoodsItem::Awake() {
    UIGoodsItem::Awake();
    if (platform::Transform* t = ui::FindUIChild(this, "TxtAddNum", false)) TxtAddNum = t->GetComponent<ui::Text>();
    platform::Ref<UISelectGoodsItem> self(this);
    m_add = ui::FindUIChild<ui::Button>(this, "BtnAdd");
    m_reduce = ui::FindUIChild<ui::Button>(this, "BtnReduce");
    if (m_add) m_add->onClick.AddListener([self] { if (self) self->OnClickAdd(); });
    if (m_reduce) m_reduce->onClick.AddListener([self] { if (self) self->OnClickReduce(); });
}

void UISelectGoodsItem::Init(std::shared_ptr<GoodsConfig> config, int num) {
    UIGoodsItem::Init(std::move(config), num);
    CurNum = 0;
    // A button still down after this is seen by Update as a new press and waits the full first
    // delay again.
    PointerDown = 0;
    RefreshTxtNum();
}

void UISelectGoodsItem::SetAction(std::function<void(UISelectGoodsItem*)> add, std::function<void(UISelectGoodsItem*)> reduce) {
    AddAction = std::move(add);
    RecudeAction = std::move(reduce);
}

void UISelectGoodsItem::RefreshTxtNum() {
    if (TxtAddNum) TxtAddNum->SetText(std::to_string(CurNum));
}

void UISelectGoodsItem::OnClickAdd() {
    if (AddAction) AddAction(this);
}

void UISelectGoodsItem::OnClickReduce() {
    if (RecudeAction) RecudeAction(this);
}

void UISelectGoodsItem::OnAddPointerDown() {
    PointerDown = 1;
    // Starting below zero makes the first step wait FIRST_REPEAT_DELAY plus REPEAT_SECONDS; later
    // steps come about every REPEAT_SECONDS. A shorter press counts through onClick alone.
    PointerDownTime = -FIRST_REPEAT_DELAY;
}

void UISelectGoodsItem::OnReducePointerDown() {
    PointerDown = -1;
    PointerDownTime = -FIRST_REPEAT_DELAY;
}

void UISelectGoodsItem::OnAddPointerUp() {
    PointerDown = 0;
    PointerDownTime = 0;
}

void UISelectGoodsItem::OnReducePointerUp() { OnAddPointerUp(); }

void UISelectGoodsItem::Update() {
    // The buttons tell whether they are held; their presses and releases drive the repeat.
    const int held = m_add && m_add->isPressed() ? 1 : m_reduce && m_reduce->isPressed() ? -1 : 0;
    // Acts on a change alone: running the press handler every frame would reset the timer, and no
    // step would ever come.
    if (held != PointerDown) {
        if (held == 1) OnAddPointerDown();
        else if (held == -1) OnReducePointerDown();
        else OnAddPointerUp();
    }
    if (PointerDown == 0) return;
    // Unscaled time keeps the repeat going while the time scale is zero.
    PointerDownTime += platform::Time::unscaledDeltaTime();
    if (PointerDownTime <= REPEAT_SECONDS) return;
    // Restarting from zero drops the surplus, so a long frame gives one step, not several.
    PointerDownTime = 0;
    if (PointerDown == 1) OnClickAdd();
    else OnClickReduce();
}

void UISelectGoodsItem::OnDisable() {
    UIGoodsItem::OnDisable();
    // The chosen number does not survive hiding; the text follows at the next Init or
    // RefreshTxtNum.
    CurNum = 0;
}

} // namespace bagfire
