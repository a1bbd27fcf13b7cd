/*
 * Fills a row of card cells from the run's weapon list and passes taps on them to OnWeaponClick.
 * UpdateWeaponList does the work: it binds the cells if Awake has not yet done so, then gives each
 * one a weapon, an empty look or the closed look of DisableSlot. Cells are reused between updates,
 * so each branch has to undo what another may have left behind.
 */
#include "screens/run/npc/UIWeaponList.h"

#include "data/content/ItemServiceContent.h"
#include "data/content/WeaponCard.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "screens/run/RunItemCells.h"

namespace bagfire {

namespace ui = platform::ui;

void UIWeaponList::Bind() {
    if (m_bound) return;
    m_bound = true;
    Items.clear();
    if (platform::Transform* parent = ui::FindUIChild(this, "Items"))
        for (int i = 0; i < parent->childCount(); ++i) Items.push_back(parent->GetChild(i)->gameObject());
}

void UIWeaponList::Awake() { Bind(); }

void UIWeaponList::DisableSlot(RunCardCell& cell) {
    cell.ClearCard();
    // An empty slot hides the icon object, so it is switched on again before it carries the
    // closed-slot sprite. UpdateWeaponList turns raycastTarget back on before it fills a cell.
    if (ui::Image* icon = cell.IconImage()) {
        icon->gameObject()->SetActive(true);
        auto content = ItemService::ins().Content();
        icon->sprite = content ? content->ForkSprite : std::string();
        icon->color = platform::Color::white();
        icon->raycastTarget = false;
    }
    if (ui::Text* level = cell.LevelLabel()) level->SetText("");
    cell.SetFrame(0);
}

void UIWeaponList::UpdateWeaponList() {
    Bind();
    const RunData* run = RunData::ins();
    if (!run) return;
    const int slots = run->GetInt("weapon_slot");
    if (slots <= 0) return;
    const auto& weapons = run->Weapons;
    for (size_t i = 0; i < Items.size(); ++i) {
        auto* cell = Items[i]->GetComponent<RunCardCell>();
        if (!cell) {
            if (!m_loggedMissingWidget) platform::Log::Warning("UIWeaponList: a cell has no card cell widget; it shows nothing");
            m_loggedMissingWidget = true;
            continue;
        }
        ui::Image* icon = cell->IconImage();
        if (icon) icon->raycastTarget = true;
        // Weapons are tested before the slot count: with 2 weapons and a "weapon_slot" of 4, cells
        // 0 and 1 show weapons, 2 and 3 are empty and the rest closed. A null entry is treated as
        // no weapon.
        if (i < weapons.size() && weapons[i]) {
            if (icon) icon->gameObject()->SetActive(true);
            std::shared_ptr<CardBase> card = weapons[i];
            platform::Ref<UIWeaponList> self(this);
            cell->ShowCard(card, [self, card] {
                if (self && self->OnWeaponClick) self->OnWeaponClick(card);
            });
        } else if (static_cast<int>(i) < slots) {
            cell->ClearCard();
            if (icon) icon->gameObject()->SetActive(false);
            if (ui::Text* level = cell->LevelLabel()) level->SetText("");
            cell->SetFrame(0);
        } else {
            DisableSlot(*cell);
        }
    }
}

} // namespace bagfire
