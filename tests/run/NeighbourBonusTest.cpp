/*
 * Tests the bonuses that backpack pieces get from effects held by the run, with and without regard
 * to their neighbours. Pieces are laid on a 4 by 3 grid, effects are applied to the run, and a
 * stat is then asked for by piece, by card or by key alone. The piece form adds neighbour rules to
 * the bonuses bound to a weapon type; the card form has no position and leaves them out.
 */
#include <gtest/gtest.h>

#include "RunRulesFixture.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/WeaponEffect.h"

namespace bagfire {
namespace {

using platform::Vector2Int;

// Key holds the rule, which decides what kind of weapon gains; the stat itself sits in CustomKey,
// and WeaponType is the neighbour looked for, not the gaining weapon.
std::shared_ptr<LevelUpEffect> Near(const char* rule, const char* stat, WeaponType neighbour, int value) {
    auto e = std::make_shared<LevelUpEffect>();
    e->Key = rule;
    e->CustomKey = stat;
    e->WeaponType = neighbour;
    e->value = value;
    return e;
}

std::shared_ptr<LevelUpEffect> Bound(const char* stat, WeaponType type, int value, int level = 0) {
    auto e = std::make_shared<LevelUpEffect>();
    e->Key = stat;
    e->WeaponType = type;
    e->value = value;
    e->Level = level;
    return e;
}

class NeighbourBonus : public test::RunRulesFixture {
protected:
    void SetUp() override {
        RunRulesFixture::SetUp();
        run.Reset(false);
        grid.AddCells({0, 0}, 4, 3);
    }
    UIDragItem* Piece(WeaponType type, WeaponAttackType attack, Vector2Int at, std::vector<Vector2Int> shape = {{0, 0}}) {
        auto card = std::make_shared<WeaponCard>();
        card->WeaponType = type;
        card->WeaponAttackType = attack;
        UIDragItem* piece = grid.AddPiece(card);
        // A refused placement is reported but the piece is still returned, since a gtest ASSERT
        // cannot be used in a function that returns a value.
        EXPECT_TRUE(grid.Place(piece, at, shape));
        return piece;
    }
    void Give(const std::shared_ptr<Effect>& e) { e->Apply(run); }

