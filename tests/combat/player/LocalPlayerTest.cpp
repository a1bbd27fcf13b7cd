// The local player: how a hit is received (invincibility after hits and from weapons,
// armour and shield, reflection and dodge counters), the player display, loot in the
// attract circle, life steal, and death with the last-chance offer, the revive check
// and the revive.
#include "PlayerFixture.h"

#include "combat/player/PlayerDisplays.h"
#include "combat/weapons/MeleeWeapon.h"
#include "data/content/GoodsConfig.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIServices.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/effects/OtherEffects.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

// Each call builds a new card, so effects pushed onto it for one weapon cannot turn up on another.
// Damage 10, cooldown 60 and range 150 are the same for every weapon here; the tests vary only the
// effects.
std::shared_ptr<WeaponCard> MeleeCard(int number = 9001) {
    auto card = std::make_shared<WeaponCard>();
    card->CardNumber = number;
    card->ItemName = "Txt_Test_Blade";
    card->AttackType = AttackType::THRUST;
    auto stats = std::make_shared<MeleeWeaponStats>();
    stats->coolDown = 60;
    stats->damage = 10;
    stats->maxRange = 150;
    card->Stats = stats;
    return card;
}

class LocalPlayerTest : public PlayerFixture {
protected:
    /// A melee weapon held by `p` whose card carries the weapon effects given.
    WeaponBase* GiveWeapon(FirstPlayerController* p, std::vector<std::pair<const char*, int>> weaponEffects = {}) {
        // The effects go onto the card before WeaponEnable receives it, so the weapon is enabled
        // with its full set. An empty list is allowed and gives a weapon without effects.
        auto card = MeleeCard();
        for (auto [key, value] : weaponEffects) {
            auto e = std::make_shared<Effect>();
            e->Key = key;
            e->value = value;
            card->WeaponEffects.push_back(e);
        }
        platform::GameObject* go =
            platform::Templates::Instantiate(PlayerTemplates::MELEE_WEAPON, p->WeaponContainer.get());
        auto* w = go->GetComponent<WeaponBase>();
        w->WeaponEnable(p, card);
        // The weapon is entered in CurrentWeapons by hand, because this route does not pass
        // through the backpack. The returned pointer is only for inspection; the game object keeps
        // the component.
        p->CurrentWeapons.emplace_back(w);
        return w;
    }
    /// A dodge for every dodgeable hit.
    static void AlwaysDodge(FirstPlayerController* p, RunData& run) {
        // Both settings are needed. The cap is a percentage and the dodge a fraction held under
        // it, so 1.0 counts in full only with the cap at 100. The dodge is written straight into
        // CurrentStats, and a later UpdatePlayerStats would work it out again from stat_dodge.
        run.UpdateEffectValue("dodge_cap", 100);
        p->CurrentStats.dodge = 1.0f;
    }
};

TEST_F(LocalPlayerTest, ADodgeableHitGrantsShortInvincibilityAndARuleHitNone) {
    FirstPlayerController* p = StartedPlayer(100);
    AlwaysDodge(p, *run);
    PlayerTestEnemy* e = MakeEnemy({200, 0});
    const HitOutcome dodged = p->TakeDamage(30, MakeHit(30, e), true, true, nullptr, 1, false, true);
    EXPECT_EQ(dodged.Dodged, 1);
    EXPECT_TRUE(p->m_IsInvincible) << "a dodged hit still grants the least window";
    EXPECT_NEAR(p->InvincibilityTimer().GetTimeRemaining(), PlayerController::MIN_IFRAMES, 1e-4);
    // The dodge chance is still 100 %, so a roll made here would report Dodged as 1. The empty
    // outcome shows that invincibility is checked before the dodge is rolled.
    EXPECT_EQ(p->TakeDamage(30, MakeHit(30, e), true, true, nullptr, 1, false, true), HitOutcome{})
        << "invincible: ignored";

    // A second player takes the next hit because the first is still within its invincibility
    // window, which would hide whether this kind of hit grants one.
    FirstPlayerController* q = StartedPlayer(100);
    platform::Object::Destroy(p->gameObject());
    q->TakeDamage(5, nullptr, false, false, nullptr, 1, true, true);
    EXPECT_EQ(q->CurrentStats.health, 95);
    EXPECT_FALSE(q->m_IsInvincible) << "a hit that cannot be dodged grants nothing";
}

