#pragma once
// The text holders of the menu manager's overlays: the ad-offer dialog's texts
// (UIAdItem), the tutorial dialog's pages (UIDialogItem) and the toast's text
// (UIToastItem).
//
// To use one, put its component on the overlay's item in the view and name its parts in
// its fields: "text" lists the paths of the ad dialog's Texts (below the item), "Items"
// the tutorial dialog's page objects, "text" the toast's Text. The overlay then calls
// SetText: UIAdItem with an index and a text, UIDialogItem with the page to show,
// UIToastItem with the text.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform::ui {
class Text;
}

class UIAdItem : public platform::Component {
public:
    std::vector<std::string> text;

    /// Sets text `index`; an index past the list or a path to no Text changes nothing.
    void SetText(int index, const std::string& value);

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIAdItem>(*this); }
};

class UIDialogItem : public platform::Component {
public:
    std::vector<std::string> Items;

    /// Shows page `index` alone; an index outside the pages hides them all.
    void SetText(int index);

    template <class V>
    void Fields(V& v) {
        v("Items", Items);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIDialogItem>(*this); }
};

class UIToastItem : public platform::Component {
public:
    std::string text = "Text";

    void SetText(const std::string& value);

    template <class V>
    void Fields(V& v) {
        v("text", text);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIToastItem>(*this); }
};

} // namespace bagfire
