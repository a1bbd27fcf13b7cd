/*
 * Runs asset loading against real files in a temporary content root, and translation against the
 * localisation service. Asynchronous loads hand back a handle at once and enter a shared list when
 * they finish, so the tests step the engine before looking at it. Synchronous loads return the
 * object directly, or null with an error in the log.
 */
#include <gtest/gtest.h>

#include "framework/helpers/ExtensionsStatic.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/i18n/Localization.h"
#include "support/fs/TempDir.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// The visitor in Fields binds the JSON name "Size" to the member, so {"Size": 3} is read into Size
// = 3.
struct Shelf {
    static constexpr const char* TypeName = "Shelf";
    int Size = 0;
    template <class V>
    void Fields(V& v) {
        v("Size", Size);
    }
};

class Assets : public testing::Test {
protected:
    bagfire::test::TempDir dir;
    void SetUp() override {
        Content::SetRoot(dir.Path());
        dir.Write("ui/A.json", "{\"Size\": 3}");
        dir.Write("ui/B.json", "{\"Size\": 4}");
    }
};

} // namespace

TEST_F(Assets, CompletedLoadsAreTrackedAndReleasedInOrder) {
    AssetHandle a = ExtensionsStatic::AsyncLoadAssetByKey<TextAsset>("ui/A");
    AssetHandle b = ExtensionsStatic::AsyncLoadAssetByKey<TextAsset>("ui/B");
    // The list is shared static state, so this check also needs it to be empty when the test
    // begins.
    EXPECT_TRUE(ExtensionsStatic::handles().empty()) << "joins the list when its load completes";
    for (int i = 0; i < 3; ++i) Engine::Step();
    ASSERT_EQ(ExtensionsStatic::handles().size(), 2u);
    EXPECT_EQ(ExtensionsStatic::handles()[0], a);

    // Releasing one handle removes just that entry; b stays listed until ReleaseAllAsset
    // invalidates it.
    ExtensionsStatic::RealeaseAsset(a);
    EXPECT_FALSE(a.IsValid());
    ASSERT_EQ(ExtensionsStatic::handles().size(), 1u);
    ExtensionsStatic::ReleaseAllAsset();
    EXPECT_FALSE(b.IsValid());
    EXPECT_TRUE(ExtensionsStatic::handles().empty());
    EXPECT_EQ(AssetLoader::LiveHandleCount(), 0);
}

TEST_F(Assets, FailedLoadsAreTrackedToo) {
    LogCapture quiet;
    AssetHandle missing = ExtensionsStatic::AsyncLoadAssetByKey<TextAsset>("ui/Nowhere");
    for (int i = 0; i < 3; ++i) Engine::Step();
    EXPECT_EQ(missing.Status(), AssetStatus::Failed);
    // A failed load still holds a handle, so it has to be listed for a later release to reach it.
    EXPECT_EQ(ExtensionsStatic::handles().size(), 1u);
}

TEST_F(Assets, SynchronousLoadByPath) {
    auto shelf = ExtensionsStatic::GetAssestWithPath<Shelf>("ui/A", ".json", "shelf A");
    ASSERT_NE(shelf, nullptr);
    EXPECT_EQ(shelf->Size, 3);
    auto text = ExtensionsStatic::GetAssestWithPath<TextAsset>("ui/B", ".json", "shelf B");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "{\"Size\": 4}");
    LogCapture log;
    EXPECT_EQ(ExtensionsStatic::GetAssestWithPath<Shelf>("ui/C", ".json", "shelf C"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "shelf C资源Load失败!!!，请检查路径：ui/C"));
}

TEST(Translation, ComesFromTheLocalisationService) {
    Localization::SetTerm("Txt_Goods_Gold", "zh", "金币");
    Localization::SetTerm("Txt_Get", "zh", "获得{0}个{1}");
    Localization::SetCurrentLanguage("zh");
    EXPECT_EQ(ExtensionsStatic::GetTranslation("Txt_Get", 5, "Txt_Goods_Gold"), "获得5个金币");
    // A key without a term serves as its own template, and an argument without one is inserted as
    // written.
    EXPECT_EQ(ExtensionsStatic::GetTranslation("Txt_None_Such {0}", "plain"), "Txt_None_Such plain");
}
