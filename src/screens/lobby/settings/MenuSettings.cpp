/*
 * Connects three controls to the saved settings. Setup attaches the listeners, and Init fills the
 * controls from the save without firing them, so opening the menu does not count as a change by
 * the player. Later changes go out through the listeners: volume to the audio output and the save
 * manager, language and frame rate through CurrentSettings.
 */
#include "screens/lobby/settings/MenuSettings.h"

#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "framework/events/EventHelper.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIView.h"

namespace bagfire {

namespace ui = platform::ui;

std::vector<std::string> MenuSettings::BoundNames() {
    return {"Wrapper", "LanguageDropdown", "SoundSlider", "FrameRateToggle", "BtnClose"};
}

int MenuSettings::IndexOfCode(std::string_view code) {
    for (size_t i = 0; i < LanguageDic.size(); ++i)
        if (LanguageDic[i].first == code) return static_cast<int>(i);
    // Callers take -1 as a cue to try the next source; the match is exact, so "zh" alone is not
    // found here.
    return -1;
}

void MenuSettings::Setup() {
    UIMenuBase::Setup();
    languageSettings = ui::FindUIChild<ui::Dropdown>(this, "LanguageDropdown");
    SoundSlider = ui::FindUIChild<ui::Slider>(this, "SoundSlider");
    FrameRateToggle = ui::FindUIChild<ui::Toggle>(this, "FrameRateToggle");
    platform::Ref<MenuSettings> self(this);
    if (languageSettings)
        languageSettings->onValueChanged.AddListener([self](int i) { if (self) self->DropdownChangeValue(i); });
    if (SoundSlider) SoundSlider->onValueChanged.AddListener([self](float v) { if (self) self->SoundChangeValue(v); });
    if (FrameRateToggle)
        FrameRateToggle->onValueChanged.AddListener([self](bool on) { if (self) self->FrameRateChangeValue(on); });
    if (auto* close = ui::FindUIChild<ui::Button>(this, "BtnClose"))
        close->onClick.AddListener([self] { if (self) self->UIResponse_Close(); });
}

void MenuSettings::Init() {
    InitData();
    SaveManager* sm = SaveManager::Instance();
    const float volume = sm ? sm->AudioSound() : 1.0f;
    if (SoundSlider) {
        // Written back through the slider's change, so the listener always plays the stored volume.
        SoundSlider->SetValueWithoutNotify(volume);
        // Called by hand because the line above stays silent. It passes on the value the slider
        // now holds, so the output and the save agree with what is shown.
        SoundChangeValue(SoundSlider->value());
    }
    if (FrameRateToggle && sm) FrameRateToggle->SetIsOnWithoutNotify(sm->state.ShowFrameRate);
    ZoomInWrapper();
}

void MenuSettings::InitData() {
    if (!languageSettings) return;
    // InitData runs at each opening; without clearing, the languages would pile up in the list.
    languageSettings->ClearOptions();
    std::vector<std::string> names;
    // Options follow the order of LanguageDic, which lets a table position serve as the dropdown
    // value below.
    for (const auto& [code, name] : LanguageDic) names.emplace_back(name);
    languageSettings->AddOptions(names);
    SaveManager* sm = SaveManager::Instance();
    int index = sm && sm->state.LanguageCode ? IndexOfCode(*sm->state.LanguageCode) : -1;
    // An unknown stored code: show the language actually in use rather than the last entry.
    if (index < 0) index = IndexOfCode(platform::Localization::CurrentLanguage());
    if (index < 0) {
        // The text column in use ("zh", "en") names the language the player reads.
        const std::string& column = platform::Localization::CurrentColumn();
        // Compares only the start of each code and stops at the first hit: "zh" picks zh-CN at 0,
        // not zh-TW at 5.
        for (size_t i = 0; i < LanguageDic.size() && index < 0; ++i)
            if (LanguageDic[i].first.substr(0, column.size()) == column) index = static_cast<int>(i);
    }
    if (index < 0) index = static_cast<int>(LanguageDic.size()) - 1;
    languageSettings->SetValueWithoutNotify(index);
}

void MenuSettings::DropdownChangeValue(int) {
    if (!languageSettings) return;
    ui::Text* caption = languageSettings->captionText();
    if (!caption) return;
    for (const auto& [code, name] : LanguageDic) {
        // The caption is matched against the table's names, so the names must stay different from
        // one another. A caption found nowhere changes nothing.
        if (caption->text() != name) continue;
        if (CurrentSettings* settings = CurrentSettings::Instance()) settings->UpdateLanguage(std::string(code));
        // Sent after the update, so that listeners find the new language already set.
        EventHelper::DispatchChangeLanguage();
        return;
    }
}

void MenuSettings::SoundChangeValue(float value) {
    platform::AudioListener::SetVolume(value);
    if (SaveManager* sm = SaveManager::Instance()) sm->AudioSound(value);
}

void MenuSettings::FrameRateChangeValue(bool shown) {
    // Init reads this flag back from the save's state at the next opening.
    if (CurrentSettings* settings = CurrentSettings::Instance()) settings->UpdateShowFrameRate(shown);
}

} // namespace bagfire
