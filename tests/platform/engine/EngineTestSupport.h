#pragma once
// Components that write their callbacks into a shared journal, for tests of the
// engine's call order.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace bagfire::platform::test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> j;
    return j;
}

/// Journals every callback as "<tag>.<Callback>"; optional hooks run inside them.
class Recorder : public Component {
public:
    explicit Recorder(std::string tag = "r") : m_tag(std::move(tag)) {}
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLate, onFixed, onDestroy, onDisable, onEnable;
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    const std::string& tagName() const { return m_tag; }

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override {
        ++updates;
        Note("Update", onUpdate);
    }
    void FixedUpdate() override {
        ++fixedUpdates;
        Note("FixedUpdate", onFixed);
    }
    void LateUpdate() override {
        ++lateUpdates;
        Note("LateUpdate", onLate);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* what, std::function<void(Recorder&)>& hook) {
        Journal().push_back(m_tag + "." + what);
        if (hook) {
            auto h = hook;
            h(*this);
        }
    }
    std::string m_tag;
};

/// Only Awake/Start/OnDestroy: the engine should never need to call its frame callbacks.
class Quiet : public Component {
public:
    int starts = 0;

protected:
    void Start() override { ++starts; }
};

inline std::vector<std::string> Only(const std::string& fragment) {
    std::vector<std::string> out;
    for (auto& s : Journal())
        if (s.find(fragment) != std::string::npos) out.push_back(s);
    return out;
}

/// Journal entries containing `fragment`, fixed updates left out (their count per
/// frame depends on the fixed step).
inline std::vector<std::string> OnlyNoFixed(const std::string& fragment) {
    std::vector<std::string> out;
    for (auto& s : Only(fragment))
        if (s.find("FixedUpdate") == std::string::npos) out.push_back(s);
    return out;
}

} // namespace bagfire::platform::test
