#pragma once
// The only way diamonds, gold and stamina change: each change goes into the account
// save, is saved at once, counted for missions and spend counters, and announced on
// the lobby message bus. Also applies the display settings and the interface language.

#include <string>
#include <string_view>

#include "framework/audio/SoundSource.h"

namespace bagfire {

class SaveManager;

class CurrentSettings {
public:
    /// Language codes the settings menu offers.
    static constexpr const char* LANGUAGE_CODES[] = {"zh-CN", "en", "ja", "fr", "ko", "zh-TW", "es",
                                                     "id",    "pt", "de", "tr", "th", "ms", "vi"};

    CurrentSettings();
    ~CurrentSettings();
    CurrentSettings(const CurrentSettings&) = delete;
    CurrentSettings& operator=(const CurrentSettings&) = delete;

    static CurrentSettings* Instance();
    /// Becomes the instance; false when another one already is (the caller drops this one).
    bool Awake();
    /// The first-frame step: display settings, then the language.
    void Start();

    bool ShowPing = false;
    bool ShowFrameRate = true;
    /// Played on every gold gain (set where the service is placed).
    ClipRef GoldClip;

    /// Adds `amount` diamonds. A spend larger than the balance is refused with a warning.
    void UpdateCurrency(int amount);
    /// Adds `amount` gold. A spend larger than the balance is refused with a warning.
    void UpdateGolds(int amount);
    /// Adds `amount` stamina. False, with the stamina toast and menu, when a spend is
    /// larger than the balance. Gains that are not rewards stop at the cap.
    bool UpdateStrength(int amount, bool isRewardAdd);
    /// Applies and stores a language the settings menu offers; other codes do nothing.
    void UpdateLanguage(const std::string& code);
    void UpdateShowFrameRate(bool value);
    void UpdateShowPing(bool value);
    void UpdateSave();
    void InitSettings() { UpdateSave(); }
    std::string GetCurLanguage() const;

    static bool IsOfferedLanguage(std::string_view code);
    /// The language code for a device language name or locale ("ko_KR.UTF-8", "Korean"); "en" for others.
    static std::string LanguageForSystem(std::string_view systemLanguage);

    /// Forgets the instance (part of the global reset).
    static void ResetStatics();

private:
    SaveManager& Manager() const;
};

} // namespace bagfire
