#pragma once
// Tells the player, in a window, that the data folder cannot be written and this
// session's progress will not be kept: a dialog on the first frame, over whatever screen
// is up (the consent page comes before the menu manager, so the dialog stands on its own
// and stays through the scene changes until the player closes it).

#include <string>

namespace bagfire {

class StorageNotice {
public:
    static constexpr const char* TEXT_KEY = "Txt_UITips_SaveNotKept";
    /// Above the consent page (60) and the menus' toasts (50).
    static constexpr int NOTICE_SORTING_ORDER = 70;

    explicit StorageNotice(std::string dataDir) : m_dataDir(std::move(dataDir)) {}
    /// Once per frame; shows the dialog on the first.
    void Update();
    bool Shown() const { return m_shown; }

private:
    std::string m_dataDir;
    bool m_shown = false;
};

} // namespace bagfire
