#pragma once
// The tutorial dialog: a numbered sequence of speech lines, two speakers taking turns.
// The manager closes and reopens it for every line (UIManagers::ShowTeachNext).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/ui/ToastTypes.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/engine/Task.h"

namespace bagfire {

namespace platform::ui {
class CanvasGroup;
class Image;
} // namespace platform::ui

class UIMenuTeachDialog : public UIMenuBase {
public:
    platform::ui::CanvasGroup* canvasGroup = nullptr;
    std::array<platform::ui::Image*, 2> Icons{};
    std::array<platform::GameObject*, 2> Boxs{};
    /// One line set per TeachDialogType; each line is an object, one shown at a time.
    std::array<std::vector<platform::GameObject*>, TEACH_DIALOG_TYPE_COUNT> Items{};
    platform::GameObject* itemsRoot[TEACH_DIALOG_TYPE_COUNT] = {};
    TeachDialogType typeId = TeachDialogType::BossAppear;
    std::function<void()> CallBack;
    bool CanClose = false;

    static const char* LineSetName(TeachDialogType type);
    static std::vector<std::string> BoundNames();

    void Setup() override;
    void Init() override;
    void ShowUI(TeachDialogType type, int line, int speaker, std::function<void()> ok);
    void onClickOK(int type = 0);
    /// Lines of a type's line set.
    int LineCount(TeachDialogType type) const;
    /// The speaker whose box is shown; -1 when none.
    int ShownSpeaker() const;
    /// The index of the shown line of the current set; -1 when none.
    int ShownLine() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIMenuTeachDialog>(*this); }
    UIMenuTeachDialog() = default;
    UIMenuTeachDialog(const UIMenuTeachDialog& o) : UIMenuBase(o) {}

private:
    platform::Task AllowClose();
    platform::Task Closing();
};

} // namespace bagfire
