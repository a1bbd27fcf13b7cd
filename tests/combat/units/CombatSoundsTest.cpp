// The battle's way to the sound service: a miss is remembered for a while (so a hot loop
// without a service stays cheap), but never past the reset between two runs.
#include <gtest/gtest.h>

#include "combat/units/CombatSounds.h"
#include "framework/audio/AudioManager.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace bagfire {
namespace {

using namespace platform;

void StartWorld() {
    EngineOptions o;
    o.headless = true;
    Engine::Init(o);
    SceneManager::RegisterScene("GameLevel", 0, [](Scene) {});
    SceneManager::LoadScene("GameLevel");
    Engine::StepFrames(2);
}

AudioManager* AddService() {
    AudioManager* audio = GameObject::Create("Audio")->AddComponent<AudioManager>();
    Engine::Step();
    return audio;
}

TEST(CombatSoundsTest, AMissWaitsBeforeTheNextSearchButNotIntoTheNextRun) {
    // A run without the service (a harness, a tool) looks once and then holds off.
    StartWorld();
    Engine::StepFrames(300);
    const int missFrame = Time::frameCount();
    EXPECT_EQ(CombatSounds::Manager(), nullptr);
    AudioManager* late = AddService();
    EXPECT_EQ(CombatSounds::Manager(), nullptr) << "a search right after a miss";
    Engine::StepFrames(130);
    EXPECT_EQ(CombatSounds::Manager(), late) << "the next search after the pause";

    // The next run starts its frames again: the old miss must not silence its first
    // seconds (and the random picks of their sounds with them).
    ResetAll();
    StartWorld();
    Engine::StepFrames(missFrame - Time::frameCount() - 1);
    AudioManager* audio = AddService();
    ASSERT_LT(Time::frameCount() - missFrame, 120) << "the frame falls within the old pause";
    EXPECT_EQ(CombatSounds::Manager(), audio);
}

} // namespace
} // namespace bagfire
