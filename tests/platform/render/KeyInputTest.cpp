#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/KeyInput.h"

using namespace bagfire::platform;

namespace {

// "While the back key is held": held keys, and the frames in which they went down and up.
TEST(KeyInput, KeysAreHeldAndGoDownAndUpForOneFrame) {
    Engine::Init({});
    struct Seen {
        bool held, down, up;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> frames;
    auto hook = Engine::AddHook(EnginePhase::BeforeUpdate, [&] {
        frames.push_back({KeyInput::GetKey(KeyCode::Escape), KeyInput::GetKeyDown(KeyCode::Escape),
                          KeyInput::GetKeyUp(KeyCode::Escape)});
    });
    KeyInput::Inject(KeyCode::Escape, true);
    KeyInput::Inject(KeyCode::Escape, true);  // key repeat changes nothing
    Engine::StepFrames(2);
    KeyInput::ReleaseAll();
    Engine::StepFrames(1);
    KeyInput::Inject(KeyCode::Escape, true);
    KeyInput::Inject(KeyCode::Escape, false);  // a press and release between two frames
    Engine::StepFrames(2);
    std::vector<Seen> expected{
        {true, true, false}, {true, false, false}, {false, false, true}, {false, true, true}, {false, false, false}};
    EXPECT_EQ(frames.size(), expected.size());
    for (size_t i = 0; i < std::min(frames.size(), expected.size()); ++i) EXPECT_TRUE(frames[i] == expected[i]) << "frame " << i;
    EXPECT_FALSE(KeyInput::GetKey(KeyCode::Space));
}

} // namespace
