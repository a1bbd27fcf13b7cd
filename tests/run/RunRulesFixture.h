/*
 * Gives rule tests an empty GameData and ItemServiceContent, plus a RunData registered as the
 * local player. SetUp installs all three, and a derived fixture then fills the content through the
 * Add helpers, which append a card and return it for further changes. The content is shared by
 * pointer, so cards added after SetUp are visible to the rules. The run is registered but not
 * reset here; a test or derived fixture calls Reset itself.
 */
#pragma once
// A small master content built in code, installed as the content the run rules
// read, and a local run state on it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PropCard.h"
#include "data/content/UnitStats.h"
#include "data/content/WeaponCard.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/RunHooks.h"
#include "run/effects/Effect.h"
#include "run/effects/EffectKinds.h"
#include "run/effects/StatEffect.h"
#include "ScriptedRandom.h"

namespace bagfire::test {

// Makes an effect with no list name, for a card that changes the stat named by key directly.
inline std::shared_ptr<Effect> Plain(const char* key, int value) {
    auto e = std::make_shared<Effect>();
    e->Key = key;
    e->value = value;
    return e;
}

// Makes a stat effect that also names, in EffectKey, the list it belongs to, such as
// stats_next_wave; key stays the stat it changes.
inline std::shared_ptr<StatEffect> ListStat(const char* list, const char* key, int value) {
    auto e = std::make_shared<StatEffect>();
    e->EffectKey = list;
    e->Key = key;
    e->value = value;
    return e;
}

class RunRulesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEffectKinds();
        content = std::make_shared<GameData>();
        items = std::make_shared<ItemServiceContent>();
        // The lambda holds its own shared_ptr to this content, so the hook never depends on the
        // fixture's member staying alive.
        RunHooks::Get().Content = [c = content] { return c; };
        ItemService::ins().SetContent(items);
        RunData::SetIns(&run);
    }
    // The run is a member and dies with the fixture, so the registered pointer is dropped first. A
    // derived TearDown must still call this one.
    void TearDown() override { RunData::SetIns(nullptr); }

    std::shared_ptr<WeaponCard> AddWeaponCard(int number, const std::string& name, int level, AttackType attack,
                                              std::vector<CardType> classes = {}) {
        auto w = std::make_shared<WeaponCard>();
        // ID is the card's position in its list, here and in the other card helpers. Saved runs
        // store these IDs, so cards may only be appended: removing or reordering them would make
        // an ID point at another card.
        w->ID = static_cast<int>(content->AllWeapon.size());
        w->CardNumber = number;
        w->ItemName = name;
        w->EquipLevel = level;
        w->AttackType = attack;
        // Derived so the two attack fields agree: SHOOT is ranged, and every other attack type
        // counts as melee.
        w->WeaponAttackType = attack == AttackType::SHOOT ? WeaponAttackType::Range : WeaponAttackType::Melee;
        w->WeaponDefaultLock = true;
        w->CardTypes = std::move(classes);
        content->AllWeapon.push_back(w);
        return w;
    }
    std::shared_ptr<PropCard> AddPropCard(int number, int level, std::shared_ptr<Effect> effect = nullptr) {
        auto p = std::make_shared<PropCard>();
        p->ID = static_cast<int>(content->AllProp.size());
        p->CardNumber = number;
        p->ItemName = "Txt_Prop_" + std::to_string(number);
        p->PropLevel = level;
        p->PropDefaultLock = true;
        // Without an effect the list stays empty instead of holding a null entry.
        if (effect) p->Effects.push_back(std::move(effect));
        content->AllProp.push_back(p);
        return p;
    }
    std::shared_ptr<LevelUpCard> AddLevelUpCard(int number, int level, std::shared_ptr<Effect> effect = nullptr) {
        auto c = std::make_shared<LevelUpCard>();
        c->ID = static_cast<int>(content->AllLevelUpCards.size());
        c->CardNumber = number;
        c->ItemName = "Txt_LevelUp_" + std::to_string(number);
        c->LevelUpCardLevel = level;
        if (effect) c->Effects.push_back(std::move(effect));
        content->AllLevelUpCards.push_back(c);
        return c;
    }
    std::shared_ptr<CharacterCard> AddCharacterCard(int number, std::shared_ptr<Effect> effect = nullptr) {
        auto c = std::make_shared<CharacterCard>();
        c->ID = static_cast<int>(content->AllCharacter.size());
        c->CardNumber = number;
        c->ItemName = "Txt_Role_" + std::to_string(number);
        c->DefaultLockState = true;
        if (effect) c->Effects.push_back(std::move(effect));
        content->AllCharacter.push_back(c);
        return c;
    }
    std::shared_ptr<DifficultyCard> AddDifficultyCard(int level) {
        auto d = std::make_shared<DifficultyCard>();
        d->ID = static_cast<int>(content->AllDifficulty.size());
        // The number follows the level while ID follows the position: adding levels 0 and 4 gives
        // numbers 3000 and 3004 but IDs 0 and 1.
        d->CardNumber = 3000 + level;
        d->ItemName = "Txt_Diff_" + std::to_string(level);
        d->DifficultyLevel = level;
        content->AllDifficulty.push_back(d);
        return d;
    }
    // Puts one object into both the monster list and the item service's elites, so a lookup
    // through either gives the same settings pointer.
    std::shared_ptr<MonsterSettings> AddElite(int number) {
        auto m = std::make_shared<MonsterSettings>();
        m->Nubmer = number;
        // Elites get real, if default, settings because a resumed elite spawn is expected to carry
        // a non-null UnitStats.
        m->Settings = std::make_shared<UnitStats>();
        content->AllMonsters.push_back(m);
        items->Elites.push_back(m);
        return m;
    }

    std::shared_ptr<GameData> content;
    std::shared_ptr<ItemServiceContent> items;
    RunData run;
};

} // namespace bagfire::test
