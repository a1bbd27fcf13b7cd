#pragma once
// The goods information panel laid beside a pressed goods cell (name in its rarity colour,
// frame, icon and description), closed when the press ends; and the reward box's panel
// (UIMenuBoxInfo) listing a box's rewards as goods cells above the box.

#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace bagfire {

namespace platform::ui {
class CanvasGroup;
class Image;
class RawImage;
class Text;
} // namespace platform::ui

class UIGoodsItem;

class UIGoodsInfoPanel : public platform::Component {
public:
    platform::ui::Text* InforText = nullptr;
    platform::ui::Image* BackgroundImage = nullptr;
    platform::ui::Image* IconBackgroundImage = nullptr;
    platform::ui::Image* HeadIcon = nullptr;
    platform::ui::Text* ItemName = nullptr;

    void UpdatePanelInfor(const GoodsConfig& config);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIGoodsInfoPanel>(); }

protected:
    void Awake() override;
};

class UIMenuGoodsInfo : public UIMenuBase {
public:
    UIGoodsInfoPanel* ItemStatsPanel = nullptr;
    platform::ui::Image* BackItemPanel = nullptr;

    static std::vector<std::string> BoundNames();
    void Setup() override;
    void Init() override;
    void UIResponse_Close() override;
    /// True: fills the panel from the cell and places it beside the cell; false: closes.
    void SetGoodsInfoPanel(UIGoodsItem* cell, bool press);
    void CloseTipPage();
    void ShowTipPage();
    bool IsShowing() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMenuGoodsInfo>(*this); }
    UIMenuGoodsInfo() = default;
    UIMenuGoodsInfo(const UIMenuGoodsInfo& o) : UIMenuBase(o) {}

private:
    platform::Task Place(platform::Ref<UIGoodsItem> cell);
    platform::ui::CanvasGroup* PanelGroup() const;
};

class UIMenuBoxInfo : public UIMenuBase {
public:
    platform::GameObject* ItemPanel = nullptr;
    std::vector<UIGoodsItem*> Items;

    static std::vector<std::string> BoundNames();
    void Setup() override;
    void UIResponse_Close() override;
    /// True: shows the rewards (as many as there are cells) above `box`; false: closes.
    void SetData(const std::vector<GoodsItem>& rewards, const platform::Transform* box, bool press);
    /// How many rewards are shown now.
    int ShownCount() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMenuBoxInfo>(*this); }
    UIMenuBoxInfo() = default;
    UIMenuBoxInfo(const UIMenuBoxInfo& o) : UIMenuBase(o) {}

protected:
    void Update() override;
};

} // namespace bagfire