// The raw window is 2.68 s times the share of maximum health lost: 50 of 100 gives 1.34, 2 gives
// 0.0536 and 10 gives 0.268. It is then held between 0.2 s and 0.4 s, and in the endless waves
// both limits are divided by the factor.
TEST_F(LocalPlayerTest, InvincibilityLastsWithTheShareOfHealthLostWithinItsLimits) {
    struct Case {
        int wave;
        float lost, expected;
    };
    // GameWave counts from 0, so 33 stands for the coming wave 34. With a factor above 2 the
    // shortened upper limit, 0.4 / f, lies below the plain lower limit of 0.2, so scaling only one
    // of the limits would fail one of the last two rows.
    const float f = RunData::GetEndLessFactor(34);  // the coming wave 34: above 2
    ASSERT_GT(f, 2.0f);
    const Case cases[] = {
        {0, 50, 0.4f},        // 1.34 held at the most
        {0, 2, 0.2f},         // 0.0536 raised to the least
        {0, 10, 0.268f},      // in between
        {33, 50, 0.4f / f},   // the endless factor shortens both limits
        {33, 2, 0.2f / f},
    };
    FirstPlayerController* p = StartedPlayer(100);
    for (const Case& c : cases) {
        RunData::GameWave = c.wave;
        EXPECT_NEAR(p->GetIframes(c.lost), c.expected, 1e-5) << "wave " << c.wave << " lost " << c.lost;
    }
}

// The coefficients agree with 15 / (15 + armour): 15 / 20 = 0.75 and 15 / 300 = 0.05. The shield
// reduction is applied first and nothing is rounded in between, so 10 becomes 7, then 5.25, then
// 5. Armour first with rounding would give 8, then 5.6, and end at 6.
TEST_F(LocalPlayerTest, ArmourAndTheShieldReductionShapeTheDamage) {
    struct Case {
        int armour;
        float shield;
        int reduction;
        bool armourApplied;
        int expected;
    };
    const Case cases[] = {
        {5, 0, 0, true, 8},     // coefficient 0.75: 7.5 rounds to even 8
        {285, 0, 0, true, 1},   // coefficient 0.05: 0.5 raised to 1
        {5, 3, 30, true, 5},    // shield up: 10 - 30 % = 7, then 5.25
        {5, 0, 30, true, 8},    // no shield: no reduction
        {5, 3, 30, false, 7},   // no armour: the reduced value
    };
    for (const Case& c : cases) {
        FirstPlayerController* p = StartedPlayer(100);
        // Rows without a reduction get no weapon at all, so they also cover a player with empty
        // hands.
        if (c.reduction) GiveWeapon(p, {{"effect_damage_reduction_with_def", c.reduction}});
        // Armour and shield are written directly because the values are read from CurrentStats.
        // UpdatePlayerStats must not run after this, since it would take the armour from
        // stat_armor again.
        p->CurrentStats.armor = c.armour;
        p->CurrentStats.def = c.shield;
        EXPECT_EQ(p->GetDamageValue(10, nullptr, c.armourApplied, false), c.expected)
            << "armour " << c.armour << " shield " << c.shield << " reduction " << c.reduction;
        // The frame after the destroy lets the player go before the next row makes its own, so two
        // players do not share the scene.
        platform::Object::Destroy(p->gameObject());
        Frames(1);
    }
}

