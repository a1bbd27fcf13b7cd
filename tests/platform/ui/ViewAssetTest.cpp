/*
 * Checks that views described as data turn into working object trees, with their fields, layout,
 * pointer input, child lookup and error logging. Each test builds a view by name and usually
 * reaches its widgets through the UIView on the root. It then reads their state or taps at a
 * widget's world centre, which needs an up-to-date layout. Some tests use the UISample view,
 * others register small JSON views of their own.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/assets/AssetLoader.h"
#include "platform/core/Log.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"


namespace bagfire::platform::ui {
namespace {

using namespace test;

class ViewAssetTest : public ::testing::Test {
protected:
    // The world rectangles expected below are written for this size: the title's {90, 838, 460,
    // 60} has its centre at x = 90 + 230 = 320, the middle of 640.
    void SetUp() override { Screen::SetResolution(640, 1136); }
};

// Forces a layout pass before reading, because a view that was just built may not have its final
// rectangles yet. The result can be handed to Tap and Raycast as it is.
Vector2 CentreOf(const Component* c) {
    Canvas::ForceUpdateCanvases();
    return RectTransform::Of(c)->worldRect().center();
}

TEST_F(ViewAssetTest, SampleViewLoadsWithItsFieldsAndLayout) {
    GameObject* root = ViewAssets::Instantiate("UISample");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "UISample(Clone)");
    auto* view = root->GetComponent<UIView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->viewName, "UISample");
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, 3);

    auto* title = view->Find<Text>("Wrapper/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->fontSize, 32);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(title->PlainText(), "Sample Title");
    EXPECT_FALSE(title->raycastTarget);
    EXPECT_TRUE(Near(RectTransform::Of(title)->worldRect(), {90, 838, 460, 60}));

    auto* progress = view->Find<Image>("Progress");  // found by name anywhere below
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->type, Image::Type::Filled);
    EXPECT_EQ(progress->fillMethod, Image::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(progress->fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(progress->material()->GetFloat("_Flash"), 0.5f);
    // A quarter of the bar is filled, so 100 units here means a full width of 400.
    EXPECT_FLOAT_EQ(progress->FilledLocalRect().width, 100);

    auto* slider = view->Find<Slider>("Volume");
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 5);
    // The fill shows the value through its anchor: 5 lies halfway along the slider's range, so the
    // right anchor stops at 0.5.
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.5f);

    // The scroll list's content is sized by its fitter and rows by the column.
    auto* list = view->Find<ScrollRect>("List");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->content(), nullptr);
    // The height and row width checked next come out of a layout pass, so one is forced before
    // they are read.
    Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(list->content()->rect().height, 390);
    EXPECT_FLOAT_EQ(RectTransform::Of(view->Find<Image>("Row3"))->worldRect().width, 400);

    // The lookup also reaches inactive children, and the inactive state set in the view data
    // survives the build.
    EXPECT_NE(view->TryFindChild("Hidden"), nullptr);
    EXPECT_FALSE(view->TryFindChild("Hidden")->gameObject()->activeSelf());
}

TEST_F(ViewAssetTest, ButtonsAndTogglesOfTheViewAnswerTaps) {
    GameObject* root = ViewAssets::Instantiate("UISample");
    auto* view = root->GetComponent<UIView>();
    auto* ok = view->Find<Button>("BtnOk");
    ASSERT_NE(ok, nullptr);
    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    EventSystem::Tap(CentreOf(ok));
    EXPECT_EQ(clicks, 1);
    // The label on the button does not take the tap away from it.
    EXPECT_EQ(EventSystem::Raycast(CentreOf(ok))->name(), "BtnOk");

    auto* easy = view->Find<Toggle>("Options/Easy");
    auto* hard = view->Find<Toggle>("Options/Hard");
    ASSERT_TRUE(easy && hard);
    ASSERT_NE(easy->group(), nullptr);
    // The view starts with Easy on and Hard off, and each check mark's enabled flag follows its
    // toggle.
    EXPECT_TRUE(easy->isOn());
    EXPECT_TRUE(easy->graphic()->enabled());
    EXPECT_FALSE(hard->graphic()->enabled());
    // Only Hard is tapped; Easy goes off, together with its check mark, because both belong to one
    // group.
    EventSystem::Tap(CentreOf(hard));
    EXPECT_TRUE(hard->isOn());
    EXPECT_FALSE(easy->isOn());
    EXPECT_FALSE(easy->graphic()->enabled());
    // A group that does not allow switching off keeps the last one on.
    EventSystem::Tap(CentreOf(hard));
    EXPECT_TRUE(hard->isOn());

    // The canvas group on the root turns the whole view off for input.
    root->GetComponent<CanvasGroup>()->interactable = false;
    EventSystem::Tap(CentreOf(ok));
    EXPECT_EQ(clicks, 1);
}

// Find returns null and logs an error in two cases with different messages: the child does not
// exist, or it exists without the wanted component. The capture has to be in place before the
// lookups it should record.
TEST_F(ViewAssetTest, MissingChildrenAreLoggedWithTheViewsName) {
    GameObject* root = ViewAssets::Instantiate("UISample");
    auto* view = root->GetComponent<UIView>();
    LogCapture log;
    EXPECT_EQ(view->Find<Button>("Wrapper/BtnCancel"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View UISample: no child 'Wrapper/BtnCancel'"));
    EXPECT_EQ(view->Find<Slider>("BtnOk"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View UISample: child 'BtnOk' has no Slider"));
    // From any component inside the view.
    auto* ok = view->Find<Button>("BtnOk");
    // The lookup is given a button rather than the view, yet the logged message still names the
    // view around it.
    EXPECT_EQ(FindUIChild<Text>(ok, "Caption"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View UISample: no child 'Caption'"));
    EXPECT_NE(FindUIChild<Text>(ok, "Label"), nullptr);
}

// A screen component of the game, named in a view next to the toolkit's own.
struct SampleMenu : Component {
    // The two defaults differ so that a failure explains itself: a seen value of -2 means Awake
    // did not run, -1 means it ran before the fields were read.
    int MenuID = -1;
    std::string Title;
    int menuIdSeenInAwake = -2;
    // Differs from Title only in case: that one is read from the view data, this one is bound to a
    // child in Awake.
    Ref<Text> title;
    // Hands each loadable member to the visitor under the key used in the JSON "fields" object.
    // Members left out here, such as menuIdSeenInAwake, are not filled from the data.
    template <class V>
    void Fields(V& v) {
        v("MenuID", MenuID);
        v("Title", Title);
    }
    // Looks up a child by name, so the children must already exist when this runs.
    void Awake() override {
        menuIdSeenInAwake = MenuID;
        title = FindUIChild<Text>(this, "Title");
    }
};

TEST_F(ViewAssetTest, GameComponentsReadTheirFieldsBeforeAwakeAndBindChildren) {
    // The name must match the "type" in the JSON and be registered before the view is
    // instantiated; an unregistered type is only logged as unknown.
    ComponentTypes::Register<SampleMenu>("SampleMenu");
    ASSERT_TRUE(ViewAssets::Register("MenuSample", R"({
        "components": [ { "type": "Canvas" }, { "type": "SampleMenu", "fields": { "MenuID": 12, "Title": "Hi" } } ],
        "children": [ { "name": "Title", "components": [ { "type": "Text", "fields": { "text": "x" } } ] } ]
    })"));
    GameObject* root = ViewAssets::Instantiate("MenuSample");
    ASSERT_NE(root, nullptr);
    auto* menu = root->GetComponent<SampleMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->MenuID, 12);
    EXPECT_EQ(menu->menuIdSeenInAwake, 12);
    EXPECT_EQ(menu->Title, "Hi");
    ASSERT_TRUE(menu->title);
    EXPECT_EQ(menu->title->text(), "x");

    // A second instance is independent of the first.
    GameObject* again = ViewAssets::Instantiate("MenuSample");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, root);
    // Each instance binds the Text of its own tree, not that of the first one.
    EXPECT_NE(again->GetComponent<SampleMenu>()->title.get(), menu->title.get());
}

TEST_F(ViewAssetTest, BrokenViewsAreLoggedAndBuildWhatTheyCan) {
    LogCapture log;
    EXPECT_EQ(ViewAssets::Instantiate("NoSuchView"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View NoSuchView not found"));
    EXPECT_EQ(ViewAssets::Register("Bad", "{ nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "View Bad could not be read"));
    // Well-formed JSON is not enough: a top-level array is refused as well.
    EXPECT_EQ(ViewAssets::Register("Array", "[1]"), nullptr);

    ASSERT_TRUE(ViewAssets::Register("Partial", R"({
        "components": [ { "type": "Canvas" }, { "type": "Sparkles" } ],
        "children": [ { "name": "Label", "components": [ { "type": "Text", "fields": { "fontSize": "big", "text": "kept" } } ] } ]
    })"));
    // Drops the messages of the refused registrations, so that the count at the end covers only
    // this Instantiate.
    log.Clear();
    GameObject* root = ViewAssets::Instantiate("Partial");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type 'Sparkles'"));
    // The JSON lists no UIView, so the one found on the root was added during the build.
    auto* label = root->GetComponent<UIView>()->Find<Text>("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "kept");
    EXPECT_EQ(label->fontSize, 14);  // the unreadable field keeps its default
    // One error is for the unknown component type, one for the font size given as a word.
    EXPECT_GE(log.Count(LogLevel::Error), 2);
}

TEST_F(ViewAssetTest, ViewsLoadThroughTheAssetLoader) {
    // The provider has to be registered before the load. The "ui/" prefix belongs to the asset
    // path only; the loaded view's name is plain UISample.
    ViewAssets::RegisterAssetProvider();
    AssetHandle h = AssetLoader::LoadAssetAsync<ViewAsset>("ui/UISample");
    // The load is asynchronous, so the result is read only after this wait.
    AssetLoader::WaitForCompletion(h);
    auto view = h.Result<ViewAsset>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->name(), "UISample");
    GameObject* root = view->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->GetComponent<UIView>()->Find<Button>("BtnOk"), nullptr);
    EXPECT_TRUE(AssetLoader::Release(h));
}

TEST_F(ViewAssetTest, ClonedInstancesKeepTheirLayoutAndWidgets) {
    GameObject* root = ViewAssets::Instantiate("UISample");
    // Clones the live object tree instead of building again from the view data, so the copy has to
    // carry its own widgets and layout.
    GameObject* copy = Object::Instantiate(root);
    ASSERT_NE(copy, nullptr);
    auto* ok = copy->GetComponent<UIView>()->Find<Button>("BtnOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(Near(RectTransform::Of(ok)->worldRect(), {220, 238, 200, 70}));
}

} // namespace
} // namespace bagfire::platform::ui
