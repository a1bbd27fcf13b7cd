#pragma once
// The human player's character, once per battle scene. Beyond the common player it
// binds to the in-run player display, decides how a hit is received (weapon
// invincibility, reflected damage, dodge counters, shield and armour, explosions and
// freezes on being hit), grants short invincibility after a hit, and turns its death
// into the chain last-chance skill offer -> revive offer -> final death.
//
// PlayerReferences is the scene holder through which the battle scene finds the local
// player; PlayerInput is the local player's steering (the head-up display's move
// joystick, which is off in every match the game starts: the player holds its place).
//
// Split by topic: FirstPlayerController.cpp (creation, Init, the frame, the display),
// FirstPlayerController_Damage.cpp (damage intake, death, the skill offer, revive).

#include <memory>

#include "combat/player/PlayerController.h"
#include "combat/units/MovementBehavior.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"

namespace bagfire {

namespace platform {
class GameObject;
class Rigidbody2D;
class Transform;
class CircleCollider2D;
namespace ui {
class Image;
class Text;
} // namespace ui
} // namespace platform

class FirstPlayerController;
class IPlayerDisplay;

/// The scene holder of the local player (one per battle scene).
class PlayerReferences : public platform::Component {
public:
    std::unique_ptr<platform::Component> Clone() const override { return nullptr; }
    platform::Ref<FirstPlayerController> FirstPlayer;
    /// The node the battle camera follows.
    platform::Ref<platform::Transform> CameraFollow;
    platform::Ref<platform::Rigidbody2D> PhysicsBody;
    platform::Ref<platform::CircleCollider2D> PickupCollider;
};

/// The local player's steering: the keyboard's arrows or WASD while one is held, else
/// the move joystick's direction; a unit vector, or zero. The player stays on the arena
/// and inside the battle camera's view.
class PlayerInput : public MovementBehavior {
public:
    /// How far ahead of the player a step is checked against the camera's view.
    static constexpr float EDGE_MARGIN = 40;

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<PlayerInput>(*this); }
    void Init(Unit* parent) override;
    platform::Vector2 GetMovement() override;
    /// The held direction keys summed (right and up positive), not normalised.
    static platform::Vector2 KeyboardDirection();
};

class FirstPlayerController : public PlayerController {
public:
    FirstPlayerController();
    ~FirstPlayerController() override;

    /// Authored: the marker shown while a weapon offers hit invincibility (child
    /// "InvincibleMark").
    platform::Ref<platform::GameObject> invincibleObj;

    /// The local player of the battle scene (the last one made), or none.
    static FirstPlayerController* Instance();

    // ---- A wave.
    void Init() override;
    void ApplyItemEffect() override;
    void CleanUp() override;

    /// Stores the display and its bars (the head-up display calls it when it opens);
    /// none unbinds.
    void SetPlayerBank(IPlayerDisplay* bank);
    IPlayerDisplay* PlayerBank() const;

    // ---- The frame.
    void OnUpdate() override;
    void OnFixUpdate() override;
    void UpdateAnimation(platform::Vector2 movement) override;
    /// Only in a match whose players are meant to move (`RoleCanMove`): elsewhere the
    /// player counts as standing, and a walk by the keys or the stick is the desktop's
    /// own freedom, which must not silence the weapons.
    bool WalkHoldsFire() const override;
    /// Moves the player by this frame's steering at its speed (nothing outside a fought
    /// wave).
    void Walk(platform::Vector2 movement);

    // ---- Damage.
    HitOutcome TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied, const ClipRef& custom_sound,
                          float base_effect_scale, bool bypass_invincibility, bool usedef) override;
    int GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) override;
    /// Invincibility after a hit that cost `amountLost`.
    float GetIframes(float amountLost) const;

    // ---- Death and revive.
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;
    /// Raises the player-will-die event when a revive can be offered, else the final death.
    void CheckRevive(Unit* killer);
    /// Alive again at the origin with full health and 2 s of invincibility.
    void Rebirth();
    /// The confirm button of the last-chance offer: asks for the rewarded ad once.
    void ConfirmUseSkill();
    /// The cancel button of the last-chance offer.
    void CancelUseSkill();
    /// True while the last-chance offer waits for an answer.
    bool SkillOfferOpen() const { return m_SkillOffer.open; }

    void UpdateHealthUI(float current, float maximum, bool force) override;
    void OnItemAttractAreaEntered(platform::Collider2D* other) override;

    /// The first current weapon in its invincibility window, or none.
    WeaponBase* GetInvincibleWeapon() const;
    /// Some weapon with "effect_invincibility_on_hit" is invincible or may become so.
    bool HaveCanEnterInvincibleWeapon() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHealingEvent(int amount, bool fromTorture);
    void OnLifeStealEvent(int amount);
    void OnPlayerTookDamage(const TookDamageInfo& info);
    void FinalDeath(Unit* killer);
    platform::Task SkillSequence();
    /// Ends an offer whose dialog never shows or goes without an answer.
    platform::Task WatchSkillOffer(uint64_t serial);
    void OnSkillAdDone(uint64_t serial);
    platform::Task BarAnimation(platform::ui::Image* image, float target);

    platform::Ref<platform::Object> m_PlayerBankObject;
    IPlayerDisplay* m_PlayerBank = nullptr;
    platform::Ref<platform::ui::Image> m_HealthSlider, m_DefSlider;
    platform::Ref<platform::ui::Text> m_HealthLabel, m_DefLabel;
    platform::TaskHandle HealthBarTask, ShieldBarTask;
    platform::TaskHandle m_DestroyTask;
    /// The final death of this death has run (its action may be called only once).
    bool m_FinalDeathDone = false;

    /// The last-chance offer: open from the death until an answer, asked once.
    struct SkillOffer {
        bool open = false;
        bool adAsked = false;
        bool granted = false;
        platform::Ref<Unit> killer;
    } m_SkillOffer;
    uint64_t m_OfferSerial = 0;
};

} // namespace bagfire