    BagGrid grid;
};

TEST_F(NeighbourBonus, NeighbourCellsOfAPieceAreTheCellsAroundIt) {
    UIDragItem* bar = Piece(WeaponType::Glove, WeaponAttackType::Melee, {1, 1}, {{0, 0}, {1, 0}});
    std::vector<int> ids;
    for (auto* cell : bar->GetNearBagItem()) ids.push_back(cell->Id);
    // Grid ids run row by row: (x, y) has id y * 4 + x.
    std::sort(ids.begin(), ids.end());
    // The bar lies on ids 5 and 6. Cells 0, 3, 8 and 11 touch it at a corner and are not
    // neighbours; the empty cells beside it do count.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 4, 7, 9, 10}));
    EXPECT_FALSE(grid.Place(Piece(WeaponType::Glove, WeaponAttackType::Melee, {0, 0}), {1, 1}, {{0, 0}}));
}

TEST_F(NeighbourBonus, MinigunTakesTheCassockBonusInPlaceOfTheRangedOne) {
    UIDragItem* minigun = Piece(WeaponType::BuddhismMinigun, WeaponAttackType::Range, {1, 1});
    UIDragItem* cassock = Piece(WeaponType::Cassock, WeaponAttackType::Defense, {2, 1});
    Give(Near("near_rangeweapon_stat", "stat_damage", WeaponType::Cassock, 10));
    Give(Near("near_cassock_stat", "stat_damage", WeaponType::Glove, 5));
    // The ranged rule for a Cassock would give 10, but the minigun gets 5 and not 15. The cassock
    // rule names Glove and works with none on the grid.
    EXPECT_EQ(run.GetLevelUpEffectStat(minigun, "stat_damage"), 5);
    EXPECT_TRUE(run.CheckNearShow(cassock, minigun));
    grid.Lift(cassock);
    EXPECT_EQ(run.GetLevelUpEffectStat(minigun, "stat_damage"), 0);
    EXPECT_FALSE(run.CheckNearShow(cassock, minigun));
}

TEST_F(NeighbourBonus, TwoMatchingNeighboursCountEachEntryOnce) {
    UIDragItem* sword = Piece(WeaponType::Glove, WeaponAttackType::Melee, {1, 1});
    Piece(WeaponType::Shield, WeaponAttackType::Defense, {0, 1});
    Piece(WeaponType::Shield, WeaponAttackType::Defense, {2, 1});
    Give(Near("near_meleeweapon_stat", "stat_damage", WeaponType::Shield, 3));
    Give(Near("near_meleeweapon_stat", "stat_damage", WeaponType::Pistol, 50));
    Give(Bound("stat_damage", WeaponType::Glove, 2));
    Give(Bound("stat_damage", WeaponType::Pistol, 40));
    // Two Shields match the first rule, yet its 3 counts once; the Pistol rule finds no neighbour.
    // The bound 2 for Glove is added, the 40 for Pistol is not.
    EXPECT_EQ(run.GetLevelUpEffectStat(sword, "stat_damage"), 3 + 2);
    EXPECT_EQ(run.GetLevelUpEffectStat(sword->WeaponCard.get(), "stat_damage"), 2);
    // Without a weapon the types are ignored: 2 + 40. The neighbour rules stay out, as their Key
    // is the rule and not the stat.
    EXPECT_EQ(run.GetLevelUpEffectStat("stat_damage"), 42);
}

TEST_F(NeighbourBonus, DefenceWeaponsGetTheirBonusButNoHighlight) {
    UIDragItem* shield = Piece(WeaponType::Shield, WeaponAttackType::Defense, {0, 0});
    UIDragItem* sword = Piece(WeaponType::Glove, WeaponAttackType::Melee, {1, 0});
    Give(Near("near_defense_stat", "stat_armor", WeaponType::Glove, 4));
    EXPECT_EQ(run.GetLevelUpEffectStat(shield, "stat_armor"), 4);
    EXPECT_FALSE(run.CheckNearShow(sword, shield));
    // The cast picks the overload for pieces; a null piece gives 0.
    EXPECT_EQ(run.GetLevelUpEffectStat(static_cast<const UIDragItem*>(nullptr), "stat_armor"), 0);
}

TEST_F(NeighbourBonus, LookupsOfTheFirstAndTheGreatestEntry) {
    UIDragItem* sword = Piece(WeaponType::Glove, WeaponAttackType::Melee, {0, 0});
    auto a = Bound("stat_damage", WeaponType::Glove, 3);
    auto b = Bound("stat_damage", WeaponType::Glove, 7, 2);
    auto c = Bound("stat_damage", WeaponType::Glove, 7);
    Give(a);
    Give(b);
    Give(c);
    // b and c tie at 7, and the earlier one is kept.
    EXPECT_EQ(run.GetLevelUpEffectMaxStat(sword, "stat_damage"), b.get());
    EXPECT_TRUE(run.HasWeaponEffect(sword->WeaponCard.get(), 2));
    EXPECT_FALSE(run.HasWeaponEffect(sword->WeaponCard.get(), 3));
    EXPECT_EQ(run.GetLevelUpEffects(sword->WeaponCard.get()).size(), 3u);

    // The first entry with the key decides: a later entry of the asked kind is not looked at.
    auto same = std::make_shared<AttackSameTargetEffect>();
    same->Key = "attack_same";
    same->WeaponType = WeaponType::Glove;
    Give(Bound("attack_same", WeaponType::Glove, 1));
    Give(same);
    EXPECT_EQ(run.GetLevelUpEffect<AttackSameTargetEffect>("attack_same"), nullptr);
    EXPECT_EQ(run.GetLevelUpEffect<LevelUpEffect>(sword, "attack_same")->value, 1);
}

TEST_F(NeighbourBonus, OwnLevelAndStarBonuses) {
    auto card = std::make_shared<WeaponCard>();
    card->ItemName = "Txt_Star_Test";
    card->ShapeType = ShapeType::None;
    for (int i = 0; i < 3; ++i) {
        auto e = std::make_shared<WeaponEffect>();
        e->Key = "stat_damage";
        e->EffectKey = "weapon_levelup_effect";
        e->value = 10 + i;
        card->StarlUpEffects.push_back(e);
    }
    // Two stars count the first two entries, 10 + 11 = 21. The third entry's 12 and the star
    // effect, which asks for star 3, stay out.
    card->SetStarUp(2);
    auto star = std::make_shared<WeaponStarEffect>();
    star->EffectKey = "weapon_star_effect";
    star->Key = "stat_damage";
    star->Shapes = {ShapeType::None};
    star->StarLv = 3;
    star->value = 100;
    Give(star);
    EXPECT_EQ(run.GetWeaponLevelUpAndStarStat(card.get(), "stat_damage"), 21);
}

} // namespace
} // namespace bagfire
