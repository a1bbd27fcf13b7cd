#pragma once
// A small state machine standing in for an animation controller: named states
// with lengths, transitions fired by triggers or parameter values or by the end
// of a state, and behaviours told when their state is entered and left. The
// controller is data (built in code or read from JSON) shared by many animators.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire::platform {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // plays done so far plus the part of the current one
    float length = 0;          // seconds of one play at speed 1
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

/// Attached to a state; told when the animator enters and leaves it.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
    /// A fresh copy for a copied animator; null shares this one between copies.
    virtual std::shared_ptr<StateMachineBehaviour> Clone() const { return nullptr; }
};

/// A behaviour a controller attaches to a state (see StateMachineBehaviours.h).
struct AnimatorBehaviourData {
    std::string kind;
    std::string settings;  // the controller's JSON object for it, as text
};

struct AnimatorStateData {
    std::string name;
    float length = 1;
    bool loop = false;
    /// The state that follows when one play ends (non-looping states); empty stays.
    std::string next;
    /// Made afresh for every animator that installs the controller.
    std::vector<AnimatorBehaviourData> behaviours{};
};

enum class AnimatorConditionMode { Trigger, If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::Trigger;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransitionData {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers used are consumed
};

struct AnimatorController {
    std::string name;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;

    const AnimatorStateData* FindState(std::string_view n) const;
    /// Reads {"name", "defaultState", "states":[{name,length,loop,next,behaviours}],
    /// "transitions":[{from,to,trigger|conditions}]}. False with `error` on bad text.
    static bool FromJson(std::string_view text, AnimatorController& out, std::string* error);
};

class Animator final : public Component {
public:
    Animator() = default;
    Animator(const Animator& o);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<Animator>(*this); }

    /// Installs the controller and enters its default state. Behaviours added in
    /// code are kept; those of the previous controller's states are replaced by
    /// new instances of the ones this controller lists.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return m_controller.get(); }

    /// Jumps to `state` at `normalizedTime`; the old state's behaviours get their
    /// exit notice first. Unknown states are logged and ignored. Takes effect at once.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    bool HasState(std::string_view state) const;

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool v);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int v);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float v);
    float GetFloat(std::string_view name) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    /// Playback speed multiplier on top of the frame's scaled time.
    float speed = 1;

    void AddBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour);
    template <class T>
    T* GetBehaviour() const {
        for (const auto& e : m_behaviours)
            if (auto* t = dynamic_cast<T*>(e.behaviour.get())) return t;
        return nullptr;
    }

    /// Reads a controller file ("anim/controllers/<Name>"); null (logged) when missing or broken.
    static std::shared_ptr<const AnimatorController> LoadController(std::string_view path);

    /// Template fields: "controller" (a controller file, loaded on Awake), "speed".
    template <class V>
    void Fields(V& v) {
        v("controller", m_controllerPath);
        v("speed", speed);
    }

    /// Moves the state machine on by `seconds` (already scaled); Update calls it.
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    void Enter(const AnimatorStateData* state, float normalizedTime);
    void NotifyExit();
    bool TryTransitions();
    bool Holds(const AnimatorCondition& c) const;
    void InstallControllerBehaviours();

    struct BehaviourEntry {
        std::string state;
        std::shared_ptr<StateMachineBehaviour> behaviour;
        bool fromController = false;
    };

    std::shared_ptr<const AnimatorController> m_controller;
    std::string m_controllerPath;
    const AnimatorStateData* m_state = nullptr;
    float m_time = 0;  // seconds in the current state
    std::map<std::string, float, std::less<>> m_params;
    std::map<std::string, bool, std::less<>> m_triggers;
    std::vector<BehaviourEntry> m_behaviours;
};

} // namespace bagfire::platform
