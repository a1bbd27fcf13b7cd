#pragma once
// The content check of pictures: every card, goods entry, unit and screen of a
// content folder must have its picture in art/ (see platform Pictures), or the
// game would show placeholders where its art belongs.

#include <string>

namespace bagfire {

struct ContentSet;
struct ContentReport;

class ContentPictures {
public:
    /// Adds an error for every picture named but missing: card icons and sprites,
    /// goods icons, the master assets' sprites, unit figures (each monster's figure
    /// file, its pictures, and the "Idle" and "Die" animations with the event that
    /// ends a death), and the sprites of every view asset. A view that shows no
    /// picture at all is a warning: it draws as flat rectangles.
    static void Check(const ContentSet& set, const std::string& contentDir, ContentReport& report);
};

} // namespace bagfire
