/*
 * Creates, resets and reads the state of one player's run, whose stats are integers in an effect
 * table keyed by name. AddState and RemoveState write the table first and announce the change
 * afterwards. Reads build on each other: GetStat scales the table value by its gain, GetAllStat
 * adds the temporary and linked layers, and GetDmg applies the result to a damage amount. The
 * static values are shared by all run states, while ins() finds the local player's own.
 */
#include "run/RunData.h"

#include <cmath>

#include "data/content/ContentDatabase.h"
#include "data/content/GameData.h"
#include "data/content/PlayerManager.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "run/effects/Effect.h"
#include "run/effects/StatEffect.h"

namespace bagfire {

using platform::Log;

// ResetStatics repeats these starting values, so the two lists must be changed together.
int RunData::NumberofWaves = 20;
int RunData::GameWave = 0;
std::array<int, 3> RunData::RefreshTimes{};
std::array<int, 3> RunData::AdRefreshTimes{};
int RunData::RebirthADCount = 0;
int RunData::ShopBuyAssetCount = 0;
int RunData::ShopBuyAssetADCount = 0;
bool RunData::IsEndLessRun = false;
bool RunData::IsMixRun = false;
std::shared_ptr<DifficultyCard> RunData::Difficulty;
int RunData::ShareReviveCount = 0;
bool RunData::ResumedFromState = false;

namespace {
// A borrowed pointer that takes precedence over the roster's run in ins(); it never owns the run.
RunData* g_localRun = nullptr;

// Called from the constructor and from SetIns; the flag keeps the callback from being registered
// twice.
void RegisterStaticsReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    platform::RegisterReset("run.RunData", [] {
        RunData::ResetStatics();
        g_localRun = nullptr;
    });
}
} // namespace

void RunData::ResetStatics() {
    NumberofWaves = 20;
    GameWave = 0;
    RefreshTimes = {};
    AdRefreshTimes = {};
    RebirthADCount = 0;
    ShopBuyAssetCount = 0;
    ShopBuyAssetADCount = 0;
    IsEndLessRun = false;
    IsMixRun = false;
    Difficulty.reset();
    ShareReviveCount = 0;
    ResumedFromState = false;
}

// The two layers receive this run while Effects is still null and Info is not yet set, so their
// constructors must not read either.
RunData::RunData(UserInfo* info)
    : mTempStats(std::make_unique<TempStats>(*this)), mLinkedStats(std::make_unique<LinkedStats>(*this)), Info(info) {
    RegisterStaticsReset();
    // The first Reset makes the table; until then readers still find the keys.
    InitEffect();
}

// Without this, ins() would go on returning a destroyed run.
RunData::~RunData() {
    if (g_localRun == this) g_localRun = nullptr;
}

RunData* RunData::ins() {
    if (g_localRun) return g_localRun;
    const UserInfo* me = PlayerManager::ins().FindMyPlayer();
    return me ? me->RunData.get() : nullptr;
}

void RunData::SetIns(RunData* run) {
    RegisterStaticsReset();
    g_localRun = run;
}

// A run without a UserInfo counts as local only while ins() returns it.
bool RunData::HasControl() const { return Info ? Info->HasControl() : ins() == this; }

PlayerController* RunData::GetPlayer() const { return Info ? Info->PlayerController : nullptr; }

void RunData::UpdateEffectValue(std::string_view key, EffectTable::Value v) { Effects->Set(key, std::move(v)); }

void RunData::AddState(std::string_view stat_name, int v) {
    if (v == 0) return;
    UpdateEffectValue(stat_name, Effects->GetInt(stat_name) + v);
    EventHelper::DispatchOnStatUpdated(this, std::string(stat_name), v);
}

// The value may go negative: taking 5 from 3 stores -2. The event carries v as passed, not
// negated.
void RunData::RemoveState(std::string_view stat_name, int v) {
    UpdateEffectValue(stat_name, Effects->GetInt(stat_name) - v);
    EventHelper::DispatchOnStatUpdated(this, std::string(stat_name), v);
}

float RunData::GetStatGain(std::string_view stat_name) const {
    // The key is built in a reused buffer: stats are read on every hit in a battle.
    static std::string gainKey;
    gainKey.assign("gain_").append(stat_name);
    const EffectTable::Value* gain = Effects->Find(gainKey);
    // Having no gain key is normal and means a factor of 1; looking it up first avoids the error
    // line GetInt writes for a missing key. A gain of 25 gives 1.25.
    if (!gain) return 1.0f;
    return 1.0f + static_cast<float>(Effects->GetInt(gainKey)) * 0.01f;
}

