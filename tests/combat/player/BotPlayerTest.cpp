// Bots: their growth at creation and from wave to wave (standard and live mode), their
// arsenal's steps, their health at a wave's start, standing and walking, damage intake
// and invincibility, food they collect, fighting, and death until the next wave.
#include "PlayerFixture.h"

#include "combat/map/LootDriver.h"

#include "combat/map/MapHooks.h"
#include "combat/map/MapServices.h"
#include "combat/map/PickupLoot.h"
#include "combat/player/AIPlayerController.h"
#include "combat/units/CombatHooks.h"
#include "data/content/CharacterCard.h"
#include "data/content/ServerGameConfig.h"
#include "platform/render/Renderer2D.h"
#include "run/effects/StatEffect.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Builds the card of a thrusting blade. higher is the card an upgrade swaps it for; left null, the
// weapon cannot be upgraded, which the arsenal test uses.
std::shared_ptr<WeaponCard> BladeCard(int number, int level, std::shared_ptr<WeaponCard> higher = nullptr) {
    auto card = std::make_shared<WeaponCard>();
    card->CardNumber = number;
    card->ItemName = "Txt_Test_Blade";
    card->AttackType = AttackType::THRUST;
    card->EquipLevel = level;
    card->HigherLevelCard = std::move(higher);
    auto stats = std::make_shared<MeleeWeaponStats>();
    stats->coolDown = 30;
    stats->damage = 12;
    stats->maxRange = 150;
    card->Stats = stats;
    return card;
}

// A bot keeps its stats in its own UserInfo and RunData, apart from the local player's run. A full
// start fills the run state, calls InitAIData for the growth at creation and Init for the wave,
// then runs frames in a playing match. UpdateEffectValue replaces a value, and Stat reads it back.
class BotPlayerTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        MapServices::Install();
        ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Cooperation;
    }
    void TearDown() override {
        // The game mode, friendly fire and the map hooks live outside the fixture and would leak
        // into the next test, so they are put back before the base class tears down.
        ServerGameConfig::ins().mGameMode = ServerGameConfig::GameMode::Single;
        ServerGameConfig::ins().SetOpenFriendHurt(false);
        MapHooks::InstallDefaults();
        PlayerFixture::TearDown();
    }

    /// A bot from its template with a roster entry and a run state of its own, not set up.
    AIPlayerController* MakeBot(int maxHp = 40) {
        // Both members are replaced on each call, so Stat speaks of the bot made last, and values
        // of an earlier bot must be read before.
        botInfo = std::make_shared<UserInfo>();
        botInfo->AccountID = 20001;
        botRun = std::make_shared<RunData>(botInfo.get());
        botInfo->RunData = botRun;
        botInfo->Card = std::make_shared<CharacterCard>();
        botRun->UpdateEffectValue("stat_max_hp", maxHp);
        PlayerManager::ins().AddPlayer(botInfo);
        platform::GameObject* go = platform::Templates::Instantiate(AIPlayerController::TEMPLATE);
        auto* bot = go->GetComponent<AIPlayerController>();
        auto stats = std::make_shared<UnitStats>();
        // The unit's own 10 health is not what the bot fights with: Init takes the maximum from
        // stat_max_hp, 40 by default here.
        stats->Health = 10;
        stats->Speed = 300;
        bot->Stats = stats;
        bot->BindRecord(botInfo);
        driver->units.emplace_back(bot);
        return bot;
    }
    /// A bot through InitAIData and its wave's Init in a playing battle, dodging nothing.
    AIPlayerController* StartedBot(int maxHp = 40) {
        AIPlayerController* bot = MakeBot(maxHp);
        bot->InitAIData();
        // InitAIData raises the dodge, by 30 in the standard mode, so it is set to 0 afterwards
        // and before Init; otherwise hits in the tests could be dodged.
        botRun->UpdateEffectValue("stat_dodge", 0);
        bot->Init();
        SetMatch(MatchState::Playing);
        Frames(1);
        return bot;
    }
    int Stat(const char* key) const { return botRun->GetInt(key); }

    std::shared_ptr<UserInfo> botInfo;
    std::shared_ptr<RunData> botRun;
};

