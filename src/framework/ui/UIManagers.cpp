/*
 * Loads menu views, keeps one registered instance per type and opens and closes them as pages or
 * overlays. A request for an unregistered type runs through LoadView and MakeInstance, then
 * PushMenu or AddOverlayMenu if it is to be opened, and ends in the caller's callback. Pages live
 * in menuStack and overlays in menuOverlays, while AllMenu spans both layers, so opening and
 * closing must keep the lists in step. The lists hold Refs whose target may be gone, which is why
 * get() is tested before use.
 */
#include "framework/ui/UIManagers.h"

#include <algorithm>
#include <any>

#include "framework/config/ClientStaticConfig.h"
#include "framework/events/ClientMsgListener.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIMenuToast.h"
#include "framework/ui/UILocalize.h"
#include "framework/app/AppShell.h"
#include "framework/app/SceneMgr.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

using platform::GameObject;
using platform::Vector2;
using platform::ui::RectTransform;
using platform::ui::ViewAsset;

void UIManagers::Awake() {
    auto* first = platform::Object::FindObjectOfType<UIManagers>(true);
    if (first && first != this) {
        // A second manager (a scene that carries its own) gives way to the surviving one.
        m_duplicate = true;
        platform::Object::Destroy(gameObject());
        return;
    }
    // Start-up puts the manager under the surviving services object, which carries
    // it through scene loads; only a manager standing alone must be kept itself.
    if (!transform()->parent()) platform::Object::DontDestroyOnLoad(gameObject());
    // Scene changes close and destroy every menu; start-up's dialogs become real toasts.
    SceneMgr::ReleaseSteps steps = SceneMgr::GetReleaseSteps();
    // Starting from the steps already set keeps the entries not replaced here. Each hook looks the
    // manager up when it runs, so it does nothing once there is none.
    steps.menuManagerExists = [] { return UIManagers::Instance() != nullptr; };
    steps.removeAllOverlayMenu = [] { if (auto* m = UIManagers::Instance()) m->RemoveAllOverlayMenu(true, MenuType::None); };
    steps.popAllMenus = [] { if (auto* m = UIManagers::Instance()) m->PopAllMenus(); };
    steps.destroyAllUI = [] { if (auto* m = UIManagers::Instance()) m->DestroyAllUI(); };
    SceneMgr::SetReleaseSteps(std::move(steps));
    AppShell::SetDialogPresenter([](const AppShell::Dialog& dialog) {
        if (auto* m = UIManagers::Instance())
            m->ShowToast(ToastType::Tips3, dialog.text, -1, dialog.confirm, dialog.cancel);
        else
            platform::Log::WarningF("UIManagers: no menu manager to show the dialog \"{}\"", dialog.text);
    });
}

void UIManagers::Start() {
    // The flag from Awake keeps a surplus manager from adding a listener or opening a menu.
    if (m_duplicate) return;
    ClientMsgListener::AddListener(ClientListenerType::BannerChange,
                                   EventCallBack<std::any>::Owned(*this, "BannerChange", [this](std::any arg) {
                                       // The pointer form of any_cast gives null for a payload
                                       // that is not a bool; that counts as a hidden banner
                                       // instead of throwing.
                                       const bool* shown = std::any_cast<bool>(&arg);
                                       BannerChange(shown && *shown);
                                   }));
    // The initial menu opens only if it is already registered; nothing is loaded here.
    if (initialMenu != MenuType::None)
        if (UIMenuBase* menu = GetRegistered(initialMenu)) PushMenu(menu, true);
}

void UIManagers::OnDestroy() {}

void UIManagers::Update() {
    if (m_duplicate) return;
    if (UIServices::Get().AdPlaying()) {
        // Time with an ad playing does not count, so the full interval starts again afterwards.
        Ad60Time = 0;
        return;
    }
    Ad60Time += platform::Time::deltaTime();
    const auto& config = ClientStaticConfig::Instance();
    // The timer restarts whatever Enable60sAutoAD says, because the setting is only passed on to
    // ShowAD.
    if (Ad60Time > static_cast<float>(config.AutoADTime)) {
        Ad60Time = 0;
        UIServices::Get().ShowAD(config.Enable60sAutoAD, {}, {}, {});
    }
}

UIMenuBase* UIManagers::GetRegistered(MenuType type) const {
    auto it = menus.find(type);
    return it != menus.end() ? it->second.get() : nullptr;
}

