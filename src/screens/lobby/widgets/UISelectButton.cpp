/*
 * A state number is turned into a look by reading tables, each bounds-checked on its own, so short
 * or empty tables simply leave their part untouched. Parts are looked up by path at each call and
 * may be absent. The state is remembered even when no table has an entry for it.
 */
#include "screens/lobby/widgets/UISelectButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire {

using platform::ui::Image;
using platform::ui::Text;

namespace {
// Missing components count as 1: {1, 0, 0} is opaque red and an empty list is opaque white.
platform::Color ColorOf(const std::vector<float>& c) {
    auto at = [&c](size_t i, float d) { return i < c.size() ? c[i] : d; };
    return {at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
}

template <class T>
T* Part(const platform::Component* from, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::Transform* t = platform::ui::ResolveUIReference(from, path);
    return t ? t->GetComponent<T>() : nullptr;
}
} // namespace

Image* UISelectButton::Bg() const { return Part<Image>(this, bgPath); }
Text* UISelectButton::Caption() const { return Part<Text>(this, textPath); }

void UISelectButton::SetState(int state) {
    m_state = state;
    if (state >= 0 && state < static_cast<int>(colorBg.size()))
        if (Image* bg = Bg()) bg->color = ColorOf(colorBg[static_cast<size_t>(state)]);
    if (state >= 0 && state < static_cast<int>(colorText.size()))
        if (Text* text = Caption()) text->color = ColorOf(colorText[static_cast<size_t>(state)]);
    const size_t count = imagePaths.size();
    for (size_t i = 0; i < count; ++i) {
        Image* image = Part<Image>(this, imagePaths[i]);
        if (!image) continue;
        // Each image owns a block as long as the number of images. With 3 images, image 2 in state
        // 1 reads entry 1 + 3 x 2 = 7. The cast makes a negative state meaningless here, hence the
        // checks on state before each use.
        const size_t entry = static_cast<size_t>(state) + count * i;
        if (state >= 0 && entry < sprites.size()) image->sprite = sprites[entry];
        if (state >= 0 && entry < scales.size()) image->transform()->SetLocalScale({scales[entry], scales[entry], 1});
    }
}

// The caption's text is independent of the state; the colours follow from SetState.
void UISelectButton::SetColorState(const std::string& title, int state) {
    if (Text* text = Caption()) text->SetText(title);
    SetState(state);
}

void UISelectButton::SetImgVisible(bool visible) {
    if (Image* img = Part<Image>(this, ImgPath)) img->gameObject()->SetActive(visible);
}

void UISelectButton::SetInteractable(bool interactable) {
    if (auto* button = gameObject()->GetComponent<platform::ui::Button>()) button->SetInteractable(interactable);
}

void UISelectButton::SetOther(bool shown) {
    if (OtherPath.empty()) return;
    if (platform::Transform* other = platform::ui::ResolveUIReference(this, OtherPath))
        other->gameObject()->SetActive(shown);
}

} // namespace bagfire
