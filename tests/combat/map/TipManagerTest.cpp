// The floating texts: what each hit, heal, harvest and stat gain shows, the live cap,
// the pools, and a text's life from its show to being free again.
#include "combat/map/MapServices.h"
#include "combat/map/TipManager.h"
#include "combat/projectiles/ProjectileFixture.h"
#include "framework/events/EventHelper.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire::test {
namespace {

using platform::Color;
using platform::Vector2;

// Feeds hits, heals, harvests, stat gains and level-ups to a TipManager and inspects the text it
// put up: wording, colour, path and timing. Some reach it by direct call, others as events through
// EventHelper. Last reads the newest shown text, and Frames runs its life at 0.02 s a frame. Texts
// are pooled, so pointers kept from an earlier Last may later describe a reused text, and several
// tests rely on exactly that reuse.
class TipManagerTest : public ProjectileFixture {
protected:
    // The local player is set before the manager exists, and the single frame lets the manager
    // start before a test sends it events. The three units stand at different x positions, so a
    // text's start tells whose it is.
    void SetUp() override {
        ProjectileFixture::SetUp();
        monster = Spawned(Stats(1000, 0, 0, 0), UnitShape::Still(), {100, 0});
        UnitShape shape = UnitShape::Still();
        shape.layer = "Player";
        local = Spawned<TestPlayer>(Stats(1000, 0, 0, 0), shape, {-200, 0});
        bot = Spawned<TestPlayer>(Stats(1000, 0, 0, 0), shape, {200, 200});
        Unit::SetLocalPlayer(local);
        MapServices::Install();
        tips = platform::Templates::Instantiate(MapServices::TIPS)->GetComponent<TipManager>();
        Frames(1);
    }
    void TearDown() override {
        Unit::SetLocalPlayer(nullptr);
        ProjectileFixture::TearDown();
    }
    // A dodge sets the miss flag as well. Hit box and hit type keep their defaults, and a test
    // that needs them fills them in afterwards.
    static TookDamageInfo Hit(Unit* unit, int value, bool crit = false, bool dodged = false) {
        TookDamageInfo info;
        info.unit = unit;
        info.value = value;
        info.is_crit = crit;
        info.is_miss = info.is_dodge = dodged;
        return info;
    }
    // With nothing shown this gives an empty record, so tests check its text for null before
    // reading through it.
    TipManager::ShownText Last() const {
        auto shown = tips->ShownTexts();
        return shown.empty() ? TipManager::ShownText{} : shown.back();
    }
    // Compares exactly, with no tolerance: the colours are set from constants, not computed.
    static bool Same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

