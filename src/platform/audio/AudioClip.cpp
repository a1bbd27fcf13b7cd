/*
 * Finds WAV files for clip paths, checks their format and turns them into shared clips. LoadClip
 * tries a cache of weak references, then each candidate file, and hands the bytes to FromWav,
 * which reads format and length from the chunks and keeps the whole file. Silent clips take the
 * same last step: a WAV is built in memory and parsed like a loaded one, so the same checks apply
 * to both.
 */
#include "platform/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/assets/Content.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {
namespace {

// Weak references let a clip be freed once its last user drops it; `std::less<>` allows look-ups
// by string_view without building a string.
std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& Cache() {
    static auto* cache = [] {
        auto* c = new std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>();
        RegisterReset("AudioClip", [c] { c->clear(); });
        return c;
    }();
    return *cache;
}

// WAV numbers are little-endian. The top byte is made unsigned before the shift, since as an int
// it could reach the sign bit.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

std::vector<uint8_t> WavFile(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t dataBytes) {
    // The header takes 44 bytes ahead of the samples. Silence is 128 in 8-bit WAV, whose samples
    // are unsigned, and 0 in 16-bit.
    std::vector<uint8_t> out(44 + dataBytes, bits == 8 ? 128 : 0);
    auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
    auto put16 = [&](size_t at, uint16_t v) { out[at] = static_cast<uint8_t>(v); out[at + 1] = static_cast<uint8_t>(v >> 8); };
    std::memcpy(out.data(), "RIFF", 4);
    // The RIFF size leaves out the 8 bytes up to and including itself, hence 36 rather than 44.
    put32(4, 36 + dataBytes);
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, channels);
    put32(24, rate);
    put32(28, rate * channels * bits / 8);
    put16(32, static_cast<uint16_t>(channels * bits / 8));
    put16(34, bits);
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, dataBytes);
    return out;
}

// Content files for a clip path, in the order they are tried.
std::vector<std::string> Candidates(std::string_view path) {
    std::string base(path);
    // At most one extension is removed: `hit_01.mp3` gives `hit_01.wav` and then
    // `audio/hit_01.wav`.
    for (std::string_view ext : {".wav", ".mp3", ".ogg", ".WAV"})
        if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0) {
            base.resize(base.size() - ext.size());
            break;
        }
    std::vector<std::string> out{base + ".wav"};
    if (base.rfind("audio/", 0) != 0) out.push_back("audio/" + base + ".wav");
    return out;
}

std::shared_ptr<AudioClip> LoadClip(std::string_view path, bool logMissing) {
    auto& cache = Cache();
    // An expired entry falls through to a fresh load, which overwrites it on success.
    if (auto it = cache.find(path); it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    for (const std::string& candidate : Candidates(path)) {
        std::filesystem::path file = Content::Resolve(candidate);
        if (file.empty()) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        auto clip = AudioClip::FromWav(file.stem().string(), std::move(bytes), &error);
        if (!clip) {
            Log::ErrorF("Sound {} unreadable: {}", file.string(), error);
            return nullptr;
        }
        cache[std::string(path)] = clip;
        return clip;
    }
    if (logMissing) Log::ErrorF("Sound not found: {}", path);
    return nullptr;
}

} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) { return LoadClip(path, true); }
std::shared_ptr<AudioClip> AudioClip::TryLoad(std::string_view path) { return LoadClip(path, false); }

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t> bytes, std::string* error) {
    auto fail = [&](const char* why) -> std::shared_ptr<AudioClip> {
        if (error) *error = why;
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF WAVE file");
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0, dataBytes = 0;
    bool haveFmt = false, haveData = false;
    // Walk the chunks; sizes come from the file, so every step is bounds-checked.
    size_t at = 12;
    // A chunk needs 8 bytes for its id and size; this bound also keeps `bytes.size() - body` below
    // from wrapping.
    while (at + 8 <= bytes.size()) {
        uint32_t size = U32(&bytes[at + 4]);
        size_t body = at + 8;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > bytes.size()) return fail("short fmt chunk");
            format = U16(&bytes[body]);
            channels = U16(&bytes[body + 2]);
            rate = U32(&bytes[body + 4]);
            bits = U16(&bytes[body + 14]);
            haveFmt = true;
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // A size larger than what the file holds is cut to the bytes present, so a truncated
            // file keeps the sound it has.
            dataBytes = static_cast<uint32_t>(std::min<size_t>(size, bytes.size() - body));
            haveData = true;
            break;
        }
        if (size > bytes.size() - body) break;
        // Chunks are padded to even length: a 5-byte chunk with its body at 20 puts the next chunk
        // at 26.
        at = body + size + (size & 1);
    }
    if (!haveFmt || !haveData) return fail("no fmt or data chunk");
    if (format != 1) return fail("not PCM");
    // These limits also keep the divisions below from dividing by zero.
    if (channels < 1 || channels > 2 || rate == 0 || (bits != 8 && bits != 16)) return fail("unsupported sample format");
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    clip->m_frequency = static_cast<int>(rate);
    clip->m_channels = channels;
    // 44100 bytes of 16-bit mono are 22050 frames, one second at 22050 Hz; an incomplete last
    // frame is not counted.
    clip->m_samples = static_cast<int>(dataBytes / (channels * bits / 8));
    clip->m_length = static_cast<float>(clip->m_samples) / static_cast<float>(rate);
    clip->m_wav = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float seconds, int frequency) {
    // Adding 0.5 rounds to the nearest frame, and negative seconds become 0. Half a second at
    // 22050 Hz gives 11025 frames, so 22050 bytes.
    uint32_t frames = static_cast<uint32_t>(std::max(0.0f, seconds) * static_cast<float>(frequency) + 0.5f);
    return FromWav(std::move(name), WavFile(static_cast<uint32_t>(frequency), 1, 16, frames * 2));
}

} // namespace bagfire::platform
