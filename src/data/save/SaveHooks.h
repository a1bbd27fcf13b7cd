#pragma once
// Seams to the services the save code calls that live in later subsystems (screens,
// sound, missions, events). The owners install their hooks at start-up; an empty hook
// does nothing, so the save code runs on its own in tests and tools.

#include <functional>
#include <string>

namespace bagfire {

struct SaveHooks {
    /// The level-up event is running today (tasks and events screens).
    std::function<bool()> LevelUpActivityRunning;
    /// Mission progress by mission kind (missions).
    std::function<void(int missionKind, int amount)> UpdateMissionProgress;
    /// The gold sound of the currency service (sound).
    std::function<void()> PlayGoldClip;
    /// Refused stamina spend: the toast text key and the stamina menu (menus and toasts).
    std::function<void(const std::string& textKey)> ShowStaminaRefused;

    static SaveHooks& Get();
    /// Clears every hook (part of the global reset).
    static void Reset();
};

} // namespace bagfire
