#pragma once
// Checks of drawn screens: which shown labels of a view put their words over each other.

#include <string>
#include <vector>

namespace bagfire::platform {
class Component;
class GameObject;
}
namespace bagfire::platform::ui {
class Text;
}

namespace bagfire::test {

/// Pairs of shown, non-empty, visible labels on the screen below `root` whose words intersect,
/// each named "<label>:<path>"; the space a label's words take, not its whole rectangle.
std::vector<std::string> OverlappingWords(const platform::GameObject* root, const std::string& label);
/// Whether the label's centre lies inside every clipping rectangle above it.
bool InsideMasks(const platform::ui::Text* text);
/// The path of a component's object below the nearest menu (or view root) above it.
std::string PathBelowMenu(const platform::Component* c);

} // namespace bagfire::test
