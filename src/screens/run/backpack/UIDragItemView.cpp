/*
 * Moves a backpack piece between the shop row and the grid, keeping three records in step: the
 * cells the piece holds, each cell's occupant, and the model the run rules read. Setup comes
 * first, then Init draws the card. Placing claims the cells through Occupy before the bag is told,
 * because neighbour bonuses are worked out from the cells; SyncModel runs again once the anchor
 * cell is known. ResetPosition and Discard likewise free the cells before telling the bag. One
 * task handle serves both kinds of glide, so a new glide replaces the one still running.
 */
#include "screens/run/backpack/UIDragItemView.h"

#include <algorithm>
#include <cmath>

#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "data/save/GameSave.h"
#include "framework/text/GameText.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "run/ItemService.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/WeaponEffect.h"
#include "screens/run/ItemStatsPanel.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"

namespace bagfire {

using platform::Color;
using platform::Log;
using platform::Vector2;
using platform::Vector2Int;
using platform::ui::Image;
using platform::ui::RectTransform;

// Only the template's settings are copied. Card, model, cells and bound child parts belong to one
// piece, and the copy gets its own through Setup and Init.
std::unique_ptr<platform::Component> UIDragItemView::Clone() const {
    auto c = std::make_unique<UIDragItemView>();
    c->DragType = DragType;
    c->ShapeType = ShapeType;
    c->Offset = Offset;
    return c;
}

bool UIDragItemView::Gone() const { return IsDestroyed() || !gameObject() || gameObject()->IsDestroyed(); }

// Runs once per piece, whichever of Setup, Init or ShowAdButton comes first. Squares are numbered
// from 0 without gaps: the search stops at the first missing number, so Square0, Square1 and
// Square3 would give two squares. Square0 becomes the anchor from which the footprint is measured.
void UIDragItemView::BindParts() {
    if (m_bound) return;
    m_bound = true;
    m_squares.clear();
    m_squareImages.clear();
    for (int i = 0;; ++i) {
        platform::Transform* t = gameObject()->transform()->Find("Square" + std::to_string(i));
        if (!t) break;
        m_squares.push_back(RectTransform::Of(t->gameObject()));
        m_squareImages.push_back(t->GetComponent<Image>());
    }
    if (m_squares.empty()) Log::WarningF("backpack: piece {} has no footprint squares", name());
    auto child = [this](const char* n) { return gameObject()->transform()->Find(n); };
    if (auto* t = child("Icon")) m_icon = t->GetComponent<Image>();
    if (auto* t = child("Body")) m_body = t->GetComponent<Image>();
    if (auto* t = child("Mark")) {
        m_mark = t->GetComponent<Image>();
        if (auto* level = t->Find("Level")) m_markText = level->GetComponent<platform::ui::Text>();
    }
    if (auto* t = child("Name")) m_name = t->GetComponent<platform::ui::Text>();
    if (auto* t = child("NearTips")) m_nearTips = t->gameObject();
    if (auto* t = child("ButtonAD")) m_buttonAd = t->gameObject();
    m_group = gameObject()->GetComponent<platform::ui::CanvasGroup>();
    if (!m_group) m_group = gameObject()->AddComponent<platform::ui::CanvasGroup>();
    // The ad badge only shows; a tap on the piece (the ad badge included) opens the offer.
    if (m_nearTips) m_nearTips->SetActive(false);
}

// The parent at this moment is remembered as the row ResetPosition returns to, so the piece must
// already lie under it. The model comes from the bag and goes back to it in OnDestroy; a second
// call keeps the first model.
void UIDragItemView::Setup(UIBackPack* screen, UIBag* bag) {
    m_screen = platform::Ref<UIBackPack>(screen);
    m_bag = platform::Ref<UIBag>(bag);
    m_createParent = platform::Ref<platform::Transform>(transform()->parent());
    BindParts();
    if (bag && !m_model) m_model = bag->NewModel(m_card, this);
}

// Works before or after Setup: an earlier card is handed over when the model is made, a later one
// is written into the model here.
void UIDragItemView::SetWeaponCard(std::shared_ptr<bagfire::WeaponCard> card) {
    m_card = std::move(card);
    if (m_model) m_model->WeaponCard = m_card;
}

void UIDragItemView::Init() {
    BindParts();
    if (DragType == bagfire::DragType::Bag || !m_card) return;
    auto content = GameData::Instance();
    const int level = m_card->Level();
    // One material for the icon and the squares, so an outline drawn on one shows on all.
    if (!m_material) {
        // The clone gives each piece its own material; with a shared one, an outline set on this
        // piece would show on the others too. It is made once, so a later Init, as after a merge,
        // only recolours it.
        m_material = (m_icon ? m_icon->material() : std::make_shared<platform::Material>())->Clone();
        if (m_icon) m_icon->SetMaterial(m_material);
        if (m_body) m_body->SetMaterial(m_material);
        for (Image* square : m_squareImages)
            if (square) square->SetMaterial(m_material);
    }
    // Levels count from 1 and the colour list from 0, so level 3 takes entry 2. A level outside
    // the list, or absent content, gives white.
    const Color levelColor = content && level >= 1 && level <= static_cast<int>(content->LevelTextColors.size())
                                 ? content->LevelTextColors[static_cast<size_t>(level - 1)]
                                 : Color::white();
    // The squares carry the level colour; how much of it shows is the template's choice.
    for (Image* square : m_squareImages)
        if (square) square->color = {levelColor.r, levelColor.g, levelColor.b, square->color.a};
    m_material->SetColor("_lineColor", level == 1 || !content ? Color::black() : content->GetLevelTextColor(level - 1, 1));
    // Without a picture of its own the piece shows its name.
    const std::string icon = ItemStatsPanel::PictureOr(m_card->IconPath, "");
    const bool hasIcon = m_icon && !icon.empty();
    if (m_icon) {
        m_icon->sprite = icon;
        m_icon->color = hasIcon ? Color::white() : Color::clear();
    }
    if (m_name) {
        std::string text = ExtensionsStatic::GetTranslation(m_card->ItemName, std::vector<std::string>{});
        const std::string levelText = GameText::IntToStringLevelText(level);
        if (!levelText.empty()) text += " " + levelText;
        m_name->SetText(text);
        m_name->gameObject()->SetActive(!hasIcon);
    }
    if (m_mark) {
        // The present sprite is passed along as the fallback for a level without a picture. The
        // mark itself is shown from level 2 upwards.
        m_mark->sprite = ItemStatsPanel::PictureOr(ItemService::ins().GetWeaponLevelSprite(level), m_mark->sprite);
        m_mark->gameObject()->SetActive(level > 1);
        if (m_markText) m_markText->SetText(std::to_string(level));
    }
}

// Positions are divided by the cell size and rounded to the nearest whole cell, which absorbs
// small layout errors. The vertical difference is reversed because y grows upwards while rows
// count downwards: a square one cell right of the anchor and one below it gives (1, 1).
std::vector<Vector2Int> UIDragItemView::FootprintCells() const {
    std::vector<Vector2Int> out;
    if (m_squares.empty()) return out;
    const Vector2 anchor = m_squares.front()->anchoredPosition();
    for (const RectTransform* square : m_squares) {
        const Vector2 p = square->anchoredPosition();
        out.push_back({static_cast<int>(std::lround((p.x - anchor.x) / UIBackPack::BagSize)),
                       static_cast<int>(std::lround((anchor.y - p.y) / UIBackPack::BagSize))});
    }
    return out;
}

std::vector<UIBagItemView*> UIDragItemView::GetNearBagItem() const {
    std::vector<UIBagItemView*> out;
    for (UIBagItemView* cell : m_cells) {
        const auto near = cell->GetNearBagItem();  // a copy: the cell refills its array on every query
        for (UIBagItemView* n : near)
            if (n && !ContainsBagItem(n)) out.push_back(n);
    }
    return out;
}

// A neighbour touching along several cells turns up several times in the cell list. Listing it
// once here keeps UpdateEffect from granting its bonus more than once.
std::vector<UIDragItemView*> UIDragItemView::GetNearDragItem() const {
    std::vector<UIDragItemView*> out;
    for (UIBagItemView* cell : GetNearBagItem()) {
        UIDragItemView* piece = cell->CurItem();
        if (piece && piece != this && std::find(out.begin(), out.end(), piece) == out.end()) out.push_back(piece);
    }
    return out;
}

bool UIDragItemView::ContainsBagItem(const UIBagItemView* cell) const {
    return std::find(m_cells.begin(), m_cells.end(), cell) != m_cells.end();
}

// The list is rebuilt from empty, so repeated calls do not add up. Bonuses come from the
// neighbours' cards: near_allweapon_stat reaches any piece, near_defense_stat only a defence
// piece. Each becomes a new effect under the neighbour's CustomKey with the same value, which
// leaves the neighbour's card unchanged.
void UIDragItemView::UpdateEffect() {
    if (!m_model) return;
    EffectList& bonuses = *m_model->tempEffects;
    bonuses.clear();
    const bool defence = m_card && m_card->WeaponAttackType == WeaponAttackType::Defense;
    for (UIDragItemView* near : GetNearDragItem()) {
        if (!near->m_card) continue;
        for (const auto& e : near->m_card->WeaponEffects) {
            if (!e) continue;
            if ((defence && e->Key == "near_defense_stat") || e->Key == "near_allweapon_stat") {
                auto bonus = std::make_shared<WeaponEffect>();
                bonus->Key = e->CustomKey;
                bonus->value = e->value;
                bonuses.push_back(std::move(bonus));
            }
        }
    }
}

void UIDragItemView::SetRtPosition(float x, float y) {
    if (m_move) StopTask(m_move);
    m_move = StartTask(MoveTask({x, y}));
}

// Each frame covers a growing share of the distance still left, so the piece moves fast at first
// and settles gently. With frames of 0.1 s and 90 units to go, the shares are 1/3, 2/3 and 1,
// leaving 60, 20 and 0.
platform::Task UIDragItemView::MoveTask(Vector2 target) {
    RectTransform* rect = RectTransform::Of(this);
    float elapsed = 0;
    while (rect && elapsed < MOVE_SECONDS) {
        co_await platform::NextFrame{};
        elapsed += platform::Time::deltaTime();
        const Vector2 p = rect->anchoredPosition();
        rect->SetAnchoredPosition(p + (target - p) * std::min(1.0f, elapsed / MOVE_SECONDS));
    }
    // Lands exactly on the target whatever the last frame's length. The teaching finger is
    // refreshed only now, when the position is final; a glide stopped by a newer one never gets
    // here.
    if (rect) rect->SetAnchoredPosition(target);
    if (Screen()) Screen()->RefreshTeachFingerAnim();
}

void UIDragItemView::Move(platform::Vector3 target) {
    if (m_move) StopTask(m_move);
    m_move = StartTask(MoveWorldTask(target));
}

platform::Task UIDragItemView::MoveWorldTask(platform::Vector3 target) {
    float elapsed = 0;
    while (elapsed < MOVE_SECONDS) {
        co_await platform::NextFrame{};
        elapsed += platform::Time::deltaTime();
        const platform::Vector3 p = transform()->position();
        const float k = std::min(1.0f, elapsed / MOVE_SECONDS);
        transform()->SetPosition({p.x + (target.x - p.x) * k, p.y + (target.y - p.y) * k, p.z + (target.z - p.z) * k});
    }
    transform()->SetPosition(target);
    if (Screen()) Screen()->RefreshTeachFingerAnim();
}

// New cells are claimed first, then old cells outside the new set are let go, and only if they
// still name this piece, so a cell taken over by another piece keeps its new owner. The anchor
// cell is not touched: callers set it and call SyncModel again.
void UIDragItemView::Occupy(const std::vector<UIBagItemView*>& cells) {
    KeepInRow = false;
    for (UIBagItemView* cell : cells) cell->SetCurItem(this);
    for (UIBagItemView* old : m_cells)
        if (std::find(cells.begin(), cells.end(), old) == cells.end() && old->CurItem() == this) old->SetCurItem(nullptr);
    m_cells = cells;
    SyncModel();
}

void UIDragItemView::ClearCells() {
    // CurItem answers none once this piece is being destroyed, so the model is compared as well;
    // otherwise the cell would go on naming a piece that is leaving.
    for (UIBagItemView* cell : m_cells)
        if (cell->CurItem() == this || (cell->Model() && m_model && cell->Model()->CurItem == m_model)) cell->SetCurItem(nullptr);
    m_cells.clear();
    m_placeCell = nullptr;
    SyncModel();
}

void UIDragItemView::SyncModel() {
    if (!m_model) return;
    m_model->CurBagItems.clear();
    for (UIBagItemView* cell : m_cells)
        if (cell->Model()) m_model->CurBagItems.push_back(cell->Model());
    m_model->PlaceBagItem = m_placeCell ? m_placeCell->Model() : nullptr;
}

// The cells must be free before RemoveItem recomputes the bonuses, or the neighbours would still
// find this piece beside them.
void UIDragItemView::ResetPosition() {
    ClearCells();
    if (m_bag) m_bag->RemoveItem(this);
    platform::Transform* row = m_createParent.get();
    if (row) {
        transform()->SetParent(row, true);
        transform()->SetLocalScale({1, 1, 1});
    }
    SetRtPosition(m_home.x, m_home.y);
}

// Looks for a cell under the centre of the anchor square's position, not under the pointer. Hits
// on other objects, such as the piece itself, are passed over.
UIBagItemView* UIDragItemView::FindPlaceItem() const {
    if (m_squares.empty()) return nullptr;
    const platform::Vector3 p = m_squares.front()->position();
    for (const auto& hit : platform::ui::EventSystem::RaycastAll({p.x, p.y}))
        if (hit.gameObject)
            if (auto* cell = hit.gameObject->GetComponent<UIBagItemView>()) return cell;
    return nullptr;
}

// The target is the anchor cell's position plus Offset scaled from cells to layout units: an
// Offset of (0.5, 0) puts the piece half a cell to the right. Both positions count from their
// parent, so callers move the piece under the grid first.
void UIDragItemView::GlideToAnchor(bool atOnce) {
    RectTransform* anchor = m_placeCell ? RectTransform::Of(m_placeCell) : nullptr;
    if (!anchor) return;
    const Vector2 target = anchor->anchoredPosition() + Offset * static_cast<float>(UIBackPack::BagSize);
    if (atOnce) {
        // A glide still running would pull the piece away again on the next frame.
        if (m_move) StopTask(m_move);
        if (auto* rect = RectTransform::Of(this)) rect->SetAnchoredPosition(target);
    } else {
        SetRtPosition(target.x, target.y);
    }
}

// The caller supplies free cells in footprint order, as FindFreeSpot returns them: the first one
// becomes the anchor.
void UIDragItemView::PlaceOn(const std::vector<UIBagItemView*>& cells) {
    if (!m_bag || cells.empty()) return;
    Occupy(cells);
    m_placeCell = cells.front();
    SyncModel();
    m_bag->AddItem(this);
    transform()->SetParent(m_bag->transform(), true);
    transform()->SetLocalScale({1, 1, 1});
    GlideToAnchor(true);
}

// Completes a drop on the cells found by the drag. Any other piece there is sent back to the row
// whole, losing all its cells and not just the covered ones. If this piece was already on the
// grid, it is taken off and added again, so it moves to the end of the bag's order.
void UIDragItemView::PlaceAddBag() {
    for (auto it = m_dragCells.rbegin(); it != m_dragCells.rend(); ++it) {
        UIBagItemView* cell = *it;
        UIDragItemView* other = cell->CurItem();
        if (other && other != this) {
            other->ResetPosition();
            if (Screen()) Screen()->AddInShopItem(other);
        } else if (other == this && m_bag) {
            m_bag->RemoveItem(this);
        }
        cell->SetCurItem(nullptr);
    }
    Occupy(m_dragCells);
    if (m_bag) {
        m_bag->AddItem(this);
        transform()->SetParent(m_bag->transform(), true);
        transform()->SetLocalScale({1, 1, 1});
    }
    m_placeCell = FindPlaceItem();
    // When no cell is hit under the anchor square, the first claimed cell stands in, so the piece
    // still has a place to glide to.
    if (!m_placeCell && !m_cells.empty()) m_placeCell = m_cells.front();
    SyncModel();
    GlideToAnchor(false);
}

// Checks everything before changing anything, so a refusal leaves the board and the piece as they
// were. The stored ids must match the footprint laid out from the anchor, square by square, and
// each cell must be unlocked and empty.
bool UIDragItemView::SetReadItems(const SaveDragItem& saved) {
    if (!m_bag) return false;
    const auto footprint = FootprintCells();
    UIBagItemView* anchor = m_bag->GetBagItem(saved.PlaceId);
    bool fits = anchor && saved.BagItems.size() == footprint.size();
    std::vector<UIBagItemView*> cells;
    for (size_t i = 0; fits && i < footprint.size(); ++i) {
        const int line = UIBackPack::BagLineNum;
        UIBagItemView* expected =
            m_bag->CellAt((anchor->Id - 1) % line + footprint[i].x, (anchor->Id - 1) / line + footprint[i].y);
        UIBagItemView* stored = m_bag->GetBagItem(saved.BagItems[i]);
        // The null test comes first: a stored id without a cell and a square off the board would
        // otherwise compare as equal.
        fits = stored && stored == expected && stored->Active() && !stored->CurItem();
        cells.push_back(stored);
    }
    if (!fits) {
        Log::WarningF("snapshot: piece {} at cell {} does not fit the board as stored; it is placed again", saved.CardNumber,
                      saved.PlaceId);
        return false;
    }
    Occupy(cells);
    m_placeCell = anchor;
    SyncModel();
    m_bag->AddItem(this);
    transform()->SetParent(m_bag->transform(), true);
    transform()->SetLocalScale({1, 1, 1});
    GlideToAnchor(true);
    return true;
}

void UIDragItemView::Discard() {
    ClearCells();
    if (m_bag) m_bag->RemoveItem(this);
    platform::Object::Destroy(gameObject());
}

// Does nothing at the highest level, where there is no next card. The piece keeps its cells and
// its model; the new card is written into that model.
void UIDragItemView::MergeUp() {
    if (!m_card || !m_card->HigherLevelCard) return;
    SetWeaponCard(m_card->HigherLevelCard);
    Init();
    if (UIBackPack* screen = Screen()) {
        screen->SetCompoundParticle(transform()->position());
        BackpackBattleLink::Teach(0, "WeaponLevelUp");
        screen->PlayClip(screen->MergeClip);
    }
}

// Has no effect before Init has made the material, and so none on a bag piece. A later Init sets
// the line colour again but leaves the width.
void UIDragItemView::SetOutline(Color color, float width) {
    if (!m_material) return;
    m_material->SetColor("_lineColor", color);
    m_material->SetFloat("_lineWidth", width);
}

void UIDragItemView::SetOutlineWidth(float width) {
    if (m_material) m_material->SetFloat("_lineWidth", width);
}

bool UIDragItemView::AdButtonShown() const { return m_buttonAd && m_buttonAd->activeSelf(); }

void UIDragItemView::ShowAdButton(bool shown) {
    BindParts();
    if (m_buttonAd) m_buttonAd->SetActive(shown);
}

void UIDragItemView::ShowNearTips(bool shown) {
    if (m_nearTips) m_nearTips->SetActive(shown);
}

bool UIDragItemView::NearTipsShown() const { return m_nearTips && m_nearTips->activeSelf(); }

void UIDragItemView::ShowNearItem() {
    if (!m_bag) return;
    m_bag->ClearColor();
    RunData* run = RunData::ins();
    // The same neighbour may come up more than once here; switching its tip on again changes
    // nothing.
    for (UIBagItemView* cell : GetNearBagItem()) {
        UIDragItemView* piece = cell->CurItem();
        if (piece && run && run->CheckNearShow(m_model, piece->m_model)) piece->ShowNearTips(true);
    }
}

// The press is timed in real time, so it works even when game time is slowed or stopped. Clearing
// m_pointerDown makes the hint fire once per press, and a drag that has begun rules it out.
void UIDragItemView::Update() {
    if (!m_pointerDown || m_dragging) return;
    if (platform::Time::realtimeSinceStartup() - m_pressStart <= LONG_PRESS_SECONDS) return;
    m_pointerDown = false;
    m_longPressed = true;
    if (m_bag && m_bag->ContainsItem(this)) ShowNearItem();
    Log::Message("OnPointerLong");
}

// The glide is stopped because it works on this piece's transform. The model is given back to the
// bag if the bag still exists, and the pointer is dropped either way.
void UIDragItemView::OnDestroy() {
    if (m_move) StopTask(m_move);
    if (m_bag && m_model) m_bag->ForgetModel(m_model);
    m_model = nullptr;
}

} // namespace bagfire
