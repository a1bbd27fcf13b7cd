/*
 * Picks which tutorial page is on screen and passes later changes of finger, text and frame to
 * that page. Setup collects the pages into Steps, SetStep moves curStep, and the setters reach the
 * page through CurTeachItem, so they act on the page of the last step.
 */
#include "screens/lobby/teach/UITeach.h"

#include <string>

#include "framework/ui/UIServices.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "screens/lobby/teach/TeachManager.h"
#include "screens/lobby/teach/UITeachItem.h"

namespace bagfire {

void UITeach::Setup() {
    UIMenuBase::Setup();
    Steps.clear();
    for (UITeachItem* page : gameObject()->GetComponentsInChildren<UITeachItem>(true)) {
        // Binding here fills the page's lists without waiting for its own Awake.
        page->Bind();
        Steps.emplace_back(page);
    }
    // Every button of the overlay tells the tutorial of its click.
    platform::Ref<UITeach> self(this);
    for (platform::ui::Button* button : gameObject()->GetComponentsInChildren<platform::ui::Button>(true))
        button->onClick.AddListener([self] {
            if (self) self->OnClickButton();
        });
}

void UITeach::Init() { UIMenuBase::Init(); }

void UITeach::UIResponse_Close() { UIMenuBase::UIResponse_Close(); }

void UITeach::SetStep(int Type) {
    for (const auto& page : Steps)
        if (page) page->SetVisible(false);
    // curStep is a position in Steps, not a type: a page of type 6 at position 2 is reported as
    // TeachStep2.
    for (size_t i = 0; i < Steps.size(); ++i)
        if (Steps[i] && Steps[i]->Type == Type) curStep = static_cast<int>(i);
    UIServices::Get().ReportEvent("TeachStep" + std::to_string(curStep), "");
    if (UITeachItem* page = CurTeachItem()) {
        page->SetVisible(true);
        page->OpenClip();
    }
}

UITeachItem* UITeach::CurTeachItem() const {
    // curStep starts at 0, which is already out of range while Steps is empty.
    if (curStep < 0 || curStep >= static_cast<int>(Steps.size())) return nullptr;
    return Steps[static_cast<size_t>(curStep)].get();
}

// Clicks are dropped while there is no TeachManager instance.
void UITeach::OnClickButton() {
    if (!TeachManager::ins()) return;
    TeachManager::CheckGameTeachOver(platform::ui::EventSystem::currentSelectedGameObject(), 7, "");
}

void UITeach::OnClickClose() { UIResponse_Close(); }

void UITeach::SetFingerPos(int index, platform::Vector2 position) {
    if (UITeachItem* page = CurTeachItem()) page->SetFingerPos(index, position);
}

void UITeach::SetChangeText(int index) {
    if (UITeachItem* page = CurTeachItem()) page->SetChangeText(index);
}

void UITeach::SetChangeClip(int index) {
    if (UITeachItem* page = CurTeachItem()) page->SetChangeClip(index);
}

} // namespace bagfire
