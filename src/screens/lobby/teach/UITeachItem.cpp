/*
 * Switches the parts of one tutorial page. Bind gathers the three lists, and each later switch
 * goes through ShowOnly, which hides a whole list, activates one entry and starts its pop. Bind
 * has to run first, because until then the lists are empty and every index is refused.
 */
#include "screens/lobby/teach/UITeachItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace bagfire {

namespace ui = platform::ui;

namespace {

// Children without a RectTransform are skipped, so an index counts only the entries kept; a null
// parent gives an empty list.
std::vector<UITeachItem::RectRef> ChildrenOf(platform::Transform* parent) {
    std::vector<UITeachItem::RectRef> out;
    if (!parent) return out;
    for (platform::Transform* child : parent->children())
        if (ui::RectTransform* rect = ui::RectTransform::Of(child->gameObject())) out.emplace_back(rect);
    return out;
}

} // namespace

void UITeachItem::Bind() {
    StepParent = RectRef(ui::RectTransform::Of(gameObject()));
    platform::Transform* self = transform();
    platform::Transform* clips = self->Find("Clips");
    ClipParent = RectRef(clips ? ui::RectTransform::Of(clips->gameObject()) : nullptr);
    Clips = ChildrenOf(clips);
    Texts = ChildrenOf(self->Find("Texts"));
    Fingers = ChildrenOf(self->Find("Fingers"));
}

void UITeachItem::SetVisible(bool shown) {
    if (StepParent) StepParent->gameObject()->SetActive(shown);
    if (ClipParent) ClipParent->gameObject()->SetActive(shown);
}

void UITeachItem::OpenClip() {
    SetChangeClip(0);
    SetChangeText(0);
    // Passing the finger's own position back keeps it in place while the others are hidden and it
    // pops in.
    if (!Fingers.empty() && Fingers.front()) SetFingerPos(0, Fingers.front()->anchoredPosition());
}

void UITeachItem::PopIn(ui::RectTransform* rect) {
    platform::Transform* t = rect->transform();
    // A pop still running would go on writing the scale, so it is finished before the scale drops
    // to zero; OutBack then overshoots 1 and settles there.
    platform::Tweens::Complete(t);
    t->SetLocalScale({0, 0, 0});
    platform::Tweens::Scale(t, 1.0f, POP_SECONDS).SetEase(platform::Ease::OutBack);
}

void UITeachItem::ShowOnly(std::vector<RectRef>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    for (const RectRef& entry : list)
        if (entry) entry->gameObject()->SetActive(false);
    ui::RectTransform* shown = list[static_cast<size_t>(index)].get();
    // An empty reference at a valid index leaves the whole list hidden.
    if (!shown) return;
    shown->gameObject()->SetActive(true);
    PopIn(shown);
}

void UITeachItem::SetChangeClip(int index) { ShowOnly(Clips, index); }
void UITeachItem::SetChangeText(int index) { ShowOnly(Texts, index); }

void UITeachItem::SetFingerPos(int index, platform::Vector2 position) {
    if (index < 0 || index >= static_cast<int>(Fingers.size())) return;
    ShowOnly(Fingers, index);
    if (ui::RectTransform* finger = Fingers[static_cast<size_t>(index)].get()) finger->SetAnchoredPosition(position);
}

} // namespace bagfire