    TipManager* tips = nullptr;
    TestUnit* monster = nullptr;
    TestPlayer* local = nullptr;
    TestPlayer* bot = nullptr;
};

// The sign and colour depend on who was hit, and the label on whether it is a player. The local
// player loses "-12" in red even on a critical hit, where a monster's number changes colour. A
// dodge reads "Dodge" for the local player and for a bot, but a monster's shows as an ordinary 0.
TEST_F(TipManagerTest, EachHitShowsItsNumberOrLabelInItsColour) {
    const Color crit{1, 0.92156863f, 0.015686275f, 1};
    struct Case {
        const char* name;
        Unit* unit;
        int value;
        bool crit, dodged;
        const char* text;
        Color color;
        TipType type;
        bool boom;
    };
    const Case cases[] = {
        {"a hit on a monster", monster, 12, false, false, "12", Color::white(), TipType::Damage, false},
        {"a critical hit on a monster", monster, 12, true, false, "12", crit, TipType::Damage, true},
        {"a hit on the local player", local, 12, false, false, "-12", Color::red(), TipType::Damage, false},
        {"a critical hit on the local player", local, 12, true, false, "-12", Color::red(), TipType::Damage, true},
        {"a dodge of the local player", local, 0, false, true, "Dodge", Color::white(), TipType::Dodge, false},
        {"a dodge of a bot", bot, 0, false, true, "Dodge", Color::white(), TipType::Dodge, false},
        {"a dodge of a monster", monster, 0, false, true, "0", Color::white(), TipType::Damage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unit* unit = c.unit;
        tips->OnUnitTookDamage(Hit(unit, c.value, c.crit, c.dodged));
        TipManager::ShownText shown = Last();
        ASSERT_NE(shown.text, nullptr);
        EXPECT_EQ(shown.text->text, c.text);
        EXPECT_TRUE(Same(shown.text->color, c.color));
        EXPECT_EQ(shown.type, c.type);
        EXPECT_EQ(shown.start.x, Pos(unit).x);
        EXPECT_EQ(shown.end.y, shown.start.y + 60);
        if (c.type == TipType::Damage) {
            // The burst behind the number belongs to damage texts, so only those are searched for
            // it. Its state is checked on plain hits too, since a reused text could carry it over
            // from a critical one.
            platform::Transform* boom = shown.node->Find("Boom");
            ASSERT_NE(boom, nullptr);
            EXPECT_EQ(boom->gameObject()->activeSelf(), c.boom);
        }
    }
}

// The bonus comes from the hit box's properties and is appended to the number, while the icon
// comes from the hit type. Both can join the same text.
TEST_F(TipManagerTest, TheSameTargetBonusAndTheGoldOnCriticalKillIconJoinTheNumber) {
    HitBox* hit = MakeHit(120);
    hit->Props = HitProps{{PropType::AttackSameTarget, 20}};
    TookDamageInfo info = Hit(monster, 120, true);
    info.hitBox = hit;
    info.hitType = HitType::GOLD_ON_CRIT_KILL;
    tips->OnUnitTookDamage(info);
    TipManager::ShownText shown = Last();
    EXPECT_EQ(shown.text->text, "120  x20%");
    ASSERT_NE(shown.icon, nullptr);
    // 60 frames are 1.2 s, longer than a text's life. A finished icon is hidden by its alpha and
    // not destroyed, so its pointer stays good and its alpha must return to 1 on reuse.
    Frames(60);  // shown, shaken, shrunk: the icon waits to be taken again
    EXPECT_EQ(tips->FreeKillIcons(), 1);
    EXPECT_EQ(shown.icon->color().a, 0);
    tips->OnUnitTookDamage(info);
    EXPECT_EQ(Last().icon, shown.icon);  // reused
    EXPECT_EQ(Last().icon->color().a, 1);
}

// Zero counts as a failure and turns red, but the signs differ: a heal of 0 reads "-0" and a
// harvest of 0 reads "0". Heals rise by 60, harvests sink by 60.
TEST_F(TipManagerTest, HealsAndHarvestsShowTheirSignsAndWays) {
    struct Case {
        TipType type;
        int value;
        const char* text;
        Color color;
        float rise;
    };
    for (Case c : {Case{TipType::Health, 5, "+5", Color::green(), 60}, Case{TipType::Health, 0, "-0", Color::red(), 60},
                   Case{TipType::Harvest, 7, "+7", Color::green(), -60}, Case{TipType::Harvest, 0, "0", Color::red(), -60}}) {
        SCOPED_TRACE(c.text);
        tips->ShowTip(c.type, c.value, {10, 20}, local);
        TipManager::ShownText shown = Last();
        ASSERT_NE(shown.text, nullptr);
        EXPECT_EQ(shown.text->text, c.text);
        EXPECT_TRUE(Same(shown.text->color, c.color));
        EXPECT_EQ(shown.end.y - shown.start.y, c.rise);
    }
    const int before = tips->CurrentNumberOfTexts();
    // Damage goes through OnUnitTookDamage; asked for here it must leave the live count alone, or
    // the count would drift from what is on screen.
    tips->ShowTip(TipType::Damage, 3, {0, 0}, local);  // not a kind ShowTip shows
    EXPECT_EQ(tips->CurrentNumberOfTexts(), before);
}

// Harvests share one text, so a second one restarts it with the new value and does not add to the
// old. It must count once: counting both starts against one end would leave the live count at 1
// for good and eat into the cap.
TEST_F(TipManagerTest, TheSingleHarvestTextRestartsAndCountsOnce) {
    tips->ShowTip(TipType::Harvest, 3, {0, 0}, local);
    tips->ShowTip(TipType::Harvest, 4, {50, 0}, local);
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 1);
    EXPECT_EQ(tips->CoinText()->text, "+4");
    Frames(60);
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 0);
}

// The cap is tested before a text is added and refuses only above 100. At 100 live texts one more
// passes and makes 101; after that damage, heals and promoted stats are all turned away.
TEST_F(TipManagerTest, WithAHundredLiveTextsOneMoreShowsAndWithAHundredAndOneNone) {
    // No frame passes in this test, so none of the texts can end and make room.
    for (int i = 0; i < 100; ++i) tips->OnUnitTookDamage(Hit(monster, i + 1));
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 100);
    tips->OnUnitTookDamage(Hit(monster, 7));
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 101);
    tips->OnUnitTookDamage(Hit(monster, 8));
    tips->ShowTip(TipType::Health, 3, {0, 0}, local);
    tips->ShowTipPromote(2, {0, 0}, "ui/icon_gold");
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 101);
    // The pool grew by one for each text shown; the refused hit did not take or create one.
    EXPECT_EQ(tips->DamagePoolSize(), 101);
}