TEST_F(LocalPlayerTest, AnInvincibleWeaponAbsorbsEveryHitAndHealsItBack) {
    FirstPlayerController* p = StartedPlayer(100);
    WeaponBase* w = GiveWeapon(p, {{"effect_invincibility_on_hit", 1}});
    PlayerTestEnemy* e = MakeEnemy({200, 0});
    ASSERT_TRUE(w->CanEnterInvincible() || w->invincibleCoolDownTime == 0);
    // A cooldown below zero lets the very next hit open the weapon's window. The hits here are not
    // dodgeable, so the player's own invincibility plays no part and what is absorbed is the
    // weapon's doing.
    w->invincibleCoolDownTime = -1;
    p->TakeDamage(10, MakeHit(10, e), false, false, nullptr, 1, false, true);
    EXPECT_EQ(p->CurrentStats.health, 90) << "the hit that starts the window still lands";
    EXPECT_TRUE(w->IsInvincible());
    // Each of these hits would kill a player with 90 health. Within the window they are added up
    // on the weapon instead: 1000 + 500 = 1500. The first hit of 10 is not in the sum because it
    // landed.
    p->TakeDamage(1000, MakeHit(1000, e), false, false, nullptr, 1, false, true);
    p->TakeDamage(500, MakeHit(500, e), false, false, nullptr, 1, false, true);
    EXPECT_EQ(p->CurrentStats.health, 90);
    EXPECT_FLOAT_EQ(w->damageWhenInvinciblility, 1500);
}

TEST_F(LocalPlayerTest, ReflectionAndDodgeCountersOfNothingDealNothing) {
    FirstPlayerController* p = StartedPlayer(100);
    PlayerTestEnemy* e = MakeEnemy({200, 0}, 100);
    // No weapon reflects: the attacker takes nothing (not the damage path's least hit of 1).
    p->TakeDamage(20, MakeHit(20, e), false, false, nullptr, 1, false, true);
    EXPECT_EQ(e->CurrentStats.health, 100);
    // Half of the 20 dealt is 10, so the attacker falls from 100 to 90. The weapon stays in hand
    // for the rest of the test, and the dodged hits below reflect nothing because they deal
    // nothing.
    GiveWeapon(p, {{"effect_reverse_damage_pct", 50}});
    p->TakeDamage(20, MakeHit(20, e), false, false, nullptr, 1, false, true);
    EXPECT_EQ(e->CurrentStats.health, 90) << "half of what was dealt comes back";

    // The entry deals 100 % of stat_armor to the attacker when its chance comes up. At chance 0
    // the roll always fails, which must skip the damage altogether rather than pass on a 0 that
    // the damage path would raise to 1.
    auto never = AddToList<ChanceStatDamageEffect>("dmg_on_dodge", "stat_armor", 100);
    never->Chance = 0;
    AlwaysDodge(p, *run);
    p->m_IsInvincible = false;
    p->TakeDamage(20, MakeHit(20, e), true, true, nullptr, 1, false, true);
    EXPECT_EQ(e->CurrentStats.health, 90) << "a counter that rolled nothing deals nothing";
    never->Chance = 100;
    run->UpdateEffectValue("stat_armor", 20);
    // The dodged hit above has started an invincibility window. Unless the flag is cleared, this
    // hit would be ignored before any dodge and no counter would be rolled. With armour 20 the
    // counter deals 20, so 90 becomes 70.
    p->m_IsInvincible = false;
    p->TakeDamage(20, MakeHit(20, e), true, true, nullptr, 1, false, true);
    EXPECT_EQ(e->CurrentStats.health, 70);
}

