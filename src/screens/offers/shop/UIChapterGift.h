#pragma once
// Chapter gifts: each chapter (a difficulty level) has a free gift, claimable once that
// level is passed, and a priced twin that takes its place in the carousel after the claim.
// A chapter's state lives under its free gift's key ("<Name><Id>_State": 0 locked, 1
// claimable, 2 claimed with the twin listed, 3 closed, the twin bought). UIChapterGift is
// the carousel a screen places in its layout; UIChapterGiftItem shows one gift. The claim
// and the twin's purchase go through the claim flow.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/LobbyContent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "screens/offers/RewardCells.h"

namespace bagfire {

namespace platform {
class GameObject;
}
namespace platform::ui {
class Text;
}

class UIChapterGiftItem : public platform::Component {
public:
    static constexpr int LOCKED = 0, CLAIMABLE = 1, CLAIMED = 2, CLOSED = 3;

    platform::ui::Text* TxtName = nullptr;
    platform::ui::Text* TxtPrePrice = nullptr;
    platform::ui::Text* TxtCurPrice = nullptr;
    platform::GameObject* IconObj = nullptr;
    platform::GameObject* GetBtn = nullptr;
    platform::GameObject* GetTips = nullptr;
    platform::ui::Text* GetTxt = nullptr;
    ShopData::ShopGiftBox gift;
    std::function<void()> successCB;
    int state = LOCKED;

    static std::vector<std::string> BoundNames();
    static std::string StateKey(const ShopData::ShopGiftBox& gift);
    static int StoredState(const ShopData::ShopGiftBox& gift);

    void SetData(const ShopData::ShopGiftBox& shown, std::function<void()> callback);
    void SetGetBtnState(int st);
    /// The free gift's claim: only while the shown state is claimable.
    void OnClickGet();
    /// The twin's purchase at its price: only while the twin is listed (state 2).
    void OnClickBuy();
    const RewardCells& Cells() const { return m_items; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIChapterGiftItem>(*this); }
    UIChapterGiftItem() = default;
    UIChapterGiftItem(const UIChapterGiftItem& o) : platform::Component(o) {}

protected:
    void Awake() override;

private:
    void BuySuccess();
    void BindParts();

    RewardCells m_items;
    bool m_bound = false;
    bool m_adPending = false;
};

class UIChapterGift : public platform::Component {
public:
    UIChapterGiftItem* ShopGift = nullptr;
    platform::GameObject* ShopGiftLeftbtn = nullptr;
    platform::GameObject* ShopGiftRightbtn = nullptr;
    std::vector<ShopData::ShopGiftBox> gifts;
    int curIndex = 0;
    int maxIndex = -1;

    static std::vector<std::string> BoundNames();

    /// Rebuilds the list: passed chapters become claimable, claimed ones list their twin,
    /// closed ones are left out.
    void InitGifts();
    /// Shows the gift at `curIndex`; with no gift at all the cell and the arrows hide.
    void ChangeGiftState();
    void SetGiftIndex(int index);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIChapterGift>(*this); }
    UIChapterGift() = default;
    UIChapterGift(const UIChapterGift& o) : platform::Component(o) {}

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AfterClaim();

    platform::Subscription m_languageSub;
};

} // namespace bagfire
