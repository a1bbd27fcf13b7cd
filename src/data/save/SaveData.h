#pragma once
// Profile values of the player kept as single keys: display name, first-start flag,
// identity verification and the minors' play-time rule, mixed-mode tickets, the chosen
// character and the best wave per difficulty. The identity number is personal data:
// it lives sealed in the protected store, never in the preference store or the log.

#include <string>

#include "framework/helpers/DateTime.h"

namespace bagfire {

class SaveData {
public:
    static constexpr const char* IDENTITY_CARD_KEY = "IdentityCard";

    /// The shared instance.
    static SaveData& ins();

    std::string PlayerName() const;
    void PlayerName(const std::string& value) const;
    bool NewPlayer() const;
    void NewPlayer(bool value) const;
    bool IsRealNameOK() const;
    void IsRealNameOK(int value) const;
    /// Empty when none is stored or the sealed value cannot be opened.
    std::string IdentityCard() const;
    void IdentityCard(const std::string& value) const;
    int MixModeTicket() const;
    void MixModeTicket(int value) const;
    int MixModeAdNum() const;
    void MixModeAdNum(int value) const;
    int NewDifficulty() const;
    void NewDifficulty(int value) const;
    int CurCharacterId() const;
    void CurCharacterId(int value) const;

    int GetDifficultyMaxLevel(int difficultyLevel) const;
    void SetDifficultyMaxLevel(int difficultyLevel, int value) const;
    int GetWeaponOrPropLockAdNum(const std::string& name) const;
    void SetWeaponOrPropLockAdNum(const std::string& name, int value) const;

    /// Birth date from positions 6-13 of an identity number; `now` when it has none.
    static DateTime GetBirthTime(const std::string& identity, DateTime now);
    /// Whole years from the stored identity number's birth date to `now`.
    int GetAge(DateTime now) const;
    /// Adults always; minors only in the hour from 20:00 on the configured dates.
    bool InPlayGameTime() const;
    /// The same rule at a given local date and time.
    bool InPlayGameTimeAt(DateTime now) const;
};

} // namespace bagfire
