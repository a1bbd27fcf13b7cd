#pragma once
// One cell of the backpack grid as the screen shows it. The run rules see the cell
// through its `UIBagItem` (id and occupant); this component adds what is drawn and
// touched: the background whose colour gives drag feedback, whether the cell is
// unlocked, and its four neighbours by id.

#include <array>
#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace bagfire {

class UIBag;
class UIBagItem;
class UIDragItemView;
namespace platform::ui {
class Image;
}

class UIBagItemView : public platform::Component {
public:
    /// Ids count from 1, row by row, `UIBackPack::BagLineNum` cells to a row.
    int Id = 0;
    /// Unlocked from the start.
    bool IsActive = true;
    platform::ui::Image* Bg = nullptr;
    /// Refilled by every neighbour query.
    std::array<UIBagItemView*, 4> NearItems{};

    /// Unlocked: from the start, or through the run's unlocked cell ids.
    bool Active() const;
    /// Shown exactly when unlocked (hidden cells take no pointer hits).
    void Init();
    /// The piece on the cell; none when empty or when that piece is being destroyed.
    UIDragItemView* CurItem() const;
    void SetCurItem(UIDragItemView* piece);
    /// Above, below, left (unless first in its row), right (unless last in its row).
    const std::array<UIBagItemView*, 4>& GetNearBagItem();
    bool FirstInRow() const;
    bool LastInRow() const;

    UIBagItem* Model() const { return m_model; }
    void Bind(UIBag* bag, UIBagItem* model);
    /// Drag feedback: white open, grey locked, green fits, yellow does not. The cell shows
    /// it through the kit's cell pictures; a colour without one of its own tints the cell.
    void SetColor(platform::Color color);
    platform::Color FeedbackColor() const { return m_feedback; }

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("IsActive", IsActive);
    }
    std::unique_ptr<platform::Component> Clone() const override;

private:
    UIBag* m_bag = nullptr;
    UIBagItem* m_model = nullptr;
    platform::Color m_feedback = platform::Color::white();
};

} // namespace bagfire