TEST_F(LocalPlayerTest, TwoLifeStealsWithinATenthOfASecondHealOnce) {
    FirstPlayerController* p = StartedPlayer(100);
    // Health starts well below the maximum so that each heal of 1 has room to show; at full health
    // a closed gate and a capped heal would look the same.
    p->CurrentStats.health = 50;
    EventHelper::DispatchOnLifeSteal(1);
    Frames(2);
    EventHelper::DispatchOnLifeSteal(1);
    EXPECT_EQ(p->CurrentStats.health, 51);
    Frames(4);
    EventHelper::DispatchOnLifeSteal(1);
    EXPECT_EQ(p->CurrentStats.health, 52) << "the gate opens again after 0.1 s";
    // This event follows a life steal in the same frame and still heals its full 3, so the gate
    // applies to life steal and not to healing in general.
    EventHelper::DispatchOnHealingEffect(3);
    EXPECT_EQ(p->CurrentStats.health, 55) << "the healing event heals the local player";
}

/// A piece of loot the attract circle can catch.
class TestLoot : public platform::Component, public IPlayerLoot {
public:
    // The two kinds exclude each other: IsGold is the opposite of this flag. A null attractedBy
    // means the piece is still waiting, and picked counts the calls to Pickup so that a double
    // pickup would show.
    bool consumable = true;
    platform::Transform* attractedBy = nullptr;
    int picked = 0;
    const platform::Object& LootObject() const override { return *this; }
    bool IsConsumable() const override { return consumable; }
    bool IsGold() const override { return !consumable; }
    void Pickup() override { ++picked; }
    void SetConsumablesAttractedBy(platform::Transform* target) override { attractedBy = target; }
};

TEST_F(LocalPlayerTest, AConsumableWaitsAtFullHealthUntilAHitCostsSomething) {
    FirstPlayerController* p = StartedPlayer(100);
    auto* food = platform::GameObject::Create("food")->AddComponent<TestLoot>();
    // The collider sits on the same game object as the loot, because the player is handed only the
    // collider and has to find the loot from it.
    auto* foodCollider = food->gameObject()->AddComponent<platform::CircleCollider2D>();
    auto* gold = platform::GameObject::Create("gold")->AddComponent<TestLoot>();
    gold->consumable = false;
    auto* goldCollider = gold->gameObject()->AddComponent<platform::CircleCollider2D>();

    p->OnItemAttractAreaEntered(goldCollider);
    EXPECT_EQ(gold->attractedBy, p->transform()) << "gold flies at once";
    p->OnItemAttractAreaEntered(foodCollider);
    EXPECT_EQ(food->attractedBy, nullptr) << "food waits while the player is unhurt";
    EXPECT_EQ(p->ConsumablesInRange(), 1);
    // The hit goes through the whole damage path but costs no health. Waiting food is released by
    // health actually lost, not by being hit, so it has to stay where it is.
    p->TakeDamage(0, nullptr, false, false, nullptr, 1, true, true);
    EXPECT_EQ(food->attractedBy, nullptr) << "a hit that costs nothing sends nothing";
    p->TakeDamage(5, nullptr, false, false, nullptr, 1, true, true);
    EXPECT_EQ(food->attractedBy, p->transform());
    // Picking the food up also takes it off the list of waiting consumables; an entry left behind
    // would keep the count at 1.
    p->OnItemPickupAreaEntered(foodCollider);
    EXPECT_EQ(food->picked, 1);
    EXPECT_EQ(p->ConsumablesInRange(), 0);
}

/// A display with the four bars and texts, as the head-up display hands over.
class TestDisplay : public platform::Component, public IPlayerDisplay {
public:
    // The test fills in these pointers and the scene owns the objects behind them. Null is what
    // the display hands over for a part that was not made.
    platform::ui::Image* health = nullptr;
    platform::ui::Image* shield = nullptr;
    platform::ui::Text* healthText = nullptr;
    platform::ui::Text* shieldText = nullptr;
    int healthViews = 0;
    // Starts at -1 so that a bank of 0 reported to the display can be told from no report at all.
    int banked = -1;
    const platform::Object& DisplayObject() const override { return *this; }
    platform::ui::Image* HealthSlider() const override { return health; }
    platform::ui::Text* HealthLabel() const override { return healthText; }
    platform::ui::Image* DefSlider() const override { return shield; }
    platform::ui::Text* DefLabel() const override { return shieldText; }
    void UpdateHealthUINew(const LiveStats&) override { ++healthViews; }
    void UpdateDamageVignette(float, float) override {}
    void UpdateNoPickCoins(int bonusGold) override { banked = bonusGold; }
};

