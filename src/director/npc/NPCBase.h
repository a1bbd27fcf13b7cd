#pragma once
// An NPC standing in the arena between waves: its figure, an exclamation mark over it,
// a ring of four spinning offer previews, and a trigger area in which the local player
// opens the NPC panel. Made once per battle scene, parked far outside the arena, and
// shown (dropping in from above) and hidden any number of times.
//
// Template parts found by name below the object: "BoneContainer", "BoneContainerTip",
// "Trigger" (a trigger collider with a TriggerRelay), "ItemsParent" with "Item0" to
// "Item3", each holding "VFX" (an Animator) with "Icon" (a SpriteRenderer) below it.

#include <array>
#include <functional>
#include <memory>

#include "combat/units/Entity.h"
#include "director/npc/ItemVFX.h"
#include "director/npc/NPCType.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace bagfire {

class TriggerRelay;
class Unit;
namespace platform {
class ArmatureComponent;
class Collider2D;
}

class NPCBase : public Entity {
public:
    static constexpr float SHOW_DROP = 120.0f;
    static constexpr float DEFAULT_SHOW_SECONDS = 0.6f;
    static constexpr float RING_SECONDS = 0.3f;
    static constexpr float RING_TURN_SECONDS = 3.0f;
    static constexpr platform::Vector3 PARKED{0, 10000, 0};
    static constexpr const char* FIGURE = "Character_001";
    /// The character figure's scale: our figures are drawn at the units' own size.
    static constexpr int FIGURE_SCALE = 100;
    static constexpr const char* TIP_FIGURE = "GanTanHao";

    bagfire::NPCType NPCType = bagfire::NPCType::None;
    int SkinID = 0;
    platform::Ref<platform::Transform> BoneContainer;
    platform::Ref<platform::Transform> BoneContainerTip;
    platform::Vector3 Pos;
    platform::Ref<bagfire::TriggerRelay> TriggerRelay;
    platform::Ref<platform::Transform> ItemsParent;
    std::array<ItemVFX, 4> ItemVFXes;

    virtual void PlayerEnter(platform::Collider2D* other);
    virtual void PlayerExit(platform::Collider2D* other);
    /// Drops in above `Pos`; the callback runs at once, not on arrival.
    virtual void Show(std::function<void()> callBack);
    /// Parks the NPC outside the arena and stops its previews.
    virtual void Hide(std::function<void()> callBack);
    /// The show animation's length ("Npc_Start" when the figure has it, else 0.6 s).
    virtual float PlayShowAniamtion();
    /// Grows (1) or shrinks (0) the ring of previews; a grown ring turns without end.
    virtual void ItemsAniamtion(float scaleValue);

    void SetTipPointState(bool shown);
    bool TipPointShown() const { return m_tipShown; }
    /// Whether the collider belongs to the local player's body (the only thing an NPC meets).
    static bool IsLocalPlayerBody(const platform::Collider2D* other);

    platform::ArmatureComponent* Armature() const { return m_Armature.get(); }
    platform::ArmatureComponent* TipArmature() const { return m_TipArmature.get(); }
    bool Arrived() const { return m_arrived; }

    template <class V>
    void Fields(V& v) {
        v("SkinID", SkinID);
        auto p = std::tie(Pos.x, Pos.y, Pos.z);
        v("Pos", p);
    }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    /// Binds the named parts of the template (Awake and on first use).
    void BindParts();

    platform::Ref<platform::ArmatureComponent> m_Armature;
    platform::Ref<platform::ArmatureComponent> m_TipArmature;
    platform::Ref<Unit> m_LocalPlayer;

private:
    platform::Tween m_move;
    platform::Tween m_ringScale;
    platform::Tween m_ringTurn;
    bool m_tipShown = true;
    bool m_arrived = false;
    bool m_bound = false;
};

} // namespace bagfire
