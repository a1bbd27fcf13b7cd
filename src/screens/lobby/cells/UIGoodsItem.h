#pragma once
// The goods cell every screen uses to show goods: the icon on a frame coloured by rarity,
// an optional count and the marker of weapon debris. Pressing shows what the goods is: a
// held box the player opens by choice opens the selectable-box popup, anything else the
// goods information panel beside the cell, which closes when the press ends.
// UISelectGoodsItem adds the add and reduce buttons of the selectable-box popup, which
// repeat while held.

#include <functional>
#include <memory>
#include <optional>

#include "data/content/GoodsConfig.h"
#include "data/save/GoodsInfo.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "screens/run/RunItemCells.h"

namespace bagfire {

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class UIGoodsItem : public platform::ui::Selectable, public RunGoodsCell {
public:
    using PointCallback = std::function<CallBack::StateResult(UIGoodsItem*, bool pressed)>;

    platform::ui::Image* Bg = nullptr;
    platform::ui::Image* Icon = nullptr;
    platform::ui::Text* TxtNum = nullptr;
    bool CanClick = true;
    std::shared_ptr<GoodsConfig> Config;
    std::optional<GoodsInfo> goods;
    PointCallback m_OnPointCallBack;
    bool PressDownOK = false;

    int Num() const { return m_num; }
    /// Shows a definition with a count; the held goods, if any, stays.
    virtual void Init(std::shared_ptr<GoodsConfig> config, int num);
    /// Shows held goods; an id the content does not define leaves the cell hidden (logged).
    virtual void Init(const GoodsInfo& held);
    std::shared_ptr<GoodsConfig> GetGoodsConfig() const { return Config; }
    const std::optional<GoodsInfo>& GetGoods() const { return goods; }
    void SetOnPointCallBack(PointCallback callback) { m_OnPointCallBack = std::move(callback); }

    void ShowGoods(std::shared_ptr<GoodsConfig> goods, int amount) override { Init(std::move(goods), amount); }
    std::shared_ptr<GoodsConfig> ShownGoods() const override { return Config; }
    int ShownAmount() const override { return m_num; }

    void OnPointerDown(platform::ui::PointerEventData& e) override;
    /// The end of the press stands for the pointer leaving the cell.
    void OnPointerUp(platform::ui::PointerEventData& e) override;

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
        v("CanClick", CanClick);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIGoodsItem>(*this); }
    UIGoodsItem() = default;
    UIGoodsItem(const UIGoodsItem& o) : platform::ui::Selectable(o), CanClick(o.CanClick) {}

protected:
    void Awake() override;

private:
    int m_num = 0;
};

class UISelectGoodsItem : public UIGoodsItem {
public:
    static constexpr float REPEAT_SECONDS = 0.05f;
    static constexpr float FIRST_REPEAT_DELAY = 0.2f;

    platform::ui::Text* TxtAddNum = nullptr;
    int CurNum = 0;
    std::function<void(UISelectGoodsItem*)> AddAction;
    std::function<void(UISelectGoodsItem*)> RecudeAction;
    /// 1 while add is held, -1 while reduce is held, 0 otherwise.
    int PointerDown = 0;
    float PointerDownTime = 0;

    void Init(std::shared_ptr<GoodsConfig> config, int num) override;
    using UIGoodsItem::Init;
    void SetAction(std::function<void(UISelectGoodsItem*)> add, std::function<void(UISelectGoodsItem*)> reduce);
    void RefreshTxtNum();
    void OnClickAdd();
    void OnClickReduce();
    void OnAddPointerDown();
    void OnReducePointerDown();
    void OnAddPointerUp();
    void OnReducePointerUp();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UISelectGoodsItem>(*this); }
    UISelectGoodsItem() = default;
    UISelectGoodsItem(const UISelectGoodsItem& o) : UIGoodsItem(o) {}

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    platform::Ref<platform::ui::Button> m_add, m_reduce;
};

} // namespace bagfire
