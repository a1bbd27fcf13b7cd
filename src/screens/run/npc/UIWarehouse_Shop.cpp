// The NPC panel's offers and money: the set-up between waves, rolling the upgrade cards
// and the shop offers (locked ones first), reroll and card prices, buying, and the weapons
// the run gains or gives up here.
#include <algorithm>

#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PropCard.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/GameSave.h"
#include "data/save/SaveManager.h"
#include "framework/audio/AudioManager.h"
#include "framework/text/GameText.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"
#include "run/ItemService.h"
#include "run/effects/Effect.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/npc/UIWarehouse.h"
#include "screens/run/npc/UIWarehouseItem.h"
#include "screens/run/npc/UIWeaponList.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Color;
using platform::Log;

namespace {
// Offers are rolled between waves for the wave to come: GameWave 3 gives 4.
int NextWave() { return RunData::GameWave + 1; }

// Finds the card by identity, not by content, and gives -1 for no card or one outside the list.
// GameResumed turns the index back into a card, so the list needs the same order when saved and
// when resumed.
int LevelUpCardIndex(const std::shared_ptr<LevelUpCard>& card) {
    auto content = GameData::Instance();
    if (!card || !content) return -1;
    const auto& all = content->AllLevelUpCards;
    const auto it = std::find(all.begin(), all.end(), card);
    return it == all.end() ? -1 : static_cast<int>(it - all.begin());
}
} // namespace

void UIWarehouse::SetData() {
    Bind();
    RunData* run = Run();
    if (!run) {
        Log::Error("UIWarehouse: no run state; the NPC panel is not set up");
        return;
    }
    // What a resumed run stored, before the fresh prices below are written over it.
    const NPCShopState stored = run->NPCShop;
    const int wave = NextWave();
    // Both prices start from the same value. UpdateShopRerollPrice then either takes it as the
    // shop's price or, with a free reroll at hand, keeps it for the first paid one.
    m_UpgradeRerollPrice = m_LastRerollPrice = ItemService::ins().GetRerollPrice(wave, wave);
    m_InitialFreeRerolls = m_FreeRerolls = run->GetInt("free_rerolls");
    UpdateShopRerollPrice();
    // Must follow the price set-up, because a resume writes its stored values over the fresh ones.
    if (RunData::ResumedFromState) GameResumed(stored);
    else RoundOver();
    if (CanSelectCountText) CanSelectCountText->SetText(std::to_string(RunScreensLink::Get().UpgradesToProcess().size()));
    if (WeaponList) WeaponList->UpdateWeaponList();
    if (TipCanvas) {
        TipCanvas->alpha = 1;
        // SetData runs again between waves, and the blink loops without end, so the old one is
        // stopped before a new one starts.
        m_tipBlink.Kill();
        m_tipBlink = ui::UITweens::Fade(TipCanvas, 0.3f, 1.5f).SetLoops(-1, platform::LoopType::Yoyo).SetRealTime(true);
    }
    if (HandleTip) HandleTip->SetText("");
    StoreState();
}

// Relies on SetData having checked the run. The offers are rolled before the rules below take away
// or raise weapons.
void UIWarehouse::RoundOver() {
    RunData* run = Run();
    SetUpgradeItems();
    SetShopItems();
    if (run->GetInt("destroy_weapons") > 0) {
        // A copy, because DropWeapon changes the run's list during the loop.
        const auto weapons = run->Weapons;
        for (const auto& weapon : weapons) DropWeapon(weapon);
    }
    if (run->GetEffects().Find("upgrade_random_weapon"))
        if (EffectList* list = run->GetEffects().GetList("upgrade_random_weapon")) {
            const EffectList effects = *list;
            for (const auto& effect : effects) {
                if (!effect) continue;
                // Collected anew for each effect, since the one before may have raised a weapon.
                // With a maximum tier of 3, a level 1 weapon can be raised twice, to 2 and then 3,
                // after which it no longer qualifies.
                std::vector<std::shared_ptr<WeaponCard>> candidates;
                const int maxTier = run->GetInt("max_weapon_tier");
                for (const auto& weapon : run->Weapons)
                    if (weapon && weapon->HigherLevelCard && weapon->Level() < maxTier) candidates.push_back(weapon);
                // With no weapon left to raise, the effect's value is added to the run's state
                // under its key instead.
                if (candidates.empty()) {
                    run->AddState(effect->Key, effect->value);
                    continue;
                }
                const auto chosen = candidates[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(candidates.size())))];
                // The old weapon goes first, so its place is free when the next level comes in.
                DropWeapon(chosen);
                GainWeapon(chosen->HigherLevelCard);
            }
        }
}

