/*
 * Keeps the chosen index and its caption in step, and builds the open list from scratch each time
 * it is shown. Show makes two objects: a blocker under the top-most canvas and a list under the
 * dropdown itself. Rows and blocker call back into the dropdown, and Hide removes both objects.
 * Rows are made from the options at the moment of opening, so later changes to the options don't
 * reach an open list.
 */
#include "platform/ui/Dropdown.h"

#include <fmt/format.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIView.h"

namespace bagfire::platform::ui {

namespace {
constexpr int LIST_SORTING_ORDER = 30000;
}

// The path is looked up once, and a failed lookup is remembered too. SetCaptionText marks it
// resolved, so an assigned caption is never replaced by the path's.
Text* Dropdown::captionText() const {
    if (!m_resolved) {
        m_resolved = true;
        if (Transform* t = ResolveUIReference(this, m_captionPath)) m_caption = t->GetComponent<Text>();
    }
    return m_caption.get();
}

void Dropdown::OnEnable() {
    Selectable::OnEnable();
    RefreshShownValue();
}

// The blocker lives outside this object's subtree, so disabling the dropdown would not take it
// along; Hide must do it.
void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

// With three options, 7 becomes 2; with none, the value is 0. An unchanged value refreshes the
// caption but raises no event. The value is stored before the event, so listeners read the new
// one.
void Dropdown::Set(int v, bool notify) {
    int clamped = options.empty() ? 0 : Mathf::Clamp(v, 0, static_cast<int>(options.size()) - 1);
    if (clamped == m_value) {
        RefreshShownValue();
        return;
    }
    m_value = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

// The value returns to 0 without calling onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    m_value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText())
        caption->SetText(m_value >= 0 && m_value < static_cast<int>(options.size()) ? options[static_cast<size_t>(m_value)].text
                                                                                    : std::string());
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || !IsActive() || !IsInteractable()) return;
    auto* own = GetComponent<RectTransform>();
    if (!own) return;
    // The loop runs to the top without stopping, so the last canvas found is the outermost, and
    // the stretched blocker fills that one.
    Canvas* canvas = nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->GetComponent<Canvas>()) canvas = c;
    Transform* rootT = canvas ? canvas->transform() : transform()->root();

    // The blocker covers the screen just below the list and closes it when touched.
    GameObject* blocker = GameObject::Create("Blocker", rootT);
    auto* brt = blocker->AddComponent<RectTransform>();
    brt->Stretch();
    auto* bc = blocker->AddComponent<Canvas>();
    bc->overrideSorting = true;
    bc->sortingOrder = LIST_SORTING_ORDER - 1;
    blocker->AddComponent<Image>()->color = Color::clear();
    // The click handlers hold a Ref rather than a plain pointer, so they can tell when the
    // dropdown is gone.
    Ref<Dropdown> self(this);
    blocker->AddComponent<Button>()->onClick.AddListener([self] {
        if (self) self->Hide();
    });
    m_blocker = blocker;

    GameObject* list = GameObject::Create("Dropdown List", transform());
    auto* lrt = list->AddComponent<RectTransform>();
    // Three options at the default 40 make a list 120 high. The top pivot on bottom anchors hangs
    // it below the dropdown at the same width.
    float height = itemHeight * static_cast<float>(options.size());
    lrt->SetPivot({0.5f, 1});
    lrt->SetAnchors({0, 0}, {1, 0});
    lrt->SetSizeDelta({0, height});
    lrt->SetAnchoredPosition({0, 0});
    auto* lc = list->AddComponent<Canvas>();
    lc->overrideSorting = true;
    lc->sortingOrder = LIST_SORTING_ORDER;
    list->AddComponent<Image>();
    for (size_t i = 0; i < options.size(); ++i) {
        GameObject* item = GameObject::Create(fmt::format("Item {}: {}", i, options[i].text), list);
        auto* irt = item->AddComponent<RectTransform>();
        irt->SetPivot({0.5f, 1});
        irt->SetAnchors({0, 1}, {1, 1});
        irt->SetSizeDelta({0, itemHeight});
        // Rows run downwards from the list's top edge: row 2 sits at -80 with the default height.
        irt->SetAnchoredPosition({0, -itemHeight * static_cast<float>(i)});
        item->AddComponent<Image>()->color = static_cast<int>(i) == m_value ? Color{0.8f, 0.9f, 1, 1} : Color::white();
        int index = static_cast<int>(i);
        item->AddComponent<Button>()->onClick.AddListener([self, index] {
            if (!self) return;
            // Listeners run here while the list is still open; it closes afterwards.
            self->SetValue(index);
            self->Hide();
        });
        GameObject* label = GameObject::Create("Item Label", item);
        label->AddComponent<RectTransform>()->Stretch();
        auto* text = label->AddComponent<Text>();
        text->SetText(options[i].text);
        text->color = Color::black();
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;
        if (Text* caption = captionText()) {
            text->font = caption->font;
            text->fontSize = caption->fontSize;
        }
    }
    m_list = list;
}

void Dropdown::Hide() {
    if (m_list) Object::Destroy(m_list.get());
    if (m_blocker) Object::Destroy(m_blocker.get());
    // Hidden at once: deferred destruction would leave the list taking touches this frame.
    if (m_list) m_list->SetActive(false);
    if (m_blocker) m_blocker->SetActive(false);
    m_list = nullptr;
    m_blocker = nullptr;
}

} // namespace bagfire::platform::ui
