// The shop row of the backpack: rolling it, its bag pieces, its layout, the refresh
// buttons with their prices and allowances, and the snapshot they write.
#include <algorithm>

#include "data/content/GameData.h"
#include "data/content/GoodsConfig.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/GameSave.h"
#include "data/save/SaveManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire {

using platform::Log;
using platform::Random;

namespace {
// Fills and lays out the row of weapon and bag pieces that can be dragged into the backpack, and
// charges for rolling it again. RefreshShops is the centre: it clears the row, takes cards from
// the saved run or from ItemService, may trade the last weapon for a bag piece, builds the pieces
// from templates and places them. The refresh buttons settle their cost first and then call it
// with a type that picks the odds. CurBagIndex, CurBagAd and CurBagAppearState carry the bag offer
// from one roll to the next, and SaveSnapshot stores the row so that a resumed run shows it again.
int BackpackAllowance(const std::array<int, 3>& values) { return values[1]; }
// The configured list can be shorter than two entries, so index 1 is checked here. The run's own
// array has a fixed size of three and needs no such check.
int ConfiguredAllowance(const std::vector<int>& values) { return values.size() > 1 ? values[1] : 0; }
int RefreshGoodsHeld() {
    SaveManager* save = SaveManager::Instance();
    return save ? save->GetGoodsNum(GoodsType::RefreshEquip) : 0;
}
} // namespace

// Reads the row from the children of ShapeParent rather than from m_ShopItems, so bag pieces are
// included along with weapons. Pieces that report Gone() are left out of layout, clearing and
// hints. The result is a copy in child order, which is also the order from left to right.
std::vector<UIDragItemView*> UIBackPack::RowPieces() const {
    std::vector<UIDragItemView*> out;
    if (!ShapeParent) return out;
    for (int i = 0; i < ShapeParent->childCount(); ++i) {
        auto* piece = ShapeParent->GetChild(i)->GetComponent<UIDragItemView>();
        if (piece && !piece->Gone()) out.push_back(piece);
    }
    return out;
}

// Returns null when there is no card, no parent or no usable template, and callers skip such a
// piece. The piece is a child of ShapeParent from the start, so RowPieces finds it even before it
// is listed in m_ShopItems.
UIDragItemView* UIBackPack::MakeWeaponPiece(const std::shared_ptr<WeaponCard>& card) {
    if (!card || !ShapeParent) return nullptr;
    // Shape types count from 1 and templates from 0, so shape 3 uses template 2.
    int index = static_cast<int>(card->ShapeType) - 1;
    if (index < 0 || index >= static_cast<int>(ShapeTemplates.size()) || !ShapeTemplates[static_cast<size_t>(index)]) {
        Log::WarningF("UIBackPack: weapon {} has shape {}, which has no piece; it is shown as one square", card->CardNumber,
                      static_cast<int>(card->ShapeType));
        index = 0;
    }
    platform::GameObject* templ = ShapeTemplates[static_cast<size_t>(index)];
    // The template at index 0 can itself be unset when the fallback was taken, so it is tested
    // again.
    if (!templ) return nullptr;
    platform::GameObject* go = platform::Object::Instantiate(templ, ShapeParent);
    auto* piece = go ? go->GetComponent<UIDragItemView>() : nullptr;
    if (!piece) return nullptr;
    go->SetName("Weapon_" + std::to_string(card->CardNumber));
    piece->Setup(this, Bag);
    piece->SetWeaponCard(card);
    piece->Init();
    return piece;
}

// Builds a bag piece for the row. It is not added to m_ShopItems, which feeds the weapon part of
// the snapshot; callers hold it in m_ADBagItem or m_extraBagItem instead.
UIDragItemView* UIBackPack::MakeBagPiece(int bagIndex, bool adShown) {
    if (bagIndex < 0 || bagIndex >= static_cast<int>(BagTemplates.size()) || !ShapeParent) {
        Log::WarningF("UIBackPack: no bag piece {}; none is offered", bagIndex);
        return nullptr;
    }
    platform::GameObject* go = platform::Object::Instantiate(BagTemplates[static_cast<size_t>(bagIndex)], ShapeParent);
    auto* piece = go ? go->GetComponent<UIDragItemView>() : nullptr;
    if (!piece) return nullptr;
    go->SetName("BagPiece_" + std::to_string(bagIndex));
    piece->Setup(this, Bag);
    piece->BagIndex = bagIndex;
    piece->Init();
    // The ad button needs both the caller's wish and a ButtonAD child in the template, so an extra
    // piece made with adShown false stays without one.
    piece->ShowAdButton(adShown && BagTemplateHasAd(bagIndex));
    return piece;
}

