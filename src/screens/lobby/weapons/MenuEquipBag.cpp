/*
 * Fills the loadout lists from the weapon cards and moves a weapon between them when its take
 * button is pressed. InitEquipData rebuilds everything; ChangeItemState alters one card and
 * patches only the rows concerned. Rows report clicks back through the callbacks FillRow gives
 * them. The active flag of a slot or row object is the record of whether it is in use, so hiding
 * one frees it, and takeCount has to change together with the cards' equipped state. MenuEquipBag
 * adds the slot limit from the save, the lock covers and the tutorial hooks.
 */
#include "screens/lobby/weapons/MenuEquipBag.h"

#include <algorithm>

#include "data/content/GameData.h"
#include "data/save/SaveManager.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/weapons/UIEquipItem.h"

namespace bagfire {

using platform::GameObject;
namespace ui = platform::ui;

std::vector<std::string> EquipBagLists::BoundNames() {
    std::vector<std::string> names = {"TakeCount", "ItemTemplate", "UnlockParent", "LockedParent"};
    for (int i = 0; i < SLOT_COUNT; ++i) names.push_back("Take" + std::to_string(i));
    return names;
}

void EquipBagLists::Setup() {
    UIMenuBase::Setup();
    TakeItems.clear();
    // A slot missing from the layout is skipped, so TakeItems can be shorter than SLOT_COUNT and
    // later slots move up.
    for (int i = 0; i < SLOT_COUNT; ++i)
        if (auto* slot = ui::FindUIChild<UIEquipItem>(this, "Take" + std::to_string(i))) TakeItems.push_back(slot);
    TakeCount = ui::FindUIChild<ui::Text>(this, "TakeCount");
    ItemTemplate = ui::FindUIChild<UIEquipItem>(this, "ItemTemplate");
    if (ItemTemplate) ItemTemplate->gameObject()->SetActive(false);
    if (platform::Transform* t = ui::FindUIChild(this, "UnlockParent")) UnlockParent = t->gameObject();
    if (platform::Transform* t = ui::FindUIChild(this, "LockedParent")) LockedParent = t->gameObject();
}

void EquipBagLists::Init() {
    UIMenuBase::Init();
    InitEquipData();
}

void EquipBagLists::SetListSize(GameObject* list, int rows) const {
    // Integer division gives the line count: 4 rows make (3 / 4) * 210 + 210 = 210, 5 rows make
    // 420, and 0 rows still make 210 because -1 / 4 truncates to 0.
    if (auto* rect = list ? ui::RectTransform::Of(list) : nullptr) rect->SetSizeDelta({LIST_WIDTH, ListHeight(rows)});
}

int EquipBagLists::ShownRows() const {
    // Rows left over from a longer list stay hidden for later use and are not counted.
    return static_cast<int>(std::count_if(EquipItems.begin(), EquipItems.end(),
                                          [](UIEquipItem* r) { return r->gameObject()->activeSelf(); }));
}

void EquipBagLists::ResizeUnlockList() { SetListSize(UnlockParent, ShownRows()); }

// Hands out the row at position used and advances it, copying the template only when the existing
// rows run out. Returns null without a template or parent, which FillRow accepts.
UIEquipItem* EquipBagLists::NextRow(std::vector<UIEquipItem*>& rows, size_t& used, GameObject* parent) {
    if (used < rows.size()) return rows[used++];
    if (!ItemTemplate || !parent) return nullptr;
    GameObject* copy = platform::Object::Instantiate(ItemTemplate->gameObject(), parent->transform());
    auto* row = copy ? copy->GetComponent<UIEquipItem>() : nullptr;
    if (!row) return nullptr;
    copy->SetName("Item" + std::to_string(rows.size()));
    rows.push_back(row);
    ++used;
    return row;
}

void EquipBagLists::FillRow(UIEquipItem* row, const std::shared_ptr<WeaponCard>& card, bool withCallbacks) {
    if (!row) return;
    row->SetSelectState(false);
    // Locked weapons get empty callbacks, so their rows can neither be selected nor taken through
    // this menu.
    if (!withCallbacks) {
        row->ItemSetData(card, {}, {});
        return;
    }
    // The callbacks may outlive the menu, so they hold a Ref and do nothing once it is gone.
    platform::Ref<EquipBagLists> self(this);
    row->ItemSetData(
        card, [self](UIEquipItem* r, bool on) { if (self) self->OnClickItemTake(r, on); },
        [self](UIEquipItem* r, bool select) { if (self) self->OnClickItem(r, select); });
}

// FillRow activates the slot it is given, so repeated calls fill the slots from left to right in
// TakeItems order; null means all are in use.
UIEquipItem* EquipBagLists::FirstHiddenSlot() const {
    for (UIEquipItem* slot : TakeItems)
        if (!slot->gameObject()->activeSelf()) return slot;
    return nullptr;
}

void EquipBagLists::InitEquipData() {
    takeCount = 0;
    // Everything is hidden first, because FirstHiddenSlot and ShownRows read the active flags and
    // would otherwise count the previous fill.
    for (UIEquipItem* slot : TakeItems) slot->gameObject()->SetActive(false);
    for (UIEquipItem* row : EquipItems) row->gameObject()->SetActive(false);
    for (UIEquipItem* row : LockedEquipItems) row->gameObject()->SetActive(false);

    auto content = GameData::Instance();
    std::vector<std::shared_ptr<WeaponCard>> unlocked, locked;
    if (content)
        for (const auto& card : content->GetWeaponCards(1, false)) (card->IsLock() ? locked : unlocked).push_back(card);

    size_t used = 0;
    for (const auto& card : unlocked) {
        if (card->IsEquiped()) {
            FillRow(FirstHiddenSlot(), card, true);
            ++takeCount;
        } else {
            FillRow(NextRow(EquipItems, used, UnlockParent), card, true);
        }
    }
    // Has to follow the loop above, since the size comes from the rows that are active by now.
    ResizeUnlockList();

    // Stable, so weapons with equal unlock conditions keep the order in which the content lists
    // them.
    std::stable_sort(locked.begin(), locked.end(),
                     [](const auto& a, const auto& b) { return a->UnLockCondition < b->UnLockCondition; });
    size_t lockedUsed = 0;
    for (const auto& card : locked) FillRow(NextRow(LockedEquipItems, lockedUsed, LockedParent), card, false);
    SetListSize(LockedParent, static_cast<int>(locked.size()));
    if (TakeCount) TakeCount->SetText(TakeCountText());
}

// Clears the selection in both clickable lists before setting the one row, so at most one of them
// shows its buttons; with select false none does.
void EquipBagLists::OnClickItem(UIEquipItem* row, bool select) {
    for (UIEquipItem* r : EquipItems) r->SetSelectState(false);
    for (UIEquipItem* slot : TakeItems) slot->SetSelectState(false);
    if (row) row->SetSelectState(select);
}

void EquipBagLists::OnClickItemTake(UIEquipItem* row, bool takeOn) {
    if (!row || !row->weapon) return;
    ChangeItemState(row, takeOn);
}

void EquipBagLists::ChangeItemState(UIEquipItem* row, bool carried) {
    if (!row || !row->weapon) return;
    // Holds its own reference to the card, as the row that carries it may be destroyed below.
    std::shared_ptr<WeaponCard> card = row->weapon;
    // Asking for the state the weapon already has would count it twice.
    if (card->IsEquiped() == carried) return;
    // The limit is tested before the card changes, so a refusal leaves card, rows and count as
    // they were: with 6 carried of 6 only the toast appears.
    if (carried && !CanTakeMore()) {
        if (UIManagers* mgr = UIManagers::Instance())
            mgr->ShowToast(ToastType::Tips4, ExtensionsStatic::GetTranslation("Txt_UI_EquipTip"), 3.0f);
        return;
    }
    card->SetIsEquiped(carried);
    if (carried) {
        // The row leaves the list before it is destroyed, so that ShownRows and later refills
        // don't reach a dead row.
        if (auto it = std::find(EquipItems.begin(), EquipItems.end(), row); it != EquipItems.end()) {
            EquipItems.erase(it);
            platform::Object::Destroy(row->gameObject());
        }
        FillRow(FirstHiddenSlot(), card, true);
        ++takeCount;
    } else {
        // Slots are hidden, not destroyed. The gap stays where it is, and the next weapon taken
        // fills the first such gap.
        row->gameObject()->SetActive(false);
        // Starting at the end of the list makes NextRow add a new copy there and leave the
        // existing rows alone.
        size_t used = EquipItems.size();
        FillRow(NextRow(EquipItems, used, UnlockParent), card, true);
        --takeCount;
    }
    ResizeUnlockList();
    if (TakeCount) TakeCount->SetText(TakeCountText());
}

void MenuEquipBag::Setup() {
    EquipBagLists::Setup();
    LockedTakePos.clear();
    for (const char* name : {"LockedTakePos0", "LockedTakePos1"})
        if (platform::Transform* t = ui::FindUIChild(this, name)) LockedTakePos.push_back(t->gameObject());
    platform::Ref<MenuEquipBag> self(this);
    RegisterMessageHandler("SetTeachScrollViewPos", [self](const std::string&) { if (self) self->SetTeachScrollViewPos(); });
    RegisterMessageHandler("SetEquipClipTeachPos", [self](const std::string&) { if (self) self->SetEquipClipTeachPos(); });
}

// Calls UIMenuBase::Init directly: the limit must be read before the lists are filled, and
// EquipBagLists::Init would fill them too early.
void MenuEquipBag::Init() {
    UIMenuBase::Init();
    maxTakeCount = SaveManager::MaxTakeEquipNumber();
    InitEquipData();
}

void MenuEquipBag::OnEnable() {
    platform::Ref<MenuEquipBag> self(this);
    // Row texts are translated when they are filled, so a language change needs a full refill,
    // which also clears the selection.
    m_languageSub = EventHelper::onLanguageChanged.Subscribe(
        Callback<>::Owned(*this, "EquipBagLanguage", [self] { if (self) self->InitEquipData(); }));
}

void MenuEquipBag::OnDisable() { m_languageSub = {}; }

void MenuEquipBag::InitEquipData() {
    // With a limit of 6 both covers show, with 7 only the second, with 8 neither.
    if (LockedTakePos.size() > 0) LockedTakePos[0]->SetActive(maxTakeCount < 7);
    if (LockedTakePos.size() > 1) LockedTakePos[1]->SetActive(maxTakeCount < 8);
    EquipBagLists::InitEquipData();
}

std::string MenuEquipBag::TakeCountText() const { return std::to_string(takeCount) + "/" + std::to_string(maxTakeCount); }

void MenuEquipBag::ResizeUnlockList() {
    EquipBagLists::ResizeUnlockList();
    if (UnlockParent) UnlockParent->SetActive(ShownRows() > 0);
}

// Moves the parent of the unlocked list to a fixed height and keeps its x; SetEquipClipTeachPos
// puts the height back to 0.
void MenuEquipBag::SetTeachScrollViewPos() {
    platform::Transform* parent = UnlockParent ? UnlockParent->transform()->parent() : nullptr;
    if (auto* rect = parent ? ui::RectTransform::Of(parent->gameObject()) : nullptr)
        rect->SetAnchoredPosition({rect->anchoredPosition().x, 280});
}

void MenuEquipBag::SetEquipClipTeachPos() {
    platform::Transform* parent = UnlockParent ? UnlockParent->transform()->parent() : nullptr;
    if (auto* rect = parent ? ui::RectTransform::Of(parent->gameObject()) : nullptr)
        rect->SetAnchoredPosition({rect->anchoredPosition().x, 0});
    // The tutorial overlay's clip frame follows the tutorial's own screens; the click is ours.
    if (TakeItems.size() > 5) {
        // The sixth slot gets an ordinary click, so it toggles: a slot already selected would be
        // deselected.
        ui::PointerEventData none;
        TakeItems[5]->OnPointerClick(none);
    }
}

} // namespace bagfire
