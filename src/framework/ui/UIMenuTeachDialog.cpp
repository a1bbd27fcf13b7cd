/*
 * Shows one tutorial line at a time and hands control back when the player confirms it. ShowUI
 * resets the dialog through Init, then selects speaker, line set and line; after a short delay OK
 * is accepted, and Closing shrinks the wrapper, removes the menu and runs the stored callback. As
 * that callback may open this dialog again for the next line, the state has to be finished with
 * before it is called.
 */
#include "framework/ui/UIMenuTeachDialog.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"

namespace bagfire {

using namespace platform;

namespace {
// Indexed by the TeachDialogType value and matched against child names in the view, so a
// reordering here would show the wrong lines.
constexpr std::array<const char*, TEACH_DIALOG_TYPE_COUNT> SET_NAMES = {"BossAppear", "ReBuild", "Prop", "Fail",
                                                                        "Success"};
}

const char* UIMenuTeachDialog::LineSetName(TeachDialogType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < TEACH_DIALOG_TYPE_COUNT ? SET_NAMES[static_cast<size_t>(i)] : "";
}

std::vector<std::string> UIMenuTeachDialog::BoundNames() {
    std::vector<std::string> names = {"Wrapper", "Icon0", "Icon1", "Box0", "Box1", "BtnOk"};
    for (const char* set : SET_NAMES) names.emplace_back(set);
    return names;
}

void UIMenuTeachDialog::Setup() {
    UIMenuBase::Setup();
    canvasGroup = gameObject()->GetComponent<ui::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<ui::CanvasGroup>();
    for (size_t i = 0; i < 2; ++i) {
        Icons[i] = ui::FindUIChild<ui::Image>(this, "Icon" + std::to_string(i));
        Transform* box = ui::FindUIChild(this, "Box" + std::to_string(i));
        Boxs[i] = box ? box->gameObject() : nullptr;
    }
    for (size_t s = 0; s < SET_NAMES.size(); ++s) {
        Items[s].clear();
        Transform* set = ui::FindUIChild(this, SET_NAMES[s]);
        itemsRoot[s] = set ? set->gameObject() : nullptr;
        if (!set) continue;
        // The order of the children in the view is the order of the lines; each child counts as
        // one line.
        for (Transform* line : set->children()) Items[s].push_back(line->gameObject());
    }
    Ref<UIMenuTeachDialog> self(this);
    if (auto* ok = ui::FindUIChild<ui::Button>(this, "BtnOk"))
        ok->onClick.AddListener([self] { if (self) self->onClickOK(); });
}

void UIMenuTeachDialog::Init() {
    UIMenuBase::Init();
    FadeInOnRealTime(canvasGroup);
    CallBack = {};
    CanClose = false;
    // Must precede the start of AllowClose, which it would stop as well.
    StopAllTasks();
    ZoomInWrapper();
    StartTask(AllowClose());
}

// Blocks OK for as long as the zoom takes, so a quick double press cannot skip a line the player
// has not seen yet.
Task UIMenuTeachDialog::AllowClose() {
    co_await WaitForSecondsRealtime(0.25f);
    CanClose = true;
}

// Needs only Setup, not ShowUI, so the manager can ask for the count before it shows a line. An
// unknown type has 0 lines.
int UIMenuTeachDialog::LineCount(TeachDialogType type) const {
    int i = static_cast<int>(type);
    return i >= 0 && i < TEACH_DIALOG_TYPE_COUNT ? static_cast<int>(Items[static_cast<size_t>(i)].size()) : 0;
}

void UIMenuTeachDialog::ShowUI(TeachDialogType type, int line, int speaker, std::function<void()> ok) {
    // Clears CallBack and stops old tasks, so the new callback can be stored only afterwards.
    Init();
    int t = static_cast<int>(type);
    if (t < 0 || t >= TEACH_DIALOG_TYPE_COUNT) {
        Log::WarningF("UIMenuTeachDialog: unknown line set {}", t);
        t = 0;
    }
    typeId = static_cast<TeachDialogType>(t);
    CallBack = std::move(ok);
    for (size_t i = 0; i < 2; ++i) {
        // Icons are hidden through alpha and stay active, while boxes are switched off;
        // ShownSpeaker relies on the box state.
        if (Icons[i]) Icons[i]->color = Color{1, 1, 1, 0};
        if (Boxs[i]) Boxs[i]->SetActive(false);
    }
    // A speaker other than 0 or 1 leaves both sides hidden.
    if (speaker >= 0 && speaker < 2) {
        if (Icons[static_cast<size_t>(speaker)]) Icons[static_cast<size_t>(speaker)]->color = Color{1, 1, 1, 1};
        if (Boxs[static_cast<size_t>(speaker)]) Boxs[static_cast<size_t>(speaker)]->SetActive(true);
    }
    for (size_t s = 0; s < Items.size(); ++s)
        if (itemsRoot[s]) itemsRoot[s]->SetActive(false);
    if (itemsRoot[static_cast<size_t>(t)]) itemsRoot[static_cast<size_t>(t)]->SetActive(true);
    const auto& lines = Items[static_cast<size_t>(t)];
    // A line index outside the set hides every line, and ShownLine then returns -1.
    for (size_t i = 0; i < lines.size(); ++i) lines[i]->SetActive(static_cast<int>(i) == line);
}

int UIMenuTeachDialog::ShownSpeaker() const {
    for (size_t i = 0; i < 2; ++i)
        if (Boxs[i] && Boxs[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

int UIMenuTeachDialog::ShownLine() const {
    const auto& lines = Items[static_cast<size_t>(typeId)];
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]->activeSelf()) return static_cast<int>(i);
    return -1;
}

void UIMenuTeachDialog::onClickOK(int) {
    if (!CanClose) return;
    // Reuses the opening lock against a second press, which would start another Closing and remove
    // the menu twice.
    CanClose = false;
    StartTask(Closing());
}

Task UIMenuTeachDialog::Closing() {
    if (wrapper) {
        Tweens::Complete(wrapper->transform());
        Tweens::Scale(wrapper->transform(), 0.0f, 0.25f).SetEase(Ease::InBack).SetRealTime();
    }
    co_await WaitForSecondsRealtime(0.25f);
    // Taken out before closing, since the next ShowUI on this instance overwrites CallBack. The
    // call comes last so that the reopened dialog is not removed by the close above it.
    std::function<void()> next = std::move(CallBack);
    CallBack = {};
    UIMenuBase::UIResponse_Close();
    if (next) next();
}

} // namespace bagfire
