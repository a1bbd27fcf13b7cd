/*
 * Builds a small running game around each lobby test and gives the tests a player's hands and
 * eyes. SetUp fixes the clock, starts the engine in an empty menu scene, registers the views and
 * then creates the services and the menu manager that later calls go through. Taps travel through
 * the event system, so a covered button fails as it would for a player. The other helpers read
 * what is shown, or write progress and equipment straight into the stored state before a page is
 * opened.
 */
#include "LobbyFixture.h"

#include "data/content/PlayerManager.h"
#include "data/save/DataHooks.h"
#include "data/save/Prefs.h"
#include "data/save/SaveServices.h"
#include "framework/app/Loading.h"
#include "framework/app/SceneMgr.h"
#include "framework/helpers/GameClock.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateFiles.h"
#include "platform/ui/ViewAssets.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/effects/EffectKinds.h"
#include "screens/lobby/LobbyMenus.h"

namespace bagfire::test {

using namespace platform;

namespace {
// Adds nothing to the base menu, so it can stand in for a page whose content does not matter to
// the test.
class StubMenu : public UIMenuBase {
public:
    std::unique_ptr<Component> Clone() const override { return std::make_unique<StubMenu>(*this); }
};
} // namespace

void LobbyFixture::AddStubView(const char* menuType) {
    // The type is registered once, though each stubbed view asks for it.
    if (!ComponentTypes::Has("StubMenu")) ComponentTypes::Register<StubMenu>("StubMenu");
    // The view fills its parent and carries the menu type as its MenuID. The name goes into the
    // JSON unescaped, so it must not contain quotes or backslashes.
    ui::ViewAssets::Register(menuType,
                             std::string(R"({"rect":{"anchorMin":[0,0],"anchorMax":[1,1]},"components":[{"type":"Canvas"},)") +
                                 R"({"type":"StubMenu","fields":{"MenuID":")" + menuType + R"("}}]})");
}

void LobbyFixture::SetUp() {
    RegisterEffectKinds();
    DataHooks::Install();
    // A fixed offset of eight hours keeps calendar days the same on every machine, whatever its
    // time zone.
    GameClock::SetFixedUtcOffset(8 * 3600);
    // Set before the engine and the services start, so whatever reads the time on the way sees the
    // test's day.
    SetNow(FRIDAY_NOON);
    Engine::Init();
    SceneManager::RegisterScene("Menu", 2, [](Scene) {});
    // The battle scene is registered only for fixtures that ask for it, and is just a root object.
    if (battleScene) SceneManager::RegisterScene("GameLevel", 3, [](Scene) { GameObject::Create("LevelRoot"); });
    SceneManager::LoadScene("Menu");
    LobbyMenus::RegisterViewTypes();
    SaveServices::Start();
    services = GameObject::Create("Services");
    // The services must survive the change from the menu to the battle scene.
    Object::DontDestroyOnLoad(services);
    services->AddComponent<SceneMgr>();
    services->AddComponent<Loading>();
    mgr = GameObject::Create("UIManagers")->AddComponent<UIManagers>();
    PlayerManager::ins().InitMyPlayer();
    // One frame for the components added above to start before the test body runs.
    Step();
}

void LobbyFixture::TearDown() {}

void LobbyFixture::SetNow(int64_t unixSeconds) {
    // Seconds and milliseconds are set together, so code reading either one sees the same moment.
    GameClock::SetSynchronised(true);
    GameClock::SetSeconds(unixSeconds);
    GameClock::SetMilliseconds(static_cast<double>(unixSeconds) * 1000.0);
}

void LobbyFixture::Step(int frames) { Engine::StepFrames(frames); }

void LobbyFixture::StepSeconds(double seconds) { Engine::StepSeconds(seconds); }

::testing::AssertionResult LobbyFixture::Tap(const Component* menu, const std::string& path) {
    Transform* t = menu ? ui::FindUIChild(menu, path, false) : nullptr;
    auto* button = t ? t->GetComponent<ui::Button>() : nullptr;
    if (!button) return ::testing::AssertionFailure() << "no button " << path;
    if (!button->isActiveAndEnabled()) return ::testing::AssertionFailure() << path << " is not shown";
    bool clicked = false;
    // A listener of its own tells whether the tap really arrived, since something may cover the
    // button's centre.
    const int listener = button->onClick.AddListener([&clicked] { clicked = true; });
    const Vector2 point = ui::RectTransform::Of(button)->worldRect().center();
    ui::EventSystem::Tap(point);
    // It refers to a local variable, so it must be gone before this method returns.
    button->onClick.RemoveListener(listener);
    if (clicked) return ::testing::AssertionSuccess();
    // After a miss, the object found at that point is named in the failure message.
    GameObject* hit = ui::EventSystem::Raycast(point);
    return ::testing::AssertionFailure() << "the tap on " << path << " reached " << (hit ? hit->name() : "nothing");
}

std::string LobbyFixture::TextOf(const Component* menu, const std::string& path) {
    Transform* t = menu ? ui::FindUIChild(menu, path, false) : nullptr;
    auto* text = t ? t->GetComponent<ui::Text>() : nullptr;
    // A missing text and an empty one both give an empty string.
    return text ? text->text() : std::string();
}

bool LobbyFixture::Shown(const Component* menu, const std::string& path) {
    Transform* t = menu ? ui::FindUIChild(menu, path, false) : nullptr;
    // Asks the whole hierarchy, so an object under a hidden parent counts as not shown.
    return t && t->gameObject()->activeInHierarchy();
}

std::string LobbyFixture::ToastText() {
    auto* toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    if (!toast) {
        // A toast just asked for may not exist yet; two frames let it be built.
        Step(2);
        toast = mgr->GetMenu<UIMenuToast>(MenuType::MenuToast);
    }
    // A toast that exists but is no longer an overlay has been closed, and its old text must not
    // be reported.
    return toast && mgr->IsOverlayMenu(toast) ? toast->ShownText() : std::string();
}

void LobbyFixture::PassLevel(int level) {
    auto content = GameData::Instance();
    // Progress is kept under the first character's name; the tests pass -1 for no level passed.
    prefs::SetInt(content->AllCharacter.front()->ItemName + CardBase::LevelKey, level);
}

void LobbyFixture::CarryWeapons(int n) {
    int carried = 0;
    for (const auto& card : GameData::Instance()->GetWeaponCards(1, false)) {
        // Takes the first n cards that pass the check and takes every other card off, so a
        // repeated call replaces the load. With fewer such cards than n, it carries what there is.
        const bool carry = card->IsDefaultLock() && carried < n;
        card->SetIsEquiped(carry);
        carried += carry ? 1 : 0;
    }
}

int LobbyFixture::CarriedWeapons() { return static_cast<int>(GameData::Instance()->GetEquipedWeapons().size()); }

} // namespace bagfire::test
