// The chest section of the shop: the chest level, the two chests and their opens.
#include <algorithm>
#include <map>

#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "data/save/Prefs.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/LobbyMenus.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/ViewParts.h"
#include "screens/lobby/cells/ItemLook.h"
#include "screens/offers/ClaimService.h"
#include "screens/offers/shop/MenuShop.h"
#include "screens/offers/shop/StoreBoxReward.h"
#include "screens/lobby/cells/UIShowGetGoods.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalObject;
using lobby::OptionalPart;
using lobby::Show;

namespace {

// Any index other than 0 counts as chest 1, so a stray value still lands inside the two-entry
// tables.
int ChestIndex(int index) { return index == 0 ? 0 : 1; }

// Chest 0 gives "Box1ADFree" and chest 1 gives "Box2ADFree": the stored keys count from 1, the
// code from 0.
std::string AdFreeKey(int index) { return "Box" + std::to_string(ChestIndex(index) + 1) + "ADFree"; }

// A missing level reads as 1 and a stored one is held to 1..10, so callers can index the level
// tables without a check of their own.
int StoredBoxLevel() { return std::clamp(prefs::GetInt(MenuShop::BOX_LEVEL_KEY, 1), 1, MenuShop::MAX_BOX_LEVEL); }

} // namespace

void MenuShop::BindChests() {
    TxtBoxLv = OptionalPart<ui::Text>(this, "TxtBoxLv");
    TxtBoxProgress = OptionalPart<ui::Text>(this, "TxtBoxProgress");
    BoxLvProgress = OptionalPart<ui::Slider>(this, "BoxLvProgress");
    ShowBoxLevel = OptionalObject(this, "ShowBoxLevel");
    BoxReward = OptionalPart<StoreBoxReward>(this, "BoxReward");
    Box1AdFreeBtn = OptionalPart<ui::Button>(this, "Box1AdFreeBtn");
    Box2AdFreeBtn = OptionalPart<ui::Button>(this, "Box2AdFreeBtn");
    Box1FreeCd = OptionalPart<ui::Text>(this, "Box1FreeCd");
    Box2FreeCd = OptionalPart<ui::Text>(this, "Box2FreeCd");
    ShowBox = OptionalObject(this, "ShowBox");
    BoxIcon = OptionalPart<ui::Image>(this, "BoxIcon");
    BtnOpen = OptionalPart<ui::Button>(this, "BtnOpen");
    if (platform::Transform* wrapper = ui::FindUIChild(this, "OpenBoxWrapper", false))
        OpenBoxWrapper = ui::RectTransform::Of(wrapper);

    // The handlers hold a Ref and test it on each click instead of capturing the raw pointer, so a
    // click that arrives once the menu is gone does nothing.
    platform::Ref<MenuShop> self(this);
    auto bind = [&](ui::Button* button, std::function<void(MenuShop&)> handler) {
        if (button) button->onClick.AddListener([self, handler] { if (self) handler(*self); });
    };
    for (int i = 0; i < CHESTS; ++i) {
        // The chest's picture shows what it holds; its price button buys it at once.
        bind(OptionalPart<ui::Button>(this, "BtnBox" + std::to_string(i)), [i](MenuShop& s) { s.OnClickBox(i); });
        bind(OptionalPart<ui::Button>(this, "BtnBuyBox" + std::to_string(i)), [i](MenuShop& s) { s.OnClickBuyBox(i); });
    }
    bind(Box1AdFreeBtn, [](MenuShop& s) { s.OnClickBoxFree(0); });
    bind(Box2AdFreeBtn, [](MenuShop& s) { s.OnClickBoxFree(1); });
    bind(OptionalPart<ui::Button>(this, "BtnBoxLv"), [](MenuShop& s) { s.OnClickBoxLv(); });
    bind(BtnOpen, [](MenuShop& s) { s.OnClickOpenBox(); });
}

void MenuShop::InitBoxLevel() {
    const int level = StoredBoxLevel();
    if (TxtBoxLv) TxtBoxLv->SetText("Lv." + std::to_string(level));
    // The last level must leave here: boxLvUpExp ends at entry 9, so reading entry 10 below would
    // run past the array. The bar is shown full instead, whatever experience is stored.
    if (level >= MAX_BOX_LEVEL) {
        if (BoxLvProgress) {
            BoxLvProgress->SetMaxValue(100);
            BoxLvProgress->SetValue(100);
        }
        if (TxtBoxProgress) TxtBoxProgress->SetText("Max");
        return;
    }
    const int exp = prefs::GetInt(BOX_EXP_KEY, 0);
    const int need = boxLvUpExp[static_cast<size_t>(level)];
    if (TxtBoxProgress) TxtBoxProgress->SetText(std::to_string(exp) + "/" + std::to_string(need));
    if (BoxLvProgress) {
        BoxLvProgress->SetMaxValue(static_cast<float>(need));
        BoxLvProgress->SetValue(static_cast<float>(exp));
    }
}

