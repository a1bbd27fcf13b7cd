#pragma once
// The settings menu: the display language, the sound volume and whether the frame rate
// is shown. Its language table is the list of languages the currency service accepts.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ui/UIMenuBase.h"

namespace bagfire {

namespace platform::ui {
class Dropdown;
class Slider;
class Toggle;
} // namespace platform::ui

class MenuSettings : public UIMenuBase {
public:
    /// Language code and the name shown, in the order the list offers them.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 14> LanguageDic = {{
        {"zh-CN", "简体中文"}, {"en", "English"},    {"ja", "日本語"},     {"fr", "Français"}, {"ko", "한국어"},
        {"zh-TW", "繁体中文"}, {"es", "Español"},    {"id", "Indonesia"}, {"pt", "Português"}, {"de", "Deutsch"},
        {"tr", "Türk"},       {"th", "ภาษาไทย"},   {"ms", "Malay"},     {"vi", "Việt Nam"},
    }};

    platform::ui::Dropdown* languageSettings = nullptr;
    platform::ui::Slider* SoundSlider = nullptr;
    platform::ui::Toggle* FrameRateToggle = nullptr;

    static std::vector<std::string> BoundNames();
    /// The table position of a language code; -1 when the table lacks it.
    static int IndexOfCode(std::string_view code);

    void Setup() override;
    /// Every opening. Sends no opening report, as the menu never did.
    void Init() override;
    void InitData();
    /// The dropdown changed: the language whose name the caption now shows.
    void DropdownChangeValue(int index);
    void SoundChangeValue(float value);
    void FrameRateChangeValue(bool shown);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<MenuSettings>(*this); }
    MenuSettings() = default;
    MenuSettings(const MenuSettings& o) : UIMenuBase(o) {}
};

} // namespace bagfire