// Counts the template's children named Square0, Square1 and so on, stopping at the first missing
// number. Square0, Square1 and Square3 give 2, so the numbering must have no gaps or
// GetRandomBagIndex puts the piece in the wrong size class.
int UIBackPack::BagTemplateSquares(int bagIndex) const {
    if (bagIndex < 0 || bagIndex >= static_cast<int>(BagTemplates.size())) return 0;
    int n = 0;
    while (BagTemplates[static_cast<size_t>(bagIndex)]->transform()->Find("Square" + std::to_string(n))) ++n;
    return n;
}

bool UIBackPack::BagTemplateHasAd(int bagIndex) const {
    if (bagIndex < 0 || bagIndex >= static_cast<int>(BagTemplates.size())) return false;
    return BagTemplates[static_cast<size_t>(bagIndex)]->transform()->Find("ButtonAD") != nullptr;
}

// Destroys the row except for pieces marked KeepInRow, which stay listed and are laid out again
// beside the new offers. RowPieces returns a copy, so destroying pieces does not disturb the loop.
void UIBackPack::ClearRow() {
    std::vector<platform::Ref<UIDragItemView>> kept;
    for (UIDragItemView* piece : RowPieces()) {
        if (piece->KeepInRow) {
            kept.emplace_back(piece);
            continue;
        }
        platform::Object::Destroy(piece->gameObject());
    }
    m_ShopItems = std::move(kept);
    // The bag pieces are children of the row too, so the loop has already dealt with them; only
    // the references are dropped here.
    m_ADBagItem.Reset();
    m_extraBagItem.Reset();
}

// Type 0 may widen the row through a stat and writes no snapshot. Type 2 sets the bag chance to 1
// and draws its size from BagRate2. Other types use the chances chosen by CurBagAppearState.
// FirstInit only matters for the extra bag piece.
void UIBackPack::RefreshShops(int TypeId, bool FirstInit) {
    BindParts();
    RunData* run = RunData::ins();
    auto content = GameData::Instance();
    if (!run || !ShapeParent) return;
    ClearRow();
    int number = 3;
    // A refresh_shop_num total of 2 makes this roll ask for 5 offers instead of 3.
    if (TypeId == 0) number = 3 + static_cast<int>(run->GetAllStat("refresh_shop_num"));

    std::vector<std::shared_ptr<WeaponCard>> cards;
    int extraBag = -1;
    // A resumed run takes its weapons from the save and its bag offer from the run, with no draw
    // for either, so reloading does not reroll them.
    if (RunData::ResumedFromState) {
        SaveManager* save = SaveManager::Instance();
        if (save && save->GameSaveData && content)
            for (int cardNumber : save->GameSaveData->ShopItems) {
                if (auto card = content->GetWeaponCard(cardNumber)) cards.push_back(card);
                else Log::WarningF("snapshot: the shop row names weapon {}, which the content lacks; it is skipped", cardNumber);
            }
        CurBagIndex = run->CurBagIndex();
        CurBagAd = run->CurBagAD();
        extraBag = run->ExtraBagIndex;
    } else {
        const std::vector<ShopItem> none;
        for (const ShopItem& offer : ItemService::ins().GetShopItems(RunData::GameWave, number, none, &none,
                                                                     TypeId == 0 && RunData::GameWave == 0)) {
            if (auto card = std::dynamic_pointer_cast<WeaponCard>(offer.Card)) cards.push_back(card);
            else if (offer.Card) Log::WarningF("UIBackPack: offer {} is not a weapon; the row leaves it out", offer.Card->CardNumber);
        }
        // The previous offer is forgotten before the draw, so a roll without a bag piece leaves -1
        // and false behind for the snapshot and for the next click.
        CurBagIndex = -1;
        CurBagAd = false;
        // The clamp keeps the state inside the three entries of BagAppearRate.
        const float p = TypeId == 2 ? 1.0f : BagAppearRate[static_cast<size_t>(std::clamp(CurBagAppearState, 0, 2))];
        if (Random::value() < p) {
            const int bagIndex = GetRandomBagIndex(TypeId);
            if (bagIndex >= 0) {
                CurBagIndex = bagIndex;
                CurBagAd = BagTemplateHasAd(bagIndex);
                // The bag piece takes the place of the last weapon: three offers become two
                // weapons and one bag piece, and the row keeps its length.
                if (!cards.empty()) cards.pop_back();
            }
        }
    }
    for (const auto& card : cards)
        if (UIDragItemView* piece = MakeWeaponPiece(card)) m_ShopItems.emplace_back(piece);
    if (CurBagIndex >= 0) {
        m_ADBagItem = platform::Ref<UIDragItemView>(MakeBagPiece(CurBagIndex, CurBagAd));
        if (!m_ADBagItem) SetBagEquip();
    }
    SaveManager* save = SaveManager::Instance();
    // With the level card, the first roll draws one more bag piece at the type 2 rates. It comes
    // on top of the row and costs no weapon its place.
    if (FirstInit && save && save->BuyLevelCard()) extraBag = GetRandomBagIndex(2);
    if (extraBag >= 0) m_extraBagItem = platform::Ref<UIDragItemView>(MakeBagPiece(extraBag, false));
    SetWeaponsPos(RowPieces());
    if (TypeId != 0) SaveSnapshot();
}