void MenuShop::ChangeBoxFreeState() {
    for (int i = 0; i < CHESTS; ++i) {
        ui::Button* button = i == 0 ? Box1AdFreeBtn : Box2AdFreeBtn;
        if (!button) continue;
        // The stored flag is 1 while a free open is waiting; a missing flag counts as none, and
        // the button is then both disabled and hidden.
        const bool free = prefs::GetInt(AdFreeKey(i), 0) == 1;
        button->SetInteractable(free);
        Show(button->gameObject(), free);
    }
}

void MenuShop::OnClickBox(int index) {
    if (!BoxReward) return;
    Show(BoxReward->gameObject(), true);
    // The contents are worked out on each click, so the panel shows the chest at the level stored
    // now. Its two buttons lead back to the same open methods as the page's own.
    BoxReward->InitData(GetChestConfigs(index), index);
    platform::Ref<MenuShop> self(this);
    BoxReward->SetCallback([self](int i) { if (self) self->OnClickBoxFree(i); },
                           [self](int i) { if (self) self->OnClickBuyBox(i); });
}

void MenuShop::OnClickBoxLv() { Show(ShowBoxLevel, true); }

ChestConfig MenuShop::GetChestConfigs(int index) { return GetChestConfigs(index, StoredBoxLevel()); }

ChestConfig MenuShop::GetChestConfigs(int index, int level) {
    // Levels count from 1 and table columns from 0, so level 1 reads column 0, where each gain is
    // zero and only the base picks remain.
    const size_t at = static_cast<size_t>(std::clamp(level, 1, MAX_BOX_LEVEL) - 1);
    ChestConfig config;
    if (ChestIndex(index) == 0) {
        config.Name = ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Chest1");
        config.Cost = BoxPrices[0];
        // Flat pairs of rarity and picks, rarest first. At level 3 this is {2, 2, 1, 16}: 0 + 2
        // picks of rarity 2 and 12 + 4 of rarity 1.
        config.rewardWeapons = {2, box1AddCounts[1][at], 1, 12 + box1AddCounts[0][at]};
    } else {
        config.Name = ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Chest2");
        config.Cost = BoxPrices[1];
        // At level 5 this is {3, 1, 2, 35, 1, 80}. At levels 1 and 2 the rarity 3 pair has zero
        // picks, which the draw loop simply passes over.
        config.rewardWeapons = {3, box2AddCounts[2][at], 2, 5 + box2AddCounts[1][at], 1, 40 + box2AddCounts[0][at]};
    }
    return config;
}

void MenuShop::AddBoxExpStored(int amount) {
    const int level = StoredBoxLevel();
    if (level >= MAX_BOX_LEVEL) return;
    int total = prefs::GetInt(BOX_EXP_KEY, 0) + amount;
    const int need = boxLvUpExp[static_cast<size_t>(level)];
    // The surplus carries over: at level 1 with 390 stored, an open worth 30 makes 420, which
    // reaches 400 and leaves level 2 with 20. One step per call is enough for the opens here, as
    // the larger adds 200 and the lowest threshold is 400.
    if (total >= need) {
        prefs::SetInt(BOX_LEVEL_KEY, level + 1);
        total -= need;
    }
    prefs::SetInt(BOX_EXP_KEY, total);
}

void MenuShop::AddBoxExp(int amount) {
    AddBoxExpStored(amount);
    InitBoxLevel();
}

// Works in two passes: the first only tallies random picks, the second turns each weapon's total
// into one grant. The level is read at the moment of the draw, so experience stored earlier in the
// same take already counts. Without content the result is empty.
std::vector<GoodsItem> MenuShop::DrawChest(int index) {
    std::vector<GoodsItem> drawn;
    auto content = GameData::Instance();
    if (!content) return drawn;
    const ChestConfig config = GetChestConfigs(index);
    // Tallies in the order of each weapon's first pick.
    std::vector<std::string> order;
    std::map<std::string, int> tally;
    for (size_t p = 0; p + 1 < config.rewardWeapons.size(); p += 2) {
        const auto candidates = content->GetWeaponCardsByRarity(config.rewardWeapons[p], true);
        // A rarity with no candidates loses its picks; they are not moved to another rarity.
        if (candidates.empty()) continue;
        for (int pick = 0; pick < config.rewardWeapons[p + 1]; ++pick) {
            // The candidate list is never reduced, so one weapon can come up several times in a
            // chest.
            const auto& weapon = ExtensionsStatic::GetRandomElementList(candidates);
            if (!weapon) continue;
            // The old count is tested before the increment, so a name enters the order once. Picks
            // A, B, A give the order A, B with tallies 2 and 1; the map alone would sort by name.
            if (tally[weapon->ItemName]++ == 0) order.push_back(weapon->ItemName);
        }
    }
    for (const std::string& name : order) {
        auto card = content->GetWeaponCardByName(name, 1);
        auto debris = card ? GoodsConfig::FindDebris(card->CardNumber) : nullptr;
        if (!debris) {
            platform::Log::WarningF("MenuShop: weapon {} has no fragments in the content; its picks are passed over", name);
            continue;
        }
        // The false leaves saving to the claim this draw runs in, so the fragments are stored
        // together with the charge and the experience.
        debris->AddGoods(tally[name], false);
        drawn.emplace_back(debris, tally[name]);
    }
    return drawn;
}

