#pragma once
// A sound: its length and format, and the bytes of its WAV file for the mixer.
// Clips come from content/audio/ (PCM WAV, any rate, mono or stereo, 8 or 16 bit).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bagfire::platform {

class AudioClip {
public:
    const std::string& name() const { return m_name; }
    /// Seconds of one play at pitch 1.
    float length() const { return m_length; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    int samples() const { return m_samples; }  // frames per channel
    /// The whole WAV file, as the mixer reads it.
    const std::vector<uint8_t>& wavBytes() const { return m_wav; }

    /// Loads a clip by content path: "audio/hit_01", "audio/hit_01.wav" or a path
    /// written with another sound extension (".mp3", ".ogg": the WAV of the same
    /// name is used). A path without "audio/" is also looked for below it. Null
    /// (logged) when missing or not a PCM WAV. Loaded clips are shared.
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    /// Like Load, without the error line.
    static std::shared_ptr<AudioClip> TryLoad(std::string_view path);
    /// Parses WAV bytes; null with `error` when they are not PCM WAV.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::vector<uint8_t> bytes, std::string* error = nullptr);
    /// A silent clip of `seconds` (tests, placeholders).
    static std::shared_ptr<AudioClip> CreateSilent(std::string name, float seconds, int frequency = 22050);

private:
    std::string m_name;
    float m_length = 0;
    int m_frequency = 0, m_channels = 0, m_samples = 0;
    std::vector<uint8_t> m_wav;
};

} // namespace bagfire::platform
