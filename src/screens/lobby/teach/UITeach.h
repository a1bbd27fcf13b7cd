#pragma once
// The tutorial overlay (menu type MenuTeach): laid over the current screen by a tutorial
// step that shows one of its pages, closed by the step that closes it. Showing a
// situation hides every page and shows the matching one with its first highlight frame,
// text and finger, popping in. A button on a page passes a button click naming the
// selected UI object to the tutorial, so that a waiting step can accept a click on it.

#include <memory>
#include <vector>

#include "framework/ui/UIMenuBase.h"
#include "platform/core/Math.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class UITeachItem;

class UITeach : public UIMenuBase {
public:
    /// The situations: 0-5 first steps, 6-9 after passing a level, 10-13 weapon draws,
    /// 14-25 weapon loadout. Authored under their Chinese names (开始教学1, 过关教学1,
    /// 祈愿教学1, 装备教学1, ...).
    enum TeachStepType : int { StartTeach1 = 0, LevelTeach1 = 6, PrayTeach1 = 10, EquipTeach1 = 14, LAST = 25 };

    std::vector<platform::Ref<UITeachItem>> Steps;
    int curStep = 0;

    void Setup() override;
    void Init() override;
    void UIResponse_Close() override;

    /// Hides every page and shows the last one of that type (the current one stays when
    /// none has it), reporting "TeachStep" with its index.
    void SetStep(int Type);
    UITeachItem* CurTeachItem() const;
    /// The overlay's click handler: a button click of the selected UI object.
    void OnClickButton();
    void OnClickClose();
    void SetFingerPos(int index, platform::Vector2 position);
    void SetChangeText(int index);
    void SetChangeClip(int index);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UITeach>(*this); }
    UITeach() = default;
    UITeach(const UITeach& o) : UIMenuBase(o) {}
};

} // namespace bagfire