TEST_F(BotPlayerTest, CreationGrowthOfTheStandardAndTheLiveMode) {
    // A harvest in wave w gives 5 × (w + 1) health and w + 1 armour and dodge. In live wave 2 that
    // makes 6 × 5 + 6 × 10 = 90 health and 6 × 1 + 6 × 2 = 18 armour and dodge, the armour on top
    // of the starting 20. The expected numbers are gains, not totals.
    struct Case {
        ServerGameConfig::GameMode mode;
        int gameWave;
        int damage, armour, dodge, maxHp;
    };
    // Live mode before the third wave: six harvests each for waves 0 and 1.
    for (const Case c : {Case{ServerGameConfig::GameMode::Cooperation, 2, 0, 20, 30, 0},
                         Case{ServerGameConfig::GameMode::Live, 0, -80, 20, 0, 0},
                         Case{ServerGameConfig::GameMode::Live, 2, -80, 38, 18, 90}}) {
        ServerGameConfig::ins().mGameMode = c.mode;
        RunData::GameWave = c.gameWave;
        AIPlayerController* bot = MakeBot(40);
        const int damage = Stat("stat_percent_damage"), armour = Stat("stat_armor"), dodge = Stat("stat_dodge");
        bot->InitAIData();
        EXPECT_TRUE(bot->AIDataInitialised());
        EXPECT_EQ(Stat("stat_percent_damage") - damage, c.damage) << "wave " << c.gameWave;
        EXPECT_EQ(Stat("stat_armor") - armour, c.armour) << "wave " << c.gameWave;
        EXPECT_EQ(Stat("stat_dodge") - dodge, c.dodge) << "wave " << c.gameWave;
        EXPECT_EQ(Stat("stat_max_hp") - 40, c.maxHp) << "wave " << c.gameWave;
        EXPECT_EQ(botInfo->PlayerController, bot) << "the record links back to its bot";
        EXPECT_NE(run->GetInt("stat_armor"), Stat("stat_armor")) << "the local run state is untouched";
        platform::Object::Destroy(bot->gameObject());
        Frames(1);
    }
}

TEST_F(BotPlayerTest, EachWaveGrowsTheStatsByFixedStepsThreefoldInTheThirdLiveWave) {
    const char* keys[] = {"stat_max_hp",     "stat_percent_damage", "stat_attack_speed",
                          "stat_hp_regeneration", "stat_lifesteal", "stat_melee_damage",
                          "stat_ranged_damage",   "stat_elemental_damage", "stat_engineering"};
    // steps[i] belongs to keys[i], so the two lists must keep the same length and order.
    const int steps[] = {3, 5, 5, 1, 1, 2, 1, 1, 1};
    struct Case {
        ServerGameConfig::GameMode mode;
        // Multiplies the steps: 0 means no growth in wave 0, and 3 in live wave 2 gives
        // stat_max_hp 3 × 3 = 9.
        int gameWave, factor;
    };
    for (const Case c : {Case{ServerGameConfig::GameMode::Cooperation, 0, 0},
                         Case{ServerGameConfig::GameMode::Cooperation, 2, 1},
                         Case{ServerGameConfig::GameMode::Live, 2, 3}}) {
        ServerGameConfig::ins().mGameMode = c.mode;
        RunData::GameWave = c.gameWave;
        AIPlayerController* bot = MakeBot(40);
        std::vector<int> before;
        for (const char* k : keys) before.push_back(Stat(k));
        // InitAIData is not called, so the growth at creation cannot mix with the wave's steps.
        bot->AddAIData();
        for (size_t i = 0; i < std::size(keys); ++i)
            EXPECT_EQ(Stat(keys[i]) - before[i], steps[i] * c.factor) << keys[i] << " in wave " << c.gameWave;
        platform::Object::Destroy(bot->gameObject());
        Frames(1);
    }
}

