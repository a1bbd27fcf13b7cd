/*
 * Moves an NPC between its parking spot and its place in the arena, and links the player's
 * presence to the panel. Awake binds the parts, parks the NPC and subscribes to the trigger; Start
 * creates the figures. Show drops it in with the trigger off, and arrival turns the trigger on and
 * grows the ring. PlayerEnter then opens the panel and shrinks the ring, PlayerExit does the
 * reverse, and Hide stops all movement and parks the NPC again.
 */
#include "director/npc/NPCBase.h"

#include <string>

#include "combat/units/TriggerRelay.h"
#include "combat/units/Unit.h"
#include "director/npc/NPCHooks.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace bagfire {

void NPCBase::Awake() {
    Entity::Awake();
    BindParts();
    m_LocalPlayer = Unit::LocalPlayer();
    // Scale zero keeps the previews invisible until arrival grows the ring.
    if (ItemsParent) ItemsParent->SetLocalScale({0, 0, 1});
    transform()->SetPosition(PARKED);
    if (bagfire::TriggerRelay* relay = TriggerRelay.get()) {
        relay->AddTriggerEnterListener(TriggerRelay::Listener::Bind<&NPCBase::PlayerEnter>(this));
        relay->AddTriggerExitListener(TriggerRelay::Listener::Bind<&NPCBase::PlayerExit>(this));
    }
}

void NPCBase::BindParts() {
    // The flag is set before the lookups, so they run once even if a part is absent; references
    // set beforehand are kept.
    if (m_bound) return;
    m_bound = true;
    platform::Transform* t = transform();
    if (!BoneContainer) BoneContainer = t->Find("BoneContainer");
    if (!BoneContainerTip) BoneContainerTip = t->Find("BoneContainerTip");
    if (!ItemsParent) ItemsParent = t->Find("ItemsParent");
    if (!TriggerRelay)
        if (platform::Transform* area = t->Find("Trigger")) TriggerRelay = area->GetComponent<bagfire::TriggerRelay>();
    for (size_t i = 0; i < ItemVFXes.size(); ++i) {
        platform::Transform* item = ItemsParent ? ItemsParent->Find("Item" + std::to_string(i)) : nullptr;
        platform::Transform* vfx = item ? item->Find("VFX") : nullptr;
        // An item without its VFX node keeps empty references, which ItemVFX checks before use.
        if (!vfx) continue;
        ItemVFXes[i].VFX = vfx->GetComponent<platform::Animator>();
        if (platform::Transform* icon = vfx->Find("Icon")) ItemVFXes[i].Sprite = icon->GetComponent<platform::SpriteRenderer>();
    }
}

void NPCBase::Start() {
    if (BoneContainer) {
        m_Armature = ExtensionsStatic::CreateArmature(FIGURE, BoneContainer->gameObject(), FIGURE_SCALE, false, true, "Player", 0);
        if (platform::ArmatureComponent* figure = m_Armature.get()) {
            figure->SetSlotDisplayIndex("Body", SkinID);
            figure->animation().Play("Idle", 0);
        }
    }
    if (BoneContainerTip) {
        m_TipArmature =
            ExtensionsStatic::CreateArmature(TIP_FIGURE, BoneContainerTip->gameObject(), 100, false, false, "Player", -1);
        if (platform::ArmatureComponent* tip = m_TipArmature.get()) tip->animation().Play("Sprite", 0);
    }
    m_tipShown = true;  // so that the first hide takes
    SetTipPointState(false);
}

void NPCBase::OnDestroy() {
    // The move's completion callback captures this object, so it must not outlive it.
    m_move.Kill();
    m_ringScale.Kill();
    m_ringTurn.Kill();
    for (ItemVFX& item : ItemVFXes) item.Stop();
}

