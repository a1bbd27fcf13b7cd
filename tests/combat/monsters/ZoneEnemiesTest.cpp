// The enemies with a zone, through real trigger contacts: the healer heals every
// monster that enters (once per entry), the buffer boosts one monster in its zone at a
// time (at most once per life), and grass shelters the enemies that hide in it.
#include "MonsterFixture.h"

#include "combat/map/MapServices.h"
#include "combat/map/TipManager.h"
#include "combat/monsters/Buffer.h"
#include "combat/monsters/HealerEnemy.h"
#include "combat/units/TriggerRelay.h"
#include "framework/events/EventHelper.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// The tests place units at y 600, let Frames run the steps in which the zones notice contacts,
// then read health, flags and lists. One frame is 0.02 s, so 15 frames make 0.3 s.
class ZoneEnemiesTest : public MonsterFixture {
protected:
    /// A monster standing still (no steering, no attack).
    template <class K = MonsterController>
    K* Plain(Vector2 at, std::shared_ptr<UnitStats> stats, const char* figure = "Slime") {
        return Spawned<K>({}, std::move(stats), at, figure);
    }
    // Jumps the body to the spot in one go. The zones learn of it through trigger contacts, so
    // frames have to run before the result can be checked.
    static void MoveTo(Unit* u, Vector2 p) { u->Rigidbody()->SetPosition(p); }
    HealerEnemy* MakeHealer(Vector2 at) {
        auto* h = Spawned<HealerEnemy>([](MonsterBuilder& b) { b.Zone(150); }, Stats(100), at, "Healer");
        h->Heal = 100;
        h->HealIncreaseEachWave = 10;
        return h;
    }
    Grass* PlantGrass(Vector2 at) {
        return Spawned<Grass>([](MonsterBuilder& b) { b.Zone(60); }, Stats(10, 0, 0), at, "Grass");
    }
};

// ---- Healer.

TEST_F(ZoneEnemiesTest, AHealerHealsAMonsterOncePerEntryByItsWaveAmount) {
    // The heal grows with the wave: 100 + 10 × 3 = 130, so 500 becomes 630 on the first entry and
    // 760 on the second.
    RunData::GameWave = 3;
    HealerEnemy* healer = MakeHealer({0, 600});
    std::vector<MonsterController*> healed;
    auto sub = EventHelper::onHealed.Subscribe(
        Callback<MonsterController*>::Unowned([&](MonsterController* m) { healed.push_back(m); }));
    // Spawned and hurt outside the zone of 150, so its first entry finds it at 500 and the heal is
    // not spent at full health.
    MonsterController* hurt = Plain({900, 600}, Stats(1000));
    hurt->TakeDamage(500, nullptr, false, false, nullptr, 1, false, true);
    MoveTo(hurt, {50, 600});
    Frames(2);
    EXPECT_EQ(hurt->CurrentStats.health, 630) << "100 + 10 × wave 3";
    // The healer stands in its own zone and is reported first, although it has its full 100
    // health.
    EXPECT_EQ(healed, (std::vector<MonsterController*>{healer, hurt}));
    Frames(20);
    EXPECT_EQ(hurt->CurrentStats.health, 630) << "once per entry";
    MoveTo(hurt, {900, 600});
    Frames(2);
    MoveTo(hurt, {50, 600});
    Frames(2);
    EXPECT_EQ(hurt->CurrentStats.health, 760) << "a second entry heals again";
}

TEST_F(ZoneEnemiesTest, AHealersHealStopsAtMaxHealthAndAtItsDeath) {
    HealerEnemy* healer = MakeHealer({0, 600});
    MonsterController* scratched = Plain({900, 600}, Stats(1000));
    // Leaves 970, so a heal of at least 100 would pass 1000 and has to be cut to the missing 30.
    scratched->TakeDamage(30, nullptr, false, false, nullptr, 1, false, true);
    MoveTo(scratched, {50, 600});
    Frames(2);
    EXPECT_EQ(scratched->CurrentStats.health, 1000) << "capped at its max";

    MonsterController* hurt = Plain({900, 600}, Stats(1000));
    hurt->TakeDamage(500, nullptr, false, false, nullptr, 1, false, true);
    healer->Die(player, {}, false);
    MoveTo(hurt, {50, 600});
    Frames(2);
    EXPECT_EQ(hurt->CurrentStats.health, 500) << "a dead healer heals nobody";
}

// ---- Buffer.

