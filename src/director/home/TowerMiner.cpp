/*
 * Drives a tower's progress display. Awake binds the group and its fill image, Start hides the
 * group, and SetProgressBar makes it visible again before setting the fill. Nothing in here hides
 * it after that, so callers end a display with SetShowState(false).
 */
#include "director/home/TowerMiner.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace bagfire {

TowerGold* TowerGold::Instance() {
    static platform::Ref<TowerGold> found;
    // The search runs only while the cached reference is empty; later calls reuse the tower it
    // found.
    if (!found) found = platform::Object::FindObjectOfType<TowerGold>(true);
    return found.get();
}

TowerWood* TowerWood::Instance() {
    static platform::Ref<TowerWood> found;
    if (!found) found = platform::Object::FindObjectOfType<TowerWood>(true);
    return found.get();
}

void TowerMiner::Awake() {
    platform::Transform* group = transform()->Find("Progress");
    // A reference that is already set wins over the lookup by name.
    if (group && !ProgressGroup) ProgressGroup = group->GetComponent<platform::ui::CanvasGroup>();
    if (group && !ProgressImage)
        if (platform::Transform* fill = group->Find("Fill")) ProgressImage = fill->GetComponent<platform::ui::Image>();
}

void TowerMiner::Start() { SetShowState(false); }

void TowerMiner::SetShowState(bool shown) {
    if (platform::ui::CanvasGroup* group = ProgressGroup.get()) group->alpha = shown ? 1.0f : 0.0f;
}

void TowerMiner::SetProgressBar(float current, float maximum) {
    SetShowState(true);
    UpdateValue(current, maximum);
}

void TowerMiner::UpdateValue(float current, float maximum) {
    // A maximum of zero or less gives an empty bar instead of a division by zero; 3 of 4 gives
    // 0.75.
    if (platform::ui::Image* image = ProgressImage.get()) image->SetFillAmount(maximum > 0 ? current / maximum : 0.0f);
}

float TowerMiner::Alpha() const {
    const platform::ui::CanvasGroup* group = ProgressGroup.get();
    return group ? group->alpha : 0.0f;
}

float TowerMiner::Fill() const {
    const platform::ui::Image* image = ProgressImage.get();
    return image ? image->fillAmount() : 0.0f;
}

} // namespace bagfire
