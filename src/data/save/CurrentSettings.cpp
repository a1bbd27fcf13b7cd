/*
 * Changes the account's diamond, gold and stamina balances and applies the display and language
 * settings, working directly on the SaveManager's state. A balance change runs in a fixed order:
 * refuse an overdraft, alter the state, save, then send a message, so listeners find the new
 * balance already in place. One instance is shared through a slot that Awake claims and the
 * destructor or the global reset clears. Missions, the gold sound and the stamina refusal are
 * reached through SaveHooks, whose functions may be unset.
 */
#include "data/save/CurrentSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "data/save/Prefs.h"
#include "data/save/SaveHooks.h"
#include "data/save/SaveManager.h"
#include "framework/clock/NetworkTime.h"
#include "framework/events/ClientMsgListener.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/i18n/Localization.h"

namespace bagfire {

using platform::Log;

namespace {
constexpr int MISSION_DIAMONDS_SPENT = 2003;
constexpr int MISSION_GOLD_GAINED = 2005;
// Compared with the size of one spend, not with the day's total: two spends of 15 do not count.
constexpr int SPEND_DAY_THRESHOLD = 30;

// The initializer runs once, on the first call, and registers the reset along with it. The
// constructor makes that call, so the reset is known before any instance can claim the slot.
CurrentSettings*& InstanceSlot() {
    static CurrentSettings* instance = [] {
        platform::RegisterReset("CurrentSettings", [] { CurrentSettings::ResetStatics(); });
        return nullptr;
    }();
    return instance;
}

void Mission(int kind, int amount) {
    if (auto& update = SaveHooks::Get().UpdateMissionProgress) update(kind, amount);
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
} // namespace

CurrentSettings::CurrentSettings() { (void)InstanceSlot(); }

CurrentSettings::~CurrentSettings() {
    // A duplicate that Awake turned away is destroyed too, and must not clear the slot of the real
    // instance.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

CurrentSettings* CurrentSettings::Instance() { return InstanceSlot(); }

void CurrentSettings::ResetStatics() {
    InstanceSlot() = nullptr;
}

bool CurrentSettings::Awake() {
    auto*& slot = InstanceSlot();
    // Waking the current instance again is harmless and returns true; only a different object is
    // refused.
    if (slot && slot != this) return false;
    slot = this;
    return true;
}

SaveManager& CurrentSettings::Manager() const {
    SaveManager* sm = SaveManager::Instance();
    // The save manager wakes first in the start-up scene; anything else is a set-up error.
    if (!sm) {
        Log::Error("CurrentSettings used before the SaveManager woke");
        // Static, so the returned reference stays valid; the fallback is one object shared by all
        // such early calls.
        static SaveManager fallback;
        return fallback;
    }
    return *sm;
}

void CurrentSettings::UpdateCurrency(int amount) {
    SaveManager& sm = Manager();
    // The sum is taken in 64 bits, so a large negative amount cannot wrap round and pass the
    // check. Spending exactly the whole balance is allowed.
    if (amount < 0 && sm.state.DiamondNumber + static_cast<int64_t>(amount) < 0) {
        Log::WarningF("Refused to spend {} diamonds with {} held", -amount, sm.state.DiamondNumber);
        return;
    }
    {
        prefs::Batch batch;  // the balance and its spend counters reach the disk together
        sm.state.DiamondNumber += amount;
        if (amount < 0) {
            // With 100 held, an amount of -30 leaves 70, adds 30 to both the total and the day
            // counter, and raises CurrencySign by 1. An amount of -29 moves the two counters but
            // not CurrencySign.
            const int spent = -amount;
            Mission(MISSION_DIAMONDS_SPENT, spent);
            sm.TotalExpandGem(sm.TotalExpandGem() + spent);
            sm.DayExpandGem(sm.DayExpandGem() + spent);
            if (spent >= SPEND_DAY_THRESHOLD) sm.CurrencySign(sm.CurrencySign() + 1);
        }
        sm.Save();
    }
    // Sent outside the block above, so the batch is closed before any listener runs.
    ClientMsgListener::SendMessage(ClientListenerType::ChangeDiamond, std::any(amount));
}

void CurrentSettings::UpdateGolds(int amount) {
    SaveManager& sm = Manager();
    if (amount < 0 && sm.state.GoldsNumber + static_cast<int64_t>(amount) < 0) {
        Log::WarningF("Refused to spend {} gold with {} held", -amount, sm.state.GoldsNumber);
        return;
    }
    if (amount > 0) {
        if (auto& play = SaveHooks::Get().PlayGoldClip) play();
    }
    sm.state.GoldsNumber += amount;
    // Spending gold reports no mission progress and keeps no counters, unlike spending diamonds.
    if (amount > 0) Mission(MISSION_GOLD_GAINED, amount);
    sm.Save();
    ClientMsgListener::SendMessage(ClientListenerType::ChangeGolds, std::any(amount));
}

bool CurrentSettings::UpdateStrength(int amount, bool isRewardAdd) {
    SaveManager& sm = Manager();
    // A reference into the save state, so the assignments below change the stored value directly.
    int& stamina = sm.state.StrengthNumber;
    if (amount < 0 && stamina + amount < 0) {
        if (auto& refuse = SaveHooks::Get().ShowStaminaRefused) refuse("Txt_UI_StaminaTip");
        return false;
    }
    const int before = stamina;
    stamina += amount;
    // With the cap at M, a plain gain of 5 takes M-2 to M and leaves M+3 at M+3, while a reward of
    // 5 takes M+3 to M+8.
    if (amount >= 1 && !isRewardAdd && stamina > SaveManager::StrengthMax) {
        // A plain gain fills up to the cap but never takes away what rewards put above it.
        stamina = std::max(SaveManager::StrengthMax, before);
    }
    sm.Save();
    // The message carries the reward flag, not the amount as for diamonds and gold; listeners must
    // unpack a bool.
    ClientMsgListener::SendMessage(ClientListenerType::ChangeStrength, std::any(isRewardAdd));
    // Checked after gains as well as spends, since a gain can still leave stamina below the cap.
    if (stamina < SaveManager::StrengthMax) NetworkTime::StartStrengthCountdownIfStopped();
    return true;
}

bool CurrentSettings::IsOfferedLanguage(std::string_view code) {
    for (const char* c : LANGUAGE_CODES)
        if (code == c) return true;
    return false;
}

// Matching ignores case. Full names must match exactly, except the Chinese ones, which match by
// prefix.
std::string CurrentSettings::LanguageForSystem(std::string_view systemLanguage) {
    const std::string s = Lower(systemLanguage);
    auto starts = [&](std::string_view p) { return s.rfind(p, 0) == 0; };
    // Traditional Chinese first: it shares its prefix with the simplified form.
    if (starts("chinesetraditional") || starts("zh_tw") || starts("zh-tw") || starts("zh_hk") || starts("zh-hk") ||
        starts("zh_hant") || starts("zh-hant"))
        return "zh-TW";
    if (starts("chinese") || starts("zh")) return "zh-CN";
    static const std::pair<const char*, const char*> table[] = {
        {"german", "de"},     {"de", "de"}, {"french", "fr"},     {"fr", "fr"}, {"indonesian", "id"}, {"id", "id"},
        {"japanese", "ja"},   {"ja", "ja"}, {"korean", "ko"},     {"ko", "ko"}, {"portuguese", "pt"}, {"pt", "pt"},
        {"spanish", "es"},    {"es", "es"}, {"thai", "th"},       {"th", "th"}, {"turkish", "tr"},    {"tr", "tr"},
        {"vietnamese", "vi"}, {"vi", "vi"},
    };
    for (const auto& [name, code] : table) {
        const std::string_view n(name);
        if (n.size() == 2) {
            // A locale: the two letters must stand alone ("ko", "ko_KR.UTF-8").
            if (starts(n) && (s.size() == 2 || s[2] == '_' || s[2] == '-' || s[2] == '.')) return code;
        } else if (s == n) {
            return code;
        }
    }
    return "en";
}

void CurrentSettings::UpdateLanguage(const std::string& code) {
    // Codes are matched exactly, including case, so "zh-tw" is ignored and the current language
    // stays.
    if (!IsOfferedLanguage(code)) return;
    platform::Localization::SetCurrentLanguage(code);
    SaveManager& sm = Manager();
    sm.state.LanguageCode = code;
    sm.Save();
}

std::string CurrentSettings::GetCurLanguage() const { return platform::Localization::CurrentLanguage(); }

void CurrentSettings::UpdateShowFrameRate(bool value) {
    SaveManager& sm = Manager();
    // The value lives twice, in the save and in the public field, and both must be set together.
    sm.state.ShowFrameRate = value;
    ShowFrameRate = value;
    sm.Save();
}

void CurrentSettings::UpdateShowPing(bool value) {
    SaveManager& sm = Manager();
    sm.state.ShowPing = value;
    ShowPing = value;
    sm.Save();
}

void CurrentSettings::UpdateSave() {
    SaveManager& sm = Manager();
    // Passing the saved values back through the setters copies them into the public fields; each
    // setter also saves.
    UpdateShowFrameRate(sm.state.ShowFrameRate);
    UpdateShowPing(sm.state.ShowPing);
}

void CurrentSettings::Start() {
    UpdateSave();
    SaveManager& sm = Manager();
    std::string code;
    if (sm.state.LanguageCode && !sm.state.LanguageCode->empty()) {
        code = *sm.state.LanguageCode;
    } else {
        const char* lang = std::getenv("LANG");
        // An unset LANG becomes an empty string and so "en". UpdateLanguage then stores the
        // result, so later starts use the stored code and no longer look at LANG.
        code = LanguageForSystem(lang ? lang : "");
    }
    UpdateLanguage(code);
}

} // namespace bagfire