TEST_F(ZoneEnemiesTest, ABufferBoostsAMonsterInItsZoneQuarterSecondAfterSpawnAndOncePerLife) {
    Buffer* buffer = Spawned<Buffer>([](MonsterBuilder& b) { b.Zone(200); }, Stats(100), {0, 600}, "Buffer");
    // Health 300, speed 100, damage 5. The boosted damage is 5 × 1.25 = 6.25, kept as the whole
    // number 6; the speed is 100 × 1.5 = 150.
    MonsterController* ally = Plain({80, 600}, Stats(300, 100, 5));
    std::vector<MonsterController*> boosted;
    auto sub = EventHelper::onStatsBoosted.Subscribe(
        Callback<MonsterController*>::Unowned([&](MonsterController* m) { boosted.push_back(m); }));
    Frames(10);
    EXPECT_FALSE(ally->IsBoosted());
    Frames(5);  // 0.3 s
    ASSERT_TRUE(ally->IsBoosted());
    EXPECT_EQ(ally->CurrentStats.damage, 6) << "damage × 1.25";
    EXPECT_EQ(ally->CurrentStats.speed, 150) << "speed × 1.5";
    EXPECT_EQ(ally->CurrentStats.health, 300) << "health is not raised";
    EXPECT_EQ(ally->GetHitBox()->Damage, 6);
    // By now the event has named the ally and then the buffer itself, although the next round is
    // almost 4 s away.
    EXPECT_EQ(boosted, (std::vector<MonsterController*>{ally, buffer}));
    EXPECT_NEAR(buffer->m_BoostTimer, Buffer::BOOST_WAIT_TIMER, 0.1f) << "the next boost in 4 s";
    Frames(220);  // two more rounds
    EXPECT_EQ(boosted.size(), 2u) << "never the same monster twice in its life";
}

TEST_F(ZoneEnemiesTest, ABufferSkipsMonstersThatCannotBeBoostedAndRestartsItsTimer) {
    Buffer* buffer = Spawned<Buffer>([](MonsterBuilder& b) { b.Zone(200); }, Stats(100), {0, 600}, "Buffer");
    buffer->CanBeBoosted = false;  // it stands in its own zone too
    MonsterController* stubborn = Plain({80, 600}, Stats(300, 100, 5));
    stubborn->CanBeBoosted = false;
    // 0.3 s takes the buffer past its first round without a monster it may boost. The timer still
    // goes back to 4 s instead of staying at zero.
    Frames(15);
    EXPECT_FALSE(stubborn->IsBoosted());
    EXPECT_NEAR(buffer->m_BoostTimer, Buffer::BOOST_WAIT_TIMER, 0.1f);
    EXPECT_EQ(stubborn->CurrentStats.damage, 5);
}

TEST_F(ZoneEnemiesTest, ABuffersZoneForgetsMonstersThatLeaveOrDie) {
    Buffer* buffer = Spawned<Buffer>([](MonsterBuilder& b) { b.Zone(200); }, Stats(100), {0, 600}, "Buffer");
    MonsterController* ally = Plain({80, 600}, Stats(300));
    Frames(2);
    // Later counts are compared with this one because the buffer may hold itself in its own zone.
    // Were it 0, the unsigned withAlly - 1 would wrap to a huge number and fail the check.
    const size_t withAlly = buffer->m_EnemiesInZone.size();
    MoveTo(ally, {900, 600});
    Frames(2);
    EXPECT_EQ(buffer->m_EnemiesInZone.size(), withAlly - 1);
    buffer->Die(player, {}, false);
    EXPECT_TRUE(buffer->m_EnemiesInZone.empty());
}

// ---- Grass.

TEST_F(ZoneEnemiesTest, AnEnemyInGrassHealsAShareOfItsHealthEverySecond) {
    struct Case {
        int health;
        float percent;
        int perSecond;
    };
    // 5 % of 10 is 0.5 and still heals 1; 5 % of 1000 is 50; 1.5 % of 1000 is 15, so the
    // percentage may have a fraction.
    const Case cases[] = {{10, 5, 1}, {1000, 5, 50}, {1000, 1.5f, 15}};
    for (const Case& c : cases) {
        // The list of grasses is static and outlives a case, so it is emptied before the next
        // grass is planted.
        Grass::ClearAll();
        PlantGrass({0, 600});
        auto* lurker = Plain<InGrassEnemy>({0, 600}, Stats(c.health), "Lurker");
        lurker->RestoreHPPercent = c.percent;
        // Leaves 1 health, so the cap at the maximum cannot hide part of the heal.
        lurker->TakeDamage(c.health - 1, nullptr, false, false, nullptr, 1, false, true);
        Frames(2);
        ASSERT_TRUE(lurker->InGrass());
        // With the two frames before, this is 1.14 s: long enough for one heal and too short for a
        // second.
        Frames(55);
        EXPECT_EQ(lurker->CurrentStats.health, 1 + c.perSecond) << c.percent << " % of " << c.health;
        lurker->Die(nullptr, {}, true);
    }
}