// Draws a size class first and then a template within it, each template of the class being equally
// likely. The rates are running thresholds: with 0.2 and 0.5, a draw of 0.1 asks for more than two
// squares, 0.3 for exactly two and 0.7 for one. If no template has the drawn size the result is
// -1; no other class is tried.
int UIBackPack::GetRandomBagIndex(int TypeId) {
    const float r = Random::value();
    const std::array<float, 3>& t = TypeId == 2                ? BagRate2
                                    : CurBagAppearState == 2 ? BagRate4
                                    : CurBagAppearState == 1 ? BagRate3
                                                             : BagRate1;
    auto inClass = [&](int squares) {
        if (r < t[0]) return squares > 2;
        if (r < t[1]) return squares == 2;
        return squares == 1;
    };
    std::vector<int> candidates;
    for (int i = 0; i < static_cast<int>(BagTemplates.size()); ++i)
        if (inClass(BagTemplateSquares(i))) candidates.push_back(i);
    if (candidates.empty()) {
        Log::WarningF("UIBackPack: the bag pieces lack the size class drawn ({}); no bag piece is offered", r);
        return -1;
    }
    return candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
}

// Centres the pieces on x = 0 and shrinks the whole row when it would pass RowMaxWidth. Widths of
// 100 and 200 with a gap of 20 make a total of 320: the first piece sits at -160 + 50 = -110 and
// the second at 120 - 160 + 100 = 60.
void UIBackPack::SetWeaponsPos(const std::vector<UIDragItemView*>& pieces) {
    // An empty list must leave here, because pieces.size() - 1 below is unsigned and would wrap
    // round to a huge gap width.
    if (pieces.empty() || !ShapeParent) return;
    std::vector<float> widths;
    float total = 0;
    for (UIDragItemView* piece : pieces) {
        const platform::ui::RectTransform* rect = platform::ui::RectTransform::Of(piece);
        widths.push_back(rect ? rect->sizeDelta().x : static_cast<float>(BagSize));
        total += widths.back();
    }
    // The gaps count in the width, so the row sits centred.
    total += ROW_GAP * static_cast<float>(pieces.size() - 1);
    const float scale = total > 0 ? std::min(RowScale, RowMaxWidth / total) : RowScale;
    // The scale goes on the parent, so the positions below stay in unscaled units and need no
    // correction.
    ShapeParent->SetLocalScale({scale, scale, 1});
    float before = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const float x = before - total / 2 + widths[i] / 2;
        // The home position and the present position are set together, so a piece's home matches
        // the place it has just been given.
        pieces[i]->SetHomePosition({x, 0});
        pieces[i]->SetRtPosition(x, 0);
        before += widths[i] + ROW_GAP;
    }
}

void UIBackPack::ResetWeaponsPos() { SetWeaponsPos(RowPieces()); }

// Lists a weapon piece in the row once; bag pieces and pieces already listed are ignored. It does
// not move the piece, which is the work of SetWeaponsPos.
void UIBackPack::AddInShopItem(UIDragItemView* piece) {
    if (!piece || !piece->WeaponCard()) return;
    for (const auto& ref : m_ShopItems)
        if (ref.get() == piece) return;
    m_ShopItems.emplace_back(piece);
}