platform::AssetHandle UIManagers::LoadView(MenuType type, MenuFinder find, OpenMode mode, Done done) {
    const std::string name(MenuTypeName(type));
    UILocalize::RegisterViewTypes();
    platform::ui::ViewAssets::RegisterAssetProvider();
    platform::AssetHandle handle = ExtensionsStatic::AsyncLoadAssetByKey<ViewAsset>("ui/" + name);
    // A load that finishes after the manager is gone ends quietly through this Ref.
    platform::Ref<UIManagers> self(this);
    handle.Completed([self, name, find = std::move(find), mode, done = std::move(done)](const platform::AssetHandle& h) {
        UIManagers* mgr = self.get();
        if (!mgr) return;
        const ViewAsset* view = h.Result<ViewAsset>();
        if (h.Status() != platform::AssetStatus::Succeeded || !view) {
            platform::Log::ErrorF("UIManagers: the view {} could not be loaded: {}", name, h.Error());
            mgr->CreateToastLock = false;
            return;
        }
        UIMenuBase* menu = mgr->MakeInstance(*view, find);
        if (!menu) {
            // A view without its menu is a failed load too: later toasts must not wait forever.
            mgr->CreateToastLock = false;
            return;
        }
        // The menu receives its handle before it opens, and the callback runs last, so with Page
        // or Overlay it sees a menu that is already open.
        menu->Load(h);
        if (mode == OpenMode::Page) mgr->PushMenu(menu, true);
        else if (mode == OpenMode::Overlay) mgr->AddOverlayMenu(menu);
        if (done) done(menu);
    });
    return handle;
}

// Anchors at the parent's corners turn the offsets into margins: zero fills the parent, and the
// banner offsets make room for the ad. They are set last so that they replace the zero margins.
void UIManagers::LayOut(GameObject* go) const {
    RectTransform* rect = RectTransform::Of(go);
    if (!rect) return;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    rect->SetAnchoredPosition({0, 0});
    go->transform()->SetLocalRotation(0);
    go->transform()->SetLocalScale({1, 1, 1});
    rect->SetOffsetMin(BannerShow ? BannerBottom : Vector2{0, 0});
    rect->SetOffsetMax(BannerShow ? BannerTop : Vector2{0, 0});
}

UIMenuBase* UIManagers::MakeInstance(const ViewAsset& view, const MenuFinder& find) {
    GameObject* go = view.Instantiate(transform());
    if (!go) return nullptr;
    UIMenuBase* menu = find ? find(go) : nullptr;
    if (!menu) {
        platform::Log::ErrorF("UIManagers: the view {} carries no menu of the class asked for", view.name());
        return nullptr;
    }
    LayOut(go);
    // The first living instance of a MenuID stays the registered one. A further instance is
    // returned as an extra copy, without Setup, renaming or hiding.
    if (GetRegistered(menu->MenuID)) return menu;
    menus[menu->MenuID] = MenuRef(menu);
    menu->Setup();
    go->SetName(view.name());
    // A registered menu starts hidden; PushMenu or AddOverlayMenu activates it.
    go->SetActive(false);
    return menu;
}

// Removes the first match only. A null menu matches an entry whose target is gone, which
// RemoveAllOverlayMenu uses to drop dead entries.
void UIManagers::EraseFrom(std::vector<MenuRef>& list, const UIMenuBase* menu) {
    auto it = std::find_if(list.begin(), list.end(), [menu](const MenuRef& r) { return r.get() == menu; });
    if (it != list.end()) list.erase(it);
}

void UIManagers::PushMenu(UIMenuBase* menu, bool hideCurrent) {
    if (!menu) return;
    if (!menuStack.empty()) {
        if (UIMenuBase* top = menuStack.back().get()) {
            top->Suspend();
            if (hideCurrent) top->gameObject()->SetActive(false);
        }
    }
    menu->gameObject()->SetActive(true);
    menuStack.emplace_back(menu);
    // During Init the menu is in menuStack but not yet in AllMenu, so GetCurrentMenu still gives
    // the earlier menu if AllMenu has one.
    menu->Init();
    AllMenu.emplace_back(menu);
}

void UIManagers::PopMenu(bool resume) {
    if (menuStack.empty()) {
        platform::Log::Message("No menus in the stack to pop!");
        return;
    }
    UIMenuBase* top = menuStack.back().get();
    // A dead top entry is dropped by itself; the page below is neither shown nor resumed in this
    // call.
    if (!top) {
        menuStack.pop_back();
        return;
    }
    top->Cleanup();
    top->gameObject()->SetActive(false);
    menuStack.pop_back();
    EraseFrom(AllMenu, top);
    // Without resume the page below stays hidden, which lets PopAllMenus empty the stack without
    // showing each page in turn.
    if (resume && !menuStack.empty()) {
        if (UIMenuBase* next = menuStack.back().get()) {
            next->gameObject()->SetActive(true);
            next->Resume();
        }
    }
}

