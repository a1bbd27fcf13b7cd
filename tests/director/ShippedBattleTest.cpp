// The battle on the shipped bodies: the local player from its template with its starting
// weapon firing on its own, the monsters of the wave data made by the spawner on the wave
// clock, the shots, the loot and the floating texts. A seeded run of the first difficulty
// goes from the backpack through its waves to its result page, twice alike; a player who
// cannot stand the monsters dies, is offered a revive, and the refused offer ends the run
// with the records of a loss.
//
// The fixture's bodies are the shipped ones (DirectorFixture::ShippedBodies).
#include "DirectorFixture.h"

#include <algorithm>
#include <sstream>

#include "combat/monsters/MonsterController.h"
#include "combat/player/FirstPlayerController.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/CharacterCard.h"
#include "data/content/PropCard.h"
#include "data/save/SaveData.h"
#include "framework/ui/UIMenuTeachDialog.h"
#include "platform/core/Reset.h"
#include "run/ItemService.h"
#include "screens/lobby/cells/ADBuyUI.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIDragItemView.h"
#include "screens/run/pick/MenuSelectProp.h"

namespace bagfire::test {
namespace {

struct BattleRecords {
    bool won = false;
    bool finished = false;
    int waves = 0;
    int resultPages = 0;
    int kills = 0;
    int level = 0;
    int gold = 0;
    int health = 0;
    int monstersSeen = 0;
    int weaponsMade = 0;
    int dayPassGame = 0;
    int dayFailGameTimes = 0;
    int maxWave = 0;
    int difficultyBest = 0;

    bool operator==(const BattleRecords&) const = default;
    std::string Describe() const {
        std::ostringstream s;
        s << "won " << won << ", finished " << finished << ", waves " << waves << ", result pages " << resultPages
          << ", kills " << kills << ", level " << level << ", gold " << gold << ", health " << health
          << ", monsters " << monstersSeen << ", weapons " << weaponsMade << ", Day_PassGame " << dayPassGame
          << ", Day_FailGameTimes " << dayFailGameTimes << ", MaxWave " << maxWave << ", best " << difficultyBest;
        return s.str();
    }
};

class ShippedBattleTest : public DirectorFixture {
protected:
    bool ShippedBodies() const override { return true; }

    FirstPlayerController* Local() const { return dynamic_cast<FirstPlayerController*>(PlayerUnit()); }
    bool Finished() const { return GameManager::MatchState() == MatchState::Finish; }
    ADBuyUI* Panel() const { return platform::Object::FindObjectOfType<ADBuyUI>(true); }
    bool ReviveShown() const {
        ADBuyUI* panel = Panel();
        return panel && panel->gameObject()->activeSelf();
    }

    /// A tutorial dialog over the screens (the first pick screen brings one), or none.
    static UIMenuTeachDialog* TeachDialog() {
        UIManagers* menus = UIManagers::Instance();
        auto* dialog = menus ? menus->GetMenu<UIMenuTeachDialog>(MenuType::MenuDialog) : nullptr;
        return dialog && menus->IsOverlayMenu(dialog) ? dialog : nullptr;
    }
    /// The reward popup of a first boss kill (it pauses the battle), or none.
    static UIShowGetGoods* RewardPopup() {
        UIManagers* menus = UIManagers::Instance();
        auto* popup = menus ? menus->GetMenu<UIShowGetGoods>(MenuType::MenuGetGoods) : nullptr;
        return popup && menus->IsOverlayMenu(popup) ? popup : nullptr;
    }
    /// Taps a tutorial dialog away once it can be closed, and closes a reward popup, as a
    /// player reads and goes on.
    static void AnswerPopups() {
        if (UIMenuTeachDialog* dialog = TeachDialog(); dialog && dialog->CanClose) dialog->onClickOK();
        if (UIShowGetGoods* popup = RewardPopup()) popup->UIResponse_Close();
    }

    /// The run's weapons are exactly the weapon pieces on the backpack's grid.
    static void ExpectRunWeaponsAreTheGridPieces() {
        UIBackPack* backpack = UIBackPack::Instance();
        ASSERT_TRUE(backpack && backpack->Bag);
        std::vector<UIDragItem*> grid;
        for (UIDragItemView* piece : backpack->Bag->GetAllWeapon())
            if (piece->WeaponCard()) grid.push_back(piece->Model());
        std::vector<UIDragItem*> run = RunData::ins()->DragWeapons;
        std::sort(grid.begin(), grid.end());
        std::sort(run.begin(), run.end());
        EXPECT_EQ(run, grid) << "wave " << RunData::GameWave + 1;
    }

