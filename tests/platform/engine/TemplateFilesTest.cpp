/*
 * Registers object templates from JSON text or from a folder of files, instantiates them by name
 * and inspects the resulting object tree. Component types must be registered under the names used
 * in the JSON before a template using them is built. Malformed documents are refused at
 * registration, whereas unknown components or child templates are logged and skipped, leaving the
 * rest of the object usable.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

#include "platform/core/Log.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/engine/Templates.h"

using namespace bagfire::platform;

namespace {

struct Hp : Component {
    int MaxHp = 1;
    float Regen = 0;
    // Tells three outcomes apart: -1 if Awake never ran, 1 if it ran before the fields were read,
    // and 40 if it ran after them.
    int seenInAwake = -1;
    // Passes each key with a reference to its member, so a visitor can write the JSON value in
    // place. The strings must match the keys under "fields".
    template <class V>
    void Fields(V& v) {
        v("MaxHp", MaxHp);
        v("Regen", Regen);
    }
    void Awake() override { seenInAwake = MaxHp; }
};

struct Marker : Component {};

TEST(TemplateFilesTest, BuildsObjectsWithFieldsReadBeforeAwake) {
    ComponentTypes::Register<Hp>("Hp");
    ComponentTypes::Register<Marker>("Marker");
    // The position has two numbers and the scale three, so both lengths must be accepted.
    ASSERT_TRUE(TemplateFiles::RegisterJson("Slime", R"({
        "tag": "Enemy", "layer": 3, "position": [1, 2], "scale": [2, 2, 1],
        "components": [ {"type": "Hp", "fields": {"MaxHp": 40, "Regen": 0.5}} ],
        "children": [ {"name": "Eye", "position": [0, 1, 0], "active": false,
                       "components": [ {"type": "Marker"} ]} ]
    })"));
    GameObject* go = Object::Instantiate("Slime");
    ASSERT_NE(go, nullptr);
    auto* hp = go->GetComponent<Hp>();
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->MaxHp, 40);
    EXPECT_FLOAT_EQ(hp->Regen, 0.5f);
    EXPECT_EQ(hp->seenInAwake, 40);
    EXPECT_EQ(go->tag(), "Enemy");
    EXPECT_EQ(go->layer(), 3);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 2);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
    // Find has to return the child even though it is inactive.
    Transform* eye = go->transform()->Find("Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_FALSE(eye->gameObject()->activeSelf());
    EXPECT_NE(eye->GetComponent<Marker>(), nullptr);
}

TEST(TemplateFilesTest, BadInputIsLoggedNotFatal) {
    LogCapture log;
    EXPECT_FALSE(TemplateFiles::RegisterJson("Broken", "{ not json"));
    // Valid JSON, but a template has to be an object at the top level.
    EXPECT_FALSE(TemplateFiles::RegisterJson("Array", "[1, 2]"));
    EXPECT_FALSE(Templates::Has("Broken"));
    // An unknown component type and a position of the wrong kind do not block registration, and
    // the object can still be built.
    ASSERT_TRUE(TemplateFiles::RegisterJson("Odd", R"({"components": [{"type": "Nope"}], "position": "x"})"));
    GameObject* go = Object::Instantiate("Odd");
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->componentCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
}

TEST(TemplateFilesTest, LoadsAFolderByFileStem) {
    // mkdtemp overwrites the trailing X characters in place, so it needs a writable buffer, and
    // the path is read only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "bagfire_templates_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path dir = pattern;
    // Each temporary stream is closed at the end of its statement, so the contents are on disk
    // before LoadFolder reads them.
    std::ofstream(dir / "Crate.json") << R"({"tag": "Crate"})";
    std::ofstream(dir / "Bad.json") << "{";
    std::ofstream(dir / "notes.txt") << "ignored";
    LogCapture log;
    // Only Crate.json counts: Bad.json does not parse and notes.txt has another extension.
    EXPECT_EQ(TemplateFiles::LoadFolder(dir.string()), 1);
    EXPECT_TRUE(Templates::Has("Crate"));
    EXPECT_EQ(TemplateFiles::LoadFolder((dir / "missing").string()), 0);
    std::filesystem::remove_all(dir);
}

} // namespace

namespace {

TEST(TemplateFilesTest, ChildrenMayBeInstancesOfOtherTemplates) {
    ComponentTypes::Register<Hp>("Hp");
    Templates::Register("Bar", [](GameObject& go) { go.AddComponent<Hp>()->MaxHp = 7; });
    ASSERT_TRUE(TemplateFiles::RegisterJson("Boss", R"({
        "children": [ {"template": "Bar", "name": "LifeBar", "position": [0, 3, 0]},
                      {"template": "Missing"} ]
    })"));
    LogCapture log;
    GameObject* boss = Object::Instantiate("Boss");
    ASSERT_NE(boss, nullptr);
    // Two children are listed but one is built, because "Missing" is logged and left out. The
    // other takes its name and position from the JSON entry and its component from "Bar".
    ASSERT_EQ(boss->transform()->childCount(), 1);
    Transform* bar = boss->transform()->Find("LifeBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->localPosition().y, 3);
    EXPECT_EQ(bar->GetComponent<Hp>()->MaxHp, 7);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Missing"));
}

TEST(TemplateFilesTest, ATemplateThatContainsItselfStops) {
    // Registration succeeds because the child is looked up by name only when building. A depth
    // limit then ends the recursion with an error, and the outermost object is still returned.
    ASSERT_TRUE(TemplateFiles::RegisterJson("Loop", R"({"children": [{"template": "Loop"}]})"));
    LogCapture log;
    GameObject* go = Object::Instantiate("Loop");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nest too deep"));
}

} // namespace
