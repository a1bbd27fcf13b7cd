#pragma once
// A row of the tower, miner and camp upgrade menu: the upgrade's name with its value now
// and after the next level, a pip per level (filled up to the current one) and the cost
// of the next level, or the value in red with " (MAX)" at the last level.
//
// To use it, place a "UIPropertyItem" view (content/ui/UIPropertyItem.json): a Button
// with a "UIPropertyItem" component and the children "PropertyTxt" and "LvUpCost"
// (Texts), "ItemParent" (where the pips go), "Item" (the pip template, with a child
// "Image": the filled mark), "CostPanel" holding "Icon1" (gold, in the lobby) and "Icon2"
// (wood, in a run). The menu fills a PropertyParam per upgrade and calls SetProperty with
// it and the callback that buys the next level (it receives the cost); inside a run it
// first gives each row the record of its stored level with SetSaveParam, so the levels
// bought during the run show in green.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class GameObject;
class Transform;
} // namespace platform
namespace platform::ui {
class Text;
}

/// One upgrade as a row shows it.
struct PropertyParam {
    std::string typeName;
    int curLv = 0;
    int maxLv = 0;
    int lvUpCost = 0;
    float curValue = 0;
    float nextValue = 0;
    std::string suffix;
};

class UIPropertyItem : public platform::Component {
public:
    using Callback = std::function<void(int cost)>;

    platform::ui::Text* LvUpCost = nullptr;
    platform::ui::Text* PropertyTxt = nullptr;
    platform::Transform* ItemParent = nullptr;
    platform::GameObject* Item = nullptr;
    platform::GameObject* CostPanel = nullptr;
    platform::GameObject* Icon1 = nullptr;
    platform::GameObject* Icon2 = nullptr;

    /// The pips made so far, by level.
    std::vector<platform::Ref<platform::GameObject>> items;
    Callback callback;
    PropertyParam saveParam;
    PropertyParam tempParam;

    /// Draws `param`; a given callback replaces the stored one, none keeps it.
    void SetProperty(const PropertyParam& param, Callback onBuy = {});
    /// The row's button: buys the next level through the callback, unless at the last level.
    void OnClickItem();
    void SetSaveParam(const PropertyParam& param) { saveParam = param; }

    /// Whether the upgrade menu is open inside a run (costs in wood, new levels in green):
    /// it is when the battle scene is the one shown.
    static bool IsGameRun();
    /// A value as the row writes it: its general decimal form ("1.5", "10").
    static std::string ValueText(float value);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIPropertyItem>(); }

protected:
    void Awake() override;

private:
    platform::GameObject* Pip(size_t level);
};

} // namespace bagfire