TEST_F(LocalPlayerTest, TheDisplayShowsHealthAndTheShieldRowOnlyWithAShield) {
    FirstPlayerController* p = StartedPlayer(80);
    auto* root = platform::GameObject::Create("display");
    auto* d = root->AddComponent<TestDisplay>();
    d->health = platform::GameObject::Create("hp", root)->AddComponent<platform::ui::Image>();
    d->healthText = platform::GameObject::Create("hpText", root)->AddComponent<platform::ui::Text>();
    // The shield picture and its text share a row of their own, since the player hides the whole
    // row when there is no shield. Directly under the root, hiding the row would hide the health
    // bar too.
    platform::GameObject* row = platform::GameObject::Create("defRow", root);
    d->shield = platform::GameObject::Create("def", row)->AddComponent<platform::ui::Image>();
    d->shieldText = platform::GameObject::Create("defText", row)->AddComponent<platform::ui::Text>();
    p->SetPlayerBank(d);

    p->CurrentStats.health = 60;
    // With the last argument true the bar jumps to 60 / 80 = 0.75 at once. The call further down
    // passes false, and its new fill is only checked after time has passed.
    p->UpdateHealthUI(60, 80, true);
    EXPECT_FLOAT_EQ(d->health->fillAmount(), 0.75f);
    EXPECT_EQ(d->healthText->text(), "60");
    EXPECT_FALSE(row->activeSelf());
    EXPECT_GE(d->healthViews, 1);

    // The label cuts the fraction off and shows 20, while the bar uses the exact value against
    // maximum health: 20.7 / 80 = 0.25875.
    p->CurrentStats.def = 20.7f;
    p->UpdateHealthUI(20, 80, false);
    EXPECT_TRUE(row->activeSelf());
    EXPECT_EQ(d->shieldText->text(), "20");
    platform::Engine::StepSeconds(0.6);
    EXPECT_FLOAT_EQ(d->health->fillAmount(), 0.25f) << "the bar animates to the new fill";
    EXPECT_NEAR(d->shield->fillAmount(), 20.7f / 80, 1e-5);

    run->SetBonusGold(7);
    EXPECT_EQ(d->banked, 7) << "banked gold reaches the bound display";
    platform::Object::Destroy(root);
    Frames(1);
    EXPECT_EQ(p->PlayerBank(), nullptr);
    p->UpdateHealthUI(10, 80, false);  // a display that went is left alone
}

// ---- Death.

