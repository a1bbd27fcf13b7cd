/*
 * Shows one row of a fund and its reward cells, with claimed and bought flags read from the save.
 * The row stores its data first and then initialises its cells, which keep a pointer back to it
 * and read its fund type, index and progress on each refresh. A press travels from a cell's button
 * to the row's OnClickItem and on to the screen's callback. Nothing here writes the save, so
 * whoever grants the reward must set the flag and call the cell's SetState again.
 */
#include "screens/lobby/widgets/UIFundItem.h"

#include <string>

#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/UIGoodsItem.h"

namespace bagfire {

using platform::Log;
using lobby::Show;

namespace {
constexpr int CELLS_PER_FUND = 3;
constexpr int CELLS_PER_ROW = 9;  // three cells for each of the three funds
// FundType values. The same number also locates a fund's flags in the save, so renumbering would
// make rows read other flags.
constexpr int LEVEL_FUND_A = 0, LEVEL_FUND_B = 1, PLAYER_LEVEL_FUND = 2;
} // namespace

void UIFundItemDesc::Awake() {
    Goods = lobby::OptionalPart<UIGoodsItem>(this, "Goods");
    RedPoint = lobby::OptionalObject(this, "RedPoint");
    BtnGet = lobby::OptionalObject(this, "BtnGet");
    Lock = lobby::OptionalObject(this, "Lock");
    if (auto* button = BtnGet ? BtnGet->GetComponent<platform::ui::Button>() : nullptr) {
        platform::Ref<UIFundItemDesc> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnClickGet();
        });
    }
}

// The mark sits under Lock, which is why SetState leaves Lock shown on a claimed cell.
platform::GameObject* UIFundItemDesc::ClaimedMark() const { return Lock ? lobby::OptionalObject(Lock->transform(), "dui") : nullptr; }

void UIFundItemDesc::Init(UIFundItem* row, int index, Callback callback) {
    Row = row;
    Index = index;
    ClickAction = std::move(callback);
    // With a temporary as the other branch, this yields a copy of the rewards, which the reference
    // keeps alive to the end of the method.
    const auto& rewards = row ? row->Data.Datas.Datas : std::vector<RewardData>{};
    const bool has = index >= 0 && index < static_cast<int>(rewards.size());
    gameObject()->SetActive(has);
    if (!has) return;
    if (Goods) Goods->Init(rewards[static_cast<size_t>(index)].Config, rewards[static_cast<size_t>(index)].Value);
    SetState();
}

// Flags run by cell, then fund, then row: cell 1 of fund 2 in row 4 is 1 + 3 * 2 + 9 * 4 = 43.
// Returns -1 when there is no save, row or such flag.
int UIFundItemDesc::ClaimIndex() const {
    SaveManager* save = SaveManager::Instance();
    if (!save || !Row) return -1;
    const long long at = static_cast<long long>(Index) + CELLS_PER_FUND * static_cast<long long>(Row->FundType) +
                         CELLS_PER_ROW * static_cast<long long>(Row->Index);
    // Each part is checked for being negative by itself, since a negative one could be offset by
    // the others and land on another cell's flag.
    if (Index < 0 || Row->FundType < 0 || Row->Index < 0 || at >= static_cast<long long>(save->state.FundState.size())) {
        Log::WarningF("UIFundItemDesc: fund {} row {} cell {} has no claim flag in the save ({} flags); it stays locked",
                      Row->FundType, Row->Index, Index, save->state.FundState.size());
        return -1;
    }
    return static_cast<int>(at);
}

bool UIFundItemDesc::TierBought() const {
    if (Index == 0) return true;  // the free cell
    SaveManager* save = SaveManager::Instance();
    if (!save || !Row) return false;
    // Each fund has two paid tiers, for cells 1 and 2: fund 0 uses flags 0 and 1, fund 2 uses
    // flags 4 and 5.
    const long long at = static_cast<long long>(Index) + 2 * static_cast<long long>(Row->FundType) - 1;
    if (Index > 2 || Row->FundType < 0 || at < 0 || at >= static_cast<long long>(save->state.FundBuyState.size())) {
        Log::WarningF("UIFundItemDesc: fund {} cell {} has no tier flag in the save ({} flags); it counts as not bought",
                      Row->FundType, Index, save->state.FundBuyState.size());
        return false;
    }
    return save->state.FundBuyState[static_cast<size_t>(at)] > 0;
}

// The level funds ask the save about Progress - 1, while the player level fund compares Progress
// itself, so a value of 10 is reached at level 10. An unknown fund type is never reached.
bool UIFundItemDesc::RowReached() const {
    SaveManager* save = SaveManager::Instance();
    if (!save || !Row) return false;
    switch (Row->FundType) {
    case LEVEL_FUND_A:
    case LEVEL_FUND_B: return save->CheckPassLevelState(Row->Data.Progress - 1);
    case PLAYER_LEVEL_FUND: return save->state.Level >= Row->Data.Progress;
    default: return false;
    }
}

// Starts from the locked look, so each early return leaves a complete state: locked when there is
// no flag, locked with the mark when claimed.
void UIFundItemDesc::SetState() {
    Show(RedPoint, false);
    Show(BtnGet, false);
    Show(Lock, true);
    Show(ClaimedMark(), false);
    const int at = ClaimIndex();
    if (at < 0) return;
    // The instance needs no null check here, because ClaimIndex returns a valid index only when
    // the save exists.
    if (SaveManager::Instance()->state.FundState[static_cast<size_t>(at)] > 0) {
        Show(ClaimedMark(), true);
        return;
    }
    if (TierBought() && RowReached()) {
        Show(Lock, false);
        Show(RedPoint, true);
        Show(BtnGet, true);
    }
}

// The press is passed on without checking the state again; SetState shows the button just for a
// claimable cell.
void UIFundItemDesc::OnClickGet() {
    if (ClickAction) ClickAction(this);
}

void UIFundItem::Awake() {
    TxtProgress = lobby::OptionalPart<platform::ui::Text>(this, "TxtProgress");
    // The order found here becomes the cell index, so the free cell, index 0, has to come first.
    Items = gameObject()->GetComponentsInChildren<UIFundItemDesc>(true);
}

void UIFundItem::Init(int fundType, int index, FundData::FundRewardData data, Callback callback) {
    FundType = fundType;
    Index = index;
    Data = std::move(data);
    ClickAction = std::move(callback);
    if (TxtProgress) TxtProgress->SetText(std::to_string(Data.Progress));
    if (Data.Datas.Datas.size() > Items.size())
        Log::WarningF("UIFundItem: fund {} row {} has {} rewards for {} cells; the first {} are shown", fundType, index,
                      Data.Datas.Datas.size(), Items.size(), Items.size());
    platform::Ref<UIFundItem> self(this);
    // Cells beyond the rewards are initialised too, which is what hides them.
    for (size_t i = 0; i < Items.size(); ++i)
        Items[i]->Init(this, static_cast<int>(i), [self](UIFundItemDesc* cell) {
            if (self) self->OnClickItem(cell);
        });
}

void UIFundItem::OnClickItem(UIFundItemDesc* cell) {
    if (ClickAction) ClickAction(cell);
}

} // namespace bagfire
