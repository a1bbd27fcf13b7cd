/*
 * Keeps one current random source and forwards the static Random calls to it. The default
 * generator starts from seed 1, so its draws repeat from run to run until InitState reseeds it. An
 * added or dropped draw shifts the results that follow.
 */
#include "platform/core/Random.h"

namespace bagfire::platform {
namespace {

std::unique_ptr<RandomSource>& Current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<XoshiroSource>(1);
    return source;
}

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

} // namespace

float RandomSource::Range(float min, float max) {
    float t = Value();
    return min + (max - min) * t;
}

int RandomSource::Range(int min, int max) {
    if (max <= min) return min;
    float t = Value();
    int span = max - min;
    int r = static_cast<int>(t * static_cast<float>(span));
    // Value can return exactly 1: for 0 to 6 that gives 6, pulled back to 5.
    if (r >= span) r = span - 1;
    return min + r;
}

void XoshiroSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    // Two SplitMix draws fill the four words and spread close seeds apart. They come from
    // different x values, so they cannot both be 0, a state the generator would never leave.
    for (int i = 0; i < 4; i += 2) {
        uint64_t v = SplitMix(x);
        m_s[i] = static_cast<uint32_t>(v);
        m_s[i + 1] = static_cast<uint32_t>(v >> 32);
    }
}

uint32_t XoshiroSource::NextU32() {
    const uint32_t result = Rotl(m_s[1] * 5, 7) * 9;
    // Taken before m_s[1] changes; the order of these steps defines the sequence.
    const uint32_t t = m_s[1] << 9;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = Rotl(m_s[3], 11);
    return result;
}

float XoshiroSource::Value() {
    // 24 bits over 2^24 - 1 steps, so both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8) / 16777215.0f;
}

int XoshiroSource::Range(int min, int max) {
    if (max <= min) return min;
    // Widened to 64 bits so a span beyond the int range does not overflow. A draw at half the
    // 32-bit range with span 6 gives 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for game rules and never reaches span.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

float Random::value() { return Current()->Value(); }
float Random::Range(float min, float max) { return Current()->Range(min, max); }
int Random::Range(int min, int max) { return Current()->Range(min, max); }
void Random::InitState(uint64_t seed) { Current()->Seed(seed); }
RandomSource& Random::Source() { return *Current(); }

std::unique_ptr<RandomSource> Random::SetSource(std::unique_ptr<RandomSource> source) {
    if (!source) source = std::make_unique<XoshiroSource>(1);
    // After the swap, source holds the old one, whose ownership passes to the caller.
    std::swap(Current(), source);
    return source;
}

void Random::Reset() { Current() = std::make_unique<XoshiroSource>(1); }

} // namespace bagfire::platform
