#pragma once
// Loot on the arena floor: gold, food, boxes, legendary boxes, diamonds, equipment and
// wood. The run service places a pooled loot object, sets its kind, value, push-back
// destination and pickup callback and calls InitData; the loot then scatters to its
// destination, rests a sixth of a second, and lies still until a player's attract area
// or a fixed point (the currency counter at a wave's end) draws it; it is collected in
// a player's pickup area or at its point. The run service moves every live loot object
// once a frame through OnUpdate; loot has no frame callback of its own.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/player/PlayerDisplays.h"
#include "framework/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class Collider2D;
class SpriteRenderer;
class TextRenderer2D;
class Transform;
} // namespace platform

class EquipData;
class Unit;

enum class PickupType : int { None = -1, Gold = 0, Food = 1, Box = 2, LegendaryBox = 3, Diamond = 4, Equip = 5, Wood = 6 };

class PickupLoot : public platform::Component, public IPlayerLoot {
public:
    PickupLoot() = default;
    PickupLoot(const PickupLoot& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<PickupLoot>(*this); }

    // ---- Authored on the template (sound paths).
    std::string BoxPickClip = "audio/buy";
    std::vector<std::string> FruitPickClips{"audio/levelup"};
    std::vector<std::string> GoldPickClip{"audio/coin_01", "audio/coin_02", "audio/coin_03"};
    float Speed = 700;  ///< not read

    // ---- Set by the run service for each placement.
    bool ToBeProcessedAtEndOfWave = false;
    bool PushBack = true;
    int Value = 1;
    int Boosted = 1;  ///< doubled by the run service for boosted gold
    /// The transform it flies to, or none.
    platform::Ref<platform::Transform> AttractedBy;
    /// A fixed point it flies to; NO_POINT stands for none.
    platform::Vector3 AttractedPos = NO_POINT;
    platform::Vector3 PushBackDestination;
    float m_CurrentSpeed = 500;
    /// Ticks of 1/60 s of rest left after the scatter.
    float m_IdleTimeAfterPushedBack = 10;
    float m_PushBackSpeed = 5;
    bagfire::PickupType PickupType = bagfire::PickupType::Gold;
    /// The run service's grant; it also takes the object back to its pool.
    std::function<void(PickupLoot*)> OnPickup;
    /// The equipment of an equipment drop, or none.
    std::shared_ptr<bagfire::EquipData> EquipData;

    static constexpr platform::Vector3 NO_POINT{0, 10000, 0};
    static constexpr float REST_TICKS = 10;
    static constexpr float POINT_REACHED = 30;
    static constexpr float SCATTER_DONE = 20;

    /// Resets the object for a new placement (after the run service placed it and set its
    /// destination): not attracted, speed 500, value and boost 1, scattering, a rest of
    /// 10 ticks, no point, the pickup collider off and the label hidden.
    virtual void InitData();
    /// One step of motion (the run service calls it every frame).
    void OnUpdate();
    /// Collects the loot for `collector` (the player whose area took it; none: the
    /// player it flies to, else the local player): the grant, the sound of its kind,
    /// the heal of food and boxes for the collector, then it is hidden.
    void Pickup(Unit* collector);
    // ---- What the players' pickup areas see of it.
    const platform::Object& LootObject() const override { return *this; }
    /// Collected by the player it flies to, else the local player.
    void Pickup() override { Pickup(static_cast<Unit*>(nullptr)); }
    /// The loot flies to that transform from now on (none: it stops); food stops bobbing.
    void SetConsumablesAttractedBy(platform::Transform* target) override;
    /// Heals the collector by max(v + its "consumable_heal", 1), ten times that in the
    /// live mode.
    void PickupEffect(int v, Unit* collector = nullptr);
    /// Hides the loot after its collection.
    void Disable();

    bool IsConsumable() const override {
        return PickupType == bagfire::PickupType::Food || PickupType == bagfire::PickupType::Box ||
               PickupType == bagfire::PickupType::LegendaryBox;
    }
    bool IsGold() const override { return PickupType == bagfire::PickupType::Gold; }
    bool HasPoint() const { return !(AttractedPos.x == NO_POINT.x && AttractedPos.y == NO_POINT.y); }
    bool Bobbing() const { return m_Bobbing; }
    platform::Collider2D* PickupCollider() const;
    platform::TextRenderer2D* ItemName() const { return m_ItemName.get(); }
    platform::Transform* CachedTransform() const { return transform(); }
    /// The unit that collected it last (none before its first pickup).
    Unit* Collector() const { return m_Collector.get(); }

    template <class V>
    void Fields(V& v) {
        v("BoxPickClip", BoxPickClip);
        v("FruitPickClips", FruitPickClips);
        v("GoldPickClip", GoldPickClip);
        v("Speed", Speed);
    }

protected:
    void Awake() override;

private:
    void StartBob();
    void StopBob();
    void StepBob(float dt);
    void ShowLabel(bool show);
    void Play2D(const ClipRef& clip, float pitchRand);

    platform::Ref<platform::SpriteRenderer> m_Sprite;
    mutable platform::Ref<platform::Collider2D> m_Collider;
    platform::Ref<platform::TextRenderer2D> m_ItemName;
    platform::Ref<Unit> m_Collector;
    std::vector<ClipRef> m_FruitClips, m_GoldClips;
    ClipRef m_BoxClip;
    // The endless up-and-down of food that nothing attracts.
    bool m_Collected = false;
    bool m_Bobbing = false;
    float m_BobBaseY = 0;
    float m_BobTime = 0;
    float m_BobLeg = 0.4f;
};

} // namespace bagfire
