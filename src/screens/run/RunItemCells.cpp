/*
 * Builds card cells for lists and writes their stack counts, reaching the widget through its
 * interface so that a template without one still yields a visible object.
 */
#include "screens/run/RunItemCells.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace bagfire {

MadeCardCell MakeCardCell(platform::GameObject* cellTemplate, platform::Transform* parent, const std::string& name,
                          const char* owner, bool& warned) {
    MadeCardCell made;
    if (!cellTemplate || !parent) return made;
    made.object = platform::Object::Instantiate(cellTemplate, parent);
    made.object->SetName(name);
    made.object->SetActive(true);
    made.cell = made.object->GetComponent<RunCardCell>();
    // The flag belongs to the caller and outlives the call, so 20 bare cells log one warning.
    if (!made.cell && !warned) {
        platform::Log::WarningF("{}: the cell template has no card cell widget; cards show bare", owner);
        warned = true;
    }
    return made;
}

void SetCardCellCount(platform::GameObject* cellObject, int count) {
    // A null object, widget or label ends here without a change.
    auto* cell = cellObject ? cellObject->GetComponent<RunCardCell>() : nullptr;
    if (platform::ui::Text* label = cell ? cell->CountLabel() : nullptr)
        label->SetText(count > 1 ? "X" + std::to_string(count) : "");
}

} // namespace bagfire
