#pragma once
// The one menu manager of the app. It loads each menu's view on first use by the
// menu type's name (content/ui/<MenuType>.json), keeps one instance per type, and
// shows menus in two layers: a stack of pages (only the top is visible) and a list of
// overlays laid over them. AllMenu records the opening order and decides which menu
// is current. It also keeps menus clear of a banner ad, runs the periodic automatic
// ad, and offers the toast, ad-offer and tutorial-dialog entry points.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/SingletonUI.h"
#include "framework/ui/MenuType.h"
#include "framework/ui/ToastTypes.h"
#include "framework/ui/UIMenuBase.h"
#include "platform/assets/AssetHandle.h"
#include "platform/core/Math.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform::ui {
class ViewAsset;
}
class UIMenuToast;

class UIManagers : public SingletonUI<UIManagers> {
public:
    using MenuRef = platform::Ref<UIMenuBase>;
    /// Finds the menu component of the wanted class on a new instance (or below it).
    using MenuFinder = std::function<UIMenuBase*(platform::GameObject*)>;

    std::map<MenuType, MenuRef> menus;
    /// The page stack; its back is the visible top page.
    std::vector<MenuRef> menuStack;
    /// Open overlays, oldest first.
    std::vector<MenuRef> menuOverlays;
    /// Open pages and overlays in opening order (the navigation bar excepted).
    std::vector<MenuRef> AllMenu;
    MenuType initialMenu = MenuType::None;
    platform::Vector2 BannerTop;
    platform::Vector2 BannerBottom;
    /// Set while a toast or ad-offer request waits for its view.
    bool CreateToastLock = false;
    bool BannerShow = false;
    float Ad60Time = 0;
    static constexpr std::array<int, 28> GoldList = {30,  32,  36,  39,  43,  47,  52,  55,  62,  65,
                                                     72,  82,  103, 118, 188, 207, 225, 247, 275, 301,
                                                     324, 360, 391, 436, 482, 518, 566, 635};

    /// Opens the type's menu as a new page, loading it first when it is not registered.
    /// Returns the menu when it was already registered (the callback gets it either way).
    template <class T>
    T* PushMenu(MenuType type, std::function<void(T*)> callback = {}) {
        if (T* menu = GetMenu<T>(type)) {
            PushMenu(menu, true);
            if (callback) callback(menu);
            return menu;
        }
        LoadView(type, FinderOf<T>(), OpenMode::Page, Wrap(std::move(callback)));
        return nullptr;
    }
    /// Opens the type's menu as an overlay, loading it first when needed; the callback
    /// gets it also when it was already open.
    template <class T>
    void AddOverlayMenu(MenuType type, std::function<void(T*)> callback = {}) {
        if (T* menu = GetMenu<T>(type)) {
            AddOverlayMenu(menu);
            if (callback) callback(menu);
            return;
        }
        LoadView(type, FinderOf<T>(), OpenMode::Overlay, Wrap(std::move(callback)));
    }
    /// The registered menu of the type as T; null when none (never loads).
    template <class T>
    T* GetMenu(MenuType type) const {
        return dynamic_cast<T*>(GetRegistered(type));
    }
    /// Calls back with the type's menu, loading and registering it first when needed;
    /// does not open it.
    template <class T>
    void GetMenu(MenuType type, std::function<void(T*)> callback) {
        if (T* menu = GetMenu<T>(type)) {
            if (callback) callback(menu);
            return;
        }
        LoadView(type, FinderOf<T>(), OpenMode::None, Wrap(std::move(callback)));
    }
    /// Always loads and instantiates the type's view, hands the handle to the instance
    /// and calls back with it; does not open it.
    template <class T>
    platform::AssetHandle Load(MenuType type, std::function<void(T*)> callback = {}) {
        return LoadView(type, FinderOf<T>(), OpenMode::None, Wrap(std::move(callback)));
    }

