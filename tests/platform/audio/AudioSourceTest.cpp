/*
 * Tests sound playback on simulated time and the loading of sound files. The fixture runs the
 * engine with a fixed frame length, so the end of a clip can be counted in frames, and the null
 * backend's list of voices lets tests read clip, volume and stop state without a device. Other
 * tests cover broken files, opening and closing a device, master volume and pause. One test runs
 * the generator script again and compares its output with the committed clips, which needs
 * python3.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/assets/Content.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/fs/TempDir.h"

using namespace bagfire::platform;
namespace fs = std::filesystem;

namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineOptions o;
        // Each frame lasts 0.1 seconds, so the 0.5 second clip below takes exactly five frames.
        // The frame counts in these tests depend on both numbers.
        o.headlessFrameSeconds = 1.0 / 10.0;
        Engine::Init(o);
        source = GameObject::Create("speaker")->AddComponent<AudioSource>();
        clip = AudioClip::CreateSilent("half", 0.5f);
        source->SetClip(clip);
    }
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioSourceTest, PlayingEndsWhenTheClipsLengthHasPassed) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    // Four frames make 0.4 of 0.5 seconds, so the clip still plays. The fifth reaches the full
    // length, which already counts as ended.
    Engine::StepFrames(4);
    EXPECT_TRUE(source->isPlaying());
    Engine::StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
    ASSERT_NE(Audio::Null(), nullptr);
    EXPECT_EQ(Audio::Null()->playCount(), 1);
    EXPECT_EQ(Audio::Null()->voices()[0].clip, "half");
}

TEST_F(AudioSourceTest, PitchStretchesThePlayAndLoopsNeverEnd) {
    struct Case {
        float pitch;
        bool loop;
        int frames;
        bool playing;
    };
    // A clip lasts its length divided by the pitch. At pitch 2 that is 0.25 seconds: still playing
    // after 2 frames, over after 3. At pitch 0.5 it is 1 second, so it is over at frame 10 and not
    // at 9. The looping case runs for 5 seconds, ten times the clip's length.
    for (Case c : {Case{2, false, 2, true}, Case{2, false, 3, false}, Case{0.5f, false, 9, true},
                   Case{0.5f, false, 10, false}, Case{1, true, 50, true}}) {
        source->SetPitch(c.pitch);
        source->loop = c.loop;
        source->Play();
        Engine::StepFrames(c.frames);
        EXPECT_EQ(source->isPlaying(), c.playing) << "pitch " << c.pitch << ", " << c.frames << " frames";
    }
}

TEST_F(AudioSourceTest, PausedGameTimeDoesNotHoldSoundsButPauseDoes) {
    Time::SetTimeScale(0);
    source->Play();
    // Six frames are 0.6 seconds of unscaled time, enough to end the clip although game time
    // stands still.
    Engine::StepFrames(6);
    EXPECT_FALSE(source->isPlaying());  // sounds run on the unscaled clock
    Time::SetTimeScale(1);

    source->Play();
    Engine::StepFrames(2);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Two seconds pass while paused, far more than the clip's length, yet the position stays at
    // the 0.2 seconds played before. Three more frames after UnPause then bring it to 0.5 and end
    // it.
    Engine::StepFrames(20);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
    Engine::StepFrames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    source->Play();
    source->PlayOneShot(AudioClip::CreateSilent("long", 5.0f), 0.5f);
    // After 0.6 seconds the 0.5 second clip is over, so only the 5 second one-shot can keep
    // isPlaying true.
    Engine::StepFrames(6);
    EXPECT_TRUE(source->isPlaying());  // the one-shot still plays
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    auto* null = Audio::Null();
    ASSERT_NE(null, nullptr);
    // Voices are listed in the order they were started and stay listed after they end. Index 0 is
    // the clip from Play and index 1 the one-shot.
    ASSERT_EQ(null->playCount(), 2);
    EXPECT_TRUE(null->voices()[1].stopped);
    EXPECT_FLOAT_EQ(null->voices()[1].volume, 0.5f);
}

TEST_F(AudioSourceTest, VolumeGoesThroughTheMasterVolumeAndMute) {
    AudioListener::SetVolume(0.5f);
    source->SetVolume(0.8f);
    source->Play();
    // The voice gets the product of both volumes: 0.8 times 0.5 is 0.4.
    EXPECT_FLOAT_EQ(Audio::Null()->voices().back().volume, 0.4f);
    // The source clamps 2 to 1, and the change reaches the voice that is already playing: 1 times
    // 0.5 is 0.5.
    source->SetVolume(2);
    EXPECT_FLOAT_EQ(source->volume(), 1);
    EXPECT_FLOAT_EQ(Audio::Null()->voices().back().volume, 0.5f);
    // A plain field with no setter behind it, so the test starts a new voice to see it take
    // effect.
    source->mute = true;
    source->Play();
    EXPECT_FLOAT_EQ(Audio::Null()->voices().back().volume, 0);
}

TEST_F(AudioSourceTest, PlayWithoutAClipDoesNothingAndDisablingStops) {
    auto* other = GameObject::Create("other")->AddComponent<AudioSource>();
    other->Play();
    EXPECT_FALSE(other->isPlaying());
    source->Play();
    // Switching off the game object is enough to stop the sound, without touching the component.
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClipTest, ShippedClipsLoadByPathWithAnyExtension) {
    // The paths mix a missing extension, an extension the file need not have and a bare name
    // without its folder. They are looked up in the real content folder.
    for (const char* path : {"audio/click", "audio/hit_01.mp3", "click.wav", "audio/music/battle_01.mp3"}) {
        LogCapture capture;
        auto clip = AudioClip::TryLoad(path);
        if (std::string(path) == "audio/hit_01.mp3") {
            EXPECT_EQ(clip, nullptr);  // there is no such sound
            continue;
        }
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_EQ(clip->frequency(), 22050) << path;
        EXPECT_EQ(clip->channels(), 1) << path;
        EXPECT_GT(clip->length(), 0.0f) << path;
    }
    auto music = AudioClip::Load("audio/music/battle_01");
    ASSERT_NE(music, nullptr);
    EXPECT_NEAR(music->length(), 4.0f, 1e-3f);
    // Both results are temporaries of one expression, so whichever load runs first is still held
    // when the other one runs.
    EXPECT_EQ(AudioClip::Load("audio/click"), AudioClip::Load("audio/click"));  // shared while held
}

TEST(AudioClipTest, BrokenOrMissingFilesAreErrors) {
    LogCapture capture;
    EXPECT_EQ(AudioClip::Load("audio/nothing_here"), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "nothing_here"));
    EXPECT_EQ(AudioClip::Load("../../etc/passwd"), nullptr);
    std::string error;
    // The lengths are given explicitly because a plain C string would end at the first zero byte.
    // The inputs are an empty file, a header with no chunks after it, and one whose size fields
    // are all 0xFF and so claim far more data than follows.
    for (std::string bytes : {std::string(""), std::string("RIFF\x10\0\0\0WAVE", 12),
                              std::string("RIFF\xff\xff\xff\xffWAVEfmt \xff\xff\xff\xff", 20)}) {
        EXPECT_EQ(AudioClip::FromWav("bad", {bytes.begin(), bytes.end()}, &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioBackendTest, NoDeviceFallsBackToTheNullBackend) {
    // Has to be set before the device is opened, since SDL picks its driver at that point.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver may open or not; either way the game has a backend that answers.
    bool opened = Audio::OpenDevice();
    auto clip = AudioClip::CreateSilent("s", 0.1f);
    if (opened) {
        EXPECT_STREQ(Audio::Backend().name(), "sdl_mixer");
        EXPECT_GT(Audio::Backend().Play(clip, 1, false), 0);
    } else {
        EXPECT_NE(Audio::Null(), nullptr);
    }
    // After closing, the null backend is in place whether or not a device was opened. Given a null
    // clip it starts nothing and returns 0.
    Audio::Close();
    EXPECT_NE(Audio::Null(), nullptr);
    EXPECT_EQ(Audio::Backend().Play(nullptr, 1, false), 0);
    unsetenv("SDL_AUDIODRIVER");
}

// Reads in binary mode so that the bytes can be compared exactly. A file that cannot be opened
// gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShippedSounds, CommittedClipsAreWhatTheGeneratorWrites) {
    ASSERT_EQ(std::system("python3 -c 'import struct' > /dev/null 2>&1"), 0) << "python3 is missing: scripts/bootstrap installs it";
    bagfire::test::TempDir out;
    // The folder above the content root is taken as the project root, because the script's path is
    // relative to it.
    fs::path root = Content::Root().parent_path();
    std::string cmd = "cd '" + root.string() + "' && python3 scripts/gen_audio.py '" + out.Path().string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.Path() / "audio")) {
        if (!entry.is_regular_file()) continue;
        // Maps a generated file to its committed twin by its path below the output folder, so
        // audio/x.wav there is looked up as audio/x.wav in the content folder.
        fs::path committed = Content::Root() / fs::relative(entry.path(), out.Path());
        ASSERT_TRUE(fs::exists(committed)) << committed << " is generated but not committed";
        // Comparing inside EXPECT_TRUE prints only the file name on a mismatch, where EXPECT_EQ
        // would print both binary contents.
        EXPECT_TRUE(ReadAll(entry.path()) == ReadAll(committed)) << committed;
        ++files;
    }
    // A generator that wrote few or no files would pass the loop without comparing much, so a
    // minimum number is required.
    EXPECT_GE(files, 20);
}

} // namespace

namespace {

TEST(AudioListenerTest, MasterVolumeIsClampedAndPauseReachesTheBackend) {
    // Values outside 0 to 1 are pulled to the nearer end: 3 becomes 1 and -1 becomes 0.
    AudioListener::SetVolume(3);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
    AudioListener::SetVolume(-1);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
    AudioListener::SetPause(true);
    ASSERT_NE(Audio::Null(), nullptr);
    EXPECT_TRUE(Audio::Null()->allPaused());
    AudioListener::SetPause(false);
    EXPECT_FALSE(Audio::Null()->allPaused());
}

} // namespace