TEST_F(BotPlayerTest, TheArsenalGainsAWeaponWhileASlotIsFreeElseTheLowestUpgrades) {
    RunData::GameWave = 1;
    AIPlayerController* bot = MakeBot();
    auto starter = BladeCard(500, 1);
    botInfo->Card->FirstWeapons = {starter};
    botRun->UpdateEffectValue("weapon_slot", 2);
    bot->AddAIData();
    ASSERT_EQ(botRun->Weapons.size(), 1u);
    EXPECT_EQ(botRun->Weapons[0]->CardNumber, 500) << "a first weapon of its character";

    // Six weapons of levels 2, 1, 1, ... with six slots: the first level-1 weapon moves up.
    botRun->RemoveAllWeapons();
    botRun->UpdateEffectValue("weapon_slot", 6);
    // Level 1 stands at places 1, 2 and 5, so card 601 is the one to upgrade. It is removed and
    // its higher card 701 is added at the end, which is why 701 comes last and not second.
    const int levels[] = {2, 1, 1, 3, 2, 1};
    for (int i = 0; i < 6; ++i)
        botRun->AddWeapon(BladeCard(600 + i, levels[i], BladeCard(700 + i, levels[i] + 1)), false);
    bot->AddAIData();
    ASSERT_EQ(botRun->Weapons.size(), 6u);
    std::vector<int> numbers;
    for (const auto& w : botRun->Weapons) numbers.push_back(w->CardNumber);
    EXPECT_EQ(numbers, (std::vector<int>{600, 602, 603, 604, 605, 701}));

    // Nothing left to upgrade and no slot: nothing changes; no first weapons: no new weapon.
    botRun->RemoveAllWeapons();
    // These cards have no higher card, so with all six slots taken there is neither an upgrade nor
    // room for a new weapon.
    for (int i = 0; i < 6; ++i) botRun->AddWeapon(BladeCard(800 + i, 4), false);
    bot->AddAIData();
    EXPECT_EQ(botRun->Weapons.size(), 6u);
    botRun->RemoveAllWeapons();
    botInfo->Card->FirstWeapons.clear();
    bot->AddAIData();
    EXPECT_TRUE(botRun->Weapons.empty());
}

TEST_F(BotPlayerTest, AWaveStartsWithTheRulesShareOfHealthNeverBelowOne) {
    struct Case {
        // Both rules are percentages of the maximum of 40: 50 % gives 20 and 30 % gives 12, while
        // 1 % is 0.4 and is raised to 1 so that the bot does not start without health.
        int startWave, nextWave, expected;
    };
    for (const Case c : {Case{100, 100, 40}, Case{50, 100, 20}, Case{1, 100, 1}, Case{100, 30, 12}}) {
        AIPlayerController* bot = MakeBot(40);
        bot->InitAIData();
        botRun->UpdateEffectValue("hp_start_wave", c.startWave);
        botRun->UpdateEffectValue("hp_start_next_wave", c.nextWave);
        // Init reads both rules and puts the next-wave one back to 100, so they have to be set
        // before it.
        bot->Init();
        EXPECT_EQ(bot->MaxStats.health, 40);
        EXPECT_EQ(bot->CurrentStats.health, c.expected) << c.startWave << " / " << c.nextWave;
        EXPECT_EQ(bot->CurHp, c.expected);
        EXPECT_EQ(Stat("hp_start_next_wave"), 100) << "a one-wave rule is spent";
        platform::Object::Destroy(bot->gameObject());
        Frames(1);
    }
}

TEST_F(BotPlayerTest, WithoutFiringOnTheMoveABotStandsAndEarnsTheStandingBonuses) {
    AIPlayerController* bot = MakeBot();
    bot->InitAIData();
    botRun->UpdateEffectValue("can_attack_while_moving", 0);
    auto bonus = std::make_shared<Effect>();
    bonus->Key = "stat_armor";
    bonus->value = 7;
    botRun->UpdateEffectValue("temp_stats_while_not_moving", EffectList{bonus});
    bot->Init();
    SetMatch(MatchState::Playing);
    const Vector2 start(bot->transform()->position());
    Frames(20);
    EXPECT_EQ(bot->CurrentMoveState, MoveState::Idle);
    EXPECT_EQ(bot->Rigidbody()->velocity(), Vector2{});
    EXPECT_EQ(Vector2(bot->transform()->position()), start);
    EXPECT_TRUE(bot->m_NotMovingBonusesApplied);
    // The bonus sits in the temporary stats and not among the run's lasting ones, so it can be
    // taken back when the bot walks.
    EXPECT_EQ(botRun->mTempStats->Stats().Raw("stat_armor"), 7);

    // Allowed to fire while moving, it walks at its speed and the standing bonus goes.
    CombatHooks::Get().ArenaRandomPoint = [](int) { return Vector2{400, 300}; };
    // The bot picks up the changed flag in the next frames without a new Init, and the fixed arena
    // point gives it a known place to walk to.
    botRun->UpdateEffectValue("can_attack_while_moving", 1);
    Frames(5);
    EXPECT_EQ(bot->CurrentMoveState, MoveState::Move);
    EXPECT_NEAR(bot->Rigidbody()->velocity().magnitude(), static_cast<float>(bot->CurrentStats.speed), 1.0f);
    EXPECT_FALSE(bot->m_NotMovingBonusesApplied);
    bot->GameRoundOver();
    EXPECT_EQ(bot->Rigidbody()->velocity(), Vector2{}) << "a round over stops the bot";
}

