/*
 * Finds labels whose words collide by walking the text components under a root, dropping those a
 * player could not read, narrowing the rest to the width of their words and comparing them
 * pairwise. The mask test is one of those filters, and the path builder names the labels that
 * pass. No state is kept between calls.
 */
#include "support/ui/ScreenWords.h"

#include <algorithm>
#include <utility>

#include "framework/ui/UIMenuBase.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

namespace bagfire::test {

namespace ui = platform::ui;

bool InsideMasks(const ui::Text* text) {
    const platform::Vector2 centre = ui::RectTransform::Of(text->gameObject())->worldRect().center();
    // Starts at the label's own transform, so a mask on the same object counts. Only the centre is
    // tested: a label cut at its edge still passes.
    for (platform::Transform* t = text->transform(); t; t = t->parent())
        if (t->GetComponent<ui::RectMask2D>() && !ui::RectTransform::Of(t->gameObject())->worldRect().Contains(centre))
            return false;
    return true;
}

std::string PathBelowMenu(const platform::Component* c) {
    std::string path = c->gameObject()->name();
    // Stops before adding the menu's or view's own name; with neither above, the path runs up to
    // the topmost object.
    for (platform::Transform* t = c->transform()->parent();
         t && !t->GetComponent<UIMenuBase>() && !t->GetComponent<ui::UIView>(); t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

std::vector<std::string> OverlappingWords(const platform::GameObject* root, const std::string& label) {
    std::vector<std::string> out;
    std::vector<std::pair<std::string, platform::Rect>> shown;
    for (ui::Text* text : root->GetComponentsInChildren<ui::Text>(false)) {
        if (text->PlainText().empty() || !text->enabled()) continue;
        // Faded out (a hint waiting, a lock not set): nothing to read.
        if (text->drawColor().a < 0.05f) continue;
        if (!InsideMasks(text)) continue;
        auto* rect = ui::RectTransform::Of(text->gameObject());
        platform::Rect r = rect->worldRect();
        if (r.width <= 1 || r.height <= 1) continue;
        // Parked off the screen (a panel slid out): nobody reads it there.
        const float w = static_cast<float>(platform::Screen::width()), h = static_cast<float>(platform::Screen::height());
        if (r.xMax() <= 0 || r.x >= w || r.yMax() <= 0 || r.y >= h) continue;
        // Scaled to match the world rectangle and capped at its width: x 100, width 200, preferred
        // 50 at scale 2 gives x 150, width 100.
        const float used = std::min(r.width, text->preferredWidth() * rect->transform()->lossyScale().x);
        r.x += (r.width - used) / 2;
        r.width = used;
        shown.emplace_back(label + ":" + PathBelowMenu(text), r);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const platform::Rect& a = shown[i].second;
            const platform::Rect& b = shown[j].second;
            // Negative when the two are apart; spans 150-250 and 247-300 share 3, which is
            // tolerated.
            const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
            const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
            if (w > 4 && h > 4) out.push_back(shown[i].first + " / " + shown[j].first);
        }
    return out;
}

} // namespace bagfire::test