// The tutorial step is reported only by the removal that empties the list. A piece that is not
// listed returns early, so a second call for the same piece cannot report it again.
void UIBackPack::RemoveInShopItem(UIDragItemView* piece) {
    auto it = std::find_if(m_ShopItems.begin(), m_ShopItems.end(), [piece](const auto& ref) { return ref.get() == piece; });
    if (it == m_ShopItems.end()) return;
    m_ShopItems.erase(it);
    if (m_ShopItems.empty() && BackpackBattleLink::Get().HasTeachManager()) BackpackBattleLink::Teach(0, "EquipWeaponOver");
}

// Shows how the next refresh will be paid. The tests must keep the order of OnClickRefresh (free
// refresh, then refresh goods within the allowance, then silver), or the button would promise one
// price and take another.
void UIBackPack::RefreshSilver() {
    RunData* run = RunData::ins();
    if (!run) return;
    if (m_refreshUseCount) m_refreshUseCount->SetText("");
    const int allowance = BackpackAllowance(RunData::RefreshTimes);
    const int goods = RefreshGoodsHeld();
    // A word on the button while the refresh costs nothing, where the price would stand.
    if (m_freeTag) m_freeTag->SetActive(run->FreeRefreshTime > 0);
    if (run->FreeRefreshTime > 0) {
        if (m_priceBlock) m_priceBlock->SetActive(false);
    } else if (allowance <= 0 || goods <= 0) {
        if (m_priceBlock) m_priceBlock->SetActive(true);
        if (TxtSilver) {
            TxtSilver->SetText(std::to_string(RefreshSilverPrice));
            // The price turns red when the run holds less than it, the same comparison that
            // refuses the purchase in OnClickRefresh.
            TxtSilver->color = run->GameGold >= static_cast<float>(RefreshSilverPrice) ? platform::Color::white()
                                                                                        : platform::Color{1, 0, 0, 1};
        }
    } else {
        if (m_priceBlock) m_priceBlock->SetActive(false);
        // The smaller of the two limits is shown: an allowance of 5 with 2 goods held reads 2,
        // since either one running out ends this way of paying.
        if (m_refreshUseCount)
            m_refreshUseCount->SetText(ExtensionsStatic::GetTranslation(
                "Txt_Rebirth_Number", std::vector<std::string>{std::to_string(std::min(allowance, goods)),
                                                               std::to_string(ConfiguredAllowance(ClientStaticConfig::Instance().RefreshTimes))}));
    }
    RefreshHeader();
}

void UIBackPack::RefreshBtnState() {
    if (!RefreshAdBtn) return;
    RefreshAdBtn->gameObject()->SetActive(false);
    const int allowance = BackpackAllowance(RunData::AdRefreshTimes);
    if (allowance <= 0) return;
    RefreshAdBtn->gameObject()->SetActive(true);
    if (m_adUseCount) {
        m_adUseCount->SetText(ExtensionsStatic::GetTranslation(
            "Txt_Rebirth_Number", std::vector<std::string>{std::to_string(allowance),
                                                           std::to_string(ConfiguredAllowance(ClientStaticConfig::Instance().AdRefreshTimes))}));
        m_adUseCount->gameObject()->SetActive(false);
    }
}

// Tries the ways to pay from cheapest to dearest and takes the first that fits. Each charge is
// made before RefreshShops, because a type 1 roll ends by saving and the run must already hold the
// reduced amount.
void UIBackPack::OnClickRefresh() {
    if (IsDrag) return;
    RunData* run = RunData::ins();
    if (!run) return;
    if (run->FreeRefreshTime > 0) {
        run->FreeRefreshTime -= 1;
        // This has to come before the roll: RefreshShops overwrites CurBagAd and reads
        // CurBagAppearState for both the bag chance and the size rates.
        if (CurBagAd) CurBagAppearState = 2;
        RefreshShops(1, false);
        RefreshSilver();
    } else if (BackpackAllowance(RunData::RefreshTimes) > 0 && RefreshGoodsHeld() >= 1) {
        RunData::RefreshTimes[1] -= 1;
        // The manager is present here, since RefreshGoodsHeld returns 0 without one and the branch
        // would not be taken.
        SaveManager::Instance()->ReduceGoods(GoodsType::RefreshEquip, 1);
        RefreshShops(1, false);
        RefreshSilver();
    } else if (run->GameGold >= static_cast<float>(RefreshSilverPrice)) {
        run->AddGameGold(static_cast<float>(-RefreshSilverPrice));
        if (CurBagAd) CurBagAppearState = 2;
        RefreshShops(1, false);
        RefreshSilver();
    } else if (run->BuySliverTimes > 0) {
        ShowSilverAdOffer();
    }
    // The tutorial call and the sound follow every click that gets past the guards, even one that
    // could not pay.
    BackpackBattleLink::Teach(7, "RefreshBtn");
    PlayClip(RefreshClip);
}

