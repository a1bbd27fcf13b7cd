#pragma once
// The congratulation and goods information menu: a title, a list of goods cells and a
// description panel for a piece of equipment. Nothing in the lobby hands it data yet; the
// pause menu opens it on an equipment click and has it describe that piece.

#include <memory>
#include <string>
#include <vector>

#include "data/content/GoodsConfig.h"
#include "framework/ui/UIMenuBase.h"
#include "screens/run/RunItemCells.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

class EquipCard;
class UIEquipItemBase;
class UIShowItemBase;

class UIMenuGetGoods : public UIMenuBase, public RunEquipInfo {
public:
    enum class GetGoodsType { GetGoods = 0, GetGoodsInfo = 1, SeeGoods = 2, SeeGoodsInfo = 3 };

    platform::ui::Text* TxtTitle = nullptr;
    platform::GameObject* GoodsList = nullptr;
    std::vector<UIShowItemBase*> Items;
    platform::GameObject* GoodsDesc = nullptr;
    platform::ui::Text* GoodsDescText = nullptr;
    GetGoodsType TypeId = GetGoodsType::GetGoods;
    std::vector<GoodsItem> equipDatas;

    static std::vector<std::string> BoundNames();
    void Setup() override;
    void Init() override;
    void UIResponse_Close() override;
    void SetTypeId(GetGoodsType type, const std::vector<GoodsItem>& items);
    void InitData();
    /// An equipment cell's piece, described in the panel.
    void OnClickWeapon(UIEquipItemBase* cell);
    /// Describes one owned piece in the panel; nothing for none.
    void ShowEquip(const std::shared_ptr<EquipData>& piece) override;
    void SetGoodsDescPanel(EquipCard& card);
    void OnClickCloseGoodsDesc();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMenuGetGoods>(*this); }
    UIMenuGetGoods() = default;
    UIMenuGetGoods(const UIMenuGetGoods& o) : UIMenuBase(o) {}
};

} // namespace bagfire