    /// The player carries one weapon per weapon piece of the run, made from that piece.
    void ExpectPlayerWeaponsAreTheRunPieces(const FirstPlayerController& player) const {
        std::vector<UIDragItem*> made;
        for (const auto& ref : player.CurrentWeapons)
            if (WeaponBase* w = ref.get()) made.push_back(w->DragItem);
        std::vector<UIDragItem*> run = Run().DragWeapons;
        std::sort(made.begin(), made.end());
        std::sort(run.begin(), run.end());
        EXPECT_EQ(made, run) << "wave " << RunData::GameWave + 1;
    }

    /// The level-up screen's scripted picks: the crate items taken, one card per level.
    void TakePicks() {
        MainService* service = Service();
        for (const auto& card : service->BoxItems) Run().AddItem(card);
        service->BoxItems.clear();
        for (int level : service->UpgradesToProcess)
            if (auto card = ItemService::ins().GetUpgradeData(level)) Run().AddLevelUpItem(card);
        service->UpgradesToProcess.clear();
    }

    /// The living enemies, for a wave that does not end.
    std::string Stragglers() const {
        std::ostringstream o;
        const platform::Vector3 me = PlayerUnit() ? PlayerUnit()->transform()->position() : platform::Vector3{};
        o << " player at " << me.x << "," << me.y << "; match state " << static_cast<int>(GameManager::MatchState())
          << ", timer running " << Clock()->TimerRunning() << ", time over " << Clock()->isTimeOver << ", queued "
          << Spawner()->QueuedCount() << ", markers " << Spawner()->MarkerCount() << ", teach dialog "
          << (TeachDialog() != nullptr) << ", reward popup " << (RewardPopup() != nullptr) << ", pick " << (MenuSelectProp::Open() != nullptr) << ", revive " << ReviveShown()
          << ";";
        for (Unit* u : Spawner()->GetllAllEnemies())
            if (u && !u->IsDead) {
                const platform::Vector3 p = u->transform()->position();
                o << " " << u->gameObject()->name() << " hp " << u->CurrentStats.health << "/" << u->MaxStats.health
                  << " at " << p.x << "," << p.y << " active " << u->gameObject()->activeInHierarchy() << ";";
            }
        return o.str();
    }

    /// Monsters the spawner has made that are real monster controllers.
    int LiveMonsters() const {
        int n = 0;
        for (Unit* u : Spawner()->GetllAllEnemies())
            if (dynamic_cast<MonsterController*>(u) && !u->IsDead) ++n;
        return n;
    }