bool NPCBase::IsLocalPlayerBody(const platform::Collider2D* other) {
    if (!other || !other->gameObject()) return false;
    Unit* local = Unit::LocalPlayer();
    if (!local) return false;
    // The body collider sits on the player's own object; its children (the hurt box on
    // the same layer, the pickup and attract areas) are not the body.
    return other->gameObject() == local->gameObject();
}

void NPCBase::PlayerEnter(platform::Collider2D* other) {
    if (!IsLocalPlayerBody(other)) return;
    NPCHooks::Get().ShowItems(NPCType);
    // The ring shrinks away while the panel is open.
    ItemsAniamtion(0);
}

void NPCBase::PlayerExit(platform::Collider2D* other) {
    if (!IsLocalPlayerBody(other)) return;
    NPCHooks::Get().HideItems();
    ItemsAniamtion(1);
}

void NPCBase::Show(std::function<void()> callBack) {
    // Does nothing if Awake has already bound the parts.
    BindParts();
    m_arrived = false;
    // Starts 120 above the target: with Pos.y at 100, the drop begins at 220.
    transform()->SetPosition({Pos.x, Pos.y + SHOW_DROP, Pos.z});
    const float duration = PlayShowAniamtion();
    // Off during the drop, so the panel cannot open before the NPC has landed.
    if (bagfire::TriggerRelay* relay = TriggerRelay.get()) relay->SetColliderState(false);
    m_move.Kill();
    // The move lasts as long as the show animation, so the landing coincides with its end and the
    // switch to Idle.
    m_move = platform::Tweens::Move(transform(), Pos, duration).SetTarget(gameObject()).OnComplete([this] {
        m_arrived = true;
        if (platform::ArmatureComponent* figure = m_Armature.get()) figure->animation().Play("Idle", 0);
        if (bagfire::TriggerRelay* relay = TriggerRelay.get()) relay->SetColliderState(true);
        ItemsAniamtion(1);
        SetTipPointState(true);
    });
    if (callBack) callBack();
}

void NPCBase::Hide(std::function<void()> callBack) {
    // A move left running would pull the NPC back out of its parking spot.
    m_move.Kill();
    m_arrived = false;
    transform()->SetPosition(PARKED);
    if (ItemsParent) ItemsParent->SetLocalScale({0, 0, 1});
    for (ItemVFX& item : ItemVFXes) item.Stop();
    m_ringScale.Kill();
    m_ringTurn.Kill();
    if (callBack) callBack();
}

float NPCBase::PlayShowAniamtion() {
    // The figure is made in Start, so a Show before that uses the default duration.
    platform::ArmatureComponent* figure = m_Armature.get();
    if (figure && figure->animation().HasAnimation("Npc_Start")) {
        figure->animation().Play("Npc_Start", 1);
        return figure->animation().duration();
    }
    return DEFAULT_SHOW_SECONDS;
}

void NPCBase::ItemsAniamtion(float scaleValue) {
    // Earlier tweens go first, so that a quick enter and exit never leave two of them driving the
    // same ring.
    m_ringScale.Kill();
    m_ringTurn.Kill();
    platform::Transform* ring = ItemsParent.get();
    if (!ring || ring->localScale().x == scaleValue) return;
    m_ringScale = platform::Tweens::Scale(ring, scaleValue, RING_SECONDS).SetTarget(ring->gameObject());
    if (scaleValue > 0) {
        ring->SetLocalRotation(0);
        // Incremental loops continue from the last angle, 0 to 180 to 360 and on, at 60 degrees a
        // second; a restarting loop would snap back after each half turn.
        m_ringTurn = platform::Tweens::Rotate(ring, 180, RING_TURN_SECONDS)
                         .SetEase(platform::Ease::Linear)
                         .SetLoops(-1, platform::LoopType::Incremental)
                         .SetTarget(ring->gameObject());
    }
}

void NPCBase::SetTipPointState(bool shown) {
    if (m_tipShown == shown) return;
    m_tipShown = shown;
    if (BoneContainerTip) BoneContainerTip->gameObject()->SetActive(shown);
}

} // namespace bagfire
