#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/fx/Gradient.h"
#include "platform/serial/Json.h"
#include "platform/ui/ViewAssets.h"

using namespace bagfire::platform;

namespace {

// A counter's label tinted by a ramp set on its view.
class RampedLabel final : public Component {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<RampedLabel>(*this); }
    Gradient textGradient{Color::white(), Color::white()};
    float updateInterval = 0.4f;

    template <class V>
    void Fields(V& v) {
        v("updateInterval", updateInterval);
        v("textGradient", textGradient);
    }
};

// Red at 0, yellow at 0.5, green at 1, fading in over the first half; keys
// written out of order on purpose.
constexpr const char* RAMP = R"({
    "colorKeys": [ { "color": [0, 1, 0], "time": 1 }, { "color": [1, 0, 0], "time": 0 }, { "color": [1, 1, 0], "time": 0.5 } ],
    "alphaKeys": [ { "alpha": 0, "time": 0 }, { "alpha": 1, "time": 0.5 } ] })";

void ExpectRamp(const Gradient& g) {
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_FLOAT_EQ(g.colorKeys()[0].time, 0);  // sorted on reading
    EXPECT_EQ(g.Evaluate(0), (Color{1, 0, 0, 0}));
    EXPECT_EQ(g.Evaluate(0.5f), (Color{1, 1, 0, 1}));
    EXPECT_EQ(g.Evaluate(1), (Color{0, 1, 0, 1}));
    const Color quarter = g.Evaluate(0.25f);
    EXPECT_FLOAT_EQ(quarter.g, 0.5f);
    EXPECT_FLOAT_EQ(quarter.a, 0.5f);
}

class GradientFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Init({});
        ComponentTypes::Register<RampedLabel>("RampedLabel");
    }
};

TEST_F(GradientFieldsTest, ViewAssetsAndTemplatesReadTheRamp) {
    const std::string components = std::string(R"([ { "type": "RampedLabel", "fields": { "textGradient": )") + RAMP + "} } ]";
    ASSERT_TRUE(ui::ViewAssets::Register("RampView", R"({ "components": )" + components + "}"));
    ASSERT_TRUE(TemplateFiles::RegisterJson("RampTemplate", R"({ "components": )" + components + "}"));
    for (const char* name : {"RampView", "RampTemplate"}) {
        SCOPED_TRACE(name);
        GameObject* go = std::string(name) == "RampView" ? ui::ViewAssets::Instantiate(name) : Object::Instantiate(name);
        ASSERT_NE(go, nullptr);
        auto* label = go->GetComponent<RampedLabel>();
        ASSERT_NE(label, nullptr);
        ExpectRamp(label->textGradient);
        EXPECT_FLOAT_EQ(label->updateInterval, 0.4f);  // untouched fields keep their defaults
    }
}

TEST_F(GradientFieldsTest, WrittenRampReadsBackEqual) {
    RampedLabel label;
    ASSERT_TRUE(FromJson(std::string(R"({ "textGradient": )") + RAMP + "}", label));
    const std::string text = ToJson(label);
    RampedLabel again;
    ASSERT_TRUE(FromJson(text, again)) << text;
    EXPECT_TRUE(again.textGradient == label.textGradient) << text;
    ExpectRamp(again.textGradient);
}

TEST_F(GradientFieldsTest, MissingOrBrokenKeysKeepSoundValues) {
    RampedLabel label;
    LogCapture log;
    // No alpha list: the field's own alpha keys stay; a colour of two channels keeps the key's colour.
    ASSERT_TRUE(FromJson(R"({ "textGradient": { "colorKeys": [ { "color": [0, 0], "time": 0 },
                                                                { "color": [0, 0, 1], "time": 1 } ] } })",
                         label));
    EXPECT_EQ(label.textGradient.alphaKeys().size(), 2u);
    EXPECT_EQ(label.textGradient.Evaluate(0), Color::white());
    EXPECT_EQ(label.textGradient.Evaluate(1), Color::blue());
    // A ramp that is not an object is logged and leaves the field as it was.
    const Gradient before = label.textGradient;
    const ReadStatus st = FromJson(R"({ "textGradient": 5 })", label);
    EXPECT_EQ(st.fieldErrors, 1);
    EXPECT_TRUE(label.textGradient == before);
    EXPECT_FALSE(log.Lines().empty());
}

} // namespace
