/*
 * Gives typed access to single account values kept outside the main save document, and answers
 * whether a player may play now. Plain values pass through prefs, but the identity number goes to
 * the protected store, and reading it also moves over any plain copy. The play-time check chains
 * from that number to a birth date, then an age, then the permitted hour. SaveData keeps no values
 * in memory, so every getter reads the store.
 */
#include "data/save/SaveData.h"

#include <chrono>
#include <ctime>

#include <fmt/core.h>

#include "data/save/Prefs.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/crypto/ProtectedStore.h"

namespace bagfire {

namespace {
DateTime DeviceLocalNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // tm counts years from 1900 and months from 0, hence the two offsets.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec);
}

bool AllDigits(const std::string& s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    // Empty text is refused as well, since the loop alone would accept it.
    return !s.empty();
}
} // namespace

SaveData& SaveData::ins() {
    static SaveData instance;
    return instance;
}

std::string SaveData::PlayerName() const { return prefs::GetString("PlayerName", ""); }
void SaveData::PlayerName(const std::string& value) const { prefs::SetString("PlayerName", value); }
bool SaveData::NewPlayer() const { return prefs::GetFlag("NewPlayer"); }
void SaveData::NewPlayer(bool value) const { prefs::SetFlag("NewPlayer", value); }
// The stored value is an integer, not a flag: any positive number counts as verified.
bool SaveData::IsRealNameOK() const { return prefs::GetInt("RealName", 0) > 0; }
void SaveData::IsRealNameOK(int value) const { prefs::SetInt("RealName", value); }

std::string SaveData::IdentityCard() const {
    // A number left in the plain store by an older build moves into the sealed one.
    if (prefs::HasKey(IDENTITY_CARD_KEY)) {
        // The plain copy is sealed only if no sealed value exists, so an existing sealed number
        // wins over an old plain one.
        const std::string plain = prefs::GetString(IDENTITY_CARD_KEY, "");
        if (!platform::ProtectedStore::HasKey(IDENTITY_CARD_KEY) && !plain.empty())
            platform::ProtectedStore::SetString(IDENTITY_CARD_KEY, plain);
        // The key is checked again after the write, so if sealing failed the plain copy stays and
        // the next read retries the move.
        if (platform::ProtectedStore::HasKey(IDENTITY_CARD_KEY) || plain.empty()) prefs::DeleteKey(IDENTITY_CARD_KEY);
    }
    auto value = platform::ProtectedStore::GetString(IDENTITY_CARD_KEY);
    return value ? *value : std::string();
}

void SaveData::IdentityCard(const std::string& value) const {
    // Older builds kept the number in the plain store; it must not stay there.
    if (prefs::HasKey(IDENTITY_CARD_KEY)) prefs::DeleteKey(IDENTITY_CARD_KEY);
    platform::ProtectedStore::SetString(IDENTITY_CARD_KEY, value);
}

int SaveData::MixModeTicket() const { return prefs::GetInt("MixModeTicket", 1); }
void SaveData::MixModeTicket(int value) const { prefs::SetInt("MixModeTicket", value); }
int SaveData::MixModeAdNum() const { return prefs::GetInt("MixModeAdNum", 0); }
void SaveData::MixModeAdNum(int value) const { prefs::SetInt("MixModeAdNum", value); }
int SaveData::NewDifficulty() const { return prefs::GetInt("NewDifficulty", 0); }
void SaveData::NewDifficulty(int value) const { prefs::SetInt("NewDifficulty", value); }
// An account that has never chosen a character reads as 1001.
int SaveData::CurCharacterId() const { return prefs::GetInt("CurCharacterId", 1001); }
void SaveData::CurCharacterId(int value) const { prefs::SetInt("CurCharacterId", value); }

int SaveData::GetDifficultyMaxLevel(int difficultyLevel) const {
    return prefs::GetInt("DifficultyMaxLevel_" + std::to_string(difficultyLevel), 0);
}
void SaveData::SetDifficultyMaxLevel(int difficultyLevel, int value) const {
    prefs::SetInt("DifficultyMaxLevel_" + std::to_string(difficultyLevel), value);
}
int SaveData::GetWeaponOrPropLockAdNum(const std::string& name) const {
    return prefs::GetInt("WeaponOrPropLock_" + name, 0);
}
void SaveData::SetWeaponOrPropLockAdNum(const std::string& name, int value) const {
    prefs::SetInt("WeaponOrPropLock_" + name, value);
}

DateTime SaveData::GetBirthTime(const std::string& identity, DateTime now) {
    // The birth date occupies characters 6 to 13, so 14 characters are the least that make the
    // substr calls below valid. "20100315" there becomes "2010-03-15".
    if (identity.size() < 14) return now;
    const std::string year = identity.substr(6, 4);
    const std::string month = identity.substr(10, 2);
    const std::string day = identity.substr(12, 2);
    if (!AllDigits(year) || !AllDigits(month) || !AllDigits(day)) return now;
    auto parsed = DateTime::Parse(fmt::format("{}-{}-{}", year, month, day));
    // Every failure returns now, which makes the age 0, so a missing or malformed number is
    // treated as a minor's.
    return parsed ? *parsed : now;
}

int SaveData::GetAge(DateTime now) const {
    const DateTime birth = GetBirthTime(IdentityCard(), now);
    int age = now.Year() - birth.Year();
    // Takes a year off until the birthday is reached: born 2010-03-15, a player is 17 on
    // 2028-03-14 and 18 the next day.
    if (now.Month() < birth.Month() || (now.Month() == birth.Month() && now.Day() < birth.Day())) age -= 1;
    return age;
}

// Uses the device's local time, not SaveClock, so the hour tested is the one the device shows.
bool SaveData::InPlayGameTime() const { return InPlayGameTimeAt(DeviceLocalNow()); }

bool SaveData::InPlayGameTimeAt(DateTime now) const {
    if (GetAge(now) > 17) return true;
    // Zero-padded to match entries such as "03-05"; the year is left out, so a listed day applies
    // every year.
    const std::string today = fmt::format("{:02}-{:02}", now.Month(), now.Day());
    for (const auto& day : ClientStaticConfig::Instance().ChildrenProtectionDay)
        if (day == today) return now.Hour() == 20;
    return false;
}

} // namespace bagfire
