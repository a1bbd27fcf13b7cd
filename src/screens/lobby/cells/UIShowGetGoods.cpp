/*
 * Shows a list of goods as cells that pop in one after another, and grants them on the way when
 * asked to. InitData reuses the cells in Items and copies the hidden template Item when there are
 * too few. Closing runs the caller's CloseAction once, also when the list was empty and the menu
 * closes straight away.
 */
#include "screens/lobby/cells/UIShowGetGoods.h"

#include "framework/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/UIGoodsItem.h"

namespace bagfire {

namespace ui = platform::ui;

std::vector<std::string> UIShowGetGoods::BoundNames() { return {"Wrapper", "ItemParent", "Item", "BtnClose"}; }

void UIShowGetGoods::Setup() {
    UIMenuBase::Setup();
    ItemParent = ui::FindUIChild(this, "ItemParent");
    Item = ui::FindUIChild<UIGoodsItem>(this, "Item");
    // The template is only copied and never enters Items, so it stays hidden and ShownCount leaves
    // it out.
    if (Item) Item->gameObject()->SetActive(false);
    platform::Ref<UIShowGetGoods> self(this);
    if (auto* close = ui::FindUIChild<ui::Button>(this, "BtnClose"))
        close->onClick.AddListener([self] { if (self) self->UIResponse_Close(); });
}

void UIShowGetGoods::OnEnable() {
    AudioManager* audio = AudioManager::Instance();
    if (audio && !GetGoodsClip.empty()) audio->Play2D(platform::AudioClip::TryLoad(GetGoodsClip), 0, 0);
}

void UIShowGetGoods::InitData(const std::vector<GoodsItem>& datas, bool isGet, std::function<void()> closeAction) {
    // Stored before the check for an empty list, because that path closes at once and still has to
    // run the action.
    CloseAction = std::move(closeAction);
    ZoomInWrapper();
    goods = datas;
    for (UIGoodsItem* cell : Items) cell->gameObject()->SetActive(false);
    if (goods.empty()) {
        UIResponse_Close();
        return;
    }
    for (size_t i = 0; i < goods.size(); ++i) {
        // Granted whatever the cells do: a reward is never lost to a missing cell.
        if (isGet && goods[i].Config) goods[i].Config->AddGoods(goods[i].Value, true);
        UIGoodsItem* cell = i < Items.size() ? Items[i] : nullptr;
        // Grows the pool only as needed: with three cells and five goods, two copies are made,
        // named Item3 and Item4, and kept for the next list.
        if (!cell && Item && ItemParent) {
            platform::GameObject* copy = platform::Object::Instantiate(Item->gameObject(), ItemParent);
            cell = copy ? copy->GetComponent<UIGoodsItem>() : nullptr;
            if (!cell) continue;
            copy->SetName("Item" + std::to_string(i));
            Items.push_back(cell);
        }
        if (!cell) continue;
        cell->gameObject()->SetActive(true);
        cell->Init(goods[i].Config, goods[i].Value);
        platform::Transform* t = cell->transform();
        // A reused cell may still be scaling from the previous list; without this the old tween
        // would work against the new one.
        platform::Tweens::Kill(t);
        t->SetLocalScale({0, 0, 0});
        // Each delay is the index times the duration, so a cell starts as the one before it
        // finishes; the cell at index 3 waits 3 * POP_SECONDS.
        platform::Tweens::Scale(t, 1.0f, POP_SECONDS)
            .SetEase(platform::Ease::OutBack)
            .SetDelay(static_cast<float>(i) * POP_SECONDS)
            .SetRealTime();
    }
}

void UIShowGetGoods::UIResponse_Close() {
    UIMenuBase::UIResponse_Close();
    // The tutorial hears "GetGoodsCloseBtn" once it is part of the game.
    if (auto action = std::move(CloseAction)) {
        // A moved-from function has no guaranteed state, so it is emptied explicitly. Doing this
        // before the call means a second close does not repeat the action, and an action that
        // opens the menu again keeps the new CloseAction it sets.
        CloseAction = {};
        action();
    }
}

int UIShowGetGoods::ShownCount() const {
    int n = 0;
    for (const UIGoodsItem* cell : Items) n += cell->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

} // namespace bagfire