void UIWarehouse::GameResumed(const NPCShopState& stored) {
    std::vector<int>& pending = RunScreensLink::Get().UpgradesToProcess();
    const SaveManager* save = SaveManager::Instance();
    if (save && save->GameSaveData && save->GameSaveData->UpgradesToProcess) {
        const auto& stored = *save->GameSaveData->UpgradesToProcess;
        // The saved levels are appended in reverse: 2, 3, 5 go in as 5, 3, 2. If nothing was
        // pending before, 5 is then the front one, for which SetUpgradeItems rolls.
        for (auto it = stored.rbegin(); it != stored.rend(); ++it) pending.push_back(*it);
    }
    if (!pending.empty()) {
        auto content = GameData::Instance();
        bool complete = content != nullptr;
        for (size_t i = 0; i < m_LevelUpCards.size() && complete; ++i) {
            const int index = stored.UpgradeCards[i];
            // One index out of range, such as the -1 of an empty place, ends the loop and rejects
            // the set. Cards restored before it stay in m_LevelUpCards and reach the fresh roll as
            // the previous ones.
            complete = index >= 0 && static_cast<size_t>(index) < content->AllLevelUpCards.size();
            if (complete) m_LevelUpCards[i] = content->AllLevelUpCards[static_cast<size_t>(index)];
        }
        // A snapshot without a whole set of cards rolls a fresh set for the level waiting.
        if (complete) RunScreensLink::Get().SetLevelNPCItems(m_LevelUpCards);
        else SetUpgradeItems();
    }
    // Restored after the cards, because SetUpgradeItems may have just stored the fresh prices.
    // SetData stores these values again at its end.
    m_ShopRerollPrice = stored.ShopRerollPrice;
    m_UpgradeRerollPrice = stored.UpgradeRerollPrice;
    m_LastRerollPrice = stored.LastRerollPrice;
    m_InitialFreeRerolls = stored.InitialFreeRerolls;
    m_FreeRerolls = stored.FreeRerolls;
    m_RerollPrice = m_ShopRerollPrice;
    // The snapshot keeps no shop offers: a resumed shop offers its locked ones and new ones.
    if (m_ShopItems.empty()) SetShopItems();
    else RunScreensLink::Get().SetShopNPCItems(m_ShopItems);
}

// Rolls for the first waiting level; with none waiting the present cards stay. The cards shown so
// far are handed to the roll, and the result is stored at once so that a resume finds it.
void UIWarehouse::SetUpgradeItems() {
    const std::vector<int>& pending = RunScreensLink::Get().UpgradesToProcess();
    if (pending.empty()) return;
    std::vector<std::shared_ptr<LevelUpCard>> previous;
    for (const auto& card : m_LevelUpCards)
        if (card) previous.push_back(card);
    m_LevelUpCards = ItemService::ins().GetUpgrades(pending.front(), previous);
    RunScreensLink::Get().SetLevelNPCItems(m_LevelUpCards);
    StoreState();
}

void UIWarehouse::SetShopItems() {
    RunData* run = Run();
    if (!run) return;
    // Bought offers leave first, so what is passed to the roll as shown holds unbought ones alone.
    m_ShopItems.erase(std::remove_if(m_ShopItems.begin(), m_ShopItems.end(), [](const ShopItem& s) { return s.IsBought; }),
                      m_ShopItems.end());
    if (run->LockedShopItems.empty()) {
        m_ShopItems = ItemService::ins().GetShopItems(NextWave(), OFFER_COUNT, m_ShopItems, nullptr, false);
    } else {
        std::vector<ShopItem> locked;
        // The table is ordered by slot, so offers locked in slots 1 and 3 keep their order and
        // move to slots 0 and 1.
        for (const auto& [slot, offer] : run->LockedShopItems) locked.push_back(offer);
        FillShopItemsWhenLocked(locked);
    }
    // After the roll, because the slots read their lock marks from the table that
    // FillShopItemsWhenLocked has just renumbered.
    FillSlots();
    RunScreensLink::Get().SetShopNPCItems(m_ShopItems);
}

