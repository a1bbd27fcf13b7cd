#pragma once
// Weapons held by the local player in a small battle: cards with stat assets of
// their own, weapons made from the shipped templates, and a backpack grid for the
// rules of the weapons' pieces.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "combat/player/PlayerFixture.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/RangeWeapon.h"
#include "combat/weapons/WeaponShootingBehavior.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire::test {

class WeaponFixture : public PlayerFixture {
protected:
    static std::shared_ptr<WeaponCard> MeleeCard(AttackType style = AttackType::THRUST, int maxRange = 150,
                                                 int cooldown = 60) {
        auto card = std::make_shared<WeaponCard>();
        card->CardNumber = 9001;
        card->ItemName = "Txt_Test_Melee";
        card->AttackType = style;
        card->WeaponAttackType = WeaponAttackType::Melee;
        card->WeaponType = WeaponType::Sword;
        auto stats = std::make_shared<MeleeWeaponStats>();
        stats->coolDown = cooldown;
        stats->damage = 10;
        stats->maxRange = maxRange;
        stats->critChance = 0;
        stats->accuracy = 1;
        card->Stats = stats;
        return card;
    }
    static std::shared_ptr<WeaponCard> RangedCard(int maxRange = 400, int cooldown = 60) {
        auto card = std::make_shared<WeaponCard>();
        card->CardNumber = 9002;
        card->ItemName = "Txt_Test_Gun";
        card->AttackType = AttackType::SHOOT;
        card->WeaponAttackType = WeaponAttackType::Range;
        card->WeaponType = WeaponType::Pistol;
        auto stats = std::make_shared<RangedWeaponStats>();
        stats->coolDown = cooldown;
        stats->damage = 10;
        stats->maxRange = maxRange;
        stats->critChance = 0;
        stats->accuracy = 1;
        card->Stats = stats;
        return card;
    }
    template <class S = WeaponStats>
    static S& StatsOf(const std::shared_ptr<WeaponCard>& card) {
        return *static_cast<S*>(card->Stats.get());
    }

    /// A weapon of `card` held by `p`, made as the player makes its weapons; with a
    /// piece when `piece` is given (placed on the fixture's grid).
    WeaponBase* Give(FirstPlayerController* p, const std::shared_ptr<WeaponCard>& card, UIDragItem* piece = nullptr) {
        const char* name = card->IsRangedWeapon() ? PlayerTemplates::RANGED_WEAPON : PlayerTemplates::MELEE_WEAPON;
        platform::GameObject* go = platform::Templates::Instantiate(name, p->WeaponContainer.get());
        auto* w = go->GetComponent<WeaponBase>();
        w->DragItem = piece;
        if (piece) w->tempEffectData = TempEffectData(piece->tempEffects);
        w->WeaponEnable(p, card);
        p->CurrentWeapons.emplace_back(w);
        w->AttachWeapon({0, -30, 0}, 0);
        return w;
    }
    /// A one-cell piece of `card` on the grid at (x, y).
    UIDragItem* Piece(const std::shared_ptr<WeaponCard>& card, int x = 0, int y = 0) {
        grid.AddCells({0, 0}, 5, 5);
        UIDragItem* piece = grid.AddPiece(card);
        EXPECT_TRUE(grid.Place(piece, {x, y}, {{0, 0}}));
        return piece;
    }
    /// A level-up effect of the run for the weapon type.
    template <class E = LevelUpEffect>
    std::shared_ptr<E> LevelUp(const char* key, int value, WeaponType type) {
        auto e = std::make_shared<E>();
        e->Key = key;
        e->value = value;
        e->WeaponType = type;
        run->GetEffects().GetList("levelup_effect")->push_back(e);
        return e;
    }
    static std::shared_ptr<Effect> WeaponEffect(const std::shared_ptr<WeaponCard>& card, const char* key, int value) {
        auto e = std::make_shared<Effect>();
        e->Key = key;
        e->value = value;
        card->WeaponEffects.push_back(e);
        return e;
    }
    /// Runs physics steps until the weapon fires (its shot count grows); the steps taken,
    /// or -1 when it never did within `limit`.
    static int StepsUntilShot(WeaponBase* w, int limit) {
        const int before = w->AttackTimes;
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (w->AttackTimes > before) return i;
        }
        return -1;
    }

    BagGrid grid;
};

} // namespace bagfire::test
