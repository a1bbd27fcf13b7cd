/*
 * Checks the text and pictures the item panel shows for weapons, props, equipment and characters.
 * The tests put weapons into the run, hand the panel a card or an owned piece, and read back its
 * body text, labels and colours. The set listing depends on how many weapons of a class the run
 * holds, so weapons must be added before the listing is asked for. Expected texts mostly come from
 * the same translations and card methods the panel's content is built on, so they do not fix a
 * language.
 */
#include <gtest/gtest.h>

#include "BackpackFixture.h"
#include "data/content/CharacterCard.h"
#include "data/content/EquipCard.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PropCard.h"
#include "data/save/EquipData.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/ui/Image.h"
#include "framework/text/GameText.h"
#include "screens/run/ItemStatsPanel.h"

namespace bagfire {
namespace {

using test::BackpackFixture;

// Counts matches that do not overlap, as each search resumes after the last match. The part must
// not be empty, or the search would never move on.
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

class ItemStatsPanelTest : public BackpackFixture {
protected:
    void SetUp() override {
        BackpackFixture::SetUp();
        panel = screen->GoodsDescPanel;
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        // The item content is held by a service that outlives the test, and one test swaps in a
        // changed copy, so it is dropped here.
        ItemService::ins().SetContent(nullptr);
        BackpackFixture::TearDown();
    }
    // Changes the classes on a copy, so the card in the shared content keeps its own.
    std::shared_ptr<WeaponCard> Shown(std::vector<CardType> types) {
        auto card = std::make_shared<WeaponCard>(*Card(20069));
        card->CardTypes = std::move(types);
        return card;
    }
    void Own(int count, int cardNumber = 20069) {
        for (int i = 0; i < count; ++i) run.AddWeapon(Card(cardNumber), false);
    }
    /// The lines of a set's listing after its heading, one per tier: true when shown in colour.
    std::vector<bool> Tiers(const std::string& listing, CardType type) {
        // Finds the heading with its colour tag, then reads the lines after it. A grey tag before
        // the bracket means false, a bare bracket means true, and any other line, such as the next
        // set's heading, ends the list. A missing heading gives an empty list and a failure.
        const std::string heading = ExtensionsStatic::GetTranslation(GameText::CardTypeName(static_cast<int>(type)),
                                                                     std::vector<std::string>{});
        size_t at = listing.find("<color=#FBB20A>" + heading + "</color>\r\n");
        EXPECT_NE(at, std::string::npos) << "no heading for " << heading;
        std::vector<bool> out;
        if (at == std::string::npos) return out;
        at = listing.find("\r\n", at) + 2;
        while (at < listing.size()) {
            const size_t end = listing.find("\r\n", at);
            const std::string line = listing.substr(at, end - at);
            if (line.rfind("<color=grey>(", 0) == 0) out.push_back(false);
            else if (line.rfind("(", 0) == 0) out.push_back(true);
            else break;
            at = end + 2;
        }
        return out;
    }
    ItemStatsPanel* panel = nullptr;
};

TEST_F(ItemStatsPanelTest, OnlyTheTierMatchingTheRunsCountOfAClassShowsInColour) {
    // Three guns reach the second tier but not the third, and only the reached tier is coloured,
    // not the one below it. With no medieval weapon owned, that whole set stays grey.
    Own(3);  // three pistols: guns and precise weapons
    const std::string listing = panel->GetSetInfor({CardType::Gun, CardType::Medieval});
    EXPECT_EQ(Tiers(listing, CardType::Gun), (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(Tiers(listing, CardType::Medieval), (std::vector<bool>{false, false, false, false, false}));
    EXPECT_EQ(Count(listing, "<color=#28D121>"), Count(panel->GetSetInfor({CardType::Gun}), "<color=#28D121>"))
        << "grey tiers carry no green";
}

TEST_F(ItemStatsPanelTest, ACountAboveTheLastTierShowsTheLastTierReached) {
    Own(8);
    EXPECT_EQ(Tiers(panel->GetSetInfor({CardType::Gun}), CardType::Gun), (std::vector<bool>{false, false, false, false, true}));
    // A set authored with fewer tiers: a count above its last one still reaches it.
    auto items = std::make_shared<ItemServiceContent>(*ItemService::ins().Content());
    // The sets are cut to three tiers in a copy of the content, which the service must be given
    // before the listing is built.
    for (auto& set : items->Sets)
        if (set.WeaponClass == CardType::Gun) set.SetBonuses.resize(3);
    ItemService::ins().SetContent(items);
    // Without this the eight weapons from above would still count, making thirteen instead of
    // five.
    run.RemoveAllWeapons();
    Own(5);
    EXPECT_EQ(Tiers(panel->GetSetInfor({CardType::Gun}), CardType::Gun), (std::vector<bool>{false, false, true}));
}

TEST_F(ItemStatsPanelTest, AWeaponCardShowsItsStatsEffectsAndSetsOnlyWhereAsked) {
    Own(2);
    panel->UpdatePanelInfor(Shown({CardType::Gun, CardType::Unique}), true);
    const std::string withSets = panel->BodyText();
    EXPECT_NE(withSets.find("(2) "), std::string::npos);
    // The weapon's stats text uses the same heading colour, so its own headings are counted and
    // the gun set adds exactly one.
    EXPECT_EQ(Count(withSets, "<color=#FBB20A>"), Count(Card(20069)->GetWeaponStatsText(&run, 0, -1), "<color=#FBB20A>") + 1)
        << "one heading: the unique class has no set";
    EXPECT_EQ(panel->ItemName->text(), ExtensionsStatic::GetTranslation("Txt_Weapon_Pistol", std::vector<std::string>{}) + " ");
    panel->UpdatePanelInfor(Shown({CardType::Gun}), false);
    EXPECT_EQ(panel->BodyText().find("(2) "), std::string::npos);
    EXPECT_EQ(panel->InforText->text().find('\r'), std::string::npos) << "line breaks show as breaks";
    // The level look: the name takes the colour of the card's level.
    panel->UpdatePanelInfor(Card(22069), true);
    // The index is the level less one, so a level 3 card asks for 2.
    EXPECT_EQ(panel->ItemName->color, content->GetLevelTextColor(2, 1));
    EXPECT_NE(panel->ItemName->text().find("Ⅲ"), std::string::npos);
}

TEST_F(ItemStatsPanelTest, PropsEquipmentAndCharactersFillTheirOwnTexts) {
    auto limited = std::make_shared<PropCard>();
    limited->ItemName = "Txt_Prop_Limited";
    limited->ItemType = "Limit {0}";
    limited->CardTypes = {CardType::Astrict};
    limited->NumberLimit = 3;
    panel->UpdatePanelInfor(limited, true);
    // The card's limit of 3 fills the {0} in its type text.
    EXPECT_EQ(panel->ItemType->text(), "Limit 3");

    const std::string extra = ExtensionsStatic::GetTranslation("Txt_GetGoods_Random", std::vector<std::string>{});
    // A card not yet owned shows the random-affix line once per affix to come: twice for the ring,
    // once for the helmet.
    struct Case {
        int card;
        int extras;
    } cases[] = {{30401, 2}, {30101, 1}};  // a ring, a helmet
    for (const auto& c : cases) {
        auto card = content->GetEquipCard(c.card);
        ASSERT_NE(card, nullptr) << c.card;
        panel->UpdateEquipPanel(card);
        EXPECT_EQ(Count(panel->BodyText(), extra), c.extras) << c.card;
    }

    ASSERT_GE(content->AllCharacter.size(), 2u);
    panel->UpdatePanelInfor(content->AllCharacter[0], true);
    EXPECT_TRUE(panel->CharacterBodyBuilt());
    ASSERT_NE(panel->PlayerBodyUI, nullptr);
    EXPECT_TRUE(panel->PlayerBodyUI->activeSelf());
    EXPECT_EQ(panel->HeadIcon->color, platform::Color::clear());
    // Counted before the second character is shown; an equal count afterwards means no second body
    // was added.
    const int children = panel->PlayerBodyUI->transform()->childCount();
    panel->UpdatePanelInfor(content->AllCharacter[1], true);
    EXPECT_EQ(panel->PlayerBodyUI->transform()->childCount(), children) << "the first character's body is kept";
    panel->UpdatePanelInfor(Card(20069), true);
    EXPECT_FALSE(panel->PlayerBodyUI->activeSelf());
}

TEST_F(ItemStatsPanelTest, AnOwnedPieceShowsItsOwnLevelAndAffixes) {
    EquipData ring = EquipData::Create(30401);
    ring.Level = 3;
    ring.ExtraEffects = {{"stat_luck", 8}, {"stat_dodge", 3}};
    ring.InitEffect();
    panel->UpdateEquipPanel(ring);
    EXPECT_EQ(panel->ItemLevel->text(), "Lv3");
    const std::string own = ring.GetStatsText(3);
    // Searching for an empty string always succeeds, so without this check the next one could pass
    // with no stats at all.
    ASSERT_FALSE(own.empty());
    EXPECT_NE(panel->BodyText().find(own), std::string::npos);
    EXPECT_EQ(panel->BodyText().find(ExtensionsStatic::GetTranslation("Txt_GetGoods_Random", std::vector<std::string>{})),
              std::string::npos)
        << "an owned piece has its affixes already";
}

TEST_F(ItemStatsPanelTest, TheClickActionGetsTheLastCardShown) {
    std::shared_ptr<CardBase> clicked;
    panel->SetClickAction([&](const std::shared_ptr<CardBase>& card) { clicked = card; });
    panel->OnClickItem();
    EXPECT_EQ(clicked, nullptr);
    panel->UpdatePanelInfor(Card(20021), false);
    panel->OnClickItem();
    // Shared pointers compare by object, so the action must receive the very card that was shown,
    // not a copy.
    EXPECT_EQ(clicked, Card(20021));
}

} // namespace
} // namespace bagfire
