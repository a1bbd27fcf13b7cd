// The parts of Reset that rebuild a retried run and set up the local player.
#include "run/RunData.h"

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/GameSave.h"
#include "data/save/SaveManager.h"
#include "framework/config/ClientStaticConfig.h"
#include "platform/core/Log.h"
#include "run/RunHooks.h"

namespace bagfire {

using platform::Log;

namespace {
// A short list is padded with 0 and reported, a long one is cut without a message: {5, 3} becomes
// {5, 3, 0}, and {5, 3, 2, 1} becomes {5, 3, 2}.
std::array<int, 3> FirstThree(const std::vector<int>& values, const char* name) {
    std::array<int, 3> out{};
    if (values.size() < out.size())
        Log::WarningF("client configuration {} has {} entries, 3 expected; the rest are 0", name, values.size());
    for (size_t i = 0; i < out.size() && i < values.size(); ++i) out[i] = values[i];
    return out;
}

// Searches by CardNumber and returns the content's own card, not a copy. Null means that the
// content or the prop is absent, so the caller has to test the result.
CardPtr MixRunProp() {
    auto content = GameData::Instance();
    if (content)
        for (const auto& prop : content->AllProp)
            if (prop && prop->CardNumber == PropCard::MIX_RUN_PROP) return prop;
    Log::WarningF("mixed run: the content has no prop {}; the retry goes without it", PropCard::MIX_RUN_PROP);
    return nullptr;
}
} // namespace

// Adds the run's starting cards again from the members that still name them. A null character or
// weapon is skipped, and the second character counts in a mixed run alone.
void RunData::RebuildSameRun() {
    if (IsMixRun)
        if (CardPtr prop = MixRunProp()) AddItem(prop);
    if (CurrentCharacter) AddItem(CurrentCharacter);
    if (IsMixRun && CurrentOtherCharacter) AddItem(CurrentOtherCharacter);
    if (StartingWeapon) AddWeapon(StartingWeapon, false);
    AddStartingItem();
    SetDifficulty(Difficulty);
}

void RunData::ResetLocalPlayer() {
    GetOutGameValueBoost();
    RebirthADCount = 0;
    ShopBuyAssetADCount = 0;
    const ClientStaticConfig& config = ClientStaticConfig::Instance();
    RefreshTimes = FirstThree(config.RefreshTimes, "RefreshTimes");
    AdRefreshTimes = FirstThree(config.AdRefreshTimes, "AdRefreshTimes");
    // This adds to the current count instead of setting it, so the value held before the call
    // matters.
    if (SaveManager::HasMonthlyCard1) FreeRefreshTime += 1;
    RunHooks::Get().InitUnlockedPool();
    // A new record replaces the old one, so the next GetState does not write into a record that
    // someone may still hold from the previous run.
    m_GameSave = std::make_shared<GameSave>();
}


} // namespace bagfire