TEST_F(BotPlayerTest, HitsCountOnlyWhilePlayingAndADodgeableOneSwitchesTheHurtBoxOff) {
    AIPlayerController* bot = StartedBot(40);
    PlayerTestEnemy* e = MakeEnemy({300, 0});
    SetMatch(MatchState::Pause);
    EXPECT_EQ(bot->TakeDamage(10, MakeHit(10, e), true, false, nullptr, 1, false, true), HitOutcome{});
    EXPECT_EQ(bot->CurrentStats.health, 40) << "outside play nothing happens";
    SetMatch(MatchState::Playing);

    // A dodgeable hit that costs nothing still takes the hurt box away for the least window.
    const HitOutcome nothing = bot->TakeDamage(0, MakeHit(0, e), true, false, nullptr, 1, false, true);
    EXPECT_EQ(nothing.Lost, 0);
    // Invincibility has two parts, the flag and the switched-off collider. The flag is needed too,
    // because it turns away a direct call like the one below, which involves no contact.
    EXPECT_TRUE(bot->m_IsInvincible);
    EXPECT_FALSE(bot->GetHurtBox()->GetComponent<platform::Collider2D>()->enabled());
    EXPECT_NEAR(bot->InvincibilityTimer().GetTimeRemaining(), PlayerController::MIN_IFRAMES, 1e-4);
    EXPECT_EQ(bot->TakeDamage(10, MakeHit(10, e), true, false, nullptr, 1, false, true), HitOutcome{})
        << "invincible";
    Frames(12);
    EXPECT_FALSE(bot->m_IsInvincible);
    EXPECT_TRUE(bot->GetHurtBox()->GetComponent<platform::Collider2D>()->enabled()) << "back when the window ends";

    const HitOutcome hit = bot->TakeDamage(10, MakeHit(10, e), true, false, nullptr, 1, false, true);
    EXPECT_EQ(hit.Lost, 10);
    EXPECT_EQ(bot->CurrentStats.health, 30);
    EXPECT_EQ(bot->CurHp, 30);
    // 10/40 × 0.4 × 6.7 = 0.67 s is cut to 0.4 s. A hit of 1 gives 0.067 s and is raised to 0.2 s;
    // a hit of 4 gives 0.268 s and stays as it is.
    EXPECT_NEAR(bot->InvincibilityTimer().GetTimeRemaining(), 0.4f, 1e-4) << "10/40 x 0.4 x 6.7 is past the top";
    EXPECT_NEAR(bot->GetIframes(1), 0.2f, 1e-5);
    EXPECT_NEAR(bot->GetIframes(4), 4.0f / 40 * 0.4f * 6.7f, 1e-5);

    HitBox* heal = MakeHit(5, e);
    heal->is_healing = true;
    // 0.5 s lets the 0.4 s window run out, so that invincibility plays no part in the heal.
    Frames(25);
    // The healing flag turns the 5 damage into health, 30 + 5 = 35, and the outcome stays empty
    // because nothing was lost.
    EXPECT_EQ(bot->TakeDamage(5, heal, true, false, nullptr, 1, false, true), HitOutcome{});
    EXPECT_EQ(bot->CurrentStats.health, 35) << "a healing hit box heals";
}

TEST_F(BotPlayerTest, ArmourScalesADamageToTheNearestIntegerTiesToEvenAndAtLeastOne) {
    AIPlayerController* bot = StartedBot();
    bot->CurrentStats.armor = 15;  // coefficient 0.5
    // 5 × 0.5 = 2.5 goes to the even 2 and 7 × 0.5 = 3.5 to the even 4. 1 × 0.5 = 0.5 would round
    // to 0 and is raised to 1. Without armour 7 stays 7.
    struct Case {
        int damage;
        bool armour;
        int expected;
    };
    for (const Case c : {Case{5, true, 2}, Case{7, true, 4}, Case{1, true, 1}, Case{8, true, 4}, Case{7, false, 7}})
        EXPECT_EQ(bot->GetDamageValue(c.damage, nullptr, c.armour, false), c.expected) << c.damage;
}

