/*
 * Reads a figure's JSON description into ArmatureData and finds its animations and slots by name.
 * Parsing is strict about the outer object and the figure's name, and lenient about the rest: an
 * optional field of the wrong type keeps its default, and unnamed entries are skipped. It also
 * establishes what the player relies on, namely durations that are not negative and events in time
 * order within them.
 */
#include "platform/anim/ArmatureData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace bagfire::platform {

// The first match wins if names repeat. The pointer leads into the animations vector, so it lasts
// no longer than the data and breaks if that vector is changed.
const ArmatureAnimationData* ArmatureData::FindAnimation(std::string_view n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

int ArmatureData::FindSlot(std::string_view n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

bool ArmatureData::FromJson(std::string_view text, ArmatureData& out, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (!j.contains("name") || !j["name"].is_string()) return fail("no armature name");

    // Everything is gathered in a local, so a failed parse leaves the caller's object as it was.
    ArmatureData d;
    d.name = j["name"].get<std::string>();
    if (auto s = j.find("size"); s != j.end() && s->is_array() && s->size() == 2 && (*s)[0].is_number() &&
                                 (*s)[1].is_number())
        d.size = {(*s)[0].get<float>(), (*s)[1].get<float>()};
    if (auto c = j.find("color"); c != j.end() && c->is_array() && c->size() >= 3) {
        // Three channels give an opaque colour. An element that is not a number stays at 1, so
        // [0.2, "x", 0.4] becomes 0.2, 1, 0.4, 1.
        float v[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < c->size() && i < 4; ++i)
            if ((*c)[i].is_number()) v[i] = (*c)[i].get<float>();
        d.color = {v[0], v[1], v[2], v[3]};
    }
    if (auto pic = j.find("picture"); pic != j.end() && pic->is_string()) d.picture = pic->get<std::string>();
    if (auto sh = j.find("shadow"); sh != j.end() && sh->is_boolean()) d.shadow = sh->get<bool>();
    if (auto rc = j.find("recoil"); rc != j.end() && rc->is_boolean()) d.recoil = rc->get<bool>();
    if (auto a = j.find("animations"); a != j.end() && a->is_array()) {
        for (const auto& aj : *a) {
            if (!aj.is_object() || !aj.contains("name") || !aj["name"].is_string()) continue;
            ArmatureAnimationData anim;
            anim.name = aj["name"].get<std::string>();
            // Has to be read before the events, which are clamped to it. Raising a negative value
            // to 0 also keeps the clamp's bounds in order, as std::clamp requires.
            if (aj.contains("duration") && aj["duration"].is_number())
                anim.duration = std::max(0.0f, aj["duration"].get<float>());
            // A negative count becomes 0 and so loops for ever; -1 has its special meaning in
            // Play's argument, not in the data.
            if (aj.contains("playTimes") && aj["playTimes"].is_number_integer())
                anim.playTimes = std::max(0, aj["playTimes"].get<int>());
            if (auto e = aj.find("events"); e != aj.end() && e->is_array()) {
                for (const auto& ej : *e) {
                    if (!ej.is_object() || !ej.contains("name") || !ej["name"].is_string()) continue;
                    float t = ej.contains("time") && ej["time"].is_number() ? ej["time"].get<float>() : 0.0f;
                    // An event outside the play is moved to its nearest end and not dropped: time
                    // 1.5 in a one-second animation becomes 1.
                    anim.events.push_back({std::clamp(t, 0.0f, anim.duration), ej["name"].get<std::string>()});
                }
            }
            // The stable sort keeps events with equal times in the order the file lists them.
            std::stable_sort(anim.events.begin(), anim.events.end(),
                             [](const auto& x, const auto& y) { return x.time < y.time; });
            d.animations.push_back(std::move(anim));
        }
    }
    if (auto s = j.find("slots"); s != j.end() && s->is_array()) {
        for (const auto& sj : *s) {
            if (!sj.is_object() || !sj.contains("name") || !sj["name"].is_string()) continue;
            ArmatureSlotData slot;
            slot.name = sj["name"].get<std::string>();
            if (auto ds = sj.find("displays"); ds != sj.end() && ds->is_array())
                for (const auto& dj : *ds)
                    if (dj.is_string()) slot.displays.push_back(dj.get<std::string>());
            // Taken as written, without a check against the displays, so code that indexes the
            // list must test the range itself.
            if (sj.contains("displayIndex") && sj["displayIndex"].is_number_integer())
                slot.displayIndex = sj["displayIndex"].get<int>();
            d.slots.push_back(std::move(slot));
        }
    }
    out = std::move(d);
    return true;
}

} // namespace bagfire::platform