// Two conditions cover one reveal: the flag holds from ShowOpen until the animation has finished,
// and the visible box holds on from there until the player closes it.
bool MenuShop::Opening() const { return m_opening || (ShowBox && ShowBox->activeSelf()); }

void MenuShop::OnClickBuyBox(int index) {
    const int chest = ChestIndex(index);
    if (Opening()) return;
    ClaimOffer offer;
    offer.Cost = Price::OfDiamonds(BoxPrices[static_cast<size_t>(chest)]);
    // The price doubles as the experience, 30 or 200. The lambdas capture only the chest number
    // and call static methods, so the claim needs nothing from this menu.
    offer.Mark = [chest] { AddBoxExpStored(BoxPrices[static_cast<size_t>(chest)]); };
    offer.GrantExtra = [chest] { return DrawChest(chest); };
    offer.ShowPopup = false;  // the reveal comes first, then the popup
    ClaimResult result = ClaimService::Take(offer);
    if (result.Status == ClaimStatus::CannotAfford) {
        ClaimService::ToastShortfall(offer.Cost);
        return;
    }
    if (result.Ok()) ShowOpen(chest, std::move(result.Granted));
}

void MenuShop::OnClickBoxFree(int index) {
    const int chest = ChestIndex(index);
    if (Opening() || ClaimService::AdPending()) return;
    ClaimOffer offer;
    const std::string key = AdFreeKey(chest);
    // The flag is read again when the claim asks, not at the click, because an ad runs in between.
    offer.StillClaimable = [key] { return prefs::GetInt(key, 0) == 1; };
    // Spending the free open and adding the experience belong to one Mark. A free open earns the
    // same experience as a bought one.
    offer.Mark = [chest, key] {
        prefs::SetInt(key, 0);
        AddBoxExpStored(BoxPrices[static_cast<size_t>(chest)]);
    };
    offer.GrantExtra = [chest] { return DrawChest(chest); };
    offer.ShowPopup = false;
    platform::Ref<MenuShop> self(this);
    ClaimService::TakeAfterAd(CHEST_AD_NAME + std::to_string(chest), std::move(offer), [self, chest](const ClaimResult& r) {
        // The grant does not depend on the menu; if it has gone by now, only the button update and
        // the reveal are dropped.
        if (!self) return;
        self->ChangeBoxFreeState();
        if (r.Ok()) self->ShowOpen(chest, r.Granted);
    });
}

void MenuShop::ShowOpen(int index, std::vector<GoodsItem> granted) {
    boxList = std::move(granted);
    InitBoxLevel();
    // Set before the task starts, so a second click is already refused; Lottery clears it.
    m_opening = true;
    StartTask(Lottery(index));
}

platform::Task MenuShop::Lottery(int index) {
    Show(ShowBox, true);
    if (BoxIcon && BoxReward) ItemLook::SetIcon(BoxIcon, BoxReward->BoxIcon(index));
    // Disabled during the animation, so the reveal cannot be closed before its 0.5 seconds are
    // over.
    if (BtnOpen) BtnOpen->SetInteractable(false);
    if (OpenBoxWrapper) {
        platform::Transform* wrapper = OpenBoxWrapper->transform();
        // A scale tween left from an earlier reveal is finished first; otherwise it could go on
        // writing the scale that is reset to zero here.
        platform::Tweens::Complete(wrapper);
        wrapper->SetLocalScale({0, 0, 0});
        platform::Tweens::Scale(wrapper, 1.0f, 0.25f).SetEase(platform::Ease::OutBack).SetRealTime();
    }
    co_await platform::NextFrame();
    co_await platform::WaitForSeconds(REVEAL_SECONDS);
    if (BtnOpen) BtnOpen->SetInteractable(true);
    m_opening = false;
    if (Navigation* bar = Navigation::ins()) bar->ChangeBagRedPoint();
}

void MenuShop::OnClickOpenBox() {
    Show(ShowBox, false);
    // A draw that granted nothing just closes the box, without an empty popup.
    if (boxList.empty()) return;
    // Granted with the open already: the popup only shows them.
    Purchase::ShowGranted(boxList);
}

void MenuShop::SetCountDown() {
    // A deadline already past counts as 0, and the cap of 999999 is applied before the cast, so
    // the 64-bit difference always fits an int.
    const int64_t left = std::max<int64_t>(0, nextDaySecond - ExtensionsStatic::GetTimestampSeconds());
    const std::string text = ExtensionsStatic::GetFormatTime(static_cast<int>(std::min<int64_t>(left, 999999)));
    for (ui::Text* t : {TxtTime, Box1FreeCd, Box2FreeCd})
        if (t) t->SetText(text);
}

} // namespace bagfire
