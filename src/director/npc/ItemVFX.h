#pragma once
// One spinning offer preview over an NPC's head: the card's icon on a sprite, an animator
// whose "Value" takes the card's level, and a loop along a small closed path that starts
// with the first card and runs until the NPC is hidden.

#include <array>
#include <memory>

#include "platform/core/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace bagfire {

class CardBase;
namespace platform {
class Animator;
class SpriteRenderer;
}

class ItemVFX {
public:
    static constexpr float LOOP_SECONDS = 2.0f;
    static constexpr platform::Vector3 START{-40, 0, 0};

    platform::Ref<platform::SpriteRenderer> Sprite;
    /// On its own node; the node is what travels along the path.
    platform::Ref<platform::Animator> VFX;
    bool m_IsPlaying = false;
    std::array<platform::Vector3, 4> m_Path{{{0, -20, 0}, {40, 0, 0}, {0, 20, 0}, {-40, 0, 0}}};

    /// Shows the card; the path loop starts unless it is already running.
    void SetData(const std::shared_ptr<CardBase>& card);
    /// Stops the loop (the NPC was hidden).
    void Stop();
    bool IsPlaying() const { return m_IsPlaying; }

private:
    platform::Tween m_loop;
};

} // namespace bagfire