TEST_F(BotPlayerTest, AHurtBotDrawsFoodAndItsHealGoesToTheBotNotTheLocalPlayer) {
    FirstPlayerController* local = StartedPlayer(100);
    local->CurrentStats.health = 50;
    AIPlayerController* bot = StartedBot(40);
    auto place = [](PickupType type) {
        auto* go = platform::Templates::Instantiate(MapServices::LootTemplate(static_cast<int>(type)));
        auto* l = go->GetComponent<PickupLoot>();
        l->InitData();
        return l;
    };
    PickupLoot* gold = place(PickupType::Gold);
    PickupLoot* food = place(PickupType::Food);
    auto collider = [](PickupLoot* l) { return l->gameObject()->GetComponentInChildren<platform::Collider2D>(true); };

    bot->OnItemAttractAreaEntered(collider(gold));
    EXPECT_EQ(gold->AttractedBy.get(), nullptr) << "a bot leaves gold alone";
    // At full health the food is not drawn but counted, so the bot can call it once a hit costs
    // health.
    bot->OnItemAttractAreaEntered(collider(food));
    EXPECT_EQ(food->AttractedBy.get(), nullptr) << "an unhurt bot keeps food for later";
    EXPECT_EQ(bot->ConsumablesInRange(), 1);
    bot->TakeDamage(10, MakeHit(10), false, false, nullptr, 1, true, true);
    EXPECT_EQ(food->AttractedBy.get(), bot->transform()) << "a hit that cost something calls the food";

    PickupLoot* more = place(PickupType::Food);
    bot->OnItemAttractAreaEntered(collider(more));
    EXPECT_EQ(more->AttractedBy.get(), bot->transform()) << "a hurt bot draws food at once";

    bot->OnItemPickupAreaEntered(collider(food));
    EXPECT_EQ(food->Collector(), bot);
    EXPECT_GT(bot->CurrentStats.health, 30) << "the food heals the bot";
    EXPECT_EQ(local->CurrentStats.health, 50) << "and not the local player";
    // The count is 0 again although the second food has not been picked up: it covers food kept
    // for later, not food already on its way.
    EXPECT_EQ(bot->ConsumablesInRange(), 0);
}

TEST_F(BotPlayerTest, FoodOnTheFloorFliesIntoTheAreasOfWhoeverNeedsItAndHealsThem) {
    FirstPlayerController* local = StartedPlayer(100);
    AIPlayerController* bot = StartedBot(40);
    botRun->UpdateEffectValue("can_attack_while_moving", 0);  // the bot holds its place
    // The two stand 2000 apart, so a food 100 away from one is 1900 from the other and out of its
    // reach.
    local->transform()->SetPosition({-1000, 0, 0});
    bot->transform()->SetPosition({1000, 0, 0});
    local->CurrentStats.health = 50;
    bot->CurrentStats.health = 20;
    auto* floor = platform::GameObject::Create("floor")->AddComponent<LootDriver>();
    auto place = [floor](Vector2 at) {
        auto* go = platform::Templates::Instantiate(MapServices::LootTemplate(static_cast<int>(PickupType::Food)));
        auto* l = go->GetComponent<PickupLoot>();
        go->transform()->SetPosition({at.x, at.y, 0});
        // The push-back ends where the food already lies, so it does not fly off before an area
        // draws it.
        l->PushBackDestination = {at.x, at.y, 0};
        l->InitData();
        floor->loot.emplace_back(l);
        return l;
    };
    PickupLoot* forLocal = place({-900, 0});
    PickupLoot* forBot = place({1100, 0});
    for (int i = 0; i < 200 && (!forLocal->Collector() || !forBot->Collector()); ++i) Frames(1);
    EXPECT_EQ(forLocal->Collector(), local) << "the local player's areas draw and take loot";
    EXPECT_EQ(forBot->Collector(), bot);
    // A food heals 3: 50 becomes 53 and 20 becomes 23. If one player got both heals, its health
    // would rise by 6.
    EXPECT_EQ(local->CurrentStats.health, 53);
    EXPECT_EQ(bot->CurrentStats.health, 23) << "each heals by its own food";
}

TEST_F(BotPlayerTest, ABotFightsWithTheWeaponsOfItsRunState) {
    AIPlayerController* bot = MakeBot(40);
    // The card is in the run before Init, which builds the weapon objects from the run's cards and
    // hangs them under WeaponContainer.
    botRun->AddWeapon(BladeCard(900, 1), false);
    bot->InitAIData();
    bot->Init();
    ASSERT_EQ(bot->CurrentWeapons.size(), 1u);
    EXPECT_EQ(bot->CurrentWeapons[0]->transform()->parent(), bot->WeaponContainer.get());
    SetMatch(MatchState::Playing);
    // Placed relative to the bot, 80 to its right and within the blade's range of 150, so the test
    // does not depend on where the bot stands.
    PlayerTestEnemy* e = MakeEnemy(Vector2(bot->transform()->position()) + Vector2{80, 0}, 30);
    for (int i = 0; i < 300 && !e->IsDead; ++i) Frames(1);
    EXPECT_TRUE(e->IsDead) << "the bot's blade kills what stands beside it";
}

