/*
 * Plays a figure's named animations as a clock and tells listeners when a play starts, passes a
 * frame event, loops or completes. Update feeds scaled time to the player's Advance, which finds
 * the moments crossed and sends each through the component's Dispatch to the listeners of that
 * type. Listeners may replay, stop or destroy the figure, so each Play and Stop raises a
 * generation number that a running Advance compares after every delivery. The player points into
 * the figure's armature data, so replacing the data also replaces the player.
 */
#include "platform/anim/ArmatureComponent.h"

#include <cmath>

#include "platform/anim/ArmatureFactory.h"
#include "platform/core/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace bagfire::platform {

bool ArmatureAnimation::Play(std::string_view name, int playTimes) {
    const ArmatureData* data = m_owner ? m_owner->data() : nullptr;
    if (!data) {
        Log::WarningF("Armature: no data to play \"{}\"", name);
        return false;
    }
    const ArmatureAnimationData* anim = nullptr;
    // An empty name means the first animation in the data. If nothing is found, the function
    // returns before touching any state, so the current play goes on.
    if (name.empty()) anim = data->animations.empty() ? nullptr : &data->animations.front();
    else anim = data->FindAnimation(name);
    if (!anim) {
        Log::WarningF("Armature {}: no animation \"{}\"", data->name, name);
        return false;
    }
    m_anim = anim;
    m_name = anim->name;
    // A negative count takes the animation's own; 0 loops without end, because Advance only
    // completes when the count is above 0.
    m_playTimes = playTimes < 0 ? anim->playTimes : playTimes;
    m_elapsed = 0;
    m_loopsDone = 0;
    m_playing = true;
    m_completed = false;
    // START isn't sent from here but by the next Advance, so a listener added right after Play
    // still hears it.
    m_fresh = true;
    ++m_generation;
    return true;
}

// The animation and its time are kept, so currentTime still answers where it stopped. Clearing the
// fresh flag drops a START not yet sent.
void ArmatureAnimation::Stop() {
    m_playing = false;
    m_fresh = false;
    ++m_generation;
}

bool ArmatureAnimation::HasAnimation(std::string_view name) const {
    const ArmatureData* data = m_owner ? m_owner->data() : nullptr;
    return data && data->FindAnimation(name);
}

std::vector<std::string> ArmatureAnimation::animationNames() const {
    std::vector<std::string> out;
    if (const ArmatureData* data = m_owner ? m_owner->data() : nullptr)
        for (const auto& a : data->animations) out.push_back(a.name);
    return out;
}

float ArmatureAnimation::currentTime() const {
    if (!m_anim || m_anim->duration <= 0) return 0;
    if (m_completed) return m_anim->duration;
    // Takes finished plays off the running total: 5 s into an animation of 2 s with two loops done
    // gives 1.
    return static_cast<float>(m_elapsed - m_loopsDone * static_cast<double>(m_anim->duration));
}

void ArmatureAnimation::Advance(float seconds) {
    if (!m_playing || m_completed || !m_anim || !m_owner) return;
    const unsigned generation = m_generation;
    const ArmatureAnimationData* anim = m_anim;
    // A listener may replay, stop or destroy the figure; after each delivery we
    // only carry on when this is still the same play (so m_name still names it).
    Ref<ArmatureComponent> owner(m_owner);
    auto emit = [&](const char* type, const std::string& name) {
        // A listener may cause another delivery while one is under way. The inner one gets its own
        // event, since refilling the shared m_event would change what the outer listeners are
        // still reading.
        if (m_delivering) {
            const std::string animName = m_name;
            m_owner->Dispatch({type, name, animName, m_owner});
        } else {
            // The member event is refilled so that its strings can reuse their storage from one
            // delivery to the next.
            m_event.type.assign(type);
            m_event.name.assign(name);
            m_event.animationName.assign(m_name);
            m_event.armature = m_owner;
            m_delivering = true;
            m_owner->Dispatch(m_event);
            if (owner) m_delivering = false;  // else the figure, this player with it, is gone
        }
        // `owner` is tested first because the generation is a member of this player and can't be
        // read once the figure is gone.
        return owner && m_generation == generation;
    };

    const bool fresh = m_fresh;
    m_fresh = false;
    if (fresh && !emit(ArmatureEventType::START, m_name)) return;

    const double from = m_elapsed;
    const double to = m_elapsed + std::max(0.0f, seconds);
    const double dur = anim->duration;
    // Stored before any time-based event goes out, so nothing later in the walk overwrites the
    // time of a play that a listener starts.
    m_elapsed = to;

    // Without a duration the walk below would never move forward. All events fire once and the
    // play completes at once, even when asked to loop endlessly.
    if (dur <= 0) {
        for (const auto& e : anim->events)
            if (!emit(ArmatureEventType::FRAME_EVENT, e.name)) return;
        m_loopsDone = std::max(1, m_playTimes);
        m_completed = true;
        emit(ArmatureEventType::COMPLETE, m_name);
        return;
    }

    // Walk the plays that the span touches, in time order: each play's events,
    // then its loop end. An event at time 0 fires when its play begins.
    for (int loop = m_loopsDone;; ++loop) {
        // For a duration of 1, a step from 0.9 to 1.3 and an event at 0.2: play 0 has the event at
        // 0.2, already past, and ends at 1 with LOOP_COMPLETE; play 1 has it at 1.2, so it fires,
        // and its end at 2 stops the walk.
        const double base = loop * dur;
        if (base > to) break;
        for (const auto& e : anim->events) {
            double at = base + e.time;
            // The span leaves out its start and includes its end, so an event exactly on a frame
            // boundary fires once. An event at time 0 of a new play would fall on the excluded
            // start, hence the special case.
            bool inSpan = (fresh && loop == 0 && e.time <= 0) ? true : (at > from && at <= to);
            if (at == 0 && !fresh) inSpan = false;
            if (inSpan && !emit(ArmatureEventType::FRAME_EVENT, e.name)) return;
        }
        const double end = base + dur;
        if (end > to) break;
        m_loopsDone = loop + 1;
        if (m_playTimes > 0 && m_loopsDone >= m_playTimes) {
            m_completed = true;
            // Drops the overshoot: two plays of 1.5 s end at exactly 3. The state is final before
            // COMPLETE is sent, so a listener can call Play and its new values stand.
            m_elapsed = m_playTimes * dur;
            emit(ArmatureEventType::COMPLETE, m_name);
            return;
        }
        if (!emit(ArmatureEventType::LOOP_COMPLETE, m_name)) return;
    }
}

