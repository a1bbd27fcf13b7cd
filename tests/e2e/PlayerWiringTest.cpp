// What the run director asks of the local player through the shipped wiring reaches the
// player's own operations: a wave's set-up and clean-up, stats, the live-mode circle,
// poses, the revive and the weapons' stat rebuild; a unit that is no player keeps the
// director's stand-ins.
#include "combat/player/PlayerFixture.h"

#include "director/battle/DirectorHooks.h"
#include "platform/physics/Collider2D.h"
#include "wiring/PlayerWiring.h"

namespace bagfire::test {
namespace {

class PlayerWiringTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        PlayerWiring::Install();
    }
    static DirectorHooks& Hooks() { return DirectorHooks::Get(); }
};

TEST_F(PlayerWiringTest, TheDirectorsPlayerHooksReachTheLocalPlayer) {
    FirstPlayerController* p = MakePlayer(80);
    Hooks().InitLocalPlayer(*p);
    SetMatch(MatchState::Playing);
    Frames(2);
    EXPECT_FALSE(p->m_CleaningUp);
    EXPECT_EQ(p->MaxStats.health, 80);
    EXPECT_EQ(p->CurrentStats.health, 80) << "the first wave starts at full health";

    // A stat change of the run reaches the player's maximum block.
    run->UpdateEffectValue("stat_max_hp", 120);
    Hooks().UpdatePlayerStats(*p);
    EXPECT_EQ(p->MaxStats.health, 120);

    Hooks().SetInMoveArea(*p, false);
    EXPECT_FALSE(p->isInMoveArea());
    Hooks().SetInMoveArea(*p, true);
    EXPECT_TRUE(p->isInMoveArea());

    // The stand-in figure has no arrival pose: the idle fallback's 0.6 s.
    EXPECT_GT(Hooks().PlayCutscene(*p, MoveState::CutsceneEnd), 0.0f);

    Hooks().CleanUpPlayer(*p);
    EXPECT_TRUE(p->m_CleaningUp);

    p->CurrentStats.health = 1;
    p->m_CleaningUp = false;
    p->TakeDamage(10, nullptr, false, false, nullptr, 1.0f, true, false);
    ASSERT_TRUE(p->IsDead);
    p->transform()->SetPosition({50, 60, 0});
    Hooks().Rebirth(*p);
    EXPECT_FALSE(p->IsDead);
    EXPECT_EQ(p->CurrentStats.health, p->MaxStats.health);
    EXPECT_EQ(platform::Vector2(p->transform()->position()), platform::Vector2{});
    EXPECT_TRUE(p->m_IsInvincible) << "a revive grants its two seconds";
}

TEST_F(PlayerWiringTest, AUnitThatIsNoPlayerKeepsTheDirectorsStandIns) {
    platform::GameObject* go = platform::GameObject::Create("bare");
    go->AddComponent<platform::Rigidbody2D>();
    auto* unit = go->AddComponent<PlayerTestEnemy>();
    auto stats = std::make_shared<UnitStats>();
    stats->Health = 10;
    unit->Stats = stats;
    run->UpdateEffectValue("stat_max_hp", 40);
    Hooks().InitLocalPlayer(*unit);
    EXPECT_EQ(unit->MaxStats.health, 40);
    EXPECT_EQ(unit->CurrentStats.health, 40);
    // Nothing of a player's is asked of it.
    Hooks().CleanUpPlayer(*unit);
    Hooks().UpdatePlayerStats(*unit);
    Hooks().ReloadWeaponStats(*unit);
    Hooks().SetInMoveArea(*unit, false);
    EXPECT_FLOAT_EQ(Hooks().PlayCutscene(*unit, MoveState::CutsceneWin), 0.6f);
}

TEST_F(PlayerWiringTest, TheRunsKillProjectileStatsArePreparedForTheRun) {
    auto stats = std::make_shared<RangedWeaponStats>();
    stats->damage = 10;
    stats->maxRange = 300;
    run->UpdateEffectValue("stat_range", 40);
    const std::shared_ptr<RangedWeaponStats> prepared = Hooks().InitRangedStats(*run, *stats);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(prepared->MaxRange(), 340);
    // Without the battle's pools nothing is fired and nothing fails.
    FirstPlayerController* p = StartedPlayer();
    Hooks().SpawnKillProjectile(*prepared, {10, 10}, *p, true);
}

} // namespace
} // namespace bagfire::test
