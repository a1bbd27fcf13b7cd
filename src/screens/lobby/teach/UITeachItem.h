#pragma once
// One page of the tutorial overlay, for one tutorial situation: its root, a highlight
// frame root that other screens may move over their own buttons, and lists of highlight
// frames, explanation texts and pointing fingers, of which one each is shown at a time,
// popping in. The lists are the children of the page's "Clips", "Texts" and "Fingers"
// nodes, in order (each may be missing).

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform::ui {
class RectTransform;
}

class UITeachItem : public platform::Component {
public:
    static constexpr float POP_SECONDS = 0.25f;
    using RectRef = platform::Ref<platform::ui::RectTransform>;

    /// The situation the page stands for (UITeach's step types 0 to 25).
    int Type = 0;
    RectRef StepParent;
    RectRef ClipParent;
    std::vector<RectRef> Clips;
    std::vector<RectRef> Texts;
    std::vector<RectRef> Fingers;

    template <class V>
    void Fields(V& v) {
        v("Type", Type);
    }

    /// Shows or hides the page's root and, when there is one, its highlight frame.
    void SetVisible(bool shown);
    /// The first frame, the first text and the first finger where it stands now.
    void OpenClip();
    /// Shows entry `index` of the list alone, popping in; nothing for an index outside it.
    void SetChangeClip(int index);
    void SetChangeText(int index);
    /// Shows finger `index` alone at `position` (anchored), popping in.
    void SetFingerPos(int index, platform::Vector2 position);

    /// Finds the page's parts below it (also run when it wakes).
    void Bind();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UITeachItem>(*this); }
    UITeachItem() = default;
    UITeachItem(const UITeachItem& o) : platform::Component(o), Type(o.Type) {}

protected:
    void Awake() override { Bind(); }

private:
    static void ShowOnly(std::vector<RectRef>& list, int index);
    static void PopIn(platform::ui::RectTransform* rect);
};

} // namespace bagfire
