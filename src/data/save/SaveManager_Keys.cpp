// The single keys of the preference store that SaveManager names for everyone else.
#include "data/content/CardBase.h"
#include "data/save/Prefs.h"
#include "data/save/SaveManager.h"
#include "framework/helpers/GameClock.h"
#include "platform/core/Log.h"

namespace bagfire {

namespace {
// The cards read these same keys, so the suffixes are theirs.
constexpr const char* LOCK_KEY = CardBase::LockKey;
constexpr const char* LEVEL_KEY = CardBase::LevelKey;
constexpr const char* LEVEL_UP_KEY = CardBase::LevelUpKey;
constexpr const char* STAR_UP_KEY = CardBase::StarUpKey;
constexpr const char* END_LESS_KEY = CardBase::EndLessKey;
constexpr const char* END_LESS_DIFF_KEY = CardBase::EndLessDiffKey;
} // namespace

int SaveManager::ReadInt(std::string_view key, int defaultValue) { return prefs::GetInt(key, defaultValue); }
void SaveManager::WriteInt(std::string_view key, int value) { prefs::SetInt(key, value); }
bool SaveManager::ReadFlag(std::string_view key) { return prefs::GetFlag(key); }
void SaveManager::WriteFlag(std::string_view key, bool value) { prefs::SetFlag(key, value); }
float SaveManager::ReadFloat(std::string_view key, float defaultValue) { return prefs::GetFloat(key, defaultValue); }
void SaveManager::WriteFloat(std::string_view key, float value) { prefs::SetFloat(key, value); }
int64_t SaveManager::ReadLong(std::string_view key) { return prefs::GetLong(key, 0); }

// Reads a time stored in either form and returns 0 for a missing key as well as for an implausible
// value, so callers have one value to test for "never stored".
int64_t SaveManager::ReadTime(std::string_view key) {
    if (!prefs::HasKey(key)) return 0;
    // Integer keys (the exit time) and decimal text (the others) alike. An integer key
    // reads its value whatever the default (a text key reads the default): it is no
    // broken text to warn about.
    const bool integer = prefs::GetInt(key, 0) == prefs::GetInt(key, 1);
    // Decimal text takes the 64-bit path, because a time beyond the range of int would not fit the
    // integer read.
    const int64_t value = integer ? static_cast<int64_t>(prefs::GetInt(key, 0)) : prefs::GetLong(key, 0);
    // A stored 0 is passed on without a warning, since it already means never stored.
    if (value == 0 || GameClock::IsPlausible(value)) return value;
    platform::Log::WarningF("Stored time \"{}\" = {} is no plausible time; read as never stored", key, value);
    return 0;
}
void SaveManager::WriteLong(std::string_view key, int64_t value) { prefs::SetLong(key, value); }

// The card's name is part of the key, so a renamed card no longer finds its stored state. A card
// with no record reads as 0 in GetLockState.
void SaveManager::UpdateLockState(const std::string& cardName, int value) const {
    WriteInt(cardName + LOCK_KEY, value);
}

int SaveManager::GetLockState(const std::string& cardName) const { return ReadInt(cardName + LOCK_KEY, 0); }

void SaveManager::UpdateCharacterMaxLevel(const std::string& characterName, int level) const {
    const std::string key = characterName + LEVEL_KEY;
    // The record can rise but not fall. The default of -1 lets a first result at level 0 be
    // stored; CheckPassLevelState reads the same key.
    if (ReadInt(key, -1) < level) WriteInt(key, level);
}

void SaveManager::UpdateEndLessMaxLevel(const std::string& characterName, int wave, int difficulty) const {
    const std::string diffKey = characterName + END_LESS_DIFF_KEY;
    const std::string waveKey = characterName + END_LESS_KEY;
    const int storedDiff = ReadInt(diffKey, -1);
    const int storedWave = ReadInt(waveKey, -1);
    // Difficulty outranks wave. Against a stored difficulty 2 at wave 40, difficulty 3 at wave 5
    // and difficulty 2 at wave 41 both replace the record, while difficulty 1 at wave 90 does not.
    if (difficulty > storedDiff || (difficulty == storedDiff && wave > storedWave)) {
        prefs::Batch batch;  // the pair is one record
        WriteInt(diffKey, difficulty);
        WriteInt(waveKey, wave);
    }
}

// Overwrites whatever is stored, even with a lower level, unlike UpdateCharacterMaxLevel; the
// caller has to pass the final level, not a step.
void SaveManager::SaveCardLevelUp(const std::string& cardName, int level) const {
    WriteInt(cardName + LEVEL_UP_KEY, level);
}

void SaveManager::SaveCardStarUp(const std::string& cardName, int level) const {
    WriteInt(cardName + STAR_UP_KEY, level);
}

bool SaveManager::GetNewTaskBoxState(int index) const {
    return ReadFlag("NewTaskBoxState" + std::to_string(index));
}

// Written as the integer 1 and read back as a flag under the same key, so index 3 uses
// "NewTaskBoxState3" both ways. This setter can mark a box but not clear it.
void SaveManager::SetNewTaskBoxState(int index) const { WriteInt("NewTaskBoxState" + std::to_string(index), 1); }

bool SaveManager::ActivityPassState(int activityId) {
    return ReadFlag("ActivityPassState" + std::to_string(activityId));
}

// Takes an integer, though ActivityPassState reads the key back as a flag.
void SaveManager::SetActivityPassState(int activityId, int value) {
    WriteInt("ActivityPassState" + std::to_string(activityId), value);
}

void SaveManager::SaveIntKeyValueData(const std::string& key, int value) const { WriteInt(key, value); }

} // namespace bagfire