TEST_F(BotPlayerTest, ADeadBotLeavesTheBattleUntilTheNextWave) {
    AIPlayerController* bot = MakeBot(40);
    botRun->AddWeapon(BladeCard(901, 1), false);
    bot->InitAIData();
    bot->Init();
    SetMatch(MatchState::Playing);
    std::vector<int> order;
    bot->AddUnitDead(CombatCallback<Unit*, Unit*>::Owned(*bot, 1, [&](Unit*, Unit*) { order.push_back(1); }));
    bot->AddUnitDead(CombatCallback<Unit*, Unit*>::Owned(*bot, 2, [&](Unit*, Unit*) { order.push_back(2); }));
    bot->TakeDamage(1000, nullptr, false, false, nullptr, 1, true, true);
    ASSERT_TRUE(bot->IsDead);
    EXPECT_EQ(order, (std::vector<int>{2, 1})) << "the last registered first";
    EXPECT_TRUE(bot->CurrentWeapons.empty());
    // Renderers and colliders are switched off while the object stays active, because the same bot
    // is started again in the next wave.
    for (auto* r : bot->gameObject()->GetComponentsInChildren<platform::Renderer2D>(true)) EXPECT_FALSE(r->enabled());
    for (auto* c : bot->gameObject()->GetComponentsInChildren<platform::Collider2D>(true)) EXPECT_FALSE(c->enabled());
    bot->Die(nullptr, {}, false);
    EXPECT_EQ(order.size(), 2u) << "dying twice runs nothing twice";
    Frames(50);
    EXPECT_TRUE(bot->gameObject()->activeSelf()) << "the object stays for the next wave";

    // A new wave runs in this order: CleanUp first, then Init, after which the bot is alive at
    // full health, its hurt box works and its weapon is rebuilt from the card, which stays in the
    // run after death.
    bot->CleanUp();
    RunData::GameWave = 1;
    bot->Init();
    EXPECT_FALSE(bot->IsDead);
    EXPECT_EQ(bot->CurrentStats.health, bot->MaxStats.health);
    EXPECT_EQ(bot->CurrentWeapons.size(), 1u);
    EXPECT_TRUE(bot->GetHurtBox()->GetComponent<platform::Collider2D>()->enabled());
}

TEST_F(BotPlayerTest, UnderFriendlyFireABotTakesTheNeutralLayers) {
    // Set before MakeBot, since the layers are chosen while the bot is created and bound; no Init
    // runs here.
    ServerGameConfig::ins().SetOpenFriendHurt(true);
    AIPlayerController* bot = MakeBot();
    EXPECT_EQ(bot->gameObject()->layer(), platform::LayerMask::NameToLayer("AIPlayer"));
    EXPECT_EQ(bot->GetHurtBox()->gameObject()->layer(), platform::LayerMask::NameToLayer("Neutral_Projectiles"));
}

TEST_F(BotPlayerTest, TheLiveModesHarvestRaisesHealthArmourAndDodgeByTheWave) {
    RunData::GameWave = 3;
    AIPlayerController* bot = StartedBot(40);
    const int hp = Stat("stat_max_hp"), armour = Stat("stat_armor"), dodge = Stat("stat_dodge");
    // -1 stands for the current wave: wave 3 gives 5 × 4 = 20 health and 4 armour and dodge.
    bot->AddAIDataEffects(-1);
    EXPECT_EQ(Stat("stat_max_hp") - hp, 20);
    EXPECT_EQ(Stat("stat_armor") - armour, 4);
    EXPECT_EQ(Stat("stat_dodge") - dodge, 4);
    EXPECT_EQ(bot->MaxStats.health, hp + 20) << "the stats follow at once";
    // An explicit 0 harvests for wave 0 and not for the current one: 5 more health, 20 + 5 = 25.
    bot->AddAIDataEffects(0);
    EXPECT_EQ(Stat("stat_max_hp") - hp, 25);
}

} // namespace
} // namespace bagfire::test
