// The backpack's tutorial: fixed rows, merge hints and the finger that shows a merge.
#include <algorithm>

#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "run/RunData.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

using platform::Vector2;
using platform::ui::RectTransform;

// Guides the player towards merging: it outlines weapons that match the dragged one, sets fixed
// tutorial rows and moves a finger from a row piece to its match in the bag. Hints are kept in
// CanLevelUpWeapons from the start of a drag until they are cleared, while the finger keeps its
// two ends in m_startItem and m_endItem. Both use the same outlines, so the hint methods do
// nothing to them while the finger is active. The fixed rows reuse the piece building and layout
// of the normal shop but draw nothing at random and save no snapshot.
void UIBackPack::SetCanLevelUpWeaponEffect(UIDragItemView* dragged) {
    CanLevelUpWeapons.clear();
    // The list is emptied before this test, so an early return leaves no old hints in it. Cards up
    // to level 3 get hints; level 4 and above do not.
    if (!dragged || !dragged->WeaponCard() || TeachFingerActive() || dragged->WeaponCard()->Level() > 3) return;
    const int number = dragged->WeaponCard()->CardNumber;
    auto hint = [&](UIDragItemView* other) {
        if (other == dragged || !other->WeaponCard() || other->WeaponCard()->CardNumber != number) return;
        other->SetOutline(UIDragItemView::YELLOW, bigLine);
        CanLevelUpWeapons.emplace_back(other);
    };
    for (UIDragItemView* piece : RowPieces()) hint(piece);
    if (Bag)
        for (UIDragItemView* piece : Bag->GetAllWeapon()) hint(piece);
    // The dragged piece is outlined only if at least one partner was found, so an outline means
    // that a match exists.
    if (!CanLevelUpWeapons.empty()) dragged->SetOutline(UIDragItemView::YELLOW, bigLine);
}

// Undoes the hints and resets each piece through Init. The dragged piece may be null, and a hinted
// piece may have gone since, so both are tested.
void UIBackPack::ClearCanLevelUpWeaponEffect(UIDragItemView* dragged) {
    if (TeachFingerActive() || CanLevelUpWeapons.empty()) return;
    if (dragged) {
        dragged->SetOutlineWidth(smallLine);
        dragged->Init();
    }
    for (const auto& ref : CanLevelUpWeapons)
        if (UIDragItemView* piece = ref.get()) {
            piece->SetOutlineWidth(smallLine);
            piece->Init();
        }
    CanLevelUpWeapons.clear();
}

// Builds a row from given card numbers; a bagIndex of -1 means no bag piece. As in a normal roll,
// the bag piece replaces the last weapon: three cards with a bag piece show the first two.
void UIBackPack::RefreshShopsTeach(const std::vector<int>& cardNumbers, int bagIndex) {
    BindParts();
    ClearRow();
    auto content = GameData::Instance();
    std::vector<std::shared_ptr<WeaponCard>> cards;
    for (int number : cardNumbers) {
        auto card = content ? content->GetWeaponCard(number) : nullptr;
        if (card) cards.push_back(card);
        else platform::Log::WarningF("UIBackPack: the tutorial row names weapon {}, which the content lacks", number);
    }
    CurBagIndex = bagIndex;
    CurBagAd = false;
    if (bagIndex >= 0 && !cards.empty()) cards.pop_back();
    for (const auto& card : cards)
        if (UIDragItemView* piece = MakeWeaponPiece(card)) m_ShopItems.emplace_back(piece);
    if (bagIndex >= 0) m_ADBagItem = platform::Ref<UIDragItemView>(MakeBagPiece(bagIndex, false));
    SetWeaponsPos(RowPieces());
}

// Starts the tutorial from an empty bag with one free refresh, so the first tap on refresh costs
// nothing.
void UIBackPack::RefreshShopsTeach1() {
    if (RunData* run = RunData::ins()) {
        run->BagItems.clear();
        run->FreeRefreshTime = 1;
    }
    if (Bag) {
        auto pieces = Bag->GetAllWeapon();
        // GetAllWeapon returned a copy, so Discard may change the bag's own list while this loop
        // runs.
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) (*it)->Discard();
    }
    RefreshShopsTeach({20005, 20009, 20001}, -1);
}

