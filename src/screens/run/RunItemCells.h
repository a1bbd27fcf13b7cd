#pragma once
// The item cells and the goods information popup that the in-run screens show belong to
// the lobby's widget set (screens/lobby), which is built on top of this library. A run
// screen's view places those widgets by their component names ("UIItemBase",
// "UIGoodsItem"...), and the screen talks to them through these interfaces, which the
// widgets implement. A cell whose widget is missing (a build without the lobby's widgets)
// is left as authored, and its screen says so once in the log.

#include <functional>
#include <memory>
#include <string>

namespace bagfire {

class CardBase;
class EquipData;
class GoodsConfig;
namespace platform {
class GameObject;
class Transform;
}
namespace platform::ui {
class Image;
class Text;
}

/// A card cell: icon on its level frame, a count and a level text (`UIItemBase`).
class RunCardCell {
public:
    virtual ~RunCardCell() = default;
    /// Shows the cell with `card`, drawn afresh; `onClick` runs on a click (none: no action).
    virtual void ShowCard(std::shared_ptr<CardBase> card, std::function<void()> onClick) = 0;
    /// Forgets the card and the click action; the parts stay as they are.
    virtual void ClearCard() = 0;
    virtual std::shared_ptr<CardBase> ShownCard() const = 0;
    /// Runs with true when the cell is pressed and with false when the press ends.
    virtual void SetPressAction(std::function<void(bool pressed)> onPress) = 0;
    /// The level frame of an index (the cell's own background image).
    virtual void SetFrame(int levelIndex) = 0;
    virtual platform::ui::Image* IconImage() const = 0;
    /// Null when the cell's template has none.
    virtual platform::ui::Text* CountLabel() const = 0;
    virtual platform::ui::Text* LevelLabel() const = 0;
};

/// The cell of one owned piece of equipment (`UIEquipItemBase`).
class RunEquipCell {
public:
    virtual ~RunEquipCell() = default;
    /// Shows the piece (none: the empty look); `onClick` runs on a click.
    virtual void ShowEquip(std::shared_ptr<EquipData> piece, std::function<void()> onClick) = 0;
    virtual std::shared_ptr<EquipData> ShownEquip() const = 0;
};

/// A goods cell with an amount (`UIGoodsItem`, `UIShowItemBase`).
class RunGoodsCell {
public:
    virtual ~RunGoodsCell() = default;
    virtual void ShowGoods(std::shared_ptr<GoodsConfig> goods, int amount) = 0;
    virtual std::shared_ptr<GoodsConfig> ShownGoods() const = 0;
    virtual int ShownAmount() const = 0;
};

/// The goods information popup, as it describes one owned piece of equipment (`UIMenuGetGoods`).
class RunEquipInfo {
public:
    virtual ~RunEquipInfo() = default;
    virtual void ShowEquip(const std::shared_ptr<EquipData>& piece) = 0;
};

/// A card cell made from a template for a list: a copy of `cellTemplate` under `parent`,
/// named and shown, and its card cell widget (null, with one warning per `warned` flag
/// naming `owner`, when the template has none). Null when there is no template or parent.
struct MadeCardCell {
    platform::GameObject* object = nullptr;
    RunCardCell* cell = nullptr;
};
MadeCardCell MakeCardCell(platform::GameObject* cellTemplate, platform::Transform* parent, const std::string& name,
                          const char* owner, bool& warned);
/// The count of a stacked card's cell: "X{n}" from the second copy on, nothing for one.
void SetCardCellCount(platform::GameObject* cellObject, int count);

} // namespace bagfire
