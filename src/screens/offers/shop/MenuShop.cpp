/*
 * Runs the shop page: two lists of store rows, the chapter gifts with their arrows, the chests and
 * the ad that restocks the rows. Setup binds the layout and buttons once, and Init repaints the
 * sections and closes the reward and level panels. Stock, refreshes left and the free diamond flag
 * live in the preference store, so a redraw reads them again instead of trusting what the rows
 * show. Purchases come back through callbacks, which adjust the row or rebuild the gift list.
 */
#include "screens/offers/shop/MenuShop.h"

#include <any>

#include "data/content/GameData.h"
#include "data/save/Prefs.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/ViewParts.h"
#include "screens/offers/shop/ShopReport.h"
#include "screens/offers/shop/StoreBoxReward.h"
#include "screens/offers/shop/UIShopGift.h"
#include "screens/offers/shop/UIStoreItem.h"
#include "screens/run/RewardedAd.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalObject;
using lobby::OptionalPart;
using lobby::Show;
using platform::GameObject;
using BuyType = ShopData::BuyType;

std::vector<std::string> MenuShop::BoundNames() {
    return {"Content",       "RefreshTimes",   "TxtTime",      "BtnRefresh",   "StoreItems",    "StoreItems/Template",
            "StoreItems2",   "StoreItems2/Template", "ChapterGift", "ShopGift",  "ShopGiftLeftbtn", "ShopGiftRightbtn",
            "FirstBuyIcons", "TxtBoxLv",       "TxtBoxProgress", "BoxLvProgress", "BtnBoxLv",     "ShowBoxLevel",
            "BoxReward",     "BtnBox0",        "BtnBox1",      "BtnBuyBox0",   "BtnBuyBox1",    "Box1AdFreeBtn",
            "Box2AdFreeBtn", "Box1FreeCd",     "Box2FreeCd",   "ShowBox",      "BoxIcon",       "BtnOpen",
            "OpenBoxWrapper"};
}

void MenuShop::Setup() {
    UIMenuBase::Setup();
    if (platform::Transform* content = ui::FindUIChild(this, "Content", false)) ContenctTrans = ui::RectTransform::Of(content);
    RefreshTimes = OptionalPart<ui::Text>(this, "RefreshTimes");
    TxtTime = OptionalPart<ui::Text>(this, "TxtTime");
    m_rows.Bind(OptionalPart<UIStoreItem>(this, "StoreItems/Template"), ui::FindUIChild(this, "StoreItems", false), "Row");
    m_rows2.Bind(OptionalPart<UIStoreItem>(this, "StoreItems2/Template"), ui::FindUIChild(this, "StoreItems2", false), "Row");
    ChapterGiftObjs.clear();
    if (GameObject* section = OptionalObject(this, "ChapterGift")) ChapterGiftObjs.push_back(section);
    ShopGift = OptionalPart<UIShopGift>(this, "ShopGift");
    ShopGiftLeftbtn = OptionalObject(this, "ShopGiftLeftbtn");
    ShopGiftRightbtn = OptionalObject(this, "ShopGiftRightbtn");
    FirstBuyIcons.clear();
    // Markers are taken in child order, and RefreshFirstBuyIcon uses that position in its key:
    // child 2 follows "ShopBuyGem_2". Moving a child in the layout ties it to another purchase.
    if (platform::Transform* markers = ui::FindUIChild(this, "FirstBuyIcons", false))
        for (int i = 0; i < markers->childCount(); ++i) FirstBuyIcons.push_back(markers->GetChild(i)->gameObject());

    platform::Ref<MenuShop> self(this);
    // Skips a button the layout lacks, and hands the handler the shop only while it still exists.
    auto bind = [&](std::string_view name, auto handler) {
        if (auto* b = OptionalPart<ui::Button>(this, name)) b->onClick.AddListener([self, handler] { if (self) handler(*self); });
    };
    bind("BtnRefresh", [](MenuShop& shop) { shop.OnClickRefresh(); });
    bind("ShopGiftLeftbtn", [](MenuShop& shop) {
        // The arrow stops at the first gift. ChangeGiftState then rebuilds the list from the
        // stored stock, so the index is checked again against what is left.
        if (shop.giftIndex > 0) --shop.giftIndex;
        shop.ChangeGiftState();
    });
    bind("ShopGiftRightbtn", [](MenuShop& shop) {
        // The size is cast before 1 is taken off: an empty list gives -1 and the index stays,
        // where the unsigned size would wrap to a huge number.
        if (shop.giftIndex < static_cast<int>(shop.gifts.size()) - 1) ++shop.giftIndex;
        shop.ChangeGiftState();
    });
    BindChests();

    // Once per screen object, as it is made.
    RefreshStoreItems();
    // OnDisable leaves this subscription in place, unlike those for language and diamonds, which
    // OnEnable makes anew each time.
    m_timeSub = ClientMsgListener::Listen(ClientListenerType::RefreshTime,
                                          EventCallBack<std::any>::Owned(*this, "ShopTime", [self](std::any arg) {
                                              if (!self) return;
                                              if (const int64_t* s = std::any_cast<int64_t>(&arg)) self->RefreshTime(*s);
                                          }));
    ChangeBoxFreeState();
}

