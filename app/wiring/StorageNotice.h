#pragma once
// Tells the player, in a window, that the data folder cannot be written and this
// session's progress will not be kept: a dialog as soon as the menu manager can show one.

#include <string>

namespace bagfire {

class StorageNotice {
public:
    static constexpr const char* TEXT_KEY = "Txt_UITips_SaveNotKept";

    explicit StorageNotice(std::string dataDir) : m_dataDir(std::move(dataDir)) {}
    /// Once per frame until the dialog is up.
    void Update();
    bool Shown() const { return m_shown; }

private:
    std::string m_dataDir;
    bool m_shown = false;
};

} // namespace bagfire
