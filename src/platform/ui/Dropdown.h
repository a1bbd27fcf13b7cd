#pragma once
// A choice among options. Clicking opens a list of the options laid over
// everything (with a blocker behind it that closes the list when touched);
// picking one sets the value, shows it in the caption and closes the list.

#include <string>
#include <vector>

#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace bagfire::platform::ui {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string image;
        template <class V>
        void Fields(V& v) {
            v("text", text);
            v("image", image);
        }
        bool operator==(const OptionData&) const = default;
    };

    std::vector<OptionData> options;
    UIEvent<int> onValueChanged;
    /// Height of one row of the open list.
    float itemHeight = 40;

    int value() const { return m_value; }
    /// Clamped to the options; shows the choice and calls onValueChanged when it changed.
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the current option in the caption.
    void RefreshShownValue();
    Text* captionText() const;
    void SetCaptionText(Text* t) {
        m_caption = t;
        m_resolved = true;
        RefreshShownValue();
    }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    /// The open list's object (rows are named "Item <index>: <text>"); null when closed.
    GameObject* list() const { return m_list.get(); }

    void OnPointerClick(PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v) {
        SelectableFields(v);
        v("options", options);
        v("value", m_value);
        v("captionText", m_captionPath);
        v("itemHeight", itemHeight);
    }
    std::unique_ptr<Component> Clone() const override { return std::unique_ptr<Component>(new Dropdown(*this)); }
    Dropdown() = default;

protected:
    Dropdown(const Dropdown& o)
        : Selectable(o), options(o.options), itemHeight(o.itemHeight), m_value(o.m_value), m_captionPath(o.m_captionPath) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(int v, bool notify);

    int m_value = 0;
    std::string m_captionPath;
    mutable Ref<Text> m_caption;
    mutable bool m_resolved = false;
    Ref<GameObject> m_list;
    Ref<GameObject> m_blocker;
};

} // namespace bagfire::platform::ui
