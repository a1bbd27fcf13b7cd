/*
 * Runs a timeline by turning a tween's progress into seconds and seeking every item to that time.
 * Create builds a tween state whose apply function calls Seek, which runs the callbacks that are
 * due and hands each child its local time through SeekChild. The adding methods go through Add,
 * except AppendInterval, and the state's duration doubles as the current end of the timeline.
 * Items are visited in the order they were added, not by start time, so that order decides which
 * of two callbacks due in the same step runs first.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenState.h"

namespace bagfire::platform {

namespace detail {

struct SequenceData {
    struct Item {
        float at = 0;
        std::shared_ptr<TweenState> child;  // or a callback
        std::function<void()> callback;
        bool fired = false;  // callback run, or child completed
    };
    std::vector<Item> items;
    // Start of the item added last, callbacks included; Join places its tween here.
    float lastAt = 0;
    int lastCycle = 0;
};

namespace {

// Tolerance in seconds, so that float rounding just short of a boundary still counts as reaching
// it.
constexpr float EPS = 1e-6f;

int CyclesOf(const TweenState& c) { return c.loops < 0 ? 1 : std::max(c.loops, 1); }
// One delay, then all cycles: a delay of 0.5 and three cycles of 1 second give 3.5.
float LengthOf(const TweenState& c) { return c.delay + c.duration * static_cast<float>(CyclesOf(c)); }

void SeekChild(SequenceData::Item& item, float local) {
    TweenState& c = *item.child;
    if (c.killed || c.TargetGone() || local + EPS < c.delay) return;
    if (!c.started) {
        c.started = true;
        if (c.begin) c.begin();
        if (c.onStart) c.onStart();
        // The two callbacks above may have killed the child or its target, so this is checked
        // again before anything is applied.
        if (c.killed || c.TargetGone()) return;
    }
    const int cycles = CyclesOf(c);
    const float played = local - c.delay;
    if (c.duration <= 0.0f || played + EPS >= c.duration * static_cast<float>(cycles)) {
        // The last cycle's index is in place while the end value is applied, and the full count
        // only afterwards. A nested sequence takes this number as its cycle, and a higher one
        // would make it play everything again.
        c.completedLoops = cycles - 1;
        c.ApplyAt(1.0f);
        c.completedLoops = cycles;
        c.elapsed = c.duration;
        // Past its end the child still gets its end value on each seek, but its closing callbacks
        // run once per cycle of the sequence.
        if (item.fired) return;
        item.fired = true;
        if (c.onUpdate) c.onUpdate();
        if (c.onStepComplete) c.onStepComplete();
        c.completed = true;
        if (c.onComplete) c.onComplete();
        return;
    }
    // With a delay of 0.5, a duration of 1 and three cycles, local time 2.75 gives played 2.25, so
    // cycle 2 at 0.25. The tolerance above lets `played` fall slightly below zero, which floor
    // would turn into cycle -1.
    int cycle = static_cast<int>(std::floor(std::max(0.0f, played) / c.duration));
    c.completedLoops = cycle;
    c.elapsed = played - static_cast<float>(cycle) * c.duration;
    c.ApplyAt(c.elapsed / c.duration);
    if (c.onUpdate) c.onUpdate();
}

void Seek(SequenceData& data, float t, int cycle, bool backwards) {
    // A new cycle (restarted or yoyo) plays everything again.
    if (cycle != data.lastCycle) {
        for (auto& item : data.items) item.fired = false;
        data.lastCycle = cycle;
    }
    // Index loop: a callback may append to the sequence.
    for (size_t i = 0; i < data.items.size(); ++i) {
        auto& item = data.items[i];
        if (item.callback) {
            // Callbacks belong to the forward direction only.
            if (!backwards && !item.fired && t + EPS >= item.at) {
                item.fired = true;
                // Copied first, since an append made by the callback can reallocate the items and
                // destroy the function while it runs.
                auto fn = item.callback;
                fn();
            }
            continue;
        }
        SeekChild(data.items[i], t - item.at);
    }
}

} // namespace
} // namespace detail

Sequence Sequence::Create() {
    auto s = std::make_shared<detail::TweenState>();
    s->ease = Ease::Linear;
    s->createdFrame = Time::frameCount();
    s->createdInFrame = Engine::inFrame();
    auto data = std::make_shared<detail::SequenceData>();
    s->sequence = data;
    // The apply function is stored in the state itself, so a shared pointer here would form a
    // cycle and the state would never be freed.
    std::weak_ptr<detail::TweenState> weak = s;
    s->apply = [data, weak](float k) {
        auto self = weak.lock();
        if (!self) return;
        float t = std::clamp(k, 0.0f, 1.0f) * self->duration;
        detail::Seek(*data, t, self->completedLoops, self->Backwards());
    };
    detail::AddTween(s);
    return Sequence(std::move(s));
}

Sequence& Sequence::Add(float at, Tween tween, std::function<void()> callback) {
    if (!m_state || m_state->killed || !m_state->sequence) return *this;
    auto& data = *m_state->sequence;
    detail::SequenceData::Item item;
    item.at = std::max(0.0f, at);
    if (callback) {
        item.callback = std::move(callback);
    } else {
        auto child = StateOf(tween);
        if (!child || child->killed) return *this;
        if (child->owned) {
            Log::Warning("A tween can belong to one sequence only; the second one ignores it");
            return *this;
        }
        if (child->loops < 0) Log::Warning("An endless tween in a sequence plays one cycle");
        child->owned = true;
        item.child = child;
        // The length is taken once, here; changing the child's delay or loops later does not
        // extend the timeline. An insert ending at 1.5 in a 2 second sequence leaves it at 2.
        m_state->duration = std::max(m_state->duration, item.at + detail::LengthOf(*child));
    }
    data.lastAt = item.at;
    m_state->duration = std::max(m_state->duration, item.at);
    data.items.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::Append(Tween tween) { return Add(m_state ? m_state->duration : 0.0f, std::move(tween), {}); }

Sequence& Sequence::Join(Tween tween) {
    return Add(m_state && m_state->sequence ? m_state->sequence->lastAt : 0.0f, std::move(tween), {});
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) { return Add(atSeconds, std::move(tween), {}); }

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves and no item is added, so a Join after an interval still lines up with the
    // item before it.
    if (m_state && !m_state->killed) m_state->duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (!fn) return *this;
    return Add(m_state ? m_state->duration : 0.0f, Tween(), std::move(fn));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
    if (!fn) return *this;
    return Add(atSeconds, Tween(), std::move(fn));
}

} // namespace bagfire::platform
