// The lobby's views: each builds without a complaint and carries what its menu binds, and
// each screen, drawn offscreen with sample data in both languages, keeps its words apart.
// With BAGFIRE_SHOTS_DIR set the drawings are written there as PNG files to look at.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "LobbyFixture.h"
#include "data/content/GoodsConfig.h"
#include "data/save/CurrentSettings.h"
#include "framework/events/EventHelper.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Graphics.h"
#include "platform/render/Screen.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"
#include "screens/lobby/battle/MenuBuyStrength.h"
#include "screens/lobby/weapons/MenuEquipBag.h"
#include "screens/lobby/settings/MenuSettings.h"
#include "screens/lobby/Navigation.h"
#include "screens/lobby/battle/UIChoicePage.h"
#include "screens/lobby/cells/UIMenuGetGoods.h"
#include "screens/lobby/cells/UIMenuGoodsInfo.h"
#include "screens/lobby/cells/UIShowGetGoods.h"
#include "screens/lobby/cells/UIShowGetWeaponCard.h"
#include "support/ui/ScreenWords.h"

namespace bagfire::test {
namespace {

using platform::LogCapture;
using platform::LogLevel;
namespace ui = platform::ui;

TEST_F(LobbyFixture, EveryLobbyViewBuildsAndHasTheNamesItsMenuBinds) {
    struct Case {
        const char* view;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"MenuChoicePage", UIChoicePage::BoundNames()},
        {"MenuNavigation", Navigation::BoundNames()},
        {"MenuBuyStrength", MenuBuyStrength::BoundNames()},
        {"MenuSettings", MenuSettings::BoundNames()},
        {"MenuEquipBag", EquipBagLists::BoundNames()},
        {"MenuEquipmentWeapons", EquipBagLists::BoundNames()},
        {"MenuGetGoods", UIShowGetGoods::BoundNames()},
        {"UIShowGetWeaponCard", UIShowGetWeaponCard::BoundNames()},
        {"UIMenuGetGoods", UIMenuGetGoods::BoundNames()},
        {"MenuGoodsInfo", UIMenuGoodsInfo::BoundNames()},
        {"MenuBoxInfo", UIMenuBoxInfo::BoundNames()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        LogCapture log;
        platform::GameObject* go = ui::ViewAssets::Instantiate(c.view);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        auto* menu = go->GetComponent<UIMenuBase>();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuTypeName(menu->MenuID), c.view) << "the view is the menu type's";
        for (const auto& name : c.names)
            EXPECT_NE(ui::UIView::Of(go)->TryFindChild(name), nullptr) << "lacks " << name;
    }
}

/// Every screen of the lobby, filled with sample data.
class LobbyScreens : public LobbyFixture {
protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        platform::Screen::SetResolution(720, 1280);
        CarryWeapons(6);
        Save().state.StrengthNumber = 37;
        Save().state.DiamondNumber = 1250;
        Save().state.GoldsNumber = 98000;
    }
    void TearDown() override { platform::Screen::SetResolution(1280, 720); }

    /// Words that overlap on screen: pairs of shown, non-empty labels of one menu whose
    /// words intersect (a popup over a page covers the page's words on purpose, and a
    /// list's rows may scroll under its frame).
    std::vector<std::string> OverlappingLabels() {
        std::vector<std::string> out;
        for (auto& [type, ref] : mgr->menus) {
            UIMenuBase* menu = ref.get();
            if (!menu || !menu->gameObject()->activeInHierarchy()) continue;
            for (std::string& pair : OverlappingWords(menu->gameObject(), std::string(MenuTypeName(type))))
                out.push_back(std::move(pair));
        }
        return out;
    }
    /// Opens a screen in each language as a player who picked it in the settings would see
    /// it, draws it and checks its words; `open` shows the screen and `close` takes it away.
    void Shot(const std::string& name, const std::function<void()>& open, const std::function<void()>& close = {}) {
        for (const char* language : {"zh-CN", "en"}) {
            SCOPED_TRACE(std::string(name) + " " + language);
            CurrentSettings::Instance()->UpdateLanguage(language);
            EventHelper::DispatchChangeLanguage();
            open();
            StepSeconds(0.5);
            EXPECT_NE(platform::Graphics::Capture(), nullptr);
            for (const std::string& pair : OverlappingLabels()) ADD_FAILURE() << "words overlap: " << pair;
            if (const char* dir = std::getenv("BAGFIRE_SHOTS_DIR")) {
                std::filesystem::create_directories(dir);
                platform::Graphics::SaveScreenshot((std::filesystem::path(dir) / (name + "_" + language + ".png")).string());
            }
            if (close) close();
            Step();
        }
    }
    std::vector<GoodsItem> SampleGoods() {
        std::vector<GoodsItem> goods;
        for (GoodsType type : {GoodsType::Golds, GoodsType::Diamond, GoodsType::Strength, GoodsType::RisingStar})
            if (auto config = GoodsConfig::FindByType(type)) goods.emplace_back(config, 120);
        if (auto debris = GoodsConfig::FindDebris(Content().GetWeaponCards(1, false).front()->CardNumber))
            goods.emplace_back(debris, 8);
        return goods;
    }
};

TEST_F(LobbyScreens, EachScreenIsDrawnWithItsWordsApart) {
    ASSERT_NE(Page<UIChoicePage>(MenuType::MenuChoicePage), nullptr);
    ASSERT_NE(Overlay<Navigation>(MenuType::MenuNavigation), nullptr);
    Shot("battle_page", [] {});
    auto closeOverlay = [this](MenuType type) {
        return [this, type] { mgr->RemoveOverlayMenu(mgr->GetMenu<UIMenuBase>(type), false); };
    };
    Shot("stamina", [this] { Overlay<MenuBuyStrength>(MenuType::MenuBuyStrength); }, closeOverlay(MenuType::MenuBuyStrength));
    Shot("settings", [this] { Overlay<MenuSettings>(MenuType::MenuSettings); }, closeOverlay(MenuType::MenuSettings));
    Shot("rewards", [this] { Overlay<UIShowGetGoods>(MenuType::MenuGetGoods)->InitData(SampleGoods(), false, {}); },
         closeOverlay(MenuType::MenuGetGoods));
    Shot("card_back", [this] { Overlay<UIShowGetWeaponCard>(MenuType::UIShowGetWeaponCard)->InitData(SampleGoods(), {}); });
    Shot("card_front", [this] {
        auto* reveal = Menu<UIShowGetWeaponCard>(MenuType::UIShowGetWeaponCard);
        reveal->StartFront();
        StepSeconds(0.8);
    }, closeOverlay(MenuType::UIShowGetWeaponCard));
    Shot("goods_info", [this] {
        Overlay<UIMenuGetGoods>(MenuType::UIMenuGetGoods)->SetTypeId(UIMenuGetGoods::GetGoodsType::GetGoods, SampleGoods());
    }, closeOverlay(MenuType::UIMenuGetGoods));
    Navigation::ins()->OnClickBtns(Navigation::PAGE_LOADOUT);
    ASSERT_NE(Menu<MenuEquipBag>(MenuType::MenuEquipBag), nullptr);
    Shot("loadout", [] {});
}

} // namespace
} // namespace bagfire::test