// The stages add up in game time: 15 frames to 0.3 s, 19 more to 0.68 s, 17 more to 1.02 s, just
// past the full second.
TEST_F(TipManagerTest, ATextRisesShakesShrinksAndIsFreeAgainAfterASecondOfGameTime) {
    tips->OnUnitTookDamage(Hit(monster, 5));
    TipManager::ShownText shown = Last();
    Frames(15);  // 0.3 s: arrived at full size
    EXPECT_NEAR(Pos(shown.node).y, shown.end.y, 1e-3);
    EXPECT_NEAR(shown.node->localScale().x, 1, 1e-6);
    // The time scale is global, so it is set back to 1 below. The 100 paused frames would outlast
    // the text if it ran on real time.
    platform::Time::SetTimeScale(0);  // paused: it holds
    Frames(100);
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 1);
    platform::Time::SetTimeScale(1);
    Frames(19);  // shaking, then shrinking
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 1);
    Frames(17);
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 0);
    // A free text is left in place at zero size, which hides it until its next show.
    EXPECT_EQ(shown.node->localScale().sqrMagnitude(), 0);
    tips->OnUnitTookDamage(Hit(monster, 6));
    EXPECT_EQ(tips->DamagePoolSize(), 1);  // the free text again
}

// Only the entry at the index is looked at. Hits 3 and 4 use both entries and bring the index
// round to the first, which is still busy, so hit 5 adds a third instead of waiting or taking over
// a live text.
TEST_F(TipManagerTest, ABusyTextAtTheIndexGrowsThePoolEvenWithAFreeOneNext) {
    tips->OnUnitTookDamage(Hit(monster, 1));
    tips->OnUnitTookDamage(Hit(monster, 2));
    EXPECT_EQ(tips->DamagePoolSize(), 2);
    Frames(60);  // both free; the index wrapped to the first
    tips->OnUnitTookDamage(Hit(monster, 3));  // takes the first
    tips->OnUnitTookDamage(Hit(monster, 4));  // takes the second
    EXPECT_EQ(tips->DamagePoolSize(), 2);
    tips->OnUnitTookDamage(Hit(monster, 5));  // the first is busy: a new one
    EXPECT_EQ(tips->DamagePoolSize(), 3);
}

// Three gains must stay silent: one of another run, one of 0 and one of a stat without a tip. The
// gain that shows arrives by the stat-updated event.
TEST_F(TipManagerTest, AStatGainOfTheLocalPlayerShowsItsIconAfterAPauseAndABotsShowsNothing) {
    RunData other;
    EventHelper::DispatchOnStatAddTips(&other, "stat_materials", 3);
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 0);
    EventHelper::DispatchOnStatAddTips(&run, "stat_materials", 0);
    EventHelper::DispatchOnStatAddTips(&run, "stat_unlisted", 4);
    EXPECT_EQ(tips->CurrentNumberOfTexts(), 0);
    EventHelper::DispatchOnStatUpdated(&run, "stat_materials", 3);
    ASSERT_EQ(tips->CurrentNumberOfTexts(), 1);
    TipManager::ShownText shown = Last();
    EXPECT_EQ(shown.text->text, "+3");
    // The search includes inactive objects, so the icon is found whatever its state during the
    // pause.
    auto* icon = shown.node->gameObject()->GetComponentInChildren<platform::SpriteRenderer>(true);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->sprite());
    // The waiting text already counts as live but has no size yet; at 0.7 s it has begun to grow.
    Frames(25);  // 0.5 s: still waiting to show
    EXPECT_EQ(shown.node->localScale().sqrMagnitude(), 0);
    Frames(10);
    EXPECT_GT(shown.node->localScale().x, 0);
    tips->ShowTipPromote(1.5f, {0, 0}, "ui/icon_wood");
    // Whole values drop the decimal point, as "+3" above, while fractions keep theirs.
    EXPECT_EQ(Last().text->text, "+1.5");
}

TEST_F(TipManagerTest, TheLevelUpLabelRisesOverThePlayerHolder) {
    // Moved before the event, because the label's start is taken from where the player stands when
    // it is shown.
    local->transform()->SetPosition({40, 50, 0});
    EventHelper::DispatchLocalPlayerLevelUp();
    TipManager::ShownText shown = Last();
    ASSERT_EQ(shown.text, tips->LevelUpText());
    EXPECT_EQ(shown.start.x, 40.0f);  // over the local player's holder
    EXPECT_EQ(shown.start.y, 50.0f);
    EXPECT_EQ(shown.end.y - shown.start.y, 60);
}

} // namespace
} // namespace bagfire::test
