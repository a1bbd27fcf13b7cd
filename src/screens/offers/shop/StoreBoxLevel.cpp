/*
 * Fills the chest level panel from the count tables in MenuShop. Awake binds the labels and
 * buttons, and each enabling starts again at the stored chest level. The arrows then step
 * curBoxLevel and go back through InitData, which redraws the whole panel. Browsing writes nothing
 * to the preferences, so the stored level stays as it was.
 */
#include "screens/offers/shop/StoreBoxLevel.h"

#include <algorithm>
#include <string>

#include "data/save/Prefs.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "screens/lobby/ViewParts.h"
#include "screens/offers/shop/MenuShop.h"

namespace bagfire {

namespace ui = platform::ui;
using lobby::OptionalPart;

std::vector<std::string> StoreBoxLevel::BoundNames() {
    return {"TxtBoxLv", "BtnLeft", "BtnRight", "TxtBox1Adds0", "TxtBox1Adds1", "TxtBox2Adds0", "TxtBox2Adds1", "TxtBox2Adds2",
            "BtnClose"};
}

void StoreBoxLevel::Awake() {
    BtnLeft = lobby::OptionalObject(this, "BtnLeft");
    BtnRight = lobby::OptionalObject(this, "BtnRight");
    TxtBoxLv = OptionalPart<ui::Text>(this, "TxtBoxLv");
    // Looks labels up as stem plus row number, such as TxtBox1Adds0 and TxtBox1Adds1, as many as
    // the table has rows. A label the view lacks is skipped, so the list holds no null.
    auto texts = [this](const std::string& stem, size_t rows) {
        std::vector<ui::Text*> out;
        for (size_t k = 0; k < rows; ++k)
            if (auto* text = OptionalPart<ui::Text>(this, stem + std::to_string(k))) out.push_back(text);
        return out;
    };
    TxtBox1Adds = texts("TxtBox1Adds", MenuShop::box1AddCounts.size());
    TxtBox2Adds = texts("TxtBox2Adds", MenuShop::box2AddCounts.size());
    platform::Ref<StoreBoxLevel> self(this);
    if (auto* b = OptionalPart<ui::Button>(this, "BtnLeft")) b->onClick.AddListener([self] { if (self) self->OnClickLeft(); });
    if (auto* b = OptionalPart<ui::Button>(this, "BtnRight")) b->onClick.AddListener([self] { if (self) self->OnClickRight(); });
    if (auto* b = OptionalPart<ui::Button>(this, "BtnClose"))
        b->onClick.AddListener([self] { if (self) self->gameObject()->SetActive(false); });
}

void StoreBoxLevel::OnEnable() { InitData(prefs::GetInt(MenuShop::BOX_LEVEL_KEY, 1)); }

// Level 1 reads column 0 of each table row and level 3 reads column 2. Each arrow hides at its end
// of the range.
void StoreBoxLevel::InitData(int level) {
    // A stored level outside the table would read past it.
    level = std::clamp(level, 1, MenuShop::MAX_BOX_LEVEL);
    curBoxLevel = level;
    if (TxtBoxLv) TxtBoxLv->SetText("Lv." + std::to_string(level));
    lobby::Show(BtnLeft, level > 1);
    lobby::Show(BtnRight, level < MenuShop::MAX_BOX_LEVEL);
    const size_t at = static_cast<size_t>(level - 1);
    for (size_t k = 0; k < TxtBox1Adds.size() && k < MenuShop::box1AddCounts.size(); ++k)
        TxtBox1Adds[k]->SetText("+ " + std::to_string(MenuShop::box1AddCounts[k][at]));
    for (size_t k = 0; k < TxtBox2Adds.size() && k < MenuShop::box2AddCounts.size(); ++k)
        TxtBox2Adds[k]->SetText("+ " + std::to_string(MenuShop::box2AddCounts[k][at]));
}

// Needs no check of its own: at level 1 this asks for 0, which InitData clamps back to 1.
void StoreBoxLevel::OnClickLeft() { InitData(curBoxLevel - 1); }

void StoreBoxLevel::OnClickRight() { InitData(curBoxLevel + 1); }

} // namespace bagfire
