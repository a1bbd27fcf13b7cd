// The run service's loot and the floating texts on the shipped objects: a garden's fruit
// is placed from the loot templates, scatters, is picked up into its pool and reused, the
// wave's end draws what is left to the player, and the rest forgets the pools.
#include "DirectorFixture.h"

#include "combat/map/PickupLoot.h"
#include "combat/map/TipManager.h"
#include "platform/physics/Collider2D.h"

namespace bagfire::test {
namespace {

class ShippedLootTest : public DirectorFixture {
protected:
    bool ShippedBodies() const override { return true; }
};

TEST_F(ShippedLootTest, LootFloatingTextsAndTheClearingWorkOnTheShippedObjects) {
    Run().UpdateEffectValue("stat_max_hp", 100000);  // the player outlasts the wave
    LoadBattle();
    SteerTowardEnemies();
    ASSERT_NE(TipManager::Instance(), nullptr) << "the battle scene carries the floating texts";
    PlaceRowWeapons(1);
    PressStart();
    ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    // A garden's fruit: a food loot object placed from the loot templates, moving each frame.
    Service()->OnStructureWantedToSpawnFruit(200, 0);
    ASSERT_EQ(Service()->Consumables().size(), 1u);
    PickupLoot* fruit = Service()->Consumables().front().get();
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->PickupType, PickupType::Food);
    const platform::Vector3 start = fruit->transform()->position();
    Frames(5);
    EXPECT_NE(fruit->transform()->position(), start) << "the fruit scatters to its place";
    // Picked up: it leaves the live list for the pool, and a second fruit reuses it.
    fruit->Pickup(PlayerUnit());
    EXPECT_TRUE(Service()->Consumables().empty());
    EXPECT_EQ(Service()->PooledLoot(), 1u);
    Service()->OnStructureWantedToSpawnFruit(-200, 0);
    ASSERT_EQ(Service()->Consumables().size(), 1u);
    EXPECT_EQ(Service()->Consumables().front().get(), fruit);
    EXPECT_EQ(Service()->PooledLoot(), 0u);

    // The wave's end draws what is left to the player, who collects it; the rest between
    // waves forgets the pools with their cache scene.
    Frames(20);
    PlayerUnit()->CurrentStats.health -= 10;  // a player at full health leaves food lying
    Service()->GatherLoot({0, 0, 0}, true);
    EXPECT_TRUE(StepUntil([this] { return Service()->Consumables().empty(); }, 10))
        << "the player collected the fruit: at " << fruit->transform()->position().x << ","
        << fruit->transform()->position().y << " attracted " << (fruit->AttractedBy.get() != nullptr) << " collider "
        << (fruit->PickupCollider() && fruit->PickupCollider()->enabled()) << " active "
        << fruit->gameObject()->activeInHierarchy() << " player at " << PlayerUnit()->transform()->position().x << ","
        << PlayerUnit()->transform()->position().y;
    EXPECT_EQ(Service()->PooledLoot(), 1u);
    Service()->ClearCache();
    EXPECT_EQ(Service()->PooledLoot(), 0u);
}

} // namespace
} // namespace bagfire::test
