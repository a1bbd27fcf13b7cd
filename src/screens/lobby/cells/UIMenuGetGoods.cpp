/*
 * Fills a menu with a title, a list of goods and a description of one piece of equipment.
 * SetTypeId stores the kind and the goods, and InitData rebuilds the view from them; Init runs the
 * same rebuild with whatever is stored. ShowEquip and SetGoodsDescPanel open the description on
 * top of that state. InitData hides the description again, so they have to be called after Init
 * and SetTypeId.
 */
#include "screens/lobby/cells/UIMenuGetGoods.h"

#include "data/content/EquipCard.h"
#include "data/save/EquipData.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/UIEquipItemBase.h"

namespace bagfire {

namespace ui = platform::ui;

std::vector<std::string> UIMenuGetGoods::BoundNames() {
    return {"Wrapper", "TxtTitle", "GoodsList", "GoodsDesc", "GoodsDesc/Text", "GoodsDesc/BtnClose", "BtnClose"};
}

void UIMenuGetGoods::Setup() {
    UIMenuBase::Setup();
    TxtTitle = ui::FindUIChild<ui::Text>(this, "TxtTitle");
    if (platform::Transform* t = ui::FindUIChild(this, "GoodsList")) {
        GoodsList = t->gameObject();
        Items = GoodsList->GetComponentsInChildren<UIShowItemBase>(true);
    }
    if (platform::Transform* t = ui::FindUIChild(this, "GoodsDesc")) GoodsDesc = t->gameObject();
    GoodsDescText = ui::FindUIChild<ui::Text>(this, "GoodsDesc/Text");
    // The listeners capture a Ref and test it before use, instead of relying on a raw this that
    // could outlive the menu.
    platform::Ref<UIMenuGetGoods> self(this);
    if (auto* b = ui::FindUIChild<ui::Button>(this, "GoodsDesc/BtnClose"))
        b->onClick.AddListener([self] { if (self) self->OnClickCloseGoodsDesc(); });
    if (auto* b = ui::FindUIChild<ui::Button>(this, "Wrapper/BtnClose"))
        b->onClick.AddListener([self] { if (self) self->UIResponse_Close(); });
}

void UIMenuGetGoods::Init() {
    UIMenuBase::Init();
    ZoomInWrapper();
    InitData();
}

void UIMenuGetGoods::UIResponse_Close() { UIMenuBase::UIResponse_Close(); }

void UIMenuGetGoods::SetTypeId(GetGoodsType type, const std::vector<GoodsItem>& items) {
    TypeId = type;
    equipDatas = items;
    InitData();
}

void UIMenuGetGoods::InitData() {
    // Hides both parts and the cells first, so a list of two after a list of five leaves nothing
    // in the last three cells.
    if (GoodsList) GoodsList->SetActive(false);
    if (GoodsDesc) GoodsDesc->SetActive(false);
    for (UIShowItemBase* cell : Items) cell->gameObject()->SetActive(false);
    // Only the two See kinds get the information title; GetGoodsInfo, despite its name, is
    // congratulated like GetGoods.
    const bool seeing = TypeId == GetGoodsType::SeeGoods || TypeId == GetGoodsType::SeeGoodsInfo;
    if (TxtTitle) TxtTitle->SetText(ExtensionsStatic::GetTranslation(seeing ? "Txt_GetGoods_Info" : "Txt_Pass_Congratulations"));
    // The goods handed in are listed in the cells there are.
    if (equipDatas.empty()) return;
    if (GoodsList) GoodsList->SetActive(true);
    // Stops at the shorter of the two lists: eight goods with six cells list the first six, and no
    // cells are created.
    for (size_t i = 0; i < equipDatas.size() && i < Items.size(); ++i)
        Items[i]->SetData(equipDatas[i].Config, equipDatas[i].Value, {});
}

void UIMenuGetGoods::OnClickWeapon(UIEquipItemBase* cell) {
    if (cell) ShowEquip(cell->propertyBase);
}

void UIMenuGetGoods::ShowEquip(const std::shared_ptr<EquipData>& piece) {
    if (!piece) return;
    if (GoodsDesc) GoodsDesc->SetActive(true);
    if (GoodsDescText) {
        auto card = piece->Card();
        // A piece whose card cannot be found still gets its stats, just without the name line.
        const std::string name = card ? ExtensionsStatic::GetTranslation(card->ItemName) + "\n" : std::string();
        GoodsDescText->SetText(name + piece->GetStatsText(piece->Level));
    }
}

void UIMenuGetGoods::SetGoodsDescPanel(EquipCard& card) {
    if (GoodsDesc) GoodsDesc->SetActive(true);
    if (GoodsDescText)
        GoodsDescText->SetText(ExtensionsStatic::GetTranslation(card.ItemName) + "\n" +
                               card.GetEffectsText(-1, -1));
}

void UIMenuGetGoods::OnClickCloseGoodsDesc() {
    // For the two Info kinds, closing the description closes the whole menu; for the others only
    // the panel goes and the list stays open.
    if (TypeId == GetGoodsType::GetGoodsInfo || TypeId == GetGoodsType::SeeGoodsInfo) UIResponse_Close();
    else if (GoodsDesc) GoodsDesc->SetActive(false);
}

} // namespace bagfire