// Offers silver for watching an ad. The same unitId goes into each report, tying the steps of one
// offer together: 1 when it is made, 2 when the toast's callback runs, 4 when the reward is paid
// and 3 from the last callback given to ShowAD.
void UIBackPack::ShowSilverAdOffer() {
    UIManagers* ui = UIManagers::Instance();
    if (!ui) {
        Log::Warning("UIBackPack: no menu manager for the silver ad offer");
        return;
    }
    UIServices& services = UIServices::Get();
    const std::string adName = "购买银币";
    const std::string unitId = services.GetRondomCharacters(5, 10);
    services.ReporterRewardAd(adName, 1, unitId);
    // The callbacks can run after this screen is gone, so they hold a Ref and test it. The silver
    // goes to the run either way; only the label update needs the screen.
    platform::Ref<UIBackPack> self(this);
    ui->ShowAdToast(AdType::NotSliver, {}, [self, adName, unitId] {
        UIServices& s = UIServices::Get();
        s.ReporterRewardAd(adName, 2, unitId);
        s.ShowAD(
            3,
            [self, adName, unitId] {
                UIServices::Get().ReporterRewardAd(adName, 4, unitId);
                if (RunData* run = RunData::ins()) run->AddGameGold(static_cast<float>(SILVER_AD_AMOUNT));
                if (self) self->RefreshSilver();
                UIServices::Get().ReportEvent("LevelSliverAD", "");
                if (UIManagers* m = UIManagers::Instance())
                    if (auto* tips = m->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips)) tips->SetCloseUI();
            },
            {}, [adName, unitId] { UIServices::Get().ReporterRewardAd(adName, 3, unitId); });
    });
}

void UIBackPack::OnClickAdRefresh() {
    if (IsDrag || BackpackAllowance(RunData::AdRefreshTimes) <= 0) return;
    UIServices& services = UIServices::Get();
    const std::string adName = "必出背包刷新";
    const std::string unitId = services.GetRondomCharacters(5, 10);
    services.ReporterRewardAd(adName, 1, unitId);
    // There is no toast to confirm here, so steps 1 and 2 are reported together.
    services.ReporterRewardAd(adName, 2, unitId);
    platform::Ref<UIBackPack> self(this);
    services.ShowAD(
        3,
        [self, adName, unitId] {
            UIServices::Get().ReporterRewardAd(adName, 4, unitId);
            if (self) self->StartTask(self->AdRefreshAtEndOfFrame());
        },
        {}, [adName, unitId] { UIServices::Get().ReporterRewardAd(adName, 3, unitId); });
}

// Waits for the end of the frame before rebuilding the row, so the ad callback itself does not
// destroy and create pieces.
platform::Task UIBackPack::AdRefreshAtEndOfFrame() {
    co_await platform::WaitForEndOfFrame{};
    if (RefreshAdBtn) RefreshAdBtn->gameObject()->SetActive(false);
    RefreshShops(2, false);
    UIServices::Get().ReportEvent("LevelRefreshAD", "");
}

// Writes the row and the bag offer into the save, in Single mode only. RefreshShops reads the same
// values back when the run is resumed, so both sides must change together.
void UIBackPack::SaveSnapshot() {
    if (ServerGameConfig::ins().mGameMode != ServerGameConfig::GameMode::Single) return;
    RunData* run = RunData::ins();
    SaveManager* save = SaveManager::Instance();
    if (!run || !save) return;
    std::vector<UIDragItem*> shop;
    for (const auto& ref : m_ShopItems)
        if (ref && ref->Model()) shop.push_back(ref->Model());
    run->SetCurBagIndex(CurBagIndex);
    run->SetCurBagAD(CurBagAd);
    // The index is read from the live piece, so an extra bag piece that no longer exists is stored
    // as -1 and is not restored.
    run->ExtraBagIndex = m_extraBagItem ? m_extraBagItem->BagIndex : -1;
    save->SaveGameData(run->GetState(shop, CurBagIndex, CurBagAd));
}

} // namespace bagfire