void MenuShop::Init() {
    UIMenuBase::Init();
    RefreshStoreItems();
    RefreshFirstBuyIcon();
    ChangeGiftState();
    // A reward or level panel left open earlier is closed here, so the page starts with its plain
    // view.
    if (BoxReward) Show(BoxReward->gameObject(), false);
    Show(ShowBoxLevel, false);
    InitBoxLevel();
    // The clock tells the countdown once a second; until then it shows the time now.
    const DateTime now = ExtensionsStatic::Now();
    RefreshTime((ExtensionsStatic::GetNextDayZeroPointDateTime().ms - now.ms) / DateTime::MS_PER_SECOND);
}

// Assigning a new subscription replaces the old one, so enabling the page again doesn't leave two
// listeners behind.
void MenuShop::OnEnable() {
    platform::Ref<MenuShop> self(this);
    m_languageSub = EventHelper::onLanguageChanged.Subscribe(
        Callback<>::Owned(*this, "ShopLanguage", [self] { if (self) self->OnLanguageChanged(); }));
    m_diamondSub = ClientMsgListener::Listen(ClientListenerType::ChangeDiamond,
                                             EventCallBack<std::any>::Owned(*this, "ShopDiamond", [self](std::any) {
                                                 if (self) self->ChangeDiamond(0);
                                             }));
}

void MenuShop::OnDisable() {
    m_languageSub = {};
    m_diamondSub = {};
    // A reveal cut short by leaving the page stops its task: its goods are granted already,
    // so the open button answers again when the page comes back.
    m_opening = false;
    if (BtnOpen) BtnOpen->SetInteractable(true);
}

// Texts written from code hold the translation of the moment they were set, so the rows, the
// refresh count and the gift have to be painted again.
void MenuShop::OnLanguageChanged() {
    RefreshStoreItems();
    RefreshFirstBuyIcon();
    ChangeGiftState();
}

void MenuShop::SetContentPos(int h) {
    if (ContenctTrans) ContenctTrans->SetOffsetMax({0, static_cast<float>(h)});
}

void MenuShop::RefreshStoreItems() {
    if (RefreshTimes)
        RefreshTimes->SetText(ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_Remaintime20",
                                                               prefs::GetInt(REFRESH_TIMES_KEY, DEFAULT_REFRESH_TIMES)));
    auto shop = ShopData::Instance();
    // The stem is the first part of the rows' stored names. OnClickRefresh spells the same stems
    // in its stock keys, so both places have to change together.
    if (shop) BuildRows(m_rows, shop->ShopItems, "ShopItem_");
    RefreshStoreItems2();
}