// Puts the locked offers first and rolls the rest: with one locked, three new ones follow.
// `locked` must be a copy of the run's table, since the table is cleared here before it is written
// again.
void UIWarehouse::FillShopItemsWhenLocked(const std::vector<ShopItem>& locked) {
    RunData* run = Run();
    std::vector<ShopItem> shown = m_ShopItems;
    m_ShopItems.clear();
    for (const ShopItem& offer : locked) m_ShopItems.push_back(offer);
    if (shown.empty()) shown = locked;
    const int count = static_cast<int>(locked.size());
    if (count < OFFER_COUNT) {
        const bool live = ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live;
        // In Live mode from wave 1 on, GameWave 2 rolls for wave 2 * 5 + 5 = 15; otherwise it
        // rolls for the next wave, 3.
        const int wave = live && RunData::GameWave >= 1 ? RunData::GameWave * 5 + 5 : NextWave();
        for (const ShopItem& offer : ItemService::ins().GetShopItems(wave, OFFER_COUNT - count, shown, &locked, false))
            m_ShopItems.push_back(offer);
    }
    // The locked offers now stand in the first slots, and their locks with them.
    run->LockedShopItems.clear();
    for (int i = 0; i < count && i < OFFER_COUNT; ++i) run->LockedShopItems[i] = locked[static_cast<size_t>(i)];
}

// Offer i stands in slot i, which ShopBuyCard relies on when it finds an offer by its slot. Slots
// beyond the last offer are emptied.
void UIWarehouse::FillSlots() {
    for (size_t i = 0; i < WarehouseItems.size(); ++i) {
        UIWarehouseItem* slot = WarehouseItems[i];
        if (!slot) continue;
        if (i < m_ShopItems.size()) slot->SetShopItem(m_ShopItems[i]);
        else slot->SetEmpty();
    }
}

// Copies what a resume needs into the run state, so it has to be called after a change to the
// prices, the free rerolls or the upgrade cards. m_RerollPrice is left out; GameResumed sets it
// from the shop's price.
void UIWarehouse::StoreState() {
    RunData* run = Run();
    if (!run) return;
    NPCShopState& state = run->NPCShop;
    state.ShopRerollPrice = m_ShopRerollPrice;
    state.UpgradeRerollPrice = m_UpgradeRerollPrice;
    state.LastRerollPrice = m_LastRerollPrice;
    state.InitialFreeRerolls = m_InitialFreeRerolls;
    state.FreeRerolls = m_FreeRerolls;
    for (size_t i = 0; i < m_LevelUpCards.size(); ++i) state.UpgradeCards[i] = LevelUpCardIndex(m_LevelUpCards[i]);
}

// Sets the price of the next shop reroll, so a free one is used up when offered, not when pressed.
// With one free reroll and m_LastRerollPrice at 4, the first call gives price 0 and the second
// gives 4 and works out the price after it. Free rerolls leave the paid series where it was.
void UIWarehouse::UpdateShopRerollPrice() {
    if (m_FreeRerolls > 0) {
        m_ShopRerollPrice = m_RerollPrice = 0;
        --m_FreeRerolls;
    } else {
        m_ShopRerollPrice = m_RerollPrice = m_LastRerollPrice;
        m_LastRerollPrice = ItemService::ins().GetRerollPrice(NextWave(), m_LastRerollPrice);
    }
    StoreState();
}

void UIWarehouse::SetCardPrice(const CardBase& card, int wave) {
    const RunData* run = Run();
    const bool weapon = dynamic_cast<const WeaponCard*>(&card) != nullptr;
    int price = ItemService::ins().GetValue(wave, card.CardPrice(), true, weapon);
    const bool inHealth = run && run->GetInt("hp_shop") > 0;
    // Whole-number rounding up: 30 gives (150 + 99) / 100 = 2, and 1 gives 104 / 100 = 1, so a
    // price above zero does not fall to nothing.
    if (inHealth) price = (price * 5 + 99) / 100;  // ceil(price x 0.05) of maximum health
    m_CardPrice = price;
    if (PriceIcon) {
        auto content = ItemService::ins().Content();
        PriceIcon->sprite = inHealth && content ? content->StatMaxHpSprite : m_goldPriceSprite;
    }
    if (ShopBuyText) {
        ShopBuyText->SetText(std::to_string(price));
        // Red marks a price the run cannot pay, by the same comparison CanBuy makes.
        ShopBuyText->color = run && run->GetCurrency() >= price ? Color::white() : Color{1, 0, 0, 1};
    }
}

