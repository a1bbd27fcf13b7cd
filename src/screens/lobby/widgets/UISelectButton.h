#pragma once
// A tab button: a normal (0) and a selected (1) look, set by colour tables for its
// background and caption and by sprite and scale tables for its images.
//
// To use it, put a Button and a "UISelectButton" component on the tab's object
// (content/ui/UISelectButton.json is a strip of them). Its fields name its parts by path
// below it: "bg" the background Image ("." the tab's own), "text" the caption Text, "Img"
// an extra Image SetImgVisible shows or hides, "Other" an extra mark for SetOther, and
// "images" the Images the tables drive. "colorBg" and "colorText" hold a colour
// (red, green, blue, alpha) per state; "sprites" and "scales" hold, for image i, the
// entries i x (number of images) + state. A state or entry a table lacks leaves that
// part as it is. The screen calls SetState(1) on the chosen tab and SetState(0) on the
// others, SetInteractable to block a tab, and listens to the Button for presses.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace bagfire {

namespace platform::ui {
class Image;
class Text;
} // namespace platform::ui

class UISelectButton : public platform::Component {
public:
    std::string bgPath = ".";
    std::string textPath = "Text";
    std::string ImgPath;
    /// Colours by state, each as red, green, blue and alpha.
    std::vector<std::vector<float>> colorBg;
    std::vector<std::vector<float>> colorText;
    std::vector<std::string> imagePaths;
    std::vector<std::string> sprites;
    std::vector<float> scales;
    std::string OtherPath;
    std::string StringParam;

    /// 0 normal, 1 selected.
    void SetState(int state);
    void SetColorState(const std::string& title, int state);
    void SetImgVisible(bool visible);
    void SetInteractable(bool interactable);
    void SetOther(bool shown);
    int State() const { return m_state; }

    template <class V>
    void Fields(V& v) {
        v("bg", bgPath);
        v("text", textPath);
        v("Img", ImgPath);
        v("colorBg", colorBg);
        v("colorText", colorText);
        v("images", imagePaths);
        v("sprites", sprites);
        v("scales", scales);
        v("Other", OtherPath);
        v("StringParam", StringParam);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UISelectButton>(*this); }
    UISelectButton() = default;
    UISelectButton(const UISelectButton&) = default;

private:
    platform::ui::Image* Bg() const;
    platform::ui::Text* Caption() const;
    int m_state = 0;
};

} // namespace bagfire
