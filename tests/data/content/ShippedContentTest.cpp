/*
 * Runs the content checker over the shipped content, which must pass, and over damaged copies of
 * it, which must each be reported by name. Every damage test follows the same path: the fixture
 * copies the shipped folder, the test loads a document, changes it and saves it, and then Check
 * reads the whole copy and returns a report. Assertions look for fragments of the report's
 * messages, so rewording a message in the checker breaks them. Two tests start the game binary
 * instead and judge its exit status and printed text.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>

#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "data/content/ContentDatabase.h"

namespace bagfire {
namespace {

using testing::FakeEffectKinds;
using testing::ShippedContentDir;

TEST(ShippedContent, LoadsWithNoErrorAndHoldsEveryNamedId) {
    FakeEffectKinds effects;
    ContentReport report = ContentDatabase::Check(ShippedContentDir());
    EXPECT_TRUE(report.Ok()) << report.ToText();
    // Warnings do not make the report fail, so the ones about pictures are ruled out separately
    // here.
    for (const std::string& warning : report.warnings)
        EXPECT_EQ(warning.find("picture"), std::string::npos) << "every screen shows its pictures: " << warning;
}

} // namespace
} // namespace bagfire

namespace bagfire {
namespace {

using nlohmann::json;
using testing::FakeEffectKinds;
using testing::ShippedContentDir;
using testing::TempContentDir;

// A missing or malformed file makes the parser throw, so a renamed document fails the test at once
// instead of yielding an empty value.
json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in);
}

// Searches the errors only. A problem reported as a warning is not found here.
bool Mentions(const ContentReport& report, const std::string& text) {
    for (const auto& e : report.errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

// Gives each test its own full copy of the shipped content, so the damage never touches the real
// folder and does not carry over to the next test.
class BrokenContent : public ::testing::Test {
protected:
    void SetUp() override { dir.CopyFrom(ShippedContentDir()); }
    json Load(const std::string& rel) { return ReadJson(dir.Path() + "/" + rel); }
    void Save(const std::string& rel, const json& doc) { dir.Write(rel, doc); }

    FakeEffectKinds effects;
    TempContentDir dir;
};

TEST_F(BrokenContent, DanglingReferenceIsNamed) {
    json game = Load("Singletons/GameData.json");
    // One bad reference gives two errors: the reference that leads nowhere, and the list slot that
    // is left empty because of it.
    game["AllProp"][3] = "cards/props:NoSuchProp";
    Save("Singletons/GameData.json", game);
    ContentReport report = ContentDatabase::Check(dir.Path());
    EXPECT_TRUE(Mentions(report, "dangling reference \"cards/props:NoSuchProp\"")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "AllProp[3] is empty"));
}

TEST_F(BrokenContent, WrongPositionsAreNamed) {
    json props = Load("cards/props.json");
    // Props and difficulties are tied to their place in the list, so a card whose own number
    // disagrees is reported with its position. The second edit gives the entry at position 2 the
    // level 5.
    props["Stat_100001"]["ID"] = 7;
    Save("cards/props.json", props);
    json diffs = Load("cards/difficulties.json");
    diffs["Difficulty_02"]["DifficultyLevel"] = 5;
    Save("cards/difficulties.json", diffs);
    ContentReport report = ContentDatabase::Check(dir.Path());
    EXPECT_TRUE(Mentions(report, "AllProp[0] has ID 7")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "AllDifficulty[2] has DifficultyLevel 5"));
}

TEST_F(BrokenContent, MissingFilesAndNamedIdsAreErrors) {
    std::filesystem::remove(dir.Path() + "/Singletons/ShopData.json");
    std::filesystem::remove(dir.Path() + "/waves/difficulty_03.json");
    json game = Load("Singletons/GameData.json");
    // Removes the last difficulty, which leaves the list shorter than the 21 that challenge runs
    // need.
    game["AllDifficulty"].erase(game["AllDifficulty"].end() - 1);
    Save("Singletons/GameData.json", game);
    ContentReport report = ContentDatabase::Check(dir.Path());
    EXPECT_TRUE(Mentions(report, "Singletons/ShopData.json")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "waves/difficulty_03.json"));
    EXPECT_TRUE(Mentions(report, "challenge runs need 21"));
}

TEST_F(BrokenContent, TooFewOpenWeaponsForTheLoadoutAreAnError) {
    json weapons = Load("cards/weapons.json");
    int opened = 0;
    for (auto& [name, card] : weapons.items()) {
        // The counter moves only for level 1 weapons whose flag is set, because && stops early
        // otherwise. The first six of those keep their values; the seventh and later fall through
        // and are locked, as are the weapons that were not open to begin with.
        if (!card.is_object() || card.value("EquipLevel", 0) != 1) continue;
        // Six stay open from the start; every other weapon opens only at level 4.
        if (card.value("WeaponDefaultLock", false) && ++opened <= 6) continue;
        card["WeaponDefaultLock"] = false;
        card["UnLockCondition"] = 4;
    }
    Save("cards/weapons.json", weapons);
    // The untouched content must not raise the complaint, which shows that the edit above causes
    // it.
    ContentReport shipped = ContentDatabase::Check(ShippedContentDir());
    EXPECT_FALSE(Mentions(shipped, "no run could start")) << shipped.ToText();
    ContentReport report = ContentDatabase::Check(dir.Path());
    // The same six weapons are enough at level -1 and too few at level 1, so the requirement grows
    // with progress and has to be checked per level.
    EXPECT_FALSE(Mentions(report, "at passed level -1")) << "six are enough before the first clear";
    EXPECT_TRUE(Mentions(report, "at passed level 1 only")) << report.ToText();
}

TEST_F(BrokenContent, UnknownStatKeysMapsAndMissingBossesAreNamed) {
    json levelups = Load("cards/levelups.json");
    levelups["LevelUp_101"]["Effects"][0]["Key"] = "stat_maxhp";
    Save("cards/levelups.json", levelups);
    json diffs = Load("cards/difficulties.json");
    diffs["Difficulty_04"]["DifficultyMapInfor"]["MapAssetName"] = "Map_99";
    Save("cards/difficulties.json", diffs);
    json waves = Load("waves/difficulty_06.json");
    // Takes the boss mark off every group of this wave. One boss wave remains in difficulty 6, and
    // the checker reports that count.
    for (auto& group : waves["D06_W20"]["GroupsData"]) group.erase("is_boss");
    Save("waves/difficulty_06.json", waves);
    ContentReport report = ContentDatabase::Check(dir.Path());
    EXPECT_TRUE(Mentions(report, "\"stat_maxhp\", which is not an effect-table key")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "\"Map_99\", which is not one of the battle's maps"));
    EXPECT_TRUE(Mentions(report, "difficulty 6 has 1 boss waves"));
}

TEST_F(BrokenContent, EveryCardGoodsUnitAndScreenWithoutItsPictureIsReported) {
    namespace fs = std::filesystem;
    const fs::path art = fs::path(dir.Path()) / "art";
    // This one missing file is expected to produce three errors below: for weapon 20069, for its
    // higher level 21069 and for goods 120069, which borrow the same icon.
    fs::remove(art / "Image/UI/Weapon/Weapon_20069.svg");   // the pistol's icon (every level shares it)
    fs::remove(art / "Image/UI/Goods/Goods_1001.svg");      // the diamond goods
    fs::remove(art / "figures/Slime.svg");                  // a monster's figure picture
    json bat = Load("anim/Bat.json");
    // Empties the events of the "Die" animation only. The figure and its picture stay valid, so
    // the missing event is the sole complaint about this unit.
    for (auto& a : bat["animations"])
        if (a["name"] == "Die") a["events"] = json::array();
    Save("anim/Bat.json", bat);
    fs::remove(fs::path(dir.Path()) / "anim/Charger.json");
    // The sprite name is looked up under art with .svg added, which is why the expected error
    // names art/ui/no_such_picture.svg.
    dir.Write("ui/Broken.json", std::string(R"({ "children": [ { "name": "Icon", "components": [ { "type": "Image",
        "fields": { "sprite": "ui/no_such_picture" } } ] } ] })"));
    // An image with a color but no sprite is legal, so this screen earns a warning and not an
    // error.
    dir.Write("ui/Flat.json", std::string(R"({ "children": [ { "name": "Back", "components": [ { "type": "Image",
        "fields": { "color": [0.2, 0.3, 0.6, 1] } } ] } ] })"));
    dir.Write("ui/Words.json", std::string(R"({ "children": [ { "name": "FPS", "components": [ { "type": "Text",
        "fields": { "text": "60" } } ] } ] })"));
    ContentReport report = ContentDatabase::Check(dir.Path());
    // The counterpart of Mentions for warnings, needed because flat screens do not show up among
    // the errors.
    auto warned = [&](const std::string& text) {
        for (const auto& w : report.warnings)
            if (w.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(warned("screen ui/Flat.json shows no picture")) << "its images are flat rectangles";
    EXPECT_FALSE(warned("ui/Words.json")) << "a view of texts only draws no rectangle";
    EXPECT_FALSE(report.Ok());
    EXPECT_TRUE(Mentions(report, "weapon 20069 (Txt_Weapon_Pistol) has no picture: art/Image/UI/Weapon/Weapon_20069.svg"))
        << report.ToText();
    EXPECT_TRUE(Mentions(report, "weapon 21069 (Txt_Weapon_Pistol) has no picture")) << "each level is named";
    EXPECT_TRUE(Mentions(report, "goods 1001 has no picture"));
    EXPECT_TRUE(Mentions(report, "goods 120069 has no picture")) << "the pistol's fragments show its icon";
    EXPECT_TRUE(Mentions(report, "unit Slime figure has no picture: art/figures/Slime.svg"));
    EXPECT_TRUE(Mentions(report, "unit Bat figure's \"Die\" has no \"DeathAniamtionFinished\" event"));
    EXPECT_TRUE(Mentions(report, "unit Charger has no figure: anim/Charger.json is missing"));
    EXPECT_TRUE(Mentions(report, "screen ui/Broken.json has no picture: art/ui/no_such_picture.svg"));
}

// Covers the command line path end to end: the binary must return zero and print its success line.
TEST(CheckContentCommand, ExitsZeroOnTheShippedContent) {
    testing::TempContentDir scratch;
    const std::string out = scratch.Path() + "/report.txt";
    // The order of the redirections matters: output goes to the file first, then the error stream
    // joins it, so the file holds both.
    const std::string cmd = std::string(BAGFIRE_BINARY) + " --check-content --content " + ShippedContentDir() + " > " + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    std::ifstream in(out);
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // a function declaration. The whole text is read up front so that a failed assertion can print
    // it.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("content OK"), std::string::npos) << text;
}

TEST_F(BrokenContent, CheckContentCommandExitsNonZeroNamingTheProblem) {
    json game = Load("Singletons/GameData.json");
    // The first entry is character 1001, as the expected message shows. A named character that is
    // absent must turn the exit status non-zero.
    game["AllCharacter"].erase(game["AllCharacter"].begin());
    Save("Singletons/GameData.json", game);
    const std::string out = dir.Path() + "/report.txt";
    const std::string cmd = std::string(BAGFIRE_BINARY) + " --check-content --content " + dir.Path() + " > " + out + " 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_NE(status, 0);
    std::ifstream in(out);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("character 1001 is missing"), std::string::npos) << text;
}

TEST_F(BrokenContent, TheBackpackViewNeedsEveryBagSizeAndTheBagGiftsItsCells) {
    json view = Load("ui/UIBackPack.json");
    // Drop the large bag pieces (more than two squares) from the templates.
    std::function<void(json&)> strip = [&](json& node) {
        if (node.value("name", "") == "Templates") {
            auto& children = node["children"];
            // erase returns the element after the removed one, so the iterator advances by hand
            // only when nothing was erased. The end is read again each round because erasing moves
            // it.
            for (auto it = children.begin(); it != children.end();) {
                int squares = 0;
                // A template without children gets a null entry from this lookup, and looping over
                // null does nothing, so its count stays at zero.
                for (const auto& c : (*it)["children"])
                    if (c.value("name", "").rfind("Square", 0) == 0) ++squares;
                const bool bag = (*it).value("name", "").rfind("Bag", 0) == 0;
                // Both conditions are needed: a "Bag" piece with three squares goes, one with two
                // stays, and a piece with another name stays whatever its size.
                it = bag && squares > 2 ? children.erase(it) : it + 1;
            }
            return;
        }
        if (node.contains("children"))
            for (auto& c : node["children"]) strip(c);
    };
    strip(view);
    Save("ui/UIBackPack.json", view);
    json gifts = Load("Singletons/GiftPackData.json");
    // A list with one good and one bad number: 26 must pass without a message while 99 is
    // reported, so entries are judged one by one.
    gifts["BagGifts"][0]["Description"] = "26,99";
    Save("Singletons/GiftPackData.json", gifts);
    ContentReport report = ContentDatabase::Check(dir.Path());
    EXPECT_TRUE(Mentions(report, "needs bag pieces of one, two and more squares")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "opens \"99\"")) << report.ToText();
    EXPECT_FALSE(Mentions(report, "opens \"26\""));
}

TEST_F(BrokenContent, ShopOffersNeedAPriceAStockAndTwinsOfTheirChapter) {
    json shop = Load("Singletons/ShopData.json");
    shop["ShopItems"][1]["Price"] = 0;                // a diamond row for nothing
    shop["GiftDatas"][0]["Inventory"] = 0;            // a gift box the shop never offers
    shop["ChapterGifts"][2]["Id"] = 99;               // a twin with a key of its own
    Save("Singletons/ShopData.json", shop);
    json gifts = Load("Singletons/GiftPackData.json");
    gifts["BagGifts"][1]["Description"] = "";
    Save("Singletons/GiftPackData.json", gifts);
    // A single pass has to report all the damage from both documents, so the checker must carry on
    // after its first finding.
    ContentReport report = ContentDatabase::Check(dir.Path());
    EXPECT_TRUE(Mentions(report, "ShopData.ShopItems[1] sells for gold or diamonds without a price")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "ShopData.GiftDatas[0] has no stock")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "ShopData.ChapterGifts[2] does not carry the Name and Id of its free gift")) << report.ToText();
    EXPECT_TRUE(Mentions(report, "opens no cell")) << report.ToText();
}

} // namespace
} // namespace bagfire