void MenuShop::RefreshStoreItems2() {
    if (auto shop = ShopData::Instance()) BuildRows(m_rows2, shop->ShopItems2, "ShopItem2_");
}

void MenuShop::BuildRows(RowCells<UIStoreItem>& rows, const std::vector<ShopData::ShopItem>& items, const char* stem) {
    // Read once per build, so one list is built from a single answer. Both lists use the same key:
    // free diamonds taken in one also end the free first row of the other at its next build.
    const bool freeDiamondsLeft = prefs::GetInt(GEM_FREE_KEY, 0) == 0;
    platform::Ref<MenuShop> self(this);
    size_t shown = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        UIStoreItem* row = rows.Show(i);
        if (!row) break;
        const ShopData::ShopItem& e = items[i];
        StoreItem record;
        record.Goods = e.Data;
        // The name comes from the position, not the goods: the third item of the first list is
        // "ShopItem_2". Reordering the content therefore hands a stored stock to a different item.
        record.SaveName = stem + std::to_string(i);
        record.CostType = e.BuyType;
        record.Inventory = e.Inventory;
        record.Price = e.Price;
        record.Discount = StoreItem::NO_DISCOUNT;
        // The first row of each list is free while the day's free diamonds are not taken.
        if (i == 0 && freeDiamondsLeft) record.CostType = BuyType::Free;
        // Every take counts for the shop-purchase mission; a free take of diamonds is the day's
        // free diamonds, and the flag goes with it.
        const bool freeDiamonds =
            record.CostType == BuyType::Free && e.Data.Config && e.Data.Config->GoodsType == GoodsType::Diamond;
        // Only the flag is captured, by value, so the function stays valid after the record has
        // moved into the row. It holds what has to be stored with the take; redraw and report wait
        // for the row's callback.
        record.MarkTaken = [freeDiamonds] {
            if (freeDiamonds) prefs::SetInt(GEM_FREE_KEY, 1);
            ShopReport::CountPurchase();
        };
        row->SetData(std::move(record), [self](UIStoreItem* taken) { if (self) self->OnClickBuyItem(taken); });
        ++shown;
    }
    rows.HideFrom(shown);
}

// After a free take of diamonds the row turns into an ad offer where it stands, with no rebuild of
// the list. The next full build decides the type anew from the content and the day's flag.
void MenuShop::OnClickBuyItem(UIStoreItem* row) {
    if (!row) return;
    const StoreItem& data = row->itemData();
    const GoodsConfig* goods = data.Goods.Config.get();
    if (data.CostType == BuyType::Free && goods && goods->GoodsType == GoodsType::Diamond) row->SetBuyType(BuyType::ADFree);
    ShopReport::ReportPurchase(goods);
}

