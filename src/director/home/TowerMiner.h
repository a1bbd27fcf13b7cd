#pragma once
// A tower the miners collect at: the gold tower and the wood tower. Its progress display
// (a fill image in a group whose alpha shows it) is hidden at the start and shown, filled
// to current / maximum, by the miner collecting there; miners of one tower share it, so
// it shows whichever updated it last.
//
// Parts found by name: "Progress" (the group) holding "Fill" (the fill image).

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform::ui {
class CanvasGroup;
class Image;
}

enum class MinerType { Gold = 0, Wood = 1 };

class TowerMiner : public platform::Component {
public:
    bagfire::MinerType MinerType = bagfire::MinerType::Gold;
    platform::Ref<platform::ui::Image> ProgressImage;
    platform::Ref<platform::ui::CanvasGroup> ProgressGroup;

    /// The display fully shown (alpha 1) or hidden (alpha 0).
    void SetShowState(bool shown);
    /// Shows the display and fills it to current / maximum.
    void SetProgressBar(float current, float maximum);
    /// Only the fill.
    void UpdateValue(float current, float maximum);

    float Alpha() const;
    float Fill() const;

protected:
    void Awake() override;
    void Start() override;
};

class TowerGold : public TowerMiner {
public:
    TowerGold() { MinerType = bagfire::MinerType::Gold; }
    static TowerGold* Instance();
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TowerGold>(); }
};

class TowerWood : public TowerMiner {
public:
    TowerWood() { MinerType = bagfire::MinerType::Wood; }
    static TowerWood* Instance();
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TowerWood>(); }
};

} // namespace bagfire
