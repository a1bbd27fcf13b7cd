#pragma once
// The game's one random source. Every draw of game rules goes through Random so
// a seed reproduces a run; tests may install a scripted source.

#include <cstdint>
#include <memory>

namespace bagfire::platform {

/// A source of draws. The default is a seeded xoshiro128** generator.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    /// Uniform in [0, 1], both ends included.
    virtual float Value() = 0;
    /// Uniform in [min, max], both ends included.
    virtual float Range(float min, float max);
    /// Uniform in [min, max): the top is excluded. Returns min when max <= min.
    virtual int Range(int min, int max);
    virtual void Seed(uint64_t seed) = 0;
};

class XoshiroSource final : public RandomSource {
public:
    explicit XoshiroSource(uint64_t seed = 1) { Seed(seed); }
    float Value() override;
    int Range(int min, int max) override;
    using RandomSource::Range;
    void Seed(uint64_t seed) override;
    uint32_t NextU32();

private:
    uint32_t m_s[4]{};
};

/// Static front for the current source (mirrors the engine's Random).
class Random {
public:
    static float value();
    static float Range(float min, float max);
    static int Range(int min, int max);
    static void InitState(uint64_t seed);

    /// Replaces the current source; returns the previous one. Null restores a fresh default.
    static std::unique_ptr<RandomSource> SetSource(std::unique_ptr<RandomSource> source);
    static RandomSource& Source();
    /// Back to a default source seeded with 1 (part of the global reset).
    static void Reset();
};

} // namespace bagfire::platform