    /// Plays waves until the result page (or `maxWaves` entered), refusing revive offers,
    /// with a player of that much health.
    BattleRecords Play(int maxWaves, int maxHp) {
        BattleRecords r;
        Run().UpdateEffectValue("stat_max_hp", maxHp);
        LoadBattle();
        SteerTowardEnemies();
        FirstPlayerController* player = Local();
        EXPECT_NE(player, nullptr) << "the local player is the shipped controller";
        if (!player) return r;
        for (int entered = 0; entered < maxWaves && !Finished(); ++entered) {
            if (!BackpackShown()) break;
            TakePicks();
            const size_t onGrid = UIBackPack::Instance()->Bag->GetAllWeapon().size();
            if (PlaceRowWeapons(1) > 0) {
                EXPECT_GT(UIBackPack::Instance()->Bag->GetAllWeapon().size(), onGrid)
                    << "wave " << RunData::GameWave + 1 << ": the dragged piece is not on the grid";
            }
            ExpectRunWeaponsAreTheGridPieces();
            PressStart();
            int playingFrames = 0;
            const bool next = StepUntil([&] {
                AnswerPopups();
                r.monstersSeen = std::max(r.monstersSeen, LiveMonsters());
                r.weaponsMade = std::max(r.weaponsMade, static_cast<int>(player->CurrentWeapons.size()));
                // Once the wave is fought its weapons are made, one a frame.
                if (GameManager::MatchState() == MatchState::Playing && ++playingFrames == 60)
                    ExpectPlayerWeaponsAreTheRunPieces(*player);
                if (ReviveShown()) Panel()->OnClickNo();
                return BackpackShown() || Finished();
            }, 600);
            EXPECT_TRUE(next) << "wave " << RunData::GameWave + 1 << " never ended; left:" << Stragglers();
            if (!next) break;
            ++r.waves;
        }
        if (Finished()) StepUntil([this] { return Clock()->ResultPageRequests() > 0; }, 10);
        r.finished = Finished();
        r.won = r.finished && GameManager::GameIsWin;
        r.resultPages = Clock()->ResultPageRequests();
        r.kills = Run().KillEnemy;
        r.level = Run().CurrentLevel;
        r.gold = Run().Gold;
        r.health = player->CurrentStats.health;
        r.dayPassGame = save->Day_PassGame();
        r.dayFailGameTimes = save->Day_FailGameTimes();
        r.maxWave = save->MaxWave();
        r.difficultyBest = SaveData::ins().GetDifficultyMaxLevel(0);
        return r;
    }
};

// The scripted player drags a weapon of the row onto the grid at every rest, takes its picks,
// reads the tutorial dialogs and the first boss reward away and walks toward the monsters
// out of its reach.
TEST_F(ShippedBattleTest, TheFirstDifficultyIsFoughtToItsResultTheSameWayTwice) {
    // A hardy player outlasts every wave.
    const int waves = content->AllDifficulty[0]->MaxWave;
    const BattleRecords first = Play(waves, 100000);
    SCOPED_TRACE(first.Describe());
    EXPECT_TRUE(first.finished) << "the run reaches its end";
    EXPECT_TRUE(first.won) << "by surviving its last wave";
    EXPECT_EQ(first.waves, waves);
    EXPECT_EQ(first.resultPages, 1) << "one result page per run";
    EXPECT_GT(first.monstersSeen, 0) << "the wave clock made monsters of the shipped kinds";
    EXPECT_GT(first.weaponsMade, 4) << "the pieces dragged onto the grid became the player's weapons";
    EXPECT_GT(first.kills, 10) << "the player's weapons killed monsters";
    EXPECT_GT(first.level, 1) << "kills gave experience";
    EXPECT_EQ(first.dayPassGame, 1);
    EXPECT_EQ(first.difficultyBest, waves);

    platform::ResetAll();
    events.clear();
    SetUp();
    const BattleRecords second = Play(waves, 100000);
    EXPECT_EQ(second, first) << "second run: " << second.Describe();
}

TEST_F(ShippedBattleTest, APlayerTheMonstersKillIsOfferedARevivesAndARefusalEndsTheRunAsALoss) {
    LoadBattle();
    FirstPlayerController* player = Local();
    ASSERT_NE(player, nullptr);
    // The starting health of the first character: standing still, the first wave's
    // monsters wear it down.
    ASSERT_GE(PlaceRowWeapons(1), 1);
    PressStart();
    ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    ASSERT_TRUE(StepUntil([&] { return ReviveShown() || Finished(); }, 120)) << "the monsters never killed the player";
    ASSERT_TRUE(ReviveShown()) << "a death in the first wave is offered a revive";
    EXPECT_TRUE(player->IsDead);
    EXPECT_FALSE(Finished());

    // The watched ad brings the player back at the centre with full health.
    Panel()->OnClickYes();
    Frames(2);
    EXPECT_FALSE(player->IsDead);
    EXPECT_EQ(player->CurrentStats.health, player->MaxStats.health);
    EXPECT_FALSE(ReviveShown());

    // Dead again with no revive left: the game over, a loss with its records. Its weapon
    // now holds the first monsters off, so the revived player is left one point of health.
    player->CurrentStats.health = 1;
    ASSERT_TRUE(StepUntil([&] {
        if (BackpackShown()) PressStart();  // the wave was won first: on to the next
        return ReviveShown() || Finished();
    }, 120));
    if (ReviveShown()) Panel()->OnClickNo();
    ASSERT_TRUE(StepUntil([&] { return Finished(); }, 10));
    EXPECT_FALSE(GameManager::GameIsWin);
    ASSERT_TRUE(StepUntil([this] { return Clock()->ResultPageRequests() > 0; }, 10));
    Frames(10);
    EXPECT_EQ(Clock()->ResultPageRequests(), 1) << "one finish, one result page";
    EXPECT_EQ(save->Day_FailGameTimes(), 1);
    EXPECT_EQ(save->Day_PassGame(), 2);
    const std::string fail = "GameFail_" + Run().CurrentCharacter->GetReporterEventName() + "_0";
    EXPECT_EQ(std::count(events.begin(), events.end(), fail), 1);
}

} // namespace
} // namespace bagfire::test
