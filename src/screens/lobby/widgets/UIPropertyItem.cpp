/*
 * The row is redrawn in full from one record on every update, and that record is kept so that a
 * later press knows the cost and whether a level is left. Pips are cloned from a hidden template
 * on first need and reused afterwards. Inside a run the colour of a filled pip comes from
 * comparing its level with the separately stored record, which therefore has to be set before the
 * row is drawn.
 */
#include "screens/lobby/widgets/UIPropertyItem.h"

#include <fmt/format.h>

#include "framework/app/AppFlow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/lobby/ViewParts.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::Show;

namespace {
constexpr platform::Color NEW_LEVEL{0, 1, 0, 1};
constexpr platform::Color STORED_LEVEL{1, 1, 1, 1};
} // namespace

void UIPropertyItem::Awake() {
    LvUpCost = lobby::OptionalPart<ui::Text>(this, "LvUpCost");
    PropertyTxt = lobby::OptionalPart<ui::Text>(this, "PropertyTxt");
    if (platform::GameObject* parent = lobby::RequiredObject(this, "ItemParent")) ItemParent = parent->transform();
    Item = lobby::RequiredObject(this, "Item");
    // The template sits in the view itself, so it is hidden here; its clones are switched on one
    // by one when drawn.
    if (Item) Item->SetActive(false);
    CostPanel = lobby::OptionalObject(this, "CostPanel");
    Icon1 = lobby::OptionalObject(this, "Icon1");
    Icon2 = lobby::OptionalObject(this, "Icon2");
    if (auto* button = GetComponent<ui::Button>()) {
        // The listener holds a Ref, not a bare pointer, so a press arriving after the row is gone
        // does nothing.
        platform::Ref<UIPropertyItem> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClickItem();
        });
    }
}

bool UIPropertyItem::IsGameRun() { return platform::SceneManager::GetActiveScene().name() == AppFlow::GAME_SCENE; }

std::string UIPropertyItem::ValueText(float value) { return fmt::format("{:.7g}", value); }

// Returns the pip of a level, cloning it if that slot is empty or its object has been destroyed;
// null when the template or its parent is missing.
platform::GameObject* UIPropertyItem::Pip(size_t level) {
    if (level < items.size() && items[level]) return items[level].get();
    if (!Item || !ItemParent) return nullptr;
    platform::GameObject* pip = platform::Object::Instantiate(Item, ItemParent);
    if (!pip) return nullptr;
    pip->SetName("Item" + std::to_string(level));
    if (level >= items.size()) items.resize(level + 1);
    items[level] = pip;
    return pip;
}

void UIPropertyItem::SetProperty(const PropertyParam& param, Callback onBuy) {
    // A redraw without a callback must not drop the one given earlier.
    if (onBuy) callback = std::move(onBuy);
    tempParam = param;
    // Pips left from an upgrade with more levels would otherwise stay visible.
    for (auto& pip : items)
        if (pip) pip->SetActive(false);
    const bool inRun = IsGameRun();
    for (int i = 0; i < param.maxLv; ++i) {
        platform::GameObject* pip = Pip(static_cast<size_t>(i));
        if (!pip) break;
        pip->SetActive(true);
        platform::Transform* mark = platform::ui::FindUIChild(pip->transform(), "Image", false);
        if (!mark) continue;
        // For example, in a run with stored level 2, current level 4 and maximum 5, pips 0 and 1
        // are white, 2 and 3 green, and pip 4 shows without its mark.
        mark->gameObject()->SetActive(i < param.curLv);
        if (auto* image = mark->GetComponent<ui::Image>())
            image->color = inRun && i >= saveParam.curLv ? NEW_LEVEL : STORED_LEVEL;
    }
    const std::string current = ValueText(param.curValue) + param.suffix;
    if (param.curLv == param.maxLv) {
        Show(CostPanel, false);
        if (PropertyTxt)
            PropertyTxt->SetText(param.typeName + "<color=#FF0000>" + current +
                                 "</color><color=#00FF00> (MAX)</color>");
        return;
    }
    Show(CostPanel, true);
    Show(Icon1, !inRun);
    Show(Icon2, inRun);
    if (LvUpCost) LvUpCost->SetText(std::to_string(param.lvUpCost));
    if (PropertyTxt)
        PropertyTxt->SetText(param.typeName + current + "-><color=#00FF00>" + ValueText(param.nextValue) + param.suffix +
                             "</color>");
}

void UIPropertyItem::OnClickItem() {
    if (tempParam.curLv < tempParam.maxLv && callback) callback(tempParam.lvUpCost);
}

} // namespace bagfire