    void PushMenu(UIMenuBase* menu, bool hideCurrent);
    void PopMenu(bool resume);
    void PopAllMenus();
    void AddOverlayMenu(UIMenuBase* menu);
    void RemoveOverlayMenu(UIMenuBase* menu, bool resume);
    /// Removes every overlay whose MenuID is not `excluded`, newest first; None excludes nothing.
    void RemoveAllOverlayMenu(bool resume, MenuType excluded = MenuType::None);
    /// Takes a page off the stack: the top is popped, a page below it only removed (and
    /// hidden) without touching the top.
    void RemoveMenuFromStack(UIMenuBase* menu, bool resume);
    UIMenuBase* GetCurrentMenu() const;
    bool IsOverlayMenu(MenuType type) const { return IsOverlayMenu(GetRegistered(type)); }
    bool IsOverlayMenu(const UIMenuBase* menu) const;
    bool IsMenu(MenuType type) const { return IsMenu(GetRegistered(type)); }
    bool IsMenu(const UIMenuBase* menu) const;
    int GetNumMenusInStack() const { return static_cast<int>(menuStack.size()); }
    void DestroyAllUI();
    /// Listener of the bus message BannerChange (a boxed bool).
    void BannerChange(bool shown);
    void ClearFlag() { CreateToastLock = false; }
    /// Makes an instance of a view under the manager; registered when its MenuID is new.
    /// Null when the instance has no menu of the wanted class.
    UIMenuBase* MakeInstance(const platform::ui::ViewAsset& view, const MenuFinder& find);

    // Toasts and dialogs (UIManagers_Toasts.cpp).
    void ShowToast(ToastType style, const std::string& text, float autoClose = -1, std::function<void()> ok = {},
                   std::function<void()> cancel = {}, std::function<void()> close = {});
    void CreateToast(ToastType style, const std::string& text, float autoClose = -1, std::function<void()> ok = {},
                     std::function<void()> cancel = {}, std::function<void()> close = {});
    void ShowAdToast(AdType panel, const std::vector<std::string>& texts, std::function<void()> ok = {},
                     std::function<void()> cancel = {});
    void ShowGoldNotEnough(int missing, std::function<void()> ok = {}, std::function<void()> cancel = {});
    /// The gold of a purchase level; 0 stands for the stored level.
    static int GetCurBuyGold(int level);
    void ShowTeach(TeachDialogType type, int speaker, std::function<void()> callback = {});
    void ShowTeachNext(TeachDialogType type, int line, int speaker, std::function<void()> callback = {});

    /// The stacked toast copies still alive (tests, screenshots).
    std::vector<UIMenuToast*> StackedToasts() const;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIManagers>(*this); }
    UIManagers() = default;
    UIManagers(const UIManagers& o)
        : SingletonUI<UIManagers>(o), initialMenu(o.initialMenu), BannerTop(o.BannerTop), BannerBottom(o.BannerBottom) {}

    template <class V>
    void Fields(V& v) {
        v("initialMenu", initialMenu);
        auto top = std::tie(BannerTop.x, BannerTop.y);
        auto bottom = std::tie(BannerBottom.x, BannerBottom.y);
        v("BannerTop", top);
        v("BannerBottom", bottom);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class OpenMode { None, Page, Overlay };
    using Done = std::function<void(UIMenuBase*)>;

    template <class T>
    static MenuFinder FinderOf() {
        return [](platform::GameObject* go) -> UIMenuBase* {
            if (T* c = go->GetComponent<T>()) return c;
            return go->GetComponentInChildren<T>(true);
        };
    }
    template <class T>
    static Done Wrap(std::function<void(T*)> callback) {
        if (!callback) return {};
        return [cb = std::move(callback)](UIMenuBase* menu) { cb(static_cast<T*>(menu)); };
    }

    UIMenuBase* GetRegistered(MenuType type) const;
    platform::AssetHandle LoadView(MenuType type, MenuFinder find, OpenMode mode, Done done);
    void LayOut(platform::GameObject* go) const;
    void EraseFrom(std::vector<MenuRef>& list, const UIMenuBase* menu);

    bool m_duplicate = false;
    std::shared_ptr<void> m_bannerListener;
    std::vector<platform::Ref<UIMenuToast>> m_stacked;
};

} // namespace bagfire
