/*
 * Plays sounds, music and button clicks on a headless engine, stepping frames by hand and reading
 * the state of the sources. Sound effects are requested in one frame and started in later ones, so
 * those tests step between asking and checking. Music reacts to the match states that Send
 * dispatches and changes tracks as stepped time passes. Static hooks and a fixed random source
 * make the track order computable.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/audio/AudioManager.h"
#include "framework/audio/MusicManager.h"
#include "framework/core/UpdateManager.h"
#include "framework/events/EventHelper.h"
#include "framework/ui/UISFX.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

using namespace bagfire;
using namespace bagfire::platform;

namespace {

// Pins chance to one value. An int draw scales it into [min, max) and clamps the top: with value
// 1.0, Range(0, 100) computes 100 and returns 99, while 0.715 gives 71.
struct FixedSource final : RandomSource {
    explicit FixedSource(float v) : value(v) {}
    float value;
    float Value() override { return value; }
    int Range(int min, int max) override {
        int r = min + static_cast<int>(value * static_cast<float>(max - min));
        return r >= max ? max - 1 : r;
    }
    using RandomSource::Range;
    void Seed(uint64_t) override {}
};

ClipRef Clip(const std::string& name, float length) { return AudioClip::CreateSilent(name, length); }

class Sounds : public testing::Test {
protected:
    AudioManager* audio = nullptr;
    // Two frames run before each test body, so the components have started and the tests can count
    // on 15 free sources.
    void SetUp() override {
        SceneManager::RegisterScene("GameLevel", 0, [](Scene) {});
        SceneManager::LoadScene("GameLevel");
        GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
        audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
        Engine::Step();
        Engine::Step();
    }
};

} // namespace

// Of 40 requests 32 are kept and 8 dropped. The first frame starts one (31 waiting, 14 free); the
// next 20 frames start 14 more and then find no free source, leaving 32 - 15 = 17. The last
// request makes it 18.
TEST_F(Sounds, QueueCapsAtThirtyTwoAndStartsOnePerFrame) {
    ASSERT_EQ(audio->freeSourceCount(), 15);
    ClipRef hit = Clip("hit", 10);
    for (int i = 0; i < 40; ++i) audio->Play(hit, {1, 2});
    EXPECT_EQ(audio->waitingCount(), 32);
    Engine::Step();
    EXPECT_EQ(audio->waitingCount(), 31);
    EXPECT_EQ(audio->freeSourceCount(), 14);
    Engine::StepFrames(20);
    EXPECT_EQ(audio->freeSourceCount(), 0);
    EXPECT_EQ(audio->waitingCount(), 32 - 15);
    audio->Play(hit, {0, 0}, 0, 0, true);  // always-play passes the cap
    EXPECT_EQ(audio->waitingCount(), 18);
}

TEST_F(Sounds, SourcesComeBackAfterTheClipOnGameTimeOnly) {
    audio->Play2D(Clip("short", 0.5f));
    Engine::Step();
    EXPECT_EQ(audio->freeSourceCount(), 14);
    Time::SetTimeScale(0);
    // StepSeconds advances real time even at scale 0, so these two seconds would outlast the
    // half-second clip if sources were released on real time.
    Engine::StepSeconds(2);
    EXPECT_EQ(audio->freeSourceCount(), 14) << "a paused game keeps its sources busy";
    Time::SetTimeScale(1);
    Engine::StepSeconds(1);
    EXPECT_EQ(audio->freeSourceCount(), 15);
}

TEST_F(Sounds, VolumePitchAndPlacement) {
    Random::SetSource(std::make_unique<FixedSource>(1.0f));
    audio->Play(Clip("a", 1), {3, 4}, 0, 0.1f);
    Engine::Step();
    SoundSource* used = nullptr;
    // Which source the queue picks is not known here, but with one request made it is the one that
    // plays.
    for (const auto& s : audio->pool())
        if (s->isPlaying()) used = s.get();
    ASSERT_NE(used, nullptr);
    EXPECT_FLOAT_EQ(used->volume(), 1);
    EXPECT_GE(used->pitch(), 0.9f);
    EXPECT_LE(used->pitch(), 1.1f);
    EXPECT_EQ(used->spatialBlend, 1);
    EXPECT_EQ(used->transform()->position().x, 3);
    audio->Play2D(Clip("b", 1), 0, 5);  // a spread past 1 must not stop time for the source
    Engine::Step();
    for (const auto& s : audio->pool()) EXPECT_GT(s->pitch(), 0);
}

TEST_F(Sounds, MissingClipsAndEmptyListsPlayNothing) {
    LogCapture log;
    audio->Play2D(nullptr);
    audio->PlayUnitHitSound(UnitHitSoundType::CRIT, {0, 0});
    EXPECT_EQ(audio->waitingCount(), 0);
    audio->Play2D(nullptr, 0, 0, true);
    Engine::Step();
    EXPECT_EQ(audio->freeSourceCount(), 15);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "clip"));
    // One clip per list leaves the random pick no choice, so the name that plays shows which list
    // was used.
    audio->player_hurt_sounds = {Clip("me", 1)};
    audio->hurt_sounds = {Clip("them", 1)};
    // The trailing true selects player_hurt_sounds, hence "me" and not "them". CUSTOM plays the
    // clip passed in. Two frames follow because only one sound starts per frame.
    audio->PlayUnitHitSound(UnitHitSoundType::HURT, {0, 0}, 0, 0, false, nullptr, true);
    audio->PlayUnitHitSound(UnitHitSoundType::CUSTOM, {0, 0}, 0, 0, false, Clip("own", 1));
    Engine::StepFrames(2);
    std::vector<std::string> played;
    for (const auto& s : audio->pool())
        if (s->isPlaying()) played.push_back(s->clip()->name());
    EXPECT_EQ(played, (std::vector<std::string>{"me", "own"}));
}

namespace {
class Music : public testing::Test {
protected:
    MusicManager* music = nullptr;
    SoundSource* source = nullptr;
    // Three ten-second tracks take the place of music on disk. The hooks are set before the first
    // frame so that loading goes through them.
    void SetUp() override {
        SceneManager::RegisterScene("GameLevel", 0, [](Scene) {});
        SceneManager::LoadScene("GameLevel");
        auto* go = GameObject::Create("Music");
        source = go->AddComponent<SoundSource>();
        music = go->AddComponent<MusicManager>();
        music->audioSource = source;
        MusicManager::MusicPaths = [] { return std::vector<std::string>{"m0", "m1", "m2"}; };
        MusicManager::LoadClip = [](const std::string& path) { return Clip(path, 10); };
        Random::SetSource(std::make_unique<FixedSource>(0.715f));
        Engine::Step();
    }
    void Send(MatchState s, bool c) { EventHelper::DispatchMatchStateChange(s, c); }
};
} // namespace

TEST_F(Music, PassStartsAtARandomTrackAndFollowsTrackOrder) {
    // Draws the start index from the same fixed value as the pass: 0.715 gives 71, and 71 % 3 = 2,
    // so the expected order is m2, m0, m1.
    int r = Random::Range(0, 100);
    const int n = 3;
    Random::SetSource(std::make_unique<FixedSource>(0.715f));
    Send(MatchState::Playing, false);
    std::vector<std::string> order;
    order.push_back(source->clip()->name());
    // Each wait runs a little past a ten-second track: the clip is read again at 10.6 s and 21.1
    // s, when the second and third tracks are on.
    Engine::StepSeconds(10.6);
    order.push_back(source->clip()->name());
    Engine::StepSeconds(10.5);
    order.push_back(source->clip()->name());
    std::vector<std::string> expected;
    for (int i = 0; i < n; ++i) expected.push_back("m" + std::to_string((r + i) % n));
    EXPECT_EQ(order, expected);
}

TEST_F(Music, StateReactions) {
    Send(MatchState::Playing, false);
    EXPECT_FLOAT_EQ(source->volume(), 0.35f);
    Engine::StepSeconds(1.1);
    EXPECT_NEAR(source->volume(), 0.7f, 0.01f);
    // At scale 0 the volume still reaches 0, so the pause fade runs on real time. The source then
    // stops, but the wait for the track end must survive, or a resumed track would have no
    // successor.
    Time::SetTimeScale(0);
    Send(MatchState::Pause, false);
    Engine::StepSeconds(0.6);
    EXPECT_NEAR(source->volume(), 0, 0.01f);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(music->trackEnd().isPaused() || !music->trackEnd().isDone()) << "the track end stays pending";
    Time::SetTimeScale(1);
    Send(MatchState::Playing, true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume(), 0.35f);
    // Shoping drops the pending track end immediately, while the sound is given 0.6 s to fade out.
    // Finish below ends both within the call, with no frame between.
    Send(MatchState::Shoping, false);
    EXPECT_TRUE(music->trackEnd().isDone());
    Engine::StepSeconds(0.6);
    EXPECT_FALSE(source->isPlaying());
    Send(MatchState::Playing, false);
    EXPECT_TRUE(source->isPlaying());
    Send(MatchState::Finish, false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(music->trackEnd().isDone());
}

TEST_F(Music, NoTracksPlayNothing) {
    music->MusicTracks.clear();
    LogCapture log;
    Send(MatchState::Playing, false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no music"));
}

TEST(ClickSounds, ButtonsPlayTheirKindWithASmallPitchSpread) {
    SceneManager::RegisterScene("Menu", 0, [](Scene) {});
    SceneManager::LoadScene("Menu");
    auto* sfxGo = GameObject::Create("UISFX");
    auto* sfx = sfxGo->AddComponent<UISFX>();
    sfx->audioSource = sfxGo->AddComponent<SoundSource>();
    sfx->click = Clip("click", 0.2f);
    sfx->close = Clip("close", 0.2f);
    auto* buttonGo = GameObject::Create("Btn");
    buttonGo->AddComponent<ui::RectTransform>();
    auto* button = buttonGo->AddComponent<ui::Button>();
    buttonGo->AddComponent<ButtonClickSound>()->iSFXType = UISFXType::Close;
    // The frame lets the components start before the press. UI sounds then play within the call,
    // unlike the queued ones of AudioManager, so nothing is stepped after Press.
    Engine::Step();
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(sfx->audioSource->clip()->name(), "close");
    EXPECT_TRUE(sfx->audioSource->isPlaying());
    EXPECT_GE(sfx->audioSource->pitch(), 0.9f);
    EXPECT_LE(sfx->audioSource->pitch(), 1.1f);
    sfx->PlayrAudio(UISFXType::Click);
    EXPECT_EQ(sfx->audioSource->clip()->name(), "click");
    LogCapture log;
    sfx->PlayrAudio(UISFXType::Other);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Other"));
}
