#pragma once
// The reward list popup (MenuGetGoods): a grid of goods cells that pop in one after the
// other, granting the goods when asked to. Most screens grant first and only show here.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "framework/ui/UIMenuBase.h"

namespace bagfire {

class UIGoodsItem;

class UIShowGetGoods : public UIMenuBase {
public:
    static constexpr float POP_SECONDS = 0.1f;

    std::string GetGoodsClip = "audio/gold";
    platform::Transform* ItemParent = nullptr;
    UIGoodsItem* Item = nullptr;
    std::vector<GoodsItem> goods;
    std::vector<UIGoodsItem*> Items;
    std::function<void()> CloseAction;

    static std::vector<std::string> BoundNames();
    void Setup() override;
    /// Shows the goods (granting each, with saving, when `isGet`). An empty list shows
    /// nothing: the popup closes again and runs `closeAction`.
    void InitData(const std::vector<GoodsItem>& datas, bool isGet, std::function<void()> closeAction);
    void UIResponse_Close() override;
    /// The cells shown now.
    int ShownCount() const;

    template <class V>
    void Fields(V& v) {
        UIMenuBase::Fields(v);
        v("GetGoodsClip", GetGoodsClip);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIShowGetGoods>(*this); }
    UIShowGetGoods() = default;
    UIShowGetGoods(const UIShowGetGoods& o) : UIMenuBase(o), GetGoodsClip(o.GetGoodsClip) {}

protected:
    void OnEnable() override;
};

} // namespace bagfire
