/*
 * Asks for consent, or skips the question when the stored flag already says yes. Awake decides
 * between the two; when it asks, it builds the page and binds each button to one of the public
 * operations, which can also be called directly without a page. An answer that leaves the scene
 * clears the asking state and closes the page before it loads the next scene or quits.
 */
#include "framework/app/PrivacyScene.h"

#include "framework/app/AppShell.h"
#include "framework/config/GameSettings.h"
#include "framework/ui/UILocalize.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIView.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

using platform::Log;
using platform::PlayerPrefs;
namespace ui = platform::ui;

namespace {
// Holds the last scene that began to ask. It is not cleared when the answer comes, so Asking
// checks the scene's state on each call.
platform::Ref<PrivacyScene>& AskingScene() {
    static platform::Ref<PrivacyScene> scene;
    return scene;
}

void OpenOnResourceServer(const char* page) {
    const std::string& server = GameSettings::Current().ResourceServer;
    if (server.empty()) {
        Log::WarningF("No resource server is set; cannot open {}", page);
        return;
    }
    AppShell::OpenURL(GameSettings::JoinUrl(server, page));
}
} // namespace

void PrivacyScene::Awake() {
    // With AutoSwitchScene off the question is asked even if the flag is already 1.
    if (AutoSwitchScene && PlayerPrefs::GetInt(PRIVACY_KEY, 0) == 1) {
        Log::Message("Privacy: agreed earlier, moving on to start-up");
        platform::SceneManager::LoadScene(START_UP_SCENE_INDEX);
        return;
    }
    // Set before the page is built, so that Asking finds this scene even when ShowPage fails.
    m_asking = true;
    AskingScene() = this;
    Log::Message("Privacy: asking for consent");
    ShowPage();
}

void PrivacyScene::OnDestroy() { ClosePage(); }

void PrivacyScene::ShowPage() {
    // The page's labels translate themselves; the menu manager that usually names
    // their component types for views does not exist yet in this first scene.
    UILocalize::RegisterViewTypes();
    platform::GameObject* page = ui::ViewAssets::Instantiate(PAGE_VIEW);
    if (!page) {
        // Nothing to press: a player sees an empty scene, but whoever calls the
        // operations directly (the headless driver) still gets through.
        Log::ErrorF("Privacy: the consent page (view {}) could not be built; the scene waits without it", PAGE_VIEW);
        return;
    }
    m_page = page;
    // The listeners hold a weak handle instead of a bare this, so a click that arrives after the
    // component is destroyed does nothing.
    platform::Ref<PrivacyScene> self(this);
    const struct {
        const char* name;
        void (PrivacyScene::*action)();
    } bindings[] = {{AGREE_BUTTON, &PrivacyScene::AgreePrivacy},
                    {REFUSE_BUTTON, &PrivacyScene::DisagreePrivacy},
                    {PRIVACY_BUTTON, &PrivacyScene::PrivacyURL},
                    {AGREEMENT_BUTTON, &PrivacyScene::AgreementURL}};
    auto* view = page->GetComponent<ui::UIView>();
    for (const auto& b : bindings) {
        ui::Button* button = view ? view->Find<ui::Button>(b.name) : nullptr;
        // A missing button costs only its own answer; the remaining ones are still bound.
        if (!button) {
            Log::ErrorF("Privacy: the consent page has no button {}; that answer cannot be given on it", b.name);
            continue;
        }
        // Copied out because the bindings array is gone by the time a click comes.
        auto action = b.action;
        button->onClick.AddListener([self, action] {
            if (self) (self.get()->*action)();
        });
    }
    if (ui::Button* agree = PageButton(AGREE_BUTTON)) {
        platform::Rect r = ui::RectTransform::Of(agree)->worldRect();
        Log::MessageF("Privacy: consent page up, agree button at screen rect ({:.0f}, {:.0f}, {:.0f}, {:.0f})", r.x,
                      r.y, r.width, r.height);
    }
}

void PrivacyScene::ClosePage() {
    // Runs both on an answer and from OnDestroy; the second call finds an empty handle and does
    // nothing.
    if (m_page) Object::Destroy(m_page.get());
    m_page = nullptr;
}

PrivacyScene* PrivacyScene::Asking() {
    PrivacyScene* scene = AskingScene().get();
    return scene && scene->IsAsking() && scene->gameObject()->activeInHierarchy() ? scene : nullptr;
}

platform::GameObject* PrivacyScene::Page() const { return m_page.get(); }

ui::Button* PrivacyScene::PageButton(std::string_view name) const {
    platform::GameObject* page = m_page.get();
    if (!page) return nullptr;
    auto* view = page->GetComponent<ui::UIView>();
    platform::Transform* t = view ? view->TryFindChild(name) : nullptr;
    return t ? t->GetComponent<ui::Button>() : nullptr;
}

void PrivacyScene::AgreePrivacy() {
    // Saved at once, so that the answer is stored before the scene changes.
    PlayerPrefs::SetInt(PRIVACY_KEY, 1);
    PlayerPrefs::Save();
    Log::Message("Privacy: agreed");
    // Without the switch, agreeing only stores the flag and leaves the page up.
    if (!AutoSwitchScene) return;
    m_asking = false;
    ClosePage();
    platform::SceneManager::LoadScene(START_UP_SCENE_INDEX);
}

void PrivacyScene::DisagreePrivacy() {
    Log::Message("Privacy: refused, quitting");
    m_asking = false;
    ClosePage();
    platform::Application::Quit();
}

void PrivacyScene::PrivacyURL() { OpenOnResourceServer("/privacy.html"); }
void PrivacyScene::AgreementURL() { OpenOnResourceServer("/vyagreement.html"); }

} // namespace bagfire
