// The local player with eight shipped weapons of different kinds, made from its
// backpack as in a real wave, fights a crowd of enemies with the shipped monster stats
// (plain units: they steer in and take hits) until every one of them is dead.
#include "combat/weapons/WeaponFixture.h"

#include <algorithm>
#include <set>

#include "combat/projectiles/PlayerExplosion.h"
#include "combat/projectiles/PlayerProjectile.h"
#include "combat/projectiles/ProjectileMoveBehavior.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "data/content/CharacterCard.h"
#include "data/content/GameData.h"
#include "framework/core/UpdateManager.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/core/Random.h"
#include "platform/fx/ParticleSystem.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

class EightWeaponsBattleTest : public WeaponFixture {
protected:
    void SetUp() override {
        WeaponFixture::SetUp();
        content = GameData::Instance();
        ASSERT_NE(content, nullptr);
        AddPools("test/Bullet", 1400);
    }
    std::shared_ptr<WeaponCard> Shipped(const std::string& itemName, int level = 1) {
        for (const auto& c : content->AllWeapon)
            if (c && c->ItemName == itemName && c->Level() == level) {
                // A straight bullet stands in for the art of each weapon's projectile.
                if (auto* ranged = dynamic_cast<RangedWeaponStats*>(c->Stats.get());
                    ranged && !platform::Templates::Has(ranged->ProjectileTemplatePath))
                    RegisterBullet(ranged->ProjectileTemplatePath, 8);
                return c;
            }
        ADD_FAILURE() << itemName << " is not in the shipped content";
        return nullptr;
    }
    std::shared_ptr<UnitStats> Monster(const std::string& name) {
        for (const auto& m : content->AllMonsters)
            if (m && m->Name == name) return m->Settings;
        ADD_FAILURE() << name << " is not in the shipped content";
        return nullptr;
    }
    std::shared_ptr<GameData> content;
};

TEST_F(EightWeaponsBattleTest, EightWeaponsOfDifferentKindsClearACrowd) {
    constexpr int CROWD = 240;
    const char* weapons[] = {"Txt_Weapon_Pistol",    "Txt_Weapon_FlameThrower", "Txt_Weapon_Grenade",
                             "Txt_Weapon_MachineGun", "Txt_Weapon_Dagger",      "Txt_Weapon_Spear",
                             "Txt_Weapon_Broadsword", "Txt_Weapon_WarHammer"};
    for (const auto& character : content->AllCharacter)
        if (character && character->CardNumber == 1001) run->AddCharacter(character);
    ASSERT_NE(run->CurrentCharacter, nullptr);
    grid.AddCells({0, 0}, 4, 2);
    int cell = 0;
    std::set<int> styles;
    for (const char* name : weapons) {
        std::shared_ptr<WeaponCard> card = Shipped(name);
        ASSERT_NE(card, nullptr);
        styles.insert(static_cast<int>(card->AttackType));
        run->AddWeapon(card, false);
        UIDragItem* piece = grid.AddPiece(card);
        ASSERT_TRUE(grid.Place(piece, {cell % 4, cell / 4}, {{0, 0}}));
        run->DragWeapons.push_back(piece);
        ++cell;
    }
    EXPECT_EQ(styles.size(), 3u) << "shooting, thrusting and sweeping weapons";

    FirstPlayerController* p = StartedPlayer();
    Frames(20);  // one weapon a frame
    ASSERT_EQ(p->CurrentWeapons.size(), 8u);

    // The fifth wave's monsters: the shipped stats grow with the wave.
    RunData::GameWave = 4;
    const char* monsters[] = {"Txt_Monster_Slime", "Txt_Monster_Bat", "Txt_Monster_Charger"};
    std::vector<PlayerTestEnemy*> crowd;
    platform::XoshiroSource rng(11);
    int killed = 0;
    for (int i = 0; i < CROWD; ++i) {
        const float a = rng.Range(0.0f, 2 * platform::Mathf::PI), r = rng.Range(450.0f, 700.0f);
        PlayerTestEnemy* e = SpawnEnemy(Monster(monsters[i % 3]), {std::cos(a) * r, std::sin(a) * r}, true);
        e->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([&killed](Unit*, Unit*) { ++killed; }));
        crowd.push_back(e);
    }
    int frames = 0;
    for (; frames < 120 * 50 && killed < CROWD; ++frames) Frames(1);

    EXPECT_EQ(killed, CROWD) << "the whole crowd falls within two minutes";
    EXPECT_GT(crowd.front()->MaxStats.health, 4) << "wave 5 health";
    EXPECT_TRUE(std::all_of(crowd.begin(), crowd.end(), [](const PlayerTestEnemy* e) { return e->IsDead; }));
    int kills = 0;
    for (const auto& ref : p->CurrentWeapons) {
        WeaponBase* w = ref.get();
        ASSERT_NE(w, nullptr);
        EXPECT_GT(w->AttackTimes, 0) << w->WeaponStats->ItemName << " fired";
        kills += w->NumberEnmiesKilledThisWave;

    }
    // Kills by a stroke or a bullet are the weapon's; burns and explosions kill on their own.
    EXPECT_GT(kills, CROWD / 4);
    EXPECT_LT(kills, CROWD);
    EXPECT_FALSE(p->IsDead);
}

} // namespace
} // namespace bagfire::test
