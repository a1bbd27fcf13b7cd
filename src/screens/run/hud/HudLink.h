#pragma once
// What the head-up display needs of the lobby's upgrade menu (menu type 25), which is
// built after the in-run screens: its red-point check and its in-run tower page. Until
// the upgrade menu fills these in, the red point stays hidden and the opened menu shows
// whatever page it opens on.

#include <functional>

namespace bagfire {

class UIMenuBase;
namespace platform {
class GameObject;
class SeamList;
}

struct HudLink {
    /// `MenuPropertyAddition::CheckRedPoint` with the red point and true: shows it while
    /// an in-run upgrade can be paid with the run's wood.
    std::function<void(platform::GameObject* redPoint)> CheckTowerRedPoint;
    /// `MenuPropertyAddition::SetPageType` with page 1, in-run and tower index 1.
    std::function<void(UIMenuBase& upgradeMenu)> ShowTowerPage;

    static void ListSeams(platform::SeamList& list);
    /// The installed link; back to the defaults between tests.
    static HudLink& Get();
    static HudLink Defaults();
};

} // namespace bagfire