ArmatureComponent::ArmatureComponent(const ArmatureComponent& o)
    : Renderer2D(o), flipX(o.flipX), flipY(o.flipY), sortingGroup(o.sortingGroup), m_data(o.m_data),
      m_dataName(o.m_dataName), m_fileName(o.m_fileName), m_startAnimation(o.m_startAnimation),
      m_dataScale(o.m_dataScale), m_forUI(o.m_forUI), m_slots(o.m_slots) {
    // The player isn't copied, as it belongs to its own figure; the copy starts with nothing
    // playing.
    m_animation.m_owner = this;
    // Slot materials carry per-figure values (the hit flash, the outline): a copy
    // gets its own, or flashing one unit would light up every unit cloned from it.
    for (auto& slot : m_slots)
        if (slot.material) slot.material = slot.material->Clone();
}

void ArmatureComponent::SetData(std::shared_ptr<const ArmatureData> data, std::string dataName, float dataScale,
                                bool forUI) {
    m_data = std::move(data);
    m_dataName = std::move(dataName);
    m_dataScale = dataScale;
    m_forUI = forUI;
    // A new player discards the pointer into the old data. Slot pointers from GetSlot also end
    // here, as the slots are rebuilt from the new data.
    m_animation = ArmatureAnimation{};
    m_animation.m_owner = this;
    m_slots.clear();
    if (m_data)
        for (const auto& s : m_data->slots) m_slots.push_back({s.name, s.displays, s.displayIndex, nullptr});
}

const std::string& ArmatureComponent::armatureName() const {
    static const std::string none;
    return m_data ? m_data->name : none;
}

Subscription ArmatureComponent::AddDBEventListener(std::string_view type,
                                                   std::function<void(const std::string&, const ArmatureEvent&)> fn) {
    if (type == ArmatureEventType::START) return m_start.Subscribe(std::move(fn));
    if (type == ArmatureEventType::LOOP_COMPLETE) return m_loopComplete.Subscribe(std::move(fn));
    if (type == ArmatureEventType::COMPLETE) return m_complete.Subscribe(std::move(fn));
    if (type == ArmatureEventType::FRAME_EVENT) return m_frameEvent.Subscribe(std::move(fn));
    // An unknown type is only logged, and the caller gets an empty subscription that will hear
    // nothing.
    Log::WarningF("Armature {}: no event type \"{}\"", armatureName(), type);
    return {};
}

// Types other than the first three go to the frame event listeners.
void ArmatureComponent::Dispatch(const ArmatureEvent& e) {
    if (e.type == ArmatureEventType::START) m_start.Invoke(e.type, e);
    else if (e.type == ArmatureEventType::LOOP_COMPLETE) m_loopComplete.Invoke(e.type, e);
    else if (e.type == ArmatureEventType::COMPLETE) m_complete.Invoke(e.type, e);
    else m_frameEvent.Invoke(e.type, e);
}

ArmatureSlot* ArmatureComponent::GetSlot(std::string_view name) {
    for (auto& s : m_slots)
        if (s.name == name) return &s;
    return nullptr;
}

bool ArmatureComponent::SetSlotDisplayIndex(std::string_view slotName, int index) {
    ArmatureSlot* slot = GetSlot(slotName);
    if (!slot) {
        Log::WarningF("Armature {}: no slot \"{}\"", armatureName(), slotName);
        return false;
    }
    // With three displays, -1 to 2 are accepted. The size is cast to int because -1 compared with
    // an unsigned size would count as a huge number and be refused.
    if (index < -1 || index >= static_cast<int>(slot->displays.size())) {
        Log::WarningF("Armature {}: slot \"{}\" has no display {}", armatureName(), slotName, index);
        return false;
    }
    slot->displayIndex = index;
    return true;
}

void ArmatureComponent::Awake() {
    // Data set in code before Awake is kept, and the file is not loaded.
    if (m_data || m_fileName.empty()) return;
    if (auto data = ArmatureFactory::LoadSkeletonData(m_fileName, m_fileName, m_dataScale))
        SetData(data, m_fileName, m_dataScale, false);
}

void ArmatureComponent::Start() {
    // Plays the start animation only if none has been played yet, so a Play made before Start
    // isn't overridden.
    if (!m_startAnimation.empty() && m_animation.lastAnimationName().empty()) m_animation.Play(m_startAnimation);
}

void ArmatureComponent::Update() {
    // The time scale applies to this figure alone; a negative one holds the clock still, since
    // Advance treats negative time as 0.
    m_animation.Advance(Time::deltaTime() * m_animation.timeScale);
}

} // namespace bagfire::platform
