#pragma once
// The tutorial driver of a scene: it holds the scene's tutorial scripts (TeachLogic), ten
// local flags that live as long as the scene and ten global flags kept in the preference
// store under "SaveGlobalTeachData". The rest of the game talks to it through three
// static entry points: an event a waiting step may accept (CheckGameTeachOver), a named
// game event for the conditions (CheckOnWaitEvent) and whether a step blocks now
// (IsTeachRunning). At most one manager is current (`ins`); it is none in a scene that
// does not teach, or when the configuration turns teaching off.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

class TeachLogic;
namespace platform {
class GameObject;
}

class TeachManager : public platform::Component {
public:
    static constexpr const char* SaveGlobalTeachData = "SaveGlobalTeachData";
    static constexpr size_t FLAG_COUNT = 10;

    std::vector<platform::Ref<TeachLogic>> teachLogics;
    std::array<int, FLAG_COUNT> GlobalTeachData{};
    std::array<int, FLAG_COUNT> LocalTeachData{};
    bool AutoStartTeach = false;
    /// True while a step of any script blocks.
    bool IsRunning = false;

    /// The scene's manager; none when it has none or teaching is off.
    static TeachManager* ins();

    // ---- The game's entry points (safe to call without a manager: they do nothing).
    static bool IsTeachRunning();
    /// Offers an event to every waiting script, in script order.
    static void CheckGameTeachOver(platform::GameObject* obj, int type, const std::string& name);
    /// Hands a named game event ("GameStart", "BossAppear", "PassLevel", "PassFirstLevel")
    /// to every script; each sees it in its next update unless a step blocks then.
    static void CheckOnWaitEvent(const std::string& name);

    /// Local flags to 0, the global ones read back; the scripts are gathered the first time.
    void StartTeachLogic();
    bool Started() const { return m_started; }
    void ReadData();
    void SaveData();
    /// Lays the tutorial overlay (menu type MenuTeach) over the current menu and shows
    /// its page of that type once it is there.
    void ShowTeachUI(int teachStep);
    /// Closes the overlay when it is loaded.
    void CloseTeachUI();
    /// Drops every script's pending wait and the manager itself.
    void DestroyAll();

    template <size_t N>
    static void InitArray(std::array<int, N>& array, int value) {
        array.fill(value);
    }
    /// Copies the source's entries from index 0 (as many as fit).
    template <size_t N>
    static void CopyArray(std::array<int, N>& destination, const std::vector<int>& source) {
        for (size_t i = 0; i < N && i < source.size(); ++i) destination[i] = source[i];
    }
    template <size_t N>
    static void AddArray(std::array<int, N>& destination, const std::array<int, N>& source) {
        for (size_t i = 0; i < N; ++i) destination[i] += source[i];
    }

    /// Clears the current manager (part of the global reset).
    static void Reset();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TeachManager>(*this); }
    TeachManager() = default;
    TeachManager(const TeachManager& o) : platform::Component(o), AutoStartTeach(o.AutoStartTeach) {}

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_started = false;
};

} // namespace bagfire
