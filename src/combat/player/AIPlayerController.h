#pragma once
// A bot: a computer-driven player of the match roster (co-operative and live modes)
// with a run state of its own. It fights with the weapons of its run state's weapon
// list, grows from wave to wave by fixed steps written into its run state's effect
// table (no shop, no level-up picks), is hit by other players' shots while friendly
// fire is on, and simply drops out of the battle when it dies until the next wave.
//
// Driving a bot (what the battle controller and the spawner do):
//   - make it from "units/AIPlayer" (GameData's AIPlayerTemplate), give it a private
//     copy of the bot unit stats, then BindRecord (its roster entry) and InitAIData once;
//   - each wave: Init, then OnUpdate every frame and OnFixUpdate every physics step;
//     GameRoundOver at a round over, CleanUp at the wave's end;
//   - in the live mode AddAIDataEffects(-1) every 30 s of play.
// RegisterTemplate builds "units/AIPlayer"; InstallHooks routes the heal of loot a bot
// collects to the bot's own healing rule.
//
// Split by topic: AIPlayerController.cpp (creation, a wave, the frame, damage, loot,
// death), AIPlayerController_Growth.cpp (the growth rules and the template).

#include <memory>

#include "combat/player/PlayerController.h"

namespace bagfire {

class AIPlayerController : public PlayerController {
public:
    static constexpr const char* TEMPLATE = "units/AIPlayer";
    /// Seconds between two volleys of the "alien_eyes" item.
    static constexpr float ALIEN_EYES_WAIT = 3.0f;

    AIPlayerController();
    ~AIPlayerController() override;

    /// Links the bot to its roster entry and the entry back to the bot.
    void BindRecord(const std::shared_ptr<UserInfo>& record);
    /// True once InitAIData has run for this bot.
    bool AIDataInitialised() const { return m_AIDataInitialised; }

    // ---- Growth.
    /// Once, after the bot is made: armour and dodge (standard), or the live mode's
    /// damage cut and armour and six harvests for every wave already played.
    void InitAIData();
    /// The per-wave growth run by Init (nothing in the first wave).
    void AddAIData();
    /// Max health, armour and dodge for `wave` (-1: the current wave), then stats again.
    void AddAIDataEffects(int wave);
    /// Makes one weapon for the card under WeaponContainer, enabled for the bot.
    WeaponBase* AddWeapon(const std::shared_ptr<WeaponCard>& card);

    // ---- Overrides of the common player.
    void Init() override;
    void OnUpdate() override;
    void OnFixUpdate() override;
    void UpdateAnimation(platform::Vector2 movement) override;
    void GameRoundOver() override;
    void ApplyItemEffect() override;
    bool IsAIPlayer() const override { return true; }
    HitOutcome TakeDamage(int value, HitBox* hitbox, bool dodgeable, bool armor_applied, const ClipRef& custom_sound,
                          float base_effect_scale, bool bypass_invincibility, bool usedef) override;
    int GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) override;
    void UpdateHealthUI(float current, float maximum, bool force) override;
    void OnItemAttractAreaEntered(platform::Collider2D* other) override;
    void OnItemPickupAreaEntered(platform::Collider2D* other) override;
    void Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) override;
    /// Invincibility after a hit that cost `amountLost` (no endless factor for bots).
    float GetIframes(float amountLost) const;

    /// The template (registered with the players' templates).
    static void RegisterTemplate();
    /// The heal of loot a bot collects goes to the bot's healing rule.
    static void InstallHooks();

protected:
    void Awake() override;

private:
    /// Every renderer and collider of the bot's tree on or off, and the life bar shown or hidden.
    void SetPresence(bool present);

    bool m_AIDataInitialised = false;
};

} // namespace bagfire
