/*
 * Ties one grid cell's picture to its entry in the board model. Bind comes first: until then the
 * cell reports no piece and no neighbours, and setting a piece has no effect. The occupant is
 * stored in the model alone and turned into its view through the bag on each read.
 */
#include "screens/run/backpack/UIBagItemView.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

std::unique_ptr<platform::Component> UIBagItemView::Clone() const {
    auto c = std::make_unique<UIBagItemView>();
    c->Id = Id;
    c->IsActive = IsActive;
    return c;
}

void UIBagItemView::Bind(UIBag* bag, UIBagItem* model) {
    m_bag = bag;
    m_model = model;
    if (!Bg) Bg = gameObject()->GetComponent<platform::ui::Image>();
}

bool UIBagItemView::Active() const {
    if (IsActive) return true;
    RunData* run = RunData::ins();
    return run && std::find(run->BagUnLocks.begin(), run->BagUnLocks.end(), Id) != run->BagUnLocks.end();
}

void UIBagItemView::Init() { gameObject()->SetActive(Active()); }

UIDragItemView* UIBagItemView::CurItem() const {
    if (!m_model || !m_bag) return nullptr;
    UIDragItemView* piece = m_bag->ViewOf(m_model->CurItem);
    return piece && !piece->Gone() ? piece : nullptr;
}

void UIBagItemView::SetCurItem(UIDragItemView* piece) {
    if (m_model) m_model->CurItem = piece ? piece->Model() : nullptr;
}

bool UIBagItemView::FirstInRow() const { return Id % UIBackPack::BagLineNum == 1; }
bool UIBagItemView::LastInRow() const { return Id % UIBackPack::BagLineNum == 0; }

// Ids run on from row to row, so left and right need the row tests. In a row of 6, say, cell 7 is
// first (7 % 6 == 1), and Id - 1 would be cell 6, the end of the row above.
const std::array<UIBagItemView*, 4>& UIBagItemView::GetNearBagItem() {
    const int line = UIBackPack::BagLineNum;
    NearItems = {};
    if (!m_bag) return NearItems;
    NearItems[0] = m_bag->GetBagItem(Id - line);
    NearItems[1] = m_bag->GetBagItem(Id + line);
    if (!FirstInRow()) NearItems[2] = m_bag->GetBagItem(Id - 1);
    if (!LastInRow()) NearItems[3] = m_bag->GetBagItem(Id + 1);
    return NearItems;
}

// The colour is recorded even when there is no background to draw it on. A colour with its own
// picture is drawn under a white tint, since tinting would colour that picture twice.
void UIBagItemView::SetColor(platform::Color color) {
    m_feedback = color;
    if (!Bg) return;
    struct Look {
        platform::Color color;
        const char* sprite;
    };
    static const Look looks[] = {{platform::Color::white(), "ui/bag_cell"},
                                 {UIBag::LOCKED_GREY, "ui/bag_cell_locked"},
                                 {UIDragItemView::GREEN, "ui/bag_cell_ok"},
                                 {UIDragItemView::YELLOW, "ui/bag_cell_warn"}};
    for (const Look& look : looks)
        if (look.color == color) {
            Bg->sprite = look.sprite;
            Bg->color = platform::Color::white();
            return;
        }
    Bg->sprite = "ui/bag_cell";
    Bg->color = color;
}

} // namespace bagfire
