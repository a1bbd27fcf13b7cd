/*
 * Exercises a data object that is loaded from a JSON file on first access and then held for its
 * type. The fixture points the content root at a temporary directory, so a test decides what can
 * be found by writing the file or leaving it out. The object can also come from an installed
 * loader or from a task that runs across engine steps.
 */
#include <gtest/gtest.h>

#include "framework/core/SignletonsDataBase.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/fs/TempDir.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

struct ProbeData : SignletonsDataBase<ProbeData> {
    static constexpr const char* TypeName = "ProbeData";
    int Stock = 0;
    std::string Name;
    // The visitor is handed each key with a reference to its field; a file may leave a key out, as
    // the asynchronous test does with Name.
    template <class V>
    void Fields(V& v) {
        v("Stock", Stock);
        v("Name", Name);
    }
};

class Starter : public Component {};

class DataAsset : public testing::Test {
protected:
    bagfire::test::TempDir dir;
    void SetUp() override { Content::SetRoot(dir.Path()); }
};

} // namespace

TEST_F(DataAsset, PathIsFormedFromTheTypeName) { EXPECT_EQ(ProbeData::Path(), "Singletons/ProbeData"); }

TEST_F(DataAsset, MissingAssetReturnsNothingAndRetriesOnEachAccess) {
    LogCapture quiet;
    EXPECT_EQ(ProbeData::Instance(), nullptr);
    dir.Write("Singletons/ProbeData.json", R"({"Stock": 7, "Name": "row"})");
    ProbeData* data = ProbeData::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Stock, 7);
    EXPECT_EQ(ProbeData::Instance(), data) << "loaded once";
}

TEST_F(DataAsset, AnInstalledLoaderReplacesTheFileRead) {
    ProbeData::SetLoader([] {
        auto d = std::make_shared<ProbeData>();
        d->Stock = 3;
        return d;
    });
    ASSERT_NE(ProbeData::Instance(), nullptr);
    EXPECT_EQ(ProbeData::Instance()->Stock, 3);
}

TEST_F(DataAsset, AsynchronousLoadHoldsNothingUntilDone) {
    dir.Write("Singletons/ProbeData.json", R"({"Stock": 11})");
    auto* starter = GameObject::Create("starter")->AddComponent<Starter>();
    starter->StartTask(ProbeData::AsyncLoadData());
    // The flag is already up when StartTask returns, before any engine step.
    EXPECT_TRUE(ProbeData::isCaching());
    EXPECT_EQ(ProbeData::Instance(), nullptr) << "while caching, what is held";
    // Bounded at five steps, so a load that doesn't finish fails the next check instead of hanging
    // the test.
    for (int i = 0; i < 5 && ProbeData::isCaching(); ++i) Engine::Step();
    EXPECT_FALSE(ProbeData::isCaching());
    ASSERT_NE(ProbeData::Instance(), nullptr);
    EXPECT_EQ(ProbeData::Instance()->Stock, 11);
}
