/*
 * Feeds one preview with a card and keeps its node travelling round a path. SetData may be called
 * repeatedly, and Stop must come before the loop can start afresh.
 */
#include "director/npc/ItemVFX.h"

#include "data/content/CardBase.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

void ItemVFX::SetData(const std::shared_ptr<CardBase>& card) {
    if (!card) return;
    if (platform::SpriteRenderer* sprite = Sprite.get()) sprite->SetPicture(card->IconPath);
    platform::Animator* vfx = VFX.get();
    if (vfx) vfx->SetInteger("Value", card->Level());
    // While the loop runs, a new card changes only icon and level.
    if (m_IsPlaying || !vfx) return;
    platform::Transform* node = vfx->transform();
    // START equals the path's last point, so each restart joins up without a jump.
    node->SetLocalPosition(START);
    m_loop = platform::Tweens::LocalPath(node, {m_Path.begin(), m_Path.end()}, LOOP_SECONDS)
                 .SetEase(platform::Ease::Linear)
                 .SetLoops(-1, platform::LoopType::Restart)
                 .SetTarget(vfx->gameObject());
    m_IsPlaying = true;
}

void ItemVFX::Stop() {
    m_loop.Kill();
    m_IsPlaying = false;
}

} // namespace bagfire
