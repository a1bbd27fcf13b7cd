/*
 * Reads animator controllers from JSON and runs one state machine per animator over that shared,
 * read-only data. Each frame Update hands scaled time to Advance, which tries one transition, adds
 * the time and then follows the state's `next` if its play has ended. Changes of state tell the
 * old state's behaviours first and enter the new state afterwards. Those behaviours are outside
 * code that may destroy the animator, so a Ref is tested before its members are used again after
 * an exit notice. The current state is a pointer into the controller, valid only while that
 * controller is held.
 */
#include "platform/anim/Animator.h"

#include <nlohmann/json.hpp>

#include "platform/anim/StateMachineBehaviours.h"
#include "platform/assets/Resources.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace bagfire::platform {

// With duplicate names the first state wins. The result points into `states`, so it must not be
// kept past a change to that vector or the controller's end.
const AnimatorStateData* AnimatorController::FindState(std::string_view n) const {
    for (const auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

bool AnimatorController::FromJson(std::string_view text, AnimatorController& out, std::string* error) {
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    // The last argument turns off parse exceptions; bad text gives a discarded value, which the
    // next line tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    // Everything is built in a local controller and moved to `out` at the end, so a refused text
    // leaves the caller's object as it was.
    AnimatorController c;
    c.name = j.value("name", std::string());
    c.defaultState = j.value("defaultState", std::string());
    for (const auto& sj : j.value("states", nlohmann::json::array())) {
        // A state without a name could not be reached by any lookup, so it is skipped and the rest
        // of the file still loads.
        if (!sj.is_object() || !sj.contains("name")) continue;
        AnimatorStateData s;
        s.name = sj.value("name", std::string());
        // A negative length becomes 0, which later code treats as a state that is over at once.
        s.length = std::max(0.0f, sj.value("length", 1.0f));
        s.loop = sj.value("loop", false);
        s.next = sj.value("next", std::string());
        for (const auto& bj : sj.value("behaviours", nlohmann::json::array()))
            if (bj.is_object() && bj.contains("kind") && bj["kind"].is_string())
                s.behaviours.push_back({bj["kind"].get<std::string>(), bj.dump()});
        c.states.push_back(std::move(s));
    }
    static const std::map<std::string, AnimatorConditionMode> MODES = {
        {"Trigger", AnimatorConditionMode::Trigger}, {"If", AnimatorConditionMode::If},
        {"IfNot", AnimatorConditionMode::IfNot},     {"Equals", AnimatorConditionMode::Equals},
        {"NotEqual", AnimatorConditionMode::NotEqual}, {"Greater", AnimatorConditionMode::Greater},
        {"Less", AnimatorConditionMode::Less}};
    for (const auto& tj : j.value("transitions", nlohmann::json::array())) {
        if (!tj.is_object() || !tj.contains("to")) continue;
        AnimatorTransitionData t;
        t.from = tj.value("from", std::string());
        t.to = tj.value("to", std::string());
        // The short "trigger" form becomes an ordinary condition placed first. If the entry lists
        // "conditions" as well, they are added to it and all must hold.
        if (tj.contains("trigger")) t.conditions.push_back({AnimatorConditionMode::Trigger, tj.value("trigger", ""), 0});
        for (const auto& cj : tj.value("conditions", nlohmann::json::array())) {
            auto m = MODES.find(cj.value("mode", std::string("Trigger")));
            // A condition with an unknown mode is dropped on its own; the transition stays with
            // its other conditions.
            if (m == MODES.end()) continue;
            t.conditions.push_back({m->second, cj.value("parameter", std::string()), cj.value("threshold", 0.0f)});
        }
        c.transitions.push_back(std::move(t));
    }
    out = std::move(c);
    return true;
}

Animator::Animator(const Animator& o)
    : Component(o), speed(o.speed), m_controller(o.m_controller), m_controllerPath(o.m_controllerPath),
      m_params(o.m_params) {
    // Behaviours may cache per-animator things (the entity found on first use), so
    // those that can be copied are, and the controller's own are made anew.
    for (const auto& e : o.m_behaviours) {
        // Controller behaviours are left out here because InstallControllerBehaviours creates new
        // ones below; copying them too would notify each state twice.
        if (e.fromController) continue;
        auto copy = e.behaviour->Clone();
        m_behaviours.push_back({e.state, copy ? copy : e.behaviour, false});
    }
    // Must come before Enter, or the new behaviours would miss the entry notice of the starting
    // state. The copy starts the original's current state from time 0, with the same parameters
    // but no triggers set.
    InstallControllerBehaviours();
    if (m_controller) Enter(m_controller->FindState(o.m_state ? o.m_state->name : m_controller->defaultState), 0);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // The old pointer leads into the previous controller, which may just have been freed, so it is
    // cleared before anything can read it. The old state's behaviours therefore get no exit
    // notice. Triggers are cleared too, while parameter values stay.
    m_state = nullptr;
    m_triggers.clear();
    InstallControllerBehaviours();
    if (!m_controller || m_controller->states.empty()) return;
    const AnimatorStateData* start = m_controller->FindState(m_controller->defaultState);
    Enter(start ? start : &m_controller->states.front(), 0);
}

void Animator::InstallControllerBehaviours() {
    // Removing the earlier set first lets this run again for a new controller without doubling
    // entries. Behaviours added in code have the flag unset and survive.
    std::erase_if(m_behaviours, [](const BehaviourEntry& e) { return e.fromController; });
    if (!m_controller) return;
    for (const auto& state : m_controller->states)
        for (const auto& spec : state.behaviours)
            if (auto b = StateMachineBehaviours::Create(spec.kind, spec.settings, m_controller->name))
                m_behaviours.push_back({state.name, std::move(b), true});
}

bool Animator::HasState(std::string_view state) const {
    return m_controller && m_controller->FindState(state);
}

// The layer is ignored, as there is a single state machine. Playing the current state restarts it,
// with both an exit and an entry notice.
void Animator::Play(std::string_view state, int, float normalizedTime) {
    const AnimatorStateData* s = m_controller ? m_controller->FindState(state) : nullptr;
    if (!s) {
        Log::WarningF("Animator {}: no state \"{}\"", name(), state);
        return;
    }
    Ref<Animator> self(this);
    NotifyExit();
    if (!self) return;
    Enter(s, normalizedTime);
}

void Animator::Enter(const AnimatorStateData* state, float normalizedTime) {
    m_state = state;
    // Turns plays into seconds: 0.25 in a state of length 2 starts at 0.5 s.
    m_time = state ? normalizedTime * state->length : 0;
    if (!state) return;
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    // A behaviour may add others or install a controller from its callback, which would change the
    // vector during the loop. The copy keeps the iteration valid and its shared pointers keep the
    // behaviours alive.
    auto behaviours = m_behaviours;
    for (auto& e : behaviours)
        if (e.state == state->name) e.behaviour->OnStateEnter(*this, info);
}

void Animator::NotifyExit() {
    if (!m_state) return;
    // Taken before the callbacks, so all of them see the state being left, and the name compared
    // in the loop stays the same even if one of them changes the state.
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo();
    auto behaviours = m_behaviours;
    for (auto& e : behaviours)
        if (e.state == info.name) e.behaviour->OnStateExit(*this, info);
}

// A trigger stays set until a transition uses it, ResetTrigger clears it or a new controller is
// installed.
void Animator::SetTrigger(std::string_view n) { m_triggers[std::string(n)] = true; }
void Animator::ResetTrigger(std::string_view n) { m_triggers[std::string(n)] = false; }
bool Animator::IsTriggerSet(std::string_view n) const {
    auto it = m_triggers.find(n);
    return it != m_triggers.end() && it->second;
}
// Bools, integers and floats share one float table, so SetBool("x", true) makes GetInteger("x")
// answer 1. Setting a name again under another type overwrites it.
void Animator::SetBool(std::string_view n, bool v) { m_params[std::string(n)] = v ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string_view n) const { return GetFloat(n) != 0.0f; }
void Animator::SetInteger(std::string_view n, int v) { m_params[std::string(n)] = static_cast<float>(v); }
// The fraction is cut off: a stored 2.7 reads as 2.
int Animator::GetInteger(std::string_view n) const { return static_cast<int>(GetFloat(n)); }
void Animator::SetFloat(std::string_view n, float v) { m_params[std::string(n)] = v; }
float Animator::GetFloat(std::string_view n) const {
    auto it = m_params.find(n);
    return it == m_params.end() ? 0.0f : it->second;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    if (!m_state) return info;
    info.name = m_state->name;
    info.length = m_state->length;
    info.loop = m_state->loop;
    // Time isn't wrapped for loops, so 2.5 s in a one-second loop gives 2.5. A zero-length state
    // reports 1, a finished play, and avoids dividing by zero.
    info.normalizedTime = m_state->length > 0 ? m_time / m_state->length : 1.0f;
    return info;
}

void Animator::AddBehaviour(std::string_view state, std::shared_ptr<StateMachineBehaviour> behaviour) {
    if (behaviour) m_behaviours.push_back({std::string(state), std::move(behaviour), false});
}

bool Animator::Holds(const AnimatorCondition& c) const {
    // A parameter that was never set reads as 0, so IfNot holds for it, and so does Less with a
    // threshold of 1. Triggers live in their own table and ignore this value.
    float v = GetFloat(c.parameter);
    switch (c.mode) {
        case AnimatorConditionMode::Trigger: return IsTriggerSet(c.parameter);
        case AnimatorConditionMode::If: return v != 0;
        case AnimatorConditionMode::IfNot: return v == 0;
        case AnimatorConditionMode::Equals: return v == c.threshold;
        case AnimatorConditionMode::NotEqual: return v != c.threshold;
        case AnimatorConditionMode::Greater: return v > c.threshold;
        case AnimatorConditionMode::Less: return v < c.threshold;
    }
    return false;
}

// The controller's order is the priority: the first usable transition wins and at most one is
// taken per call. True means one was taken, even if the animator was destroyed on the way.
bool Animator::TryTransitions() {
    if (!m_controller || !m_state) return false;
    for (const auto& t : m_controller->transitions) {
        if (!t.from.empty() && t.from != m_state->name) continue;
        if (t.conditions.empty()) continue;  // end-of-state moves go through `next`
        bool ok = true;
        for (const auto& c : t.conditions) ok = ok && Holds(c);
        if (!ok) continue;
        const AnimatorStateData* to = m_controller->FindState(t.to);
        // Checked before the triggers are used up, so a transition to a missing state doesn't
        // swallow a trigger that a later one could use.
        if (!to) continue;
        // A held parameter would restart the state every frame through an
        // any-state transition; only a trigger re-enters the state it is in.
        if (t.from.empty() && to == m_state) {
            bool byTrigger = false;
            for (const auto& c : t.conditions) byTrigger = byTrigger || c.mode == AnimatorConditionMode::Trigger;
            if (!byTrigger) continue;
        }
        for (const auto& c : t.conditions)
            if (c.mode == AnimatorConditionMode::Trigger) m_triggers[c.parameter] = false;
        // The triggers are already consumed here, so one that a behaviour sets again during the
        // exit notice isn't wiped.
        Ref<Animator> self(this);
        NotifyExit();
        if (!self) return true;
        Enter(to, 0);
        return true;
    }
    return false;
}

void Animator::Advance(float seconds) {
    if (!m_state) return;
    Ref<Animator> self(this);
    TryTransitions();
    if (!self || !m_state) return;
    // Transitions come first, so a state entered by one gets this frame's whole time. Negative
    // time counts as 0; the machine never runs backwards.
    m_time += std::max(0.0f, seconds);
    // A play that ends moves on to the state's follower; a looping state just wraps.
    if (!m_state->loop && !m_state->next.empty() && m_time >= m_state->length) {
        const AnimatorStateData* next = m_controller->FindState(m_state->next);
        if (next) {
            // Read before Enter resets the time, so the overshoot carries on: a play of length 1
            // at 1.2 s starts its follower 0.2 s in. Only one follower is entered per call.
            float over = m_time - m_state->length;
            NotifyExit();
            if (!self) return;
            Enter(next, 0);
            m_time = over;
        }
    }
}

std::shared_ptr<const AnimatorController> Animator::LoadController(std::string_view path) {
    TextResource text = Resources::LoadText(path);
    if (!text) return nullptr;
    auto c = std::make_shared<AnimatorController>();
    std::string error;
    if (!AnimatorController::FromJson(text.text, *c, &error)) {
        Log::ErrorF("Animator controller {} unreadable: {}", text.file.string(), error);
        return nullptr;
    }
    return c;
}

void Animator::Awake() {
    // A controller set in code before Awake takes precedence over the file path.
    if (!m_controller && !m_controllerPath.empty())
        if (auto c = LoadController(m_controllerPath)) SetController(std::move(c));
}

void Animator::Update() { Advance(Time::deltaTime() * speed); }

} // namespace bagfire::platform
