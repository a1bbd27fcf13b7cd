#pragma once
// The chest panel of the shop: what a chest holds at the current chest level (one cell per
// rarity with its number of picks), its price, and the buy and the ad-free open, which
// run the shop's callbacks with the chest shown and hide the panel.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "screens/offers/RowCells.h"

namespace bagfire {

namespace platform::ui {
class Button;
class Image;
class Text;
} // namespace platform::ui

struct ChestConfig;

class StoreBoxReward : public platform::Component {
public:
    using ChestCallback = std::function<void(int chest)>;

    platform::ui::Text* TxtTitle = nullptr;
    platform::ui::Image* ImgIcon = nullptr;
    platform::ui::Text* TxtCost = nullptr;
    /// Chest pictures by chest index, and fragment pictures by rarity.
    std::vector<std::string> BoxIcons;
    std::vector<std::string> RewardIcons;
    platform::ui::Button* FreeBtn = nullptr;
    int curIndex = 0;
    ChestCallback freeCallback;
    ChestCallback buyCallback;

    static std::vector<std::string> BoundNames();

    void InitData(const ChestConfig& config, int index);
    void SetCallback(ChestCallback free, ChestCallback buy);
    void OnClickFree();
    void OnClickBuy();
    /// The picture of a chest (empty for an index the panel has none for).
    std::string BoxIcon(int index) const;
    /// The content cells shown now.
    size_t ShownCells() const { return m_items.Shown(); }

    template <class V>
    void Fields(V& v) {
        v("BoxIcons", BoxIcons);
        v("RewardIcons", RewardIcons);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<StoreBoxReward>(*this); }
    StoreBoxReward() = default;
    StoreBoxReward(const StoreBoxReward& o) : platform::Component(o), BoxIcons(o.BoxIcons), RewardIcons(o.RewardIcons) {}

protected:
    void Awake() override;

private:
    void Hide();

    RowCells<platform::Transform> m_items;
};

} // namespace bagfire
