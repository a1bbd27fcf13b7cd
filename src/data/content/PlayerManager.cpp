/*
 * Keeps the list of players in a match and builds the records of the local player and the bots.
 * InitMyPlayer empties the roster and lists the local player, after which each InitPlayer call
 * adds one bot with an id above those listed. Run states are made and changed through the
 * functions in RunHooks, each tested before use, so the roster also works with none installed. A
 * bot's character and weapons come from GameData, and the game mode decides how they are chosen.
 */
#include "data/content/PlayerManager.h"

#include <algorithm>

#include "data/content/ContentServices.h"
#include "data/content/GameData.h"
#include "data/content/RandomNames.h"
#include "data/content/ServerGameConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"

namespace bagfire {

using platform::Log;
using platform::Random;

bool UserInfo::HasControl() const { return AccountID == PlayerManager::ins().AccountID; }

PlayerManager& PlayerManager::ins() {
    static PlayerManager roster;
    static bool registered = false;
    // The flag lives outside the roster object, so a reset does not register the callback again.
    // The reset assigns into the same object: references from ins() stay valid, while the records
    // it held are released.
    if (!registered) {
        registered = true;
        platform::RegisterReset("PlayerManager", [] { roster = PlayerManager{}; });
    }
    return roster;
}

RosterRunHooks& PlayerManager::RunHooks() {
    // Kept apart from the roster object, so replacing that object leaves the hooks in place.
    static RosterRunHooks hooks;
    return hooks;
}

std::shared_ptr<UserInfo> PlayerManager::AddPlayer(std::shared_ptr<UserInfo> record) {
    if (!record) return nullptr;
    // For a listed id the passed record is dropped, so callers must go on with the returned one.
    if (auto listed = GetPlayer(record->AccountID)) return listed;
    players.push_back(record);
    return record;
}

std::shared_ptr<UserInfo> PlayerManager::GetPlayer(int64_t accountId) const {
    for (const auto& player : players)
        if (player && player->AccountID == accountId) return player;
    return nullptr;
}

UserInfo* PlayerManager::FindMyPlayer() const {
    for (const auto& player : players)
        if (player && player->AccountID == AccountID) return player.get();
    return nullptr;
}

void PlayerManager::RemovePlayer(int64_t accountId) {
    // Erasing one match is enough because AddPlayer lists an id once. An unknown id changes
    // nothing.
    auto it = std::find_if(players.begin(), players.end(), [&](const auto& p) { return p && p->AccountID == accountId; });
    if (it != players.end()) players.erase(it);
}

std::shared_ptr<UserInfo> PlayerManager::InitMyPlayer() {
    players.clear();
    // Bot ids may start over here because no bot is left to clash with.
    m_lastBotId = 0;
    auto me = std::make_shared<UserInfo>();
    me->AccountID = AccountID;
    me->UserName = StoredString("PlayerName", "");
    // Listed before the hooks run, so a hook that asks the roster for the local player finds this
    // record. Its Card is still null at this point.
    AddPlayer(me);
    const RosterRunHooks& hooks = RunHooks();
    if (hooks.MakeRunData) {
        me->RunData = hooks.MakeRunData(*me);
        if (me->RunData && hooks.Reset) hooks.Reset(*me->RunData);
    }
    return me;
}

int64_t PlayerManager::NextBotId() const {
    // Counting the roster alone would hand a removed bot's id to a new bot while
    // another listed bot may still carry it; ids only grow until the roster is rebuilt.
    int64_t id = AccountID + static_cast<int64_t>(players.size());
    for (const auto& player : players)
        if (player) id = std::max(id, player->AccountID + 1);
    // Example with local id 10000 and bots 10001 and 10002: removing 10002 leaves two records, so
    // both the count and the scan give 10002, and the remembered id raises the result to 10003.
    return std::max(id, m_lastBotId + 1);
}

std::shared_ptr<UserInfo> PlayerManager::InitPlayer() {
    auto game = GameData::Instance();
    if (!game || game->AllCharacter.empty()) {
        Log::Error("InitPlayer: no characters in the content; no bot added");
        return nullptr;
    }
    auto bot = std::make_shared<UserInfo>();
    bot->AccountID = NextBotId();
    bot->UserName = RandomNames::GetRandomName();

    const bool live = ServerGameConfig::ins().mGameMode == ServerGameConfig::GameMode::Live;
    std::shared_ptr<CharacterCard> character;
    // Live mode draws a weapon set first and takes its character, so that AIPlayerAddWeapon can
    // find a set for the bot later.
    if (live && !game->AIWeapon.empty()) {
        const auto& set = game->AIWeapon[Random::Range(0, static_cast<int>(game->AIWeapon.size()))];
        character = game->GetCharacter(set.CardNumber);
        if (!character) Log::ErrorF("InitPlayer: bot weapon set of character {} names no character", set.CardNumber);
    }
    // Also the fallback for a Live set whose character is unknown; such a bot may then have no
    // weapon set and get no weapons.
    if (!character) character = game->AllCharacter[Random::Range(0, static_cast<int>(game->AllCharacter.size()))];
    if (!character) return nullptr;
    // The AddCharacter hook takes the card by non-const reference, so the bot gets its own object
    // instead of the shared asset.
    bot->Card = std::make_shared<CharacterCard>(*character);
    // Stored only once a character is found, so a failed attempt uses up no id.
    m_lastBotId = bot->AccountID;
    AddPlayer(bot);

    const RosterRunHooks& hooks = RunHooks();
    if (hooks.MakeRunData) bot->RunData = hooks.MakeRunData(*bot);
    if (bot->RunData) {
        // Reset comes first, so the character and weapons go into a state that has already been
        // reset.
        if (hooks.Reset) hooks.Reset(*bot->RunData);
        if (hooks.AddCharacter) hooks.AddCharacter(*bot->RunData, *bot->Card);
    }
    if (live) {
        if (bot->RunData && hooks.MultiplyMaxHp) hooks.MultiplyMaxHp(*bot->RunData, 10);
        AIPlayerAddWeapon(*bot);
    } else if (!bot->Card->FirstWeapons.empty()) {
        // Outside Live mode the bot gets one random first weapon, passed as a starting weapon; the
        // Live sets pass false.
        auto weapon = bot->Card->FirstWeapons[Random::Range(0, static_cast<int>(bot->Card->FirstWeapons.size()))];
        if (weapon && bot->RunData && hooks.AddWeapon) hooks.AddWeapon(*bot->RunData, *weapon, true);
    }
    return bot;
}

void PlayerManager::AIPlayerAddWeapon(UserInfo& bot) {
    auto game = GameData::Instance();
    if (!game || !bot.Card) return;
    const GameData::AIWeaponConfig* set = nullptr;
    // The first set with the card number wins, which need not be the one InitPlayer drew if
    // several share it.
    for (const auto& entry : game->AIWeapon)
        if (entry.CardNumber == bot.Card->CardNumber) {
            set = &entry;
            break;
        }
    if (!set) {
        Log::WarningF("AIPlayerAddWeapon: character {} has no bot weapon set", bot.Card->CardNumber);
        return;
    }
    // Without a wave hook the first entry is used. Waves count from zero, so a set of three
    // entries covers waves 0 to 2, and wave 3 gives a warning and no weapons.
    const int wave = RunHooks().GameWave ? RunHooks().GameWave() : 0;
    if (wave < 0 || wave >= static_cast<int>(set->WeaponIds.size())) {
        Log::WarningF("AIPlayerAddWeapon: the weapon set of character {} has no entry for wave {}", set->CardNumber, wave);
        return;
    }
    const std::string& entry = set->WeaponIds[wave];
    // An empty entry means no weapons for this wave and is not reported.
    if (entry.empty()) return;
    for (const std::string& piece : SplitText(entry, ',')) {
        int number = 0;
        // A piece that is no number, or names no weapon card, is skipped and the rest of the entry
        // is still added.
        if (!ParseInt(piece, number)) continue;
        auto weapon = game->GetWeaponCard(number);
        if (!weapon) continue;
        if (bot.RunData && RunHooks().AddWeapon) RunHooks().AddWeapon(*bot.RunData, *weapon, false);
    }
}

} // namespace bagfire
