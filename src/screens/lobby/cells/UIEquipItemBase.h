#pragma once
// The cell of one owned piece of equipment (icon on its tier's frame, name with the tier
// numeral, level), and built on it the goods cell of goods lists (name and count).

#include <functional>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"
#include "screens/run/RunItemCells.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class EquipData;
class GoodsConfig;
struct GoodsItem;

class UIEquipItemBase : public platform::Component, public platform::ui::IPointerClickHandler, public RunEquipCell {
public:
    using ClickCallback = std::function<void(UIEquipItemBase*)>;

    platform::ui::Image* Icon = nullptr;
    platform::ui::Text* ItemName = nullptr;
    platform::ui::Text* LevelUpText = nullptr;
    platform::GameObject* AnimLevelUp = nullptr;
    platform::GameObject* SelectItem = nullptr;
    std::shared_ptr<EquipData> propertyBase;
    ClickCallback m_OnClickCallBack;
    platform::ui::Image* m_BackImage = nullptr;

    virtual void InitData(const std::shared_ptr<EquipData>& data);
    virtual void ItemSetData(std::shared_ptr<EquipData> data, ClickCallback onClick);
    /// The empty look: no icon, no level, the first frame, no click.
    void SetNullData();
    void SetBackImage(int levelIndex);
    void SetLevelUp();
    void SetAnimLevelUp(bool shown);
    void SetSelect(bool shown);
    void OnPointerClick(platform::ui::PointerEventData& e) override;

    // The cell as the in-run screens see it.
    void ShowEquip(std::shared_ptr<EquipData> piece, std::function<void()> onClick) override;
    std::shared_ptr<EquipData> ShownEquip() const override { return propertyBase; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIEquipItemBase>(*this); }
    UIEquipItemBase() = default;
    UIEquipItemBase(const UIEquipItemBase& o) : platform::Component(o) {}

protected:
    void Awake() override;
    void Start() override;
};

/// A goods cell: "name X count" in the goods' rarity colour, its icon, the first frame.
class UIShowItemBase : public UIEquipItemBase, public RunGoodsCell {
public:
    std::shared_ptr<GoodsConfig> Config;
    int Value = 0;

    void SetData(std::shared_ptr<GoodsConfig> config, int count, ClickCallback onClick);
    GoodsItem GetGoods() const;

    void ShowGoods(std::shared_ptr<GoodsConfig> goods, int amount) override { SetData(std::move(goods), amount, {}); }
    std::shared_ptr<GoodsConfig> ShownGoods() const override { return Config; }
    int ShownAmount() const override { return Value; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIShowItemBase>(*this); }
    UIShowItemBase() = default;
    UIShowItemBase(const UIShowItemBase& o) : UIEquipItemBase(o) {}
};

} // namespace bagfire
