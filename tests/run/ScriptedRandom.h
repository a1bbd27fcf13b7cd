#pragma once
// A random source that hands out queued values in order and fails the test when a
// draw of the wrong kind comes or the queue runs dry, so draw orders are pinned exactly.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "platform/core/Random.h"

namespace bagfire::test {

class ScriptedRandom final : public platform::RandomSource {
public:
    struct Draw {
        bool isInt = false;
        float value = 0;
        int integer = 0;
    };

    /// Installs a fresh scripted source and returns it (owned by Random).
    static ScriptedRandom& Install() {
        auto source = std::make_unique<ScriptedRandom>();
        ScriptedRandom* raw = source.get();
        platform::Random::SetSource(std::move(source));
        return *raw;
    }

    ScriptedRandom& V(float v) {
        m_queue.push_back({false, v, 0});
        return *this;
    }
    /// The index a list pick or integer range draw returns (relative to its minimum).
    ScriptedRandom& I(int offset) {
        m_queue.push_back({true, 0, offset});
        return *this;
    }

    float Value() override {
        Draw d = Next(false);
        return d.value;
    }
    float Range(float min, float max) override { return min + Value() * (max - min); }
    int Range(int min, int max) override {
        Draw d = Next(true);
        if (max <= min) return min;
        if (d.integer < 0 || min + d.integer >= max) {
            ADD_FAILURE() << "scripted integer " << d.integer << " lies outside [" << min << ", " << max << ")";
            return min;
        }
        return min + d.integer;
    }
    void Seed(uint64_t) override {}

    size_t Left() const { return m_queue.size(); }
    int Taken() const { return m_taken; }

private:
    Draw Next(bool wantInt) {
        if (m_queue.empty()) {
            ADD_FAILURE() << "scripted random ran dry after " << m_taken << " draws (wanted "
                          << (wantInt ? "an integer" : "a value") << ")";
            return {};
        }
        Draw d = m_queue.front();
        m_queue.pop_front();
        ++m_taken;
        if (d.isInt != wantInt)
            ADD_FAILURE() << "draw " << m_taken << ": scripted " << (d.isInt ? "an integer" : "a value")
                          << " but the code asked for " << (wantInt ? "an integer" : "a value");
        return d;
    }

    std::deque<Draw> m_queue;
    int m_taken = 0;
};

} // namespace bagfire::test
