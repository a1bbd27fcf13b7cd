/*
 * Keeps a run's cards on screen as cells, with UpdateCardList as the one way a card enters or
 * leaves. Start hides the template, subscribes to the card event and starts FirstFill, which feeds
 * the cards already held through that same method. A card is sorted by its exact class, matched to
 * an owning pointer by HeldCard and given a cell by MakeCell. Prop cells and their counts live in
 * two maps under the same card number and must change together.
 */
#include "screens/run/bars/UICardList.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/run/RunItemCells.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Log;

namespace {

enum class Kind { Other, Prop, Weapon, Character };

/// Only these exact classes are listed: a level-up card is a prop by class but no prop here.
Kind KindOf(const CardBase& card) {
    if (typeid(card) == typeid(PropCard)) return Kind::Prop;
    if (typeid(card) == typeid(WeaponCard)) return Kind::Weapon;
    if (typeid(card) == typeid(CharacterCard)) return Kind::Character;
    return Kind::Other;
}

/// The run's own card object for a card it reported, so a cell keeps it alive; else the
/// content's card of that number.
std::shared_ptr<CardBase> HeldCard(const CardBase& card, Kind kind) {
    if (const RunData* run = RunData::ins()) {
        if (kind == Kind::Weapon) {
            // Matched by address, not number, so two copies of one card are told apart.
            for (const auto& held : run->Weapons)
                if (held.get() == &card) return held;
        } else {
            for (const auto& held : run->Items)
                if (held.get() == &card) return held;
        }
    }
    const auto content = GameData::Instance();
    if (!content) return nullptr;
    if (kind == Kind::Weapon) return content->GetWeaponCard(card.CardNumber);
    if (kind == Kind::Prop) return content->GetPropCard(card.CardNumber);
    // A character has no fallback here: unless the run's Items hold that very object,
    // UpdateCardList gets null and adds no cell.
    return nullptr;
}

} // namespace

void UICardList::Bind() {
    if (m_bound) return;
    // Set before the lookups, so Awake and Start together search and warn only once, and a missing
    // part stays null.
    m_bound = true;
    if (platform::Transform* t = ui::FindUIChild(this, "ItemTemplate")) ItemTemplate = t->gameObject();
    PropItemParent = ui::FindUIChild(this, "PropItemParent");
    WeaponItemParent = ui::FindUIChild(this, "WeaponItemParent");
    if (!ItemTemplate || !PropItemParent || !WeaponItemParent)
        Log::WarningF("UICardList {}: its template or a cell parent is missing; the list stays empty", name());
}

void UICardList::Awake() { Bind(); }

void UICardList::Start() {
    Bind();
    if (ItemTemplate) {
        if (auto* cell = ItemTemplate->GetComponent<RunCardCell>()) {
            cell->ClearCard();
            if (ui::Text* count = cell->CountLabel()) count->SetText("");
        }
        ItemTemplate->SetActive(false);
    }
    m_cardsSubscription =
        EventHelper::onUpdatePlayerCards.Subscribe(Callback<CardBase*, bool>(this, &UICardList::UpdateCardList));
    StartTask(FirstFill());
}

// Dropping the subscription stops card notices from reaching a destroyed list.
void UICardList::OnDestroy() { m_cardsSubscription = {}; }

platform::Task UICardList::FirstFill() {
    // What the run holds as the list starts listening: cards gained from now on arrive as
    // notices, so taking the lists later would count a card gained meanwhile twice.
    std::vector<std::shared_ptr<CardBase>> held;
    if (const RunData* run = RunData::ins()) {
        held = run->Items;
        held.insert(held.end(), run->Weapons.begin(), run->Weapons.end());
    }
    co_await platform::WaitForEndOfFrame();
    // The vector shares ownership, so the raw pointers passed on stay valid across the awaited
    // frames even if the run lets a card go.
    for (const auto& card : held) {
        UpdateCardList(card.get(), true);
        co_await platform::NextFrame();
    }
}

platform::GameObject* UICardList::MakeCell(const std::shared_ptr<CardBase>& card, platform::Transform* parent) {
    const MadeCardCell made =
        MakeCardCell(ItemTemplate, parent, "Card" + std::to_string(card->CardNumber), "UICardList", m_loggedMissingWidget);
    // An object without the cell widget is still returned and listed, but gets no card, click or
    // count.
    if (!made.cell) return made.object;
    // The callback may outlive the list, so it holds a checked reference. OnItemClick is read at
    // the click, so a handler set after the cell was made still runs.
    platform::Ref<UICardList> self(this);
    made.cell->ShowCard(card, [self, card] {
        if (self && self->OnItemClick) self->OnItemClick(card);
    });
    SetCardCellCount(made.object, 1);
    return made.object;
}

