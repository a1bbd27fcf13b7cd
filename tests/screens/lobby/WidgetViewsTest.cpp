// The widgets' own views: written by their script, built without a complaint with every
// part their widget binds, and drawn in their states in both languages (with
// BAGFIRE_SHOTS_DIR set the drawings are written there as PNG files to look at).
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "LobbyFixture.h"
#include "WidgetSheet.h"
#include "data/save/CurrentSettings.h"
#include "data/save/Prefs.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/fx/Effects.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "screens/lobby/cells/UIGoodsItem.h"
#include "screens/lobby/widgets/MyGridLayoutGroup.h"
#include "screens/lobby/widgets/UIBoxItem.h"
#include "screens/lobby/widgets/UIFundItem.h"
#include "screens/lobby/widgets/UIPropertyItem.h"
#include "screens/lobby/widgets/UISelectButton.h"
#include "screens/lobby/widgets/UISignItem.h"
#include "support/fs/TempDir.h"
#include "support/ui/ScreenWords.h"

namespace bagfire::test {
namespace {

namespace fs = std::filesystem;
using CallBack::StateResult;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
namespace ui = platform::ui;

// Compares the widget views kept in the content folder with what their script writes, builds them
// under one sheet to check the parts their widgets hold, then draws them in several states. The
// names listed here drive the first two checks: one takes their number as the least to expect, the
// other instantiates them in turn. The drawings go through Shot, which runs a fill function on a
// new sheet for each language and checks the result. Language, screen size and save are shared
// state, so they are set before the widgets are filled.
const char* const WIDGET_VIEWS[] = {"UIBoxItem", "UISignItem", "UIFundItem", "UISelectButton", "UIPropertyItem"};

TEST(WidgetViews, TheCommittedViewsAreWhatTheirScriptWrites) {
    // Probes for the interpreter by its exit status, so a machine without python3 skips the
    // comparison instead of failing it.
    if (std::system("python3 -c 'import json' > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const fs::path content = BAGFIRE_SOURCE_CONTENT_DIR;
    // The script writes into a temporary folder, so the committed files are only read and a
    // difference is reported, not overwritten.
    TempDir out;
    // The script is named relative to the parent of the content folder, hence the cd before it
    // runs; both paths are quoted so that spaces in them survive the shell.
    const std::string cmd = "cd '" + content.parent_path().string() + "' && python3 scripts/gen_widget_views.py '" +
                            out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::vector<std::string> files = {"i18n/widgets.json"};
    for (const fs::directory_entry& entry : fs::directory_iterator(out.Path() / "ui"))
        files.push_back("ui/" + entry.path().filename().string());
    // One file per listed view plus the i18n table: five views make at least 6. Without this floor
    // a script that wrote few views would pass, as the loop below compares just the files it
    // finds.
    EXPECT_GE(files.size(), std::size(WIDGET_VIEWS) + 1);
    for (const std::string& file : files)
        EXPECT_EQ(ReadText(out.Path() / file), ReadText(content / file)) << file << " differs from the script's output";
}

using WidgetViewsTest = LobbyFixture;

TEST_F(WidgetViewsTest, EachWidgetViewBuildsWithThePartsItsWidgetBinds) {
    // Done before the first view is instantiated, since the test then demands that building the
    // views logs nothing.
    platform::Effects::RegisterComponentTypes();
    GameObject* sheet = MakeSheet();
    // Starts after the sheet is made, so what it holds comes from building the views.
    LogCapture log;
    for (const char* view : WIDGET_VIEWS) {
        SCOPED_TRACE(view);
        GameObject* go = ui::ViewAssets::Instantiate(view, sheet->transform());
        // An ASSERT, because the lookups further down search this sheet for the widgets and would
        // report a missing view less plainly.
        ASSERT_NE(go, nullptr);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    // Any captured line fails the test, whatever its level, and puts its text in the report; the
    // two counts above give no text.
    for (const auto& line : log.Lines()) ADD_FAILURE() << line.text;

    // From here the widgets are looked up by type under the common sheet. The pointer checks stand
    // for the parts a widget holds once its view is built, before any Init has been called.
    auto* box = sheet->GetComponentInChildren<UIBoxItem>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Icon && box->TxtNum && box->RedPoint && box->canGetObj);
    EXPECT_EQ(box->SpItems.size(), 3u);
    auto* day = sheet->GetComponentInChildren<UISignItem>(true);
    ASSERT_NE(day, nullptr);
    EXPECT_TRUE(day->RedPoint && day->Lock);
    EXPECT_FALSE(day->Items.empty());
    auto* fund = sheet->GetComponentInChildren<UIFundItem>(true);
    ASSERT_NE(fund, nullptr);
    EXPECT_NE(fund->TxtProgress, nullptr);
    ASSERT_EQ(fund->Items.size(), 3u);
    for (const UIFundItemDesc* cell : fund->Items) {
        EXPECT_TRUE(cell->Goods && cell->RedPoint && cell->BtnGet && cell->Lock);
        // The mark is a child found by its name, not a field of the cell, so renaming it in the
        // view breaks this check. Lock is tested first because its transform is used in the
        // search.
        EXPECT_TRUE(cell->Lock && ui::FindUIChild(cell->Lock->transform(), "dui", false)) << "the claimed mark";
    }
    // The three buttons come from the single UISelectButton view, as the other views on the sheet
    // must add none. The tabs drawing below relies on this number when it indexes up to tabs[2].
    EXPECT_EQ(sheet->GetComponentsInChildren<UISelectButton>(true).size(), 3u);
    auto* upgrade = sheet->GetComponentInChildren<UIPropertyItem>(true);
    ASSERT_NE(upgrade, nullptr);
    EXPECT_TRUE(upgrade->LvUpCost && upgrade->PropertyTxt && upgrade->ItemParent && upgrade->Item && upgrade->CostPanel &&
                upgrade->Icon1 && upgrade->Icon2);
    EXPECT_NE(ui::FindUIChild(upgrade->Item->transform(), "Image", false), nullptr) << "the pip's filled mark";
}

/// The widgets drawn in their states, one sheet each, in both languages.
class WidgetShots : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        platform::Effects::RegisterComponentTypes();
        // Portrait for the drawings. The resolution is set through a static call and not on an
        // object of the test, so TearDown sets 1280 by 720 again for what runs next.
        platform::Screen::SetResolution(720, 1280);
    }
    void TearDown() override { platform::Screen::SetResolution(1280, 720); }

    // Makes n rewards with amounts rising by 50 and the four types repeating. Rewards(6) gives
    // gold 50, diamonds 100, strength 150, rising stars 200, then gold 250 and diamonds 300, so
    // amounts of two and three digits are drawn.
    static RewardDatas Rewards(int n) {
        RewardDatas out;
        const GoodsType types[] = {GoodsType::Golds, GoodsType::Diamond, GoodsType::Strength, GoodsType::RisingStar};
        for (int i = 0; i < n; ++i) out.Datas.push_back({GoodsConfig::FindByType(types[i % 4]), 50 * (i + 1)});
        return out;
    }
    /// In each language: fills a new sheet, draws it, checks that its words stay apart and
    /// writes it out when asked to.
    void Shot(const std::string& name, const std::function<void(GameObject* sheet)>& fill) {
        for (const char* language : {"zh-CN", "en"}) {
            SCOPED_TRACE(name + " " + language);
            // The language is changed and announced before the sheet is made, so fill already
            // builds and translates in it. The order of the list leaves "en" set when Shot
            // returns.
            CurrentSettings::Instance()->UpdateLanguage(language);
            EventHelper::DispatchChangeLanguage();
            GameObject* sheet = MakeSheet("Sheet_" + name, true);
            fill(sheet);
            // Lets frames pass between filling and capturing, so the picture and the word check
            // see the widgets after they have been updated.
            StepSeconds(0.3);
            // Checks just that a picture can be made; its pixels are not compared with a stored
            // one. Faults in the look are left to the overlap check and to whoever opens the PNG
            // files.
            EXPECT_NE(platform::Graphics::Capture(), nullptr);
            for (const std::string& pair : OverlappingWords(sheet, name)) ADD_FAILURE() << "words overlap: " << pair;
            if (const char* dir = std::getenv("BAGFIRE_SHOTS_DIR")) {
                fs::create_directories(dir);
                platform::Graphics::SaveScreenshot((fs::path(dir) / ("widget_" + name + "_" + language + ".png")).string());
            }
            // The sheet goes before the next language's is made, and one more step runs without
            // it, so the two never share a picture.
            platform::Object::DestroyImmediate(sheet);
            Step();
        }
    }
    /// A goods cell as the lobby's views make it: frame, icon and amount.
    static UIGoodsItem* GoodsCell(GameObject* parent, const RewardData& reward) {
        GameObject* cell = GameObject::Create("Goods", parent);
        cell->AddComponent<ui::RectTransform>();
        auto* frame = cell->AddComponent<ui::Image>();
        frame->sprite = "ui/cell_1";
        frame->type = ui::Image::Type::Sliced;
        GameObject* icon = GameObject::Create("Icon", cell);
        auto* iconRect = icon->AddComponent<ui::RectTransform>();
        iconRect->SetAnchors({0, 0}, {1, 1});
        // With the anchors stretched to the parent's corners the size is the parent's less 28,
        // which insets the icon by 14 on each side: 72 by 72 in a cell of 100.
        iconRect->SetSizeDelta({-28, -28});
        icon->AddComponent<ui::Image>();
        GameObject* amount = GameObject::Create("TxtNum", cell);
        auto* amountRect = amount->AddComponent<ui::RectTransform>();
        // Anchored along the bottom edge with the pivot on it: as wide as the cell less 16, 84 in
        // a cell of 100, and 30 high, growing upwards from the edge.
        amountRect->SetAnchors({0, 0}, {1, 0});
        amountRect->SetPivot({0.5f, 0});
        amountRect->SetSizeDelta({-16, 30});
        auto* text = amount->AddComponent<ui::Text>();
        text->fontSize = 22;
        text->alignment = ui::TextAnchor::LowerRight;
        // Added after the Icon and TxtNum children exist, and Init comes last, so the component
        // finds its parts in place.
        auto* goods = cell->AddComponent<UIGoodsItem>();
        goods->Init(reward.Config, reward.Value);
        return goods;
    }
};

TEST_F(WidgetShots, EachWidgetIsDrawnInItsStatesWithItsWordsApart) {
    Shot("boxes", [](GameObject* sheet) {
        const StateResult states[] = {StateResult::Lock, StateResult::CanGet, StateResult::Complete};
        for (int i = 0; i < 3; ++i) {
            auto* box = PlaceView<UIBoxItem>("UIBoxItem", sheet, {-160.0f + 160 * i, 120});
            const StateResult state = states[i];
            // The state reaches the box through a function it calls, not as a value. The lambda
            // copies state, since the box may call it after this pass of the loop has ended.
            box->Init(i, Rewards(2), 10 * (i + 1), [state](UIBoxItem*) { return state; }, {});
        }
    });
    Shot("sign_in", [this](GameObject* sheet) {
        // Init is given no state, just the index, the rewards and an empty callback, so the save
        // has to be set before the cells are placed. The last cell gets one reward instead of two,
        // to draw both layouts.
        Save().SignDays(1);
        Save().IsSign(false);
        for (int i = 0; i < 3; ++i)
            PlaceView<UISignItem>("UISignItem", sheet, {-175.0f + 175 * i, 120})->Init(i, Rewards(i == 2 ? 1 : 2), {});
    });
    Shot("fund", [this](GameObject* sheet) {
        // The level passed, 2, lies between the first row's progress of 1 and the 3 and 8 of the
        // others, so rows on both sides of it are drawn.
        PassLevel(2);
        Save().state.FundState.assign(900, 0);
        Save().state.FundBuyState.assign(6, 0);
        Save().state.FundBuyState[0] = 1;  // the first bought tier of fund 0
        Save().state.FundState[0] = 1;     // the free tier of row 0, claimed
        const int progress[] = {1, 3, 8};
        for (int row = 0; row < 3; ++row) {
            FundData::FundRewardData data;
            data.Progress = progress[row];
            data.Datas = Rewards(3);
            PlaceView<UIFundItem>("UIFundItem", sheet, {0, 260.0f - 175 * row})->Init(0, row, data, {});
        }
    });
    Shot("tabs", [](GameObject* sheet) {
        // Not placed with PlaceView, which returns a component of the view's root: this view holds
        // several buttons, and they are collected from its children.
        GameObject* strip = ui::ViewAssets::Instantiate("UISelectButton", sheet->transform());
        auto tabs = strip->GetComponentsInChildren<UISelectButton>(true);
        for (size_t i = 0; i < tabs.size(); ++i) tabs[i]->SetState(i == 0 ? 1 : 0);
        tabs[1]->SetOther(true);
        tabs[2]->SetImgVisible(true);
    });
    Shot("upgrades", [](GameObject* sheet) {
        // The pairs after the key differ on purpose: 2 and 5 draw a row part way, 3 and 3 one with
        // both equal, 0 and 8 one starting from nothing.
        const PropertyParam rows[] = {{"Txt_UIWeaponInfo_Attack", 2, 5, 300, 10, 12.5f, "%"},
                                      {"Txt_UIWeaponInfo_Range", 3, 3, 0, 45, 0, ""},
                                      {"Txt_UIWeaponInfo_HP", 0, 8, 80, 1, 2, ""}};
        for (int i = 0; i < 3; ++i) {
            auto* row = PlaceView<UIPropertyItem>("UIPropertyItem", sheet, {0, 220.0f - 130 * i});
            PropertyParam param = rows[i];
            // The table holds translation keys. They are resolved here, inside the fill, so that
            // each language's pass gets its own words; the row is copied first because the table
            // is const.
            param.typeName = ExtensionsStatic::GetTranslation(param.typeName) + " ";
            row->SetProperty(param, {});
        }
    });
    Shot("grid_line_feed", [](GameObject* sheet) {
        GameObject* panel = GameObject::Create("Grid", sheet);
        panel->AddComponent<ui::RectTransform>()->SetSizeDelta({520, 400});
        auto* frame = panel->AddComponent<ui::Image>();
        frame->sprite = "ui/panel_inner";
        frame->type = ui::Image::Type::Sliced;
        auto* grid = panel->AddComponent<MyGridLayoutGroup>();
        // Four columns need 4 x 100 for the cells, 3 x 20 between them and 2 x 20 of padding, 500
        // in all, which fits the panel's 520. Six cells therefore fill one line and leave two for
        // the second.
        grid->cellSize = {100, 100};
        grid->spacing = {20, 20};
        grid->padding = {20, 20, 20, 20};
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 4;
        grid->childAlignment = ui::TextAnchor::UpperCenter;
        grid->LineFeedNum = 1;
        for (const RewardData& reward : Rewards(6).Datas) GoodsCell(panel, reward);
    });
}

} // namespace
} // namespace bagfire::test
