#pragma once
// The roster of the current match: the local player and the bots, each with its
// own character card and run state. Lives in memory for the whole app run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bagfire {

class CharacterCard;
class WeaponCard;
class RunData;
class PlayerController;

/// One player of the match.
class UserInfo {
public:
    int64_t AccountID = 0;
    std::string UserName;
    /// The player's character; a bot holds a private copy of the card asset.
    std::shared_ptr<CharacterCard> Card;
    /// The player's unit in the battle, set and cleared by the battle controller.
    bagfire::PlayerController* PlayerController = nullptr;
    std::shared_ptr<bagfire::RunData> RunData;

    /// True for the local player.
    bool HasControl() const;
};

/// What the roster needs of the run state, installed by the run-state code.
/// Like other code tables, these survive the global reset.
struct RosterRunHooks {
    /// A new run state made for a player.
    std::function<std::shared_ptr<RunData>(UserInfo& player)> MakeRunData;
    /// Reset without restart.
    std::function<void(RunData& run)> Reset;
    std::function<void(RunData& run, CharacterCard& character)> AddCharacter;
    std::function<void(RunData& run, WeaponCard& weapon, bool starting)> AddWeapon;
    /// Multiplies "stat_max_hp" in the run's effect table.
    std::function<void(RunData& run, int factor)> MultiplyMaxHp;
    /// The run's zero-based wave number.
    std::function<int()> GameWave;
};

class PlayerManager {
public:
    static constexpr int64_t LOCAL_ACCOUNT_ID = 10000;

    std::vector<std::shared_ptr<UserInfo>> players;
    int64_t AccountID = LOCAL_ACCOUNT_ID;

    /// The roster (made on first use, reset between tests).
    static PlayerManager& ins();
    static RosterRunHooks& RunHooks();

    /// Adds a record unless one with its id is listed; returns the listed one.
    std::shared_ptr<UserInfo> AddPlayer(std::shared_ptr<UserInfo> record);
    std::shared_ptr<UserInfo> GetPlayer(int64_t accountId) const;
    bool ContainsKey(int64_t accountId) const { return GetPlayer(accountId) != nullptr; }
    std::shared_ptr<UserInfo> GetMyPlayer() const { return GetPlayer(AccountID); }
    /// The local player's record without taking a share of it (the battle asks for the
    /// local run state on every hit); valid until the roster changes.
    UserInfo* FindMyPlayer() const;
    void RemovePlayer(int64_t accountId);
    void ClearPlayer() { players.clear(); }
    /// Resets the roster to the local player alone.
    std::shared_ptr<UserInfo> InitMyPlayer();
    /// Adds one bot and returns it; null when there is no character to give it.
    std::shared_ptr<UserInfo> InitPlayer();
    /// Gives a Live-mode bot the weapons of its set for the current wave.
    void AIPlayerAddWeapon(UserInfo& bot);

private:
    int64_t NextBotId() const;
    /// The highest bot id handed out since the roster was last rebuilt.
    int64_t m_lastBotId = 0;
};

} // namespace bagfire