float RunData::GetStat(std::string_view stat_name) const {
    return static_cast<float>(Effects->GetInt(stat_name)) * GetStatGain(stat_name);
}

// Only the base part is multiplied by the gain here; the layers are added as they return their
// values.
float RunData::GetAllStat(std::string_view stat_name) const {
    float sum = GetStat(stat_name) + static_cast<float>(mTempStats->GetStat(stat_name));
    return sum + static_cast<float>(mLinkedStats->GetStat(stat_name));
}

// Members are built in the order of their declaration, so both strings must stay declared before
// the keys made from them.
StatKey::StatKey(std::string_view name)
    : m_statName(name), m_gainName("gain_" + m_statName), m_stat(m_statName), m_gain(m_gainName) {}

float RunData::GetStatGain(const StatKey& stat) const {
    if (!Effects->Find(stat.Gain())) return 1.0f;
    return 1.0f + static_cast<float>(Effects->GetInt(stat.Gain())) * 0.01f;
}

float RunData::GetStat(const StatKey& stat) const {
    return static_cast<float>(Effects->GetInt(stat.Stat())) * GetStatGain(stat);
}

float RunData::GetAllStat(const StatKey& stat) const {
    float sum = GetStat(stat) + static_cast<float>(mTempStats->GetStat(stat.Name()));
    return sum + static_cast<float>(mLinkedStats->GetStat(stat.Name()));
}

// With 25 percent, 10 becomes 12.5 and then 12; with -100 percent it becomes 0 and is lifted to 1.
int RunData::GetDmg(float v) const {
    float p = GetAllStat("stat_percent_damage");
    float scaled = (1.0f + p * 0.01f) * v;
    return static_cast<int>(std::trunc(std::max(1.0f, scaled)));
}

void RunData::ResetCache() {
    for (auto* e : Effects->GetListOf<StatWithMaxEffect>("consumable_stats_while_max")) e->SetCurValue(*this, 0);
}

// Narrower than Reset: currencies, counters, locked offers and StartingWeapon keep their values.
void RunData::ApplyWeaponSelectionBack() {
    Weapons.clear();
    Items.clear();
    Equips.clear();
    LevelUpItems.clear();
    InitEffect();
    AppearanceData.clear();
    CurrentCharacter.reset();
    CurrentOtherCharacter.reset();
}

void RunData::Reset(bool restart) {
    InitEffect();
    // The shared cards carry two values that change in play (a card's take/give-up
    // state, a difficulty's enemy cap in endless waves); the local player's new run
    // starts from the authored ones, so nothing leaks from the run before. Bots
    // reset mid-match and must leave them alone.
    if (HasControl())
        if (auto content = ContentDatabase::Loaded<GameData>()) content->ResetRunValues();

    Weapons.clear();
    LockedShopItems.clear();
    NPCShop = NPCShopState{};
    AppearanceData.clear();
    UniqueEffects.clear();
    AdditionalWeaponEffects.clear();
    ActiveSetEffects.clear();
    Items.clear();
    Equips.clear();
    LevelUpItems.clear();
    BagEquips.clear();

    CurrentLevel = 0;
    CurrentXp = 0;
    DiamondNumber = 0;
    BonusGold = 0;
    Gold = 30;
    ShareReviveCount = 0;
    ResumedFromState = false;
    Wood = 0;
    GameGold = 0;
    m_homeLevels = {};
    m_weaponLevels = {};
    m_minerLevels = {};
    m_speedLocks = {1, 0, 0};
    KillEnemy = 0;
    UseSkillTimes = 0;
    GameFailUseSkillTimes = 0;
    AddWaveGameGold = 0;
    BagUnLocks.clear();
    FreeRefreshTime = 1;
    BuySliverTimes = 1;
    m_curBagAD = false;
    m_curBagIndex = -1;
    ExtraBagIndex = -1;

    // Comes after the clearing above, which would otherwise wipe what the rebuild puts back.
    if (restart) {
        RebuildSameRun();
    } else {
        StartingWeapon.reset();
        CurrentCharacter.reset();
        CurrentOtherCharacter.reset();
        // The flag is shared by all runs, so a bot's reset must not end endless mode for the
        // match.
        if (HasControl()) IsEndLessRun = false;
    }

    // Level 0 needs 4 * 4 = 16; computed after the rebuild so that it uses the final CurrentLevel.
    nextlevelxp = (CurrentLevel + 4) * (CurrentLevel + 4);

    if (Difficulty) InitElitesSpawn(10, 0.4f);

    mTempStats->Reset();
    mLinkedStats->Reset();

    if (HasControl()) ResetLocalPlayer();
}

} // namespace bagfire