int UIWarehouse::OwnedCount(int cardNumber) const {
    const RunData* run = Run();
    if (!run) return 0;
    return static_cast<int>(std::count_if(run->Weapons.begin(), run->Weapons.end(),
                                          [cardNumber](const auto& w) { return w && w->CardNumber == cardNumber; }));
}

// False means the weapon did not go in, for want of a card, a run or a place in the backpack, so a
// buyer must test it before paying.
bool UIWarehouse::GainWeapon(const std::shared_ptr<WeaponCard>& card) {
    RunData* run = Run();
    if (!card || !run) return false;
    // The backpack's grid is the run's weapon list: a weapon gained becomes a piece of it.
    if (UIBackPack* backpack = UIBackPack::Instance()) return backpack->AddWeaponPiece(card);
    run->AddWeapon(card, false);
    return true;
}

// The backpack is asked first, by card number; when it removes no piece, the weapon is taken from
// the run directly.
void UIWarehouse::DropWeapon(const std::shared_ptr<WeaponCard>& card) {
    RunData* run = Run();
    if (!card || !run) return;
    if (UIBackPack* backpack = UIBackPack::Instance())
        if (backpack->RemoveWeaponPiece(card->CardNumber)) return;
    run->RemoveWeapon(card);
}

// Compares against m_CardPrice, so SetCardPrice must have run for the shown card. Cards other than
// weapons need nothing but the money.
bool UIWarehouse::CanBuy() {
    const RunData* run = Run();
    if (!run || !m_CardBase) return false;
    if (run->GetCurrency() < m_CardPrice) {
        HandleTipAniamtion(GameText::Tip_GoldCoinShortage());
        return false;
    }
    const auto* weapon = dynamic_cast<const WeaponCard*>(m_CardBase.get());
    if (!weapon) return true;
    const bool slot = run->HasWeaponSlotAvailable(static_cast<int>(weapon->AttackType));
    // With all slots full a weapon can still be bought if it merges: the run owns a copy and the
    // next level lies within the maximum tier.
    const bool merge = OwnedCount(weapon->CardNumber) > 0 && weapon->HigherLevelCard &&
                       run->GetInt("max_weapon_tier") >= weapon->HigherLevelCard->Level();
    if (!slot && !merge) {
        HandleTipAniamtion(GameText::Tip_WeaponSlotIsFull());
        return false;
    }
    const bool ranged = weapon->AttackType == AttackType::SHOOT;
    // The tier limits are inclusive: with a minimum of 2 and a maximum of 4, levels 2 to 4 pass.
    if ((ranged && run->GetInt("no_ranged_weapons") > 0) || (!ranged && run->GetInt("no_melee_weapons") > 0) ||
        weapon->Level() < run->GetInt("min_weapon_tier") || weapon->Level() > run->GetInt("max_weapon_tier")) {
        HandleTipAniamtion(GameText::Tip_UnableToBuy());
        return false;
    }
    return true;
}