class LocalPlayerDeath : public LocalPlayerTest {
protected:
    // The base set-up runs first because the hooks and services are then replaced with recorders.
    // They capture this, so they may only be called while the fixture lives. The closing step
    // gives the new menus a frame before a test uses them.
    void SetUp() override {
        LocalPlayerTest::SetUp();
        menus = platform::GameObject::Create("UIManagers")->AddComponent<UIManagers>();
        PlayerHooks::Get().GamePause = [this](bool pause) { pauses.push_back(pause); };
        PlayerHooks::Get().KillAllEnemies = [this] { ++killAll; };
        UIServices::Get().ShowAD = [this](int style, std::function<void()> success, std::function<void()>,
                                          std::function<void()>) {
            ++adsAsked;
            EXPECT_EQ(style, 3);
            // The success callback is kept rather than called, so a test decides when the ad ends,
            // and how often it reports. Returning true tells the caller that the ad was taken on;
            // the other two callbacks are dropped.
            pendingAd = std::move(success);
            return true;
        };
        UIServices::Get().ReportEvent = [this](const std::string& name, const std::string&) { events.push_back(name); };
        platform::Engine::Step();
    }
    FirstPlayerController* DyingPlayer() {
        FirstPlayerController* p = StartedPlayer(50);
        // The listener is registered for all lives because a revive must not remove it: the
        // last-chance test revives the player once and still expects the second death to be
        // counted here.
        p->AddUnitDead(CombatCallback<Unit*, Unit*>::Unowned([this](Unit*, Unit*) { ++finalDeaths; }),
                       ListenerScope::AllLives);
        return p;
    }
    static void Kill(FirstPlayerController* p) { p->TakeDamage(1000, nullptr, false, false, nullptr, 1, true, true); }
    UIMenuAdTips* ShownOffer() {
        // The dialog does not have to be up in the frame of the death, so a few frames are allowed
        // for it. A null result means that the offer did not become an overlay within five steps.
        for (int i = 0; i < 5 && !menus->IsOverlayMenu(MenuType::MenuAdTips); ++i) platform::Engine::Step();
        auto* tips = menus->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips);
        return tips && menus->IsOverlayMenu(tips) ? tips : nullptr;
    }
    static void Press(platform::Component* menu, const std::string& path) {
        auto* b = platform::ui::UIView::Of(menu)->Find<platform::ui::Button>(path);
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after a
        // missing button still run and may fail as well.
        ASSERT_NE(b, nullptr) << path;
        b->Press();
    }

    UIManagers* menus = nullptr;
    std::vector<bool> pauses;
    std::vector<std::string> events;
    int killAll = 0, adsAsked = 0, finalDeaths = 0;
    std::function<void()> pendingAd;
};

TEST_F(LocalPlayerDeath, TheLastChanceOfferGrantsOnceHoweverOftenItIsConfirmed) {
    difficulty->DifficultyLevel = 1;
    FirstPlayerController* p = DyingPlayer();
    Kill(p);
    EXPECT_TRUE(p->IsDead);
    EXPECT_EQ(pauses, std::vector<bool>{true});
    UIMenuAdTips* tips = ShownOffer();
    ASSERT_NE(tips, nullptr);
    Press(tips, "UseSkill/BtnOk");
    Press(tips, "UseSkill/BtnOk");
    EXPECT_EQ(adsAsked, 1) << "a second press while the ad plays asks for nothing";
    ASSERT_TRUE(pendingAd);
    pendingAd();
    pendingAd();  // an ad provider that reports twice
    // The revive is not finished inside the callback; this time lets it play out before the state
    // is read. Health is then the full maximum of 50.
    platform::Engine::StepSeconds(0.5);
    EXPECT_FALSE(p->IsDead);
    EXPECT_EQ(p->CurrentStats.health, 50);
    EXPECT_EQ(run->GameFailUseSkillTimes, 1);
    EXPECT_EQ(killAll, 1);
    EXPECT_EQ(finalDeaths, 0);
    // Pause and resume must come in pairs. A second false here would mean that the repeated ad
    // report had run the resume again.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "DieUseSkillAD"), 1);
    EXPECT_FALSE(menus->IsOverlayMenu(tips));
    EXPECT_TRUE(p->m_IsInvincible) << "2 s of safety after the revive";
    EXPECT_EQ(p->transform()->position(), platform::Vector3{});

    // The skill is used: the next death goes straight to the revive check.
    platform::Engine::StepSeconds(2.1);
    Kill(p);
    EXPECT_FALSE(p->SkillOfferOpen());
    EXPECT_EQ(finalDeaths, 1) << "no revive to offer: the final death";
}

TEST_F(LocalPlayerDeath, RefusingTheOfferResumesAndChecksForARevive) {
    difficulty->DifficultyLevel = 2;
    FirstPlayerController* p = DyingPlayer();
    Kill(p);
    UIMenuAdTips* tips = ShownOffer();
    ASSERT_NE(tips, nullptr);
    // The refusal is dealt with inside the press: the game resumes and the final death is raised
    // without another frame, so the checks can follow directly.
    Press(tips, "UseSkill/BtnClose");
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(finalDeaths, 1);
    EXPECT_EQ(adsAsked, 0);
}