void MenuShop::OnClickRefresh() {
    const int left = prefs::GetInt(REFRESH_TIMES_KEY, DEFAULT_REFRESH_TIMES);
    // Without refreshes left the player gets a toast and no ad is started.
    if (left <= 0) {
        if (UIManagers* mgr = UIManagers::Instance())
            mgr->ShowToast(ToastType::Tips1, ExtensionsStatic::GetTranslation("Txt_BackpackGameUI_RefreshTip1"), 3.0f);
        return;
    }
    if (m_refreshAdPending) return;
    platform::Ref<MenuShop> self(this);
    // The count and the stock are written even if the shop is gone when the ad rewards, since they
    // need only the preference store and the content; the pending flag and the redraw are skipped
    // then. The count is read again because the one checked at the click may be out of date, and
    // at 0 nothing is restocked.
    auto rewarded = [self] {
        if (self) self->m_refreshAdPending = false;
        const int now = prefs::GetInt(REFRESH_TIMES_KEY, DEFAULT_REFRESH_TIMES);
        if (now <= 0) return;
        {
            // The rebuild restocks the rows: the ad buys the day's stock once more.
            prefs::Batch batch;
            // Stock is set to the content's value, not added to: an item with 3 in the content
            // goes back to 3 whether 0 or 2 were left. The batch ends with its scope, before the
            // rows are rebuilt from these keys.
            prefs::SetInt(REFRESH_TIMES_KEY, now - 1);
            if (auto shop = ShopData::Instance()) {
                for (size_t i = 0; i < shop->ShopItems.size(); ++i)
                    prefs::SetInt("ShopItem_" + std::to_string(i) + "_Inventory", shop->ShopItems[i].Inventory);
                for (size_t i = 0; i < shop->ShopItems2.size(); ++i)
                    prefs::SetInt("ShopItem2_" + std::to_string(i) + "_Inventory", shop->ShopItems2[i].Inventory);
            }
        }
        if (self) self->RefreshStoreItems();
        ClientMsgListener::SendMessage(ClientListenerType::UpgradeRedPoint, std::any(1));
    };
    auto failed = [self] { if (self) self->m_refreshAdPending = false; };
    // The flag takes the answer of the call, so it stays down if no ad starts; a reward or a
    // failure lowers it later.
    m_refreshAdPending = ShowRewardedAd(REFRESH_AD_NAME, rewarded, failed);
}

void MenuShop::RefreshTime(int64_t seconds) {
    // The value is limited before the cast to int, so a negative time shows as 0 and a large one
    // can't overflow.
    if (TxtTime) TxtTime->SetText(ExtensionsStatic::GetFormatTime(static_cast<int>(std::clamp<int64_t>(seconds, 0, 999999))));
}

// Rebuilds the list of gifts on sale from scratch. Only the first m boxes count, m being the level
// from the game data, and sold-out ones are left out: with m = 3 and box 1 sold out, the list
// holds boxes 0 and 2. Without game data m is 0 and the whole section is hidden.
void MenuShop::ChangeGiftState() {
    gifts.clear();
    auto shop = ShopData::Instance();
    auto content = GameData::Instance();
    const int m = content ? content->GetCurMaxLevel() : 0;
    if (shop)
        for (int i = 0; i < m && i < static_cast<int>(shop->GiftDatas.size()); ++i) {
            // The box is copied because its stock is overwritten with what is left; the content
            // record has to keep the original amount.
            ShopData::ShopGiftBox box = shop->GiftDatas[static_cast<size_t>(i)];
            box.Inventory = UIShopGift::StockLeft(box);
            if (box.Inventory > 0) gifts.push_back(std::move(box));
        }
    for (GameObject* section : ChapterGiftObjs) Show(section, !gifts.empty());
    const int count = static_cast<int>(gifts.size());
    // Keeps the selection in range after the list has shrunk: at index 2 of three, selling that
    // gift leaves two and the index becomes 1. An empty list gives -1, which the next line lifts
    // back to 0 once there are gifts again.
    if (giftIndex >= count) giftIndex = count - 1;
    if (giftIndex < 0 && count > 0) giftIndex = 0;
    platform::Ref<MenuShop> self(this);
    // The gift's callback comes back to this method, so a sold-out box leaves the list and the
    // next one takes its place.
    if (count > 0 && ShopGift)
        ShopGift->SetData(gifts[static_cast<size_t>(giftIndex)], [self] { if (self) self->ChangeGiftState(); });
    Show(ShopGiftLeftbtn, giftIndex > 0);
    // With no gifts both sides are -1, so this arrow hides as well as the left one.
    Show(ShopGiftRightbtn, giftIndex < count - 1);
}

// A marker shows until its key holds something other than 0; a key not stored yet counts as 0.
void MenuShop::RefreshFirstBuyIcon() {
    for (size_t i = 0; i < FirstBuyIcons.size(); ++i)
        Show(FirstBuyIcons[i], prefs::GetInt("ShopBuyGem_" + std::to_string(i), 0) == 0);
}

} // namespace bagfire