void UIBackPack::RefreshShopsTeach2() { RefreshShopsTeach({20005, 20021, 20037}, -1); }

void UIBackPack::RefreshShopsTeach3() {
    ShowPanel(false);
    BackpackBattleLink::Get().SetHealthCanvasMove(false);
}

void UIBackPack::SetTeachFingerAnim() {
    // Takes the last piece with card 20005, which appears in both fixed rows above, so a copy
    // placed in the bag can be paired with one in the row.
    auto lastWith = [](const std::vector<UIDragItemView*>& pieces) -> UIDragItemView* {
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            if ((*it)->WeaponCard() && (*it)->WeaponCard()->CardNumber == 20005) return *it;
        return nullptr;
    };
    m_startItem = platform::Ref<UIDragItemView>(lastWith(RowPieces()));
    m_endItem = platform::Ref<UIDragItemView>(Bag ? lastWith(Bag->GetAllWeapon()) : nullptr);
    for (UIDragItemView* piece : {m_startItem.get(), m_endItem.get()})
        if (piece) piece->SetOutline(UIDragItemView::YELLOW, bigLine);
    RefreshTeachFingerAnim();
}

void UIBackPack::RefreshTeachFingerAnim() {
    // The code below uses both end pieces without a null test, so it relies on TeachFingerActive
    // holding only while both are set.
    if (!TeachFingerActive()) return;
    RectTransform* finger = BackpackBattleLink::Get().TeachFinger();
    RectTransform* parent =
        finger && finger->transform()->parent() ? RectTransform::Of(finger->transform()->parent()->gameObject()) : nullptr;
    if (!finger || !parent) return;
    // Moves the target by half a cell: a BagSize of 100 adds 50 to x and takes 50 from y.
    const float half = BagSize / 2.0f;
    auto pointOf = [&](UIDragItemView* piece) {
        const platform::Vector3 p = piece->transform()->position();
        return parent->ScreenPointToLocal({p.x, p.y}) + Vector2{half, -half};
    };
    const Vector2 start = pointOf(m_startItem.get()), end = pointOf(m_endItem.get());
    finger->SetAnchoredPosition(start);
    // The old loop must stop first, or two loops would pull the same finger towards different
    // points.
    if (m_fingerTask) StopTask(m_fingerTask);
    m_fingerTask = StartTask(FingerLoop(start, end));
}

// Repeats the move until it is stopped or the finger disappears. The finger is fetched again after
// each frame's wait because it may have gone in the meantime.
platform::Task UIBackPack::FingerLoop(Vector2 start, Vector2 end) {
    for (;;) {
        RectTransform* finger = BackpackBattleLink::Get().TeachFinger();
        if (!finger) co_return;
        finger->SetAnchoredPosition(start);
        float elapsed = 0;
        while (elapsed < 1.5f) {
            co_await platform::NextFrame{};
            elapsed += platform::Time::unscaledDeltaTime();
            finger = BackpackBattleLink::Get().TeachFinger();
            if (!finger) co_return;
            const Vector2 p = finger->anchoredPosition();
            // Each step covers a share of the distance still left, and the share grows with time:
            // at 0.75 seconds it is half of the remainder. The cap at 1 prevents overshooting on a
            // long frame.
            finger->SetAnchoredPosition(p + (end - p) * std::min(1.0f, elapsed / 1.5f));
        }
        finger->SetAnchoredPosition(end);
        co_await platform::NextFrame{};
    }
}

void UIBackPack::EndTeachFingerAnim() {
    if (m_fingerTask) StopTask(m_fingerTask);
    // The outlines are thinned before the references are reset, since afterwards the pieces could
    // not be reached.
    for (UIDragItemView* piece : {m_startItem.get(), m_endItem.get()})
        if (piece) piece->SetOutlineWidth(smallLine);
    m_startItem.Reset();
    m_endItem.Reset();
}

} // namespace bagfire