TEST_F(LocalPlayerDeath, AnOfferWhoseDialogNeverShowsCountsAsRefused) {
    difficulty->DifficultyLevel = 1;
    FirstPlayerController* p = DyingPlayer();
    // The menus made by SetUp are replaced by new ones whose lock is set before the player dies.
    // The step in between lets the old object go first.
    platform::Object::Destroy(menus->gameObject());
    platform::Engine::Step();
    menus = platform::GameObject::Create("UIManagers")->AddComponent<UIManagers>();
    menus->CreateToastLock = true;  // another dialog is loading: the offer cannot be shown
    Kill(p);
    EXPECT_EQ(finalDeaths, 1) << "straight to the revive check, nothing waits";
    // The game must not have been paused either, because without a dialog there is no button whose
    // press would resume it.
    EXPECT_TRUE(pauses.empty());
}

// Each row ends in exactly one of two ways: the event is raised and the death stays open, or the
// final death comes at once. Waves count from 0, so wave 9 of 10 is the last one.
TEST_F(LocalPlayerDeath, AReviveIsOfferedOnlyWhenOneCanBeHadAndSomeoneListens) {
    struct Case {
        int level, wave, waves, itemRevives, adRevives;
        bool listener;
        bool offered;
    };
    const Case cases[] = {
        {0, 1, 10, 0, 1, true, true},     // an ad revive left
        {0, 9, 10, 0, 1, true, false},    // level 0, last wave: none
        {0, 1, 10, 1, 0, true, false},    // item revives but no revive goods
        {0, 1, 10, 0, 0, true, false},    // nothing left
        {0, 1, 10, 0, 1, false, false},   // nobody listens: the run goes on to its end
        {3, 1, 10, 0, 1, true, true},     // the skill was used: straight to the check
    };
    for (const Case& c : cases) {
        difficulty->DifficultyLevel = c.level;
        RunData::NumberofWaves = c.waves;
        RunData::RefreshTimes[0] = c.itemRevives;
        RunData::AdRefreshTimes[0] = c.adRevives;
        int raised = 0;
        std::function<void()> finish;
        // Declared after raised and finish, which the handler captures by reference, so it is
        // destroyed before them. Rows without a listener leave it empty.
        Subscription listening;
        if (c.listener)
            listening = EventHelper::onPlayerWillDie.Subscribe(Callback<const std::function<void()>&>::Unowned(
                [&](const std::function<void()>& f) {
                    ++raised;
                    finish = f;
                }));
        finalDeaths = 0;
        FirstPlayerController* p = DyingPlayer();
        // Levels above 0 would open the skill offer first. Marking the skill as used skips it, so
        // the death goes straight to the revive check that this table is about.
        run->GameFailUseSkillTimes = c.level > 0 ? 1 : 0;
        RunData::GameWave = c.wave;
        Kill(p);
        EXPECT_EQ(raised, c.offered ? 1 : 0) << "level " << c.level << " wave " << c.wave;
        EXPECT_EQ(finalDeaths, c.offered ? 0 : 1) << "level " << c.level << " wave " << c.wave;
        if (finish) {
            // The listener holds the action that ends the death, and the test calls it as a dialog
            // would. Until then the final death has to wait, as the count of 0 above shows.
            finish();
            finish();
            EXPECT_EQ(finalDeaths, 1) << "the finishing action ends the death once";
        }
        platform::Object::Destroy(p->gameObject());
        // GameWave is static and outlives the player, so it goes back to 0 before the next row
        // starts a player.
        RunData::GameWave = 0;
        Frames(1);
    }
}

} // namespace
} // namespace bagfire::test