TEST_F(ZoneEnemiesTest, TheShippedWiringShowsEachHealInGrassAsAHealthTextOverTheEnemy) {
    // The battle's floating texts, as the start-up wiring hands them the monsters' heals.
    MapServices::Install();
    MonsterHooks::InstallCombatServices();
    auto* tips = platform::Templates::Instantiate(MapServices::TIPS)->GetComponent<TipManager>();
    PlantGrass({0, 600});
    auto* lurker = Plain<InGrassEnemy>({0, 600}, Stats(1000), "Lurker");
    lurker->TakeDamage(500, nullptr, false, false, nullptr, 1, false, true);
    Frames(2);
    ASSERT_TRUE(lurker->InGrass());
    const size_t before = tips->ShownTexts().size();
    Frames(55);
    std::vector<TipManager::ShownText> shown = tips->ShownTexts();
    ASSERT_EQ(shown.size(), before + 1) << "one heal, one text";
    const TipManager::ShownText& heal = shown.back();
    EXPECT_EQ(heal.type, TipType::Health);
    ASSERT_NE(heal.text, nullptr);
    EXPECT_EQ(heal.text->text, "+50") << "5 % of 1000";
    EXPECT_EQ(heal.start, Vector2(0, 600)) << "over the enemy";
}

TEST_F(ZoneEnemiesTest, AnEnemyInGrassTakesLessDamageBeforeItsArmour) {
    PlantGrass({0, 600});
    auto* lurker = Plain<InGrassEnemy>({0, 600}, Stats(1000, 100, 1, 2), "Lurker");
    Frames(2);
    ASSERT_TRUE(lurker->InGrass());
    HitBox* hit = MakeHit(10);
    // The handler is called directly with a hit of 10. The order matters: 10 × 0.7 - 2 = 5, while
    // armour first would give 8 × 0.7 = 5.6.
    lurker->OnHurtBoxAreaEntered(hit, 1);
    EXPECT_EQ(lurker->CurrentStats.health, 1000 - 5) << "10 − 30 % = 7, less 2 armour";
    MoveTo(lurker, {900, 600});
    Frames(2);
    EXPECT_FALSE(lurker->InGrass());
    lurker->OnHurtBoxAreaEntered(hit, 1);
    EXPECT_EQ(lurker->CurrentStats.health, 995 - 8);
}

TEST_F(ZoneEnemiesTest, LeavingOneGrassIntoAnotherKeepsTheEnemySheltered) {
    Grass* a = PlantGrass({0, 600});
    PlantGrass({80, 600});
    // At -30 it is 30 from the first grass and 110 from the second, so with zones of 60 only the
    // first holds it. At 110 the distances are swapped.
    auto* lurker = Plain<InGrassEnemy>({-30, 600}, Stats(100), "Lurker");
    Frames(2);
    ASSERT_TRUE(lurker->InGrass());
    MoveTo(lurker, {110, 600});  // out of the first, inside the second
    Frames(2);
    // The jump brings an exit and an entry together; the exit from one grass must not end the
    // shelter given by the other.
    EXPECT_TRUE(lurker->InGrass());
    for (const auto& guest : a->m_EnemiesInZone) EXPECT_NE(guest.get(), lurker);
    EXPECT_EQ(Grass::GetGrassNum(), 2);
    EXPECT_TRUE(Grass::CheckGrassInRadiusAround({0, 600}));
    EXPECT_FALSE(Grass::CheckGrassInRadiusAround({0, 300}));
}

TEST_F(ZoneEnemiesTest, AGrassThatDiesLeavesTheListAndUnsheltersItsGuests) {
    Grass* g = PlantGrass({0, 600});
    auto* lurker = Plain<InGrassEnemy>({0, 600}, Stats(100), "Lurker");
    Frames(2);
    ASSERT_TRUE(lurker->InGrass());
    const int display = g->ArmatureComponent()->GetSlot("Body")->displayIndex;
    EXPECT_GE(display, 0);
    EXPECT_LE(display, 2);
    // No frames run after this call: the guest loses its shelter, the list its entry and the grass
    // its collider before Die returns.
    g->Die(player, {}, false);
    EXPECT_FALSE(lurker->InGrass());
    EXPECT_EQ(Grass::GetGrassNum(), 0);
    EXPECT_FALSE(Grass::CheckGrassInRadiusAround({0, 600}));
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_FALSE(g->Relay()->Collider()->enabled());
}

} // namespace
} // namespace bagfire::test