void UIManagers::RemoveMenuFromStack(UIMenuBase* menu, bool resume) {
    if (!menu) return;
    if (!menuStack.empty() && menuStack.back().get() == menu) {
        PopMenu(resume);
        return;
    }
    auto it = std::find_if(menuStack.begin(), menuStack.end(), [menu](const MenuRef& r) { return r.get() == menu; });
    if (it == menuStack.end()) return;
    // A covered page leaves quietly: the visible top stays as it is.
    menu->Cleanup();
    menu->gameObject()->SetActive(false);
    menuStack.erase(it);
    EraseFrom(AllMenu, menu);
}

void UIManagers::PopAllMenus() {
    while (!menuStack.empty()) PopMenu(false);
}

void UIManagers::AddOverlayMenu(UIMenuBase* menu) {
    // An overlay that is already open is neither moved to the end nor initialised again.
    if (!menu || IsOverlayMenu(menu)) return;
    // Only the newest overlay is suspended, and it stays visible, unlike a page covered by
    // PushMenu.
    if (!menuOverlays.empty())
        if (UIMenuBase* newest = menuOverlays.back().get()) newest->Suspend();
    menu->gameObject()->SetActive(true);
    menuOverlays.emplace_back(menu);
    menu->Init();
    if (menu->MenuID != MenuType::MenuNavigation) AllMenu.emplace_back(menu);
}

void UIManagers::RemoveOverlayMenu(UIMenuBase* menu, bool resume) {
    if (!menu || !IsOverlayMenu(menu)) return;
    menu->Cleanup();
    menu->gameObject()->SetActive(false);
    // Both lists must drop the menu before GetCurrentMenu is asked, or the closed overlay could be
    // the one resumed.
    EraseFrom(menuOverlays, menu);
    EraseFrom(AllMenu, menu);
    if (resume)
        if (UIMenuBase* current = GetCurrentMenu()) current->Resume();
}

void UIManagers::RemoveAllOverlayMenu(bool resume, MenuType excluded) {
    // RemoveOverlayMenu erases from menuOverlays, so the loop walks a copy.
    std::vector<MenuRef> snapshot = menuOverlays;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        UIMenuBase* menu = it->get();
        if (!menu) {
            EraseFrom(menuOverlays, nullptr);
            continue;
        }
        if (excluded != MenuType::None && menu->MenuID == excluded) continue;
        RemoveOverlayMenu(menu, resume);
    }
}

UIMenuBase* UIManagers::GetCurrentMenu() const {
    // AllMenu comes first because it knows the opening order across both layers. The other lists
    // serve when it is empty, for instance with only the navigation overlay open.
    if (!AllMenu.empty()) return AllMenu.back().get();
    if (!menuOverlays.empty()) return menuOverlays.back().get();
    if (!menuStack.empty()) return menuStack.back().get();
    return nullptr;
}

bool UIManagers::IsOverlayMenu(const UIMenuBase* menu) const {
    if (!menu) return false;
    return std::any_of(menuOverlays.begin(), menuOverlays.end(), [menu](const MenuRef& r) { return r.get() == menu; });
}

bool UIManagers::IsMenu(const UIMenuBase* menu) const {
    if (!menu) return false;
    return std::any_of(menuStack.begin(), menuStack.end(), [menu](const MenuRef& r) { return r.get() == menu; });
}

void UIManagers::DestroyAllUI() {
    // The registry is emptied before the menus are unloaded, so a lookup made during UnLoad finds
    // none of them. The lists of open menus are not touched here; PopAllMenus and
    // RemoveAllOverlayMenu empty those.
    auto registered = std::move(menus);
    menus.clear();
    for (auto& [type, ref] : registered) {
        if (UIMenuBase* menu = ref.get()) {
            menu->UnLoad();
            platform::Object::Destroy(menu->gameObject());
        }
    }
}

// Hidden menus are laid out too, so they have the right margins when shown later. Menus created
// afterwards read BannerShow through MakeInstance.
void UIManagers::BannerChange(bool shown) {
    BannerShow = shown;
    for (auto& [type, ref] : menus)
        if (UIMenuBase* menu = ref.get()) LayOut(menu->gameObject());
}

std::vector<UIMenuToast*> UIManagers::StackedToasts() const {
    std::vector<UIMenuToast*> out;
    // A Ref can still give a toast whose object is already destroyed, so both are tested.
    for (const auto& r : m_stacked)
        if (UIMenuToast* t = r.get(); t && !t->gameObject()->IsDestroyed()) out.push_back(t);
    return out;
}

} // namespace bagfire
