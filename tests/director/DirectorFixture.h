#pragma once
// A battle for the director's tests: the shipped content, an account save in memory, the
// local run state of a new run on a difficulty, the frame-hook dispatcher, and stand-in
// bodies made from templates named like the content's (monsters that set their stats up
// and run their death listeners as they die; a player that can kill on a script). The
// whole battle scene ("GameLevel" with the backpack and the wave display) loads with
// LoadBattle; the pieces can also be made on their own.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/units/Unit.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/UnitStats.h"
#include "data/content/WaveData.h"
#include "data/save/SaveManager.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/spawn/SpawnZone.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "run/RunData.h"

namespace bagfire::test {

/// A monster as the monster classes behave toward the director: stats set up at Init,
/// death listeners run at death (once).
class TestMonster : public Unit {
public:
    EntityType kind = EntityType::ENEMY;
    int inits = 0;
    EntityType GetEntityType() const override { return kind; }
    void Init() override;
    void Die(Unit* killer, platform::Vector2 knockback, bool isClearUp) override;
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TestMonster>(); }
};

/// The local player as the director sees it: it dies through the revive offer when one
/// is possible, and with `killsPerSecond` it kills the oldest living enemy on a steady beat.
class TestPlayer : public Unit {
public:
    float killsPerSecond = 0;
    bool killBosses = true;
    int kills = 0;
    EntityType GetEntityType() const override { return EntityType::PLAYER; }
    /// A fresh life with the run's maximum health.
    void Init() override;
    void OnUpdate() override;
    void Die(Unit* killer, platform::Vector2 knockback, bool isClearUp) override;
    /// Dies now (all health taken at once).
    void Kill();
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TestPlayer>(); }

private:
    float m_killClock = 0;
};

class DirectorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual uint64_t Seed() const { return 5; }
    /// The shipped bodies (the local player with its weapons, the monsters, the shots,
    /// the loot and the floating texts) instead of the stand-ins.
    virtual bool ShippedBodies() const { return false; }

    // ---- The run.
    /// A new single-player run of the first character on difficulty `level`, as the lobby
    /// readies it (starting items, elite schedule).
    void NewRun(int level = 0);
    RunData& Run() const { return *RunData::ins(); }

    // ---- Pieces on their own.
    /// An arena of that outline (the square of half size 1000 by 700 when empty), taken at once.
    SpawnZone* MakeArena(std::vector<platform::Vector2> points = {});
    /// A spawner in the scene, started (the match state is Playing unless a test changes it).
    EntitySpawnerManager* MakeSpawner();
    /// Stats of a unit made from template `path` (a test monster template is registered).
    std::shared_ptr<UnitStats> Stats(const std::string& path = "units/TestMonster", int health = 10, int coins = 1);
    /// A wave group of one entry.
    static WaveGroupData Group(std::shared_ptr<UnitStats> stats, int minNumber = 1, int maxNumber = 1,
                               EntityType type = EntityType::ENEMY);

    // ---- The whole battle scene.
    /// Loads "GameLevel" through the shipped wiring's builder and waits for the backpack.
    void LoadBattle();
    GameManager* Controller() const { return GameManager::Instance(); }
    MainService* Service() const { return MainService::Instance(); }
    EntitySpawnerManager* Spawner() const { return EntitySpawnerManager::Instance(); }
    UIMatchInfor* Clock() const { return UIMatchInfor::Instance(); }
    TestPlayer* Player() const;
    /// The local player's body, whatever kind it is.
    Unit* PlayerUnit() const;
    /// Whether the backpack is open (the rest between waves).
    bool BackpackShown() const;
    /// The scripted steering of the shipped player (its move joystick): it walks toward
    /// the nearest living enemy farther than `reach`, and stands otherwise.
    void SteerTowardEnemies(float reach = 200);
    /// Presses the backpack's start button.
    void PressStart();
    /// The scripted backpack moves: each weapon offer of the row that fits on the grid is
    /// dragged there with the pointer, as a player does, `max` at most; returns how many.
    int PlaceRowWeapons(int max = 1);

    // ---- Time.
    static constexpr float FRAME = 0.02f;
    static void Frames(int n);
    /// Frames until `done` holds or `limitSeconds` of real time have passed; false on the limit.
    static bool StepUntil(const std::function<bool()>& done, double limitSeconds);
    static void Seconds(double seconds);

    std::shared_ptr<GameData> content;
    std::unique_ptr<SaveManager> save;
    std::vector<std::string> events;
    std::vector<int> ads;
    /// Whether a requested rewarded ad completes.
    bool adSucceeds = true;

private:
    void RegisterBodies();
};

} // namespace bagfire::test