void UICardList::UpdateCardList(CardBase* card, bool equip) {
    if (!card) return;
    const Kind kind = KindOf(*card);
    if (kind == Kind::Other) return;
    // Removal goes by card number alone and needs no owning pointer. A character given up changes
    // nothing here.
    if (!equip) {
        if (kind == Kind::Weapon) RemoveWeapon(card->CardNumber);
        else if (kind == Kind::Prop) RemoveProp(card->CardNumber);
        return;
    }
    std::shared_ptr<CardBase> held = HeldCard(*card, kind);
    if (!held) return;
    switch (kind) {
    case Kind::Prop: {
        const int number = card->CardNumber;
        auto listed = m_PropItemList.find(number);
        // A further copy only raises the count: the third takes it from 2 to 3 on the same cell.
        // If the listed cell no longer exists, a new one is made below and the count restarts at
        // 1.
        if (listed != m_PropItemList.end() && listed->second) {
            SetCardCellCount(listed->second.get(), ++m_PropItemCount[number]);
            return;
        }
        platform::GameObject* go = MakeCell(held, PropItemParent);
        // Without a cell neither map gets an entry, so PropCount keeps answering 0 for a prop that
        // was not listed before.
        if (!go) return;
        m_PropItemList[number] = go;
        m_PropItemCount[number] = 1;
        break;
    }
    case Kind::Weapon:
        if (platform::GameObject* go = MakeCell(held, WeaponItemParent)) {
            // The cell goes to the front on screen but to the back of the vector. ShownWeapons
            // reads the screen order, RemoveWeapon the vector's.
            go->transform()->SetAsFirstSibling();
            m_WeaponItemList.emplace_back(go);
        }
        break;
    case Kind::Character:
        MakeCell(held, PropItemParent);
        break;
    case Kind::Other:
        break;
    }
}

void UICardList::RemoveWeapon(int cardNumber) {
    // The search runs from the oldest cell, so of two weapons with the same number the one gained
    // first goes. Dead references and cells without a card are passed over.
    auto it = std::find_if(m_WeaponItemList.begin(), m_WeaponItemList.end(), [cardNumber](const auto& cell) {
        auto* shown = cell ? cell->template GetComponent<RunCardCell>() : nullptr;
        return shown && shown->ShownCard() && shown->ShownCard()->CardNumber == cardNumber;
    });
    if (it == m_WeaponItemList.end()) return;
    // Taken before the erase, which invalidates the iterator.
    platform::GameObject* go = it->get();
    m_WeaponItemList.erase(it);
    platform::Object::Destroy(go);
}

void UICardList::RemoveProp(int cardNumber) {
    // A prop given up leaves the list one copy shorter, the cell going with the last copy,
    // so the list never shows a prop the run no longer holds.
    auto listed = m_PropItemList.find(cardNumber);
    if (listed == m_PropItemList.end()) return;
    int& count = m_PropItemCount[cardNumber];
    // With two copies the count drops to 1 and the cell stays; the next removal reaches 0 and
    // takes the cell and both map entries.
    if (--count > 0) {
        SetCardCellCount(listed->second.get(), count);
        return;
    }
    if (platform::GameObject* go = listed->second.get()) platform::Object::Destroy(go);
    m_PropItemList.erase(listed);
    m_PropItemCount.erase(cardNumber);
}

int UICardList::PropCount(int cardNumber) const {
    auto it = m_PropItemCount.find(cardNumber);
    return it == m_PropItemCount.end() ? 0 : it->second;
}

std::vector<std::shared_ptr<CardBase>> UICardList::ShownWeapons() const {
    std::vector<std::shared_ptr<CardBase>> out;
    if (!WeaponItemParent) return out;
    for (int i = 0; i < WeaponItemParent->childCount(); ++i) {
        platform::GameObject* go = WeaponItemParent->GetChild(i)->gameObject();
        // The template may stand under the same parent and is no weapon, so it is skipped, as are
        // hidden children.
        if (go == ItemTemplate || !go->activeSelf()) continue;
        if (auto* cell = go->GetComponent<RunCardCell>())
            if (cell->ShownCard()) out.push_back(cell->ShownCard());
    }
    return out;
}

} // namespace bagfire