void UIWarehouse::ShopBuyCard() {
    RunData* run = Run();
    if (!m_IsShowInforPanel || m_CurrentMenu != SHOP || !m_CardBase || !run) return;
    if (!CanBuy()) {
        ClickSound(true);
        return;
    }
    // The card first, the price after: a weapon the backpack has no room for is not sold.
    if (auto weapon = std::dynamic_pointer_cast<WeaponCard>(m_CardBase)) {
        // The same slot test as in CanBuy, so the other branch is reached just when the merge was
        // allowed.
        if (run->HasWeaponSlotAvailable(static_cast<int>(weapon->AttackType))) {
            if (!GainWeapon(weapon)) {
                HandleTipAniamtion(GameText::Tip_WeaponSlotIsFull());
                ClickSound(true);
                return;
            }
        } else {
            // No free slot: the copy bought and the one owned become the next level at once.
            DropWeapon(weapon);
            // CanBuy has made sure that the next level exists and that a copy is owned.
            GainWeapon(weapon->HigherLevelCard);
            PlayRandom(CombineSounds, 0.1f);
        }
    } else {
        run->AddItem(m_CardBase);
    }
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBuyOnShot(1);

    // The offer of the slot tapped (two offers of one card are told apart by their slot).
    UIWarehouseItem* slot = m_WarehouseItem.get();
    const int number = m_CardBase->CardNumber;
    auto bought = m_ShopItems.end();
    // The slot counts only while it and the list hold the same card object at that index;
    // otherwise the search below decides.
    if (slot && slot->m_ShopItemData.Card == m_CardBase) {
        const size_t index = static_cast<size_t>(slot->SlotIndex);
        if (index < m_ShopItems.size() && m_ShopItems[index].Card == m_CardBase) bought = m_ShopItems.begin() + slot->SlotIndex;
    }
    // Fallback by card number: it runs to the end, so the last unbought match is taken.
    if (bought == m_ShopItems.end())
        for (auto it = m_ShopItems.begin(); it != m_ShopItems.end(); ++it)
            if (it->Card && it->Card->CardNumber == number && !it->IsBought) bought = it;
    if (bought != m_ShopItems.end()) bought->IsBought = true;
    run->RemoveCurrency(m_CardPrice);

    const int freeNow = run->GetInt("free_rerolls");
    const bool rose = freeNow > m_InitialFreeRerolls;
    if (rose) {
        // Credits just the rerolls this purchase added: from 1 to 3 gives two more, and 3 becomes
        // the new base so that the next purchase does not credit them again.
        m_FreeRerolls += freeNow - m_InitialFreeRerolls;
        m_InitialFreeRerolls = freeNow;
    }
    const bool anyLeft = std::any_of(m_ShopItems.begin(), m_ShopItems.end(), [](const ShopItem& s) { return !s.IsBought; });
    if (!anyLeft) {
        // A sold-out shop earns a free reroll, and the call below uses one up to set the price to
        // 0. If the present reroll was free already, adding 2 keeps it: from a count of 0, one is
        // offered now and one remains.
        m_FreeRerolls += m_RerollPrice == 0 ? 2 : 1;
        UpdateShopRerollPrice();
    } else if (rose) {
        UpdateShopRerollPrice();
    }
    RefreshRerollText();

    // The slot has its own copy of the offer, so the sale is marked there as well as in
    // m_ShopItems.
    if (slot) slot->OnBuy();
    SlideInforPanel(false);
    if (WeaponList) WeaponList->UpdateWeaponList();
    StoreState();
}

// Each refusal comes before the payment, so a refused reroll costs nothing.
void UIWarehouse::RefreshItems() {
    RunData* run = Run();
    if (!run || m_NPCType == NPCType::None) return;
    if (run->Gold < m_RerollPrice) {
        ClickSound(false);
        HandleTipAniamtion(GameText::Tip_GoldCoinShortage());
        return;
    }
    if (m_NPCType == NPCType::LevelNPC && RunScreensLink::Get().UpgradesToProcess().empty()) {
        ClickSound(true);
        HandleTipAniamtion(GameText::Tip_NoReward());
        return;
    }
    // With all four offers locked a reroll would charge for the same strip again.
    if (m_NPCType == NPCType::ShopNPC && run->LockedShopItems.size() >= OFFER_COUNT) {
        ClickSound(true);
        HandleTipAniamtion(GameText::Tip_FullLock());
        return;
    }
    run->RemoveGold(m_RerollPrice);
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayBuyOnShot(1);
    // The callbacks run after the strip has closed, when the panel may be gone, so they hold a Ref
    // and test it.
    platform::Ref<UIWarehouse> self(this);
    if (m_NPCType == NPCType::LevelNPC) {
        // The level NPC's price rises on its own, apart from the shop's, and uses no free rerolls.
        m_UpgradeRerollPrice = ItemService::ins().GetRerollPrice(NextWave(), m_UpgradeRerollPrice);
        m_RerollPrice = m_UpgradeRerollPrice;
        CloseStrip([self] {
            if (!self) return;
            self->SetUpgradeItems();
            self->OpenStrip();
            self->ShowLevelCards();
        });
    } else {
        UpdateShopRerollPrice();
        // Rolls after the strip has shrunk, so the change is not seen. OpenStrip works here
        // because CloseStrip has already cleared its shown flag.
        CloseStrip([self] {
            if (!self) return;
            self->SetShopItems();
            self->OpenStrip();
            self->ShowShopCards();
        });
    }
    RefreshRerollText();
    // Saves the new price without waiting for the slide to end.
    StoreState();
}

} // namespace bagfire
