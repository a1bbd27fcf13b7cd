/*
 * Checks that the pictures and figures named by the content have files in the content folder. One
 * checker walks the cards, goods, shared sprites, unit figures and screen views in turn, and
 * nearly every finding goes into the report as an error. All picture names pass through the same
 * lookup, which also collects them for the closing count. The walk reads the loaded content set
 * for cards and goods, but opens the figure and view files itself.
 */
#include "data/content/ContentPictures.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/content/ContentDatabase.h"
#include "data/content/ContentValidator.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/RunContent.h"
#include "platform/anim/ArmatureData.h"
#include "platform/render/Pictures.h"

namespace bagfire {

namespace {

namespace fs = std::filesystem;

// Figures the code builds by name, besides one per monster; the last two are no units.
const char* const CODE_UNIT_FIGURES[] = {"Character_001", "Monster_10"};
const char* const CODE_PROP_FIGURES[] = {"GanTanHao", "Portal"};
// The keys of a view whose string values are taken as picture names; a sprite stored under another
// key would not be checked.
const char* const VIEW_SPRITE_KEYS[] = {"sprite", "pressedSprite", "disabledSprite"};

// `ok` tells whether the file could be opened. When it could not, the text is empty, so callers
// test `ok` to tell a missing file from a bad one.
std::string ReadText(const fs::path& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Made for a single run. The findings go straight into the caller's report, behind whatever it
// already holds.
class PictureChecker {
public:
    PictureChecker(const ContentSet& set, const std::string& dir, ContentReport& report) : s(set), m_dir(dir), r(report) {}

    void Run() {
        Cards();
        Goods();
        MasterSprites();
        Units();
        Screens();
        // Comes last, when the set is complete. It counts different pictures, including those
        // whose file is missing, and not the number of uses.
        r.counts.push_back("Pictures checked: " + std::to_string(m_checked.size()));
    }

private:
    // The name is normalised before it is stored and looked up, so two spellings with the same
    // normal form count as one picture and lead to the same file.
    bool Exists(const std::string& name) {
        const std::string normal = platform::Pictures::NormalName(name);
        m_checked.insert(normal);
        std::error_code ec;
        return fs::is_regular_file(fs::path(m_dir) / platform::Pictures::FOLDER / (normal + ".svg"), ec);
    }
    /// `what` needs the picture `name`: an error when it is not named or has no file.
    void Need(const std::string& name, const std::string& what) {
        if (name.empty()) r.errors.push_back(what + " names no picture");
        else if (!Exists(name)) r.errors.push_back(what + " has no picture: art/" + platform::Pictures::NormalName(name) + ".svg is missing");
    }
    // An empty name is accepted here, but a name that is given must still have its file.
    void Optional(const std::string& name, const std::string& what) {
        if (!name.empty()) Need(name, what);
    }

    // A template because each list holds a different card type; all it needs are IconPath,
    // CardNumber and ItemName. Null entries are skipped.
    template <class List>
    void Icons(const char* kind, const List& list) {
        for (const auto& card : list)
            if (card) Need(card->IconPath, std::string(kind) + " " + std::to_string(card->CardNumber) + " (" + card->ItemName + ")");
    }

    void Cards() {
        // Without game content there are no cards to walk, so this part adds nothing to the
        // report.
        if (!s.game) return;
        const GameData& g = *s.game;
        Icons("character", g.AllCharacter);
        Icons("weapon", g.AllWeapon);
        Icons("equipment", g.AllEquips);
        Icons("prop", g.AllProp);
        Icons("level-up card", g.AllLevelUpCards);
        Icons("difficulty", g.AllDifficulty);
        for (const auto& c : g.AllCharacter)
            if (c)
                for (const auto& look : c->AppearanceDatas)
                    if (look) Need(look->SpritePath, "character " + std::to_string(c->CardNumber) + " appearance");
        for (const auto& w : g.AllWeapon)
            if (w) Need(w->InGameSpritePath, "weapon " + std::to_string(w->CardNumber) + " battle sprite");
        for (const auto& d : g.AllDifficulty)
            if (d) Need(d->DifficultyMapInfor.IconName, "difficulty " + std::to_string(d->DifficultyLevel) + " map icon");
    }

    void Goods() {
        if (!s.items) return;
        for (const auto& goods : s.items->GoodsConfigs)
            if (goods) Need(goods->ItemIcon(), "goods " + std::to_string(goods->Id));
    }

    void MasterSprites() {
        if (!s.items) return;
        const ItemServiceContent& i = *s.items;
        // The list holds pointers to the fields, so no strings are copied. The first entry spells
        // out std::pair to fix the element type, which lets the others use plain braces.
        for (const auto& [name, field] : {std::pair{"StatMaxHpSprite", &i.StatMaxHpSprite}, {"BoxSprite", &i.BoxSprite},
                                          {"LegendaryBoxSprite", &i.LegendaryBoxSprite}, {"GoldsSprite", &i.GoldsSprite},
                                          {"UnlockSprite", &i.UnlockSprite}, {"LockSprite", &i.LockSprite},
                                          {"ForkSprite", &i.ForkSprite}})
            Optional(*field, std::string("ItemService.") + name);
        // Pointers again, to avoid copying whole lists. An empty entry in a list is allowed, since
        // each goes through Optional().
        for (const auto* list : {&i.WeaponLevelSprite, &i.WeaponRarityPlatforms, &i.LevelHeadBackground,
                                 &i.LevelMaskBackground, &i.LevelSmallMaskBackground})
            for (const std::string& name : *list) Optional(name, "ItemService sprite list");
    }

    /// A figure file and what it needs to be drawn, and for a unit to stand and die properly.
    void Figure(const std::string& name, const std::string& what, bool unit) {
        // A figure that cannot be opened or parsed gets one error and the check stops there,
        // because everything below needs its data.
        bool ok = false;
        const std::string text = ReadText(fs::path(m_dir) / "anim" / (name + ".json"), ok);
        if (!ok) {
            r.errors.push_back(what + " has no figure: anim/" + name + ".json is missing");
            return;
        }
        platform::ArmatureData data;
        std::string why;
        if (!platform::ArmatureData::FromJson(text, data, &why)) {
            r.errors.push_back(what + ": anim/" + name + ".json is not a figure (" + why + ")");
            return;
        }
        Need(data.picture, what + " figure");
        // Only displays of the "Body" slot are looked at, and only names with a slash are taken as
        // pictures: "a/b" must have a file, while "b" is passed over.
        for (const auto& slot : data.slots)
            if (slot.name == "Body")
                for (const std::string& display : slot.displays)
                    if (display.find('/') != std::string::npos) Need(display, what + " figure display");
        // Props end here; the animations below are required of units alone.
        if (!unit) return;
        if (!data.FindAnimation("Idle")) r.errors.push_back(what + " figure has no \"Idle\" animation");
        const auto* die = data.FindAnimation("Die");
        // Stays false both when "Die" is absent and when it lacks the event, so one message covers
        // both cases. The event name is compared letter by letter, so its spelling here has to
        // match the figure files.
        bool ends = false;
        if (die)
            for (const auto& e : die->events) ends = ends || e.name == "DeathAniamtionFinished";
        if (!ends) r.errors.push_back(what + " figure's \"Die\" has no \"DeathAniamtionFinished\" event: a dead unit would never go back to its pool");
    }

    void Units() {
        bool ok = false;
        // Parsing with exceptions off yields a discarded value for bad text. That is not an
        // object, so the test below catches broken JSON as well as a document of another type.
        const auto doc = nlohmann::json::parse(ReadText(fs::path(m_dir) / "units" / "monsters.json", ok), nullptr, false);
        if (!ok || !doc.is_object()) {
            r.errors.push_back("units/monsters.json cannot be read for the unit figures");
            return;
        }
        // The keys of the document are the figure names; the values are not used here.
        for (auto it = doc.begin(); it != doc.end(); ++it) Figure(it.key(), "unit " + it.key(), true);
        for (const char* name : CODE_UNIT_FIGURES) Figure(name, std::string("unit ") + name, true);
        for (const char* name : CODE_PROP_FIGURES) Figure(name, std::string("figure ") + name, false);
    }

    /// Whether the view has an image at all (a view of texts only draws no rectangle).
    static bool HasImage(const nlohmann::json& node) {
        // Searches the whole tree, objects and arrays alike, and stops at the first node whose
        // "type" is "Image" or "RawImage".
        if (node.is_object()) {
            if (auto type = node.find("type"); type != node.end() && type->is_string() &&
                                                (*type == "Image" || *type == "RawImage"))
                return true;
            for (auto it = node.begin(); it != node.end(); ++it)
                if (HasImage(it.value())) return true;
        } else if (node.is_array()) {
            for (const auto& v : node)
                if (HasImage(v)) return true;
        }
        return false;
    }

    // Collects sprite names at any depth into `out`. For {"sprite": "a", "child": {"sprite": "b"}}
    // it finds both "a" and "b". Empty strings are left out, so an image without a sprite is no
    // error.
    static void Sprites(const nlohmann::json& node, std::vector<std::string>& out) {
        if (node.is_object()) {
            for (auto it = node.begin(); it != node.end(); ++it) {
                for (const char* key : VIEW_SPRITE_KEYS)
                    if (it.key() == key && it.value().is_string() && !it.value().get<std::string>().empty())
                        out.push_back(it.value().get<std::string>());
                Sprites(it.value(), out);
            }
        } else if (node.is_array()) {
            for (const auto& v : node) Sprites(v, out);
        }
    }

    void Screens() {
        const fs::path folder = fs::path(m_dir) / "ui";
        std::error_code ec;
        // A folder without "ui" is passed over silently here.
        if (!fs::is_directory(folder, ec)) return;
        std::vector<fs::path> views;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            if (entry.path().extension() == ".json") views.push_back(entry.path());
        // Directory order is not defined, so sorting keeps the report the same from run to run.
        std::sort(views.begin(), views.end());
        for (const fs::path& view : views) {
            bool ok = false;
            const auto doc = nlohmann::json::parse(ReadText(view, ok), nullptr, false);
            const std::string what = "screen ui/" + view.filename().string();
            if (!ok || doc.is_discarded()) {
                r.errors.push_back(what + " cannot be read for its pictures");
                // One unreadable view does not end the walk; the remaining screens are still
                // checked.
                continue;
            }
            std::vector<std::string> sprites;
            Sprites(doc, sprites);
            // Only a warning, so it does not fail the check. It needs an image node and no sprite
            // name at all: a view with two images, one of them named, gives no warning.
            if (sprites.empty() && HasImage(doc))
                r.warnings.push_back(what + " shows no picture: it draws as flat rectangles");
            for (const std::string& sprite : sprites) Need(sprite, what);
        }
    }

    // The set and the report are held by reference and must outlive the checker, whereas the
    // folder name is copied.
    const ContentSet& s;
    std::string m_dir;
    ContentReport& r;
    std::set<std::string> m_checked;
};

} // namespace

// The checker is a temporary that lives until the end of this statement, which is why its
// references to the arguments stay valid throughout Run().
void ContentPictures::Check(const ContentSet& set, const std::string& contentDir, ContentReport& report) {
    PictureChecker(set, contentDir, report).Run();
}

} // namespace bagfire
