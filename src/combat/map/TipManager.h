#pragma once
// The floating texts over the arena: the damage number of every hit on any unit (a
// critical colour and burst, a gold-on-critical-kill icon, the same-target bonus),
// the dodge label of players, heal numbers, the harvest number, the level-up label,
// and the "+N" texts with a stat icon for the local player's stat gains. Each text
// shows, rises (or falls) 60 world units in 0.3 s, shakes, shrinks away and is free
// again; texts are pooled, and no new one starts while more than 100 are live.
//
// The animation is stepped here on game time (the texts freeze while the battle is
// paused) with no tween objects, so a burst of hits allocates nothing once the pools
// have grown to it.
//
// Split by topic: TipManager.cpp (the operations and pools), TipManager_Animation.cpp
// (show, shake and shrink).

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "combat/projectiles/PoolQueue.h"
#include "combat/units/CombatTypes.h"
#include "framework/audio/SoundSource.h"
#include "framework/events/Callback.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class SpriteRenderer;
class TextRenderer2D;
class Transform;
struct Sprite;
} // namespace platform

class RunData;
class Unit;

/// The kinds of floating text.
enum class TipType : int { Health = 0, Damage = 1, LevelUp = 2, Dodge = 3, Harvest = 4, Promote = 5, GameGold = 6, Wood = 7 };

/// A stat whose gains get a "+N" text, and its icon (a picture name).
struct StatTipSpriteName {
    std::string StatName;
    std::string Icon;

    template <class V>
    void Fields(V& v) {
        v("StatName", StatName);
        v("Icon", Icon);
    }
};

class TipManager : public platform::Component {
public:
    TipManager();
    TipManager(const TipManager& o);
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<TipManager>(*this); }

    // ---- Templates and looks, set on the scene object.
    std::string LevelUp = "tips/LevelUp";          ///< the single level-up label
    std::string Coin = "tips/Coin";                ///< the single harvest number
    std::string Promote = "tips/Promote";          ///< a number with a stat icon ("Icon" child)
    std::string DamageTemplate = "tips/Damage";    ///< a number with a "Boom" child
    std::string DodgeTemplate = "tips/Dodge";      ///< its wording is shown unchanged
    std::string HealthTemplate = "tips/Health";
    std::string DamageGoldKillIcon = "tips/KillIcon";
    std::vector<StatTipSpriteName> StatTipSpriteNames;
    std::string PosSounds = "audio/coin_01";
    std::string HarvestNegSounds = "audio/dodge_01";

    static constexpr int MAX_TEXTS = 100;
    /// World units a text travels while it shows.
    static constexpr float RISE = 60;
    static constexpr const char* KILL_ICON_PICTURE = "Image/UI/Weapon/Weapon_10012";

    /// The battle scene's texts, found by type on first use (looked for again at most
    /// every two seconds while there is none); none outside a battle.
    static TipManager* Instance();

    /// A heal number (Health), the level-up label (LevelUp) or the harvest number
    /// (Harvest) at the point; nothing for other kinds, nor while more than 100 are live.
    /// `player` decides the level-up label's side.
    void ShowTip(TipType type, int value, platform::Vector2 position, Unit* player);
    /// A "+value" text with the picture as its icon, rising after 0.6 s.
    void ShowTipPromote(float value, platform::Vector2 position, std::string_view sprite);
    /// Every unit's damage report (added once to CombatHooks::TookDamageHandlers).
    void OnUnitTookDamage(const TookDamageInfo& info);
    /// A stat gain of the local player with an icon entry: its "+N" text over the player.
    void OnStatAdded(RunData* run, const std::string& stat, int value);
    void ShowLevelUpTip();

    // ---- State (tests).
    int CurrentNumberOfTexts() const { return m_CurrentNumberOfTexts; }
    struct ShownText {
        platform::TextRenderer2D* text = nullptr;
        platform::Transform* node = nullptr;
        platform::SpriteRenderer* icon = nullptr;  ///< a kill icon or a stat icon
        TipType type = TipType::Damage;
        platform::Vector2 start, end;
    };
    /// The texts being animated, oldest first.
    std::vector<ShownText> ShownTexts() const;
    int DamagePoolSize() const { return static_cast<int>(m_DamageTextPool.size()); }
    int DodgePoolSize() const { return static_cast<int>(m_DodgeTextPool.size()); }
    int HealthPoolSize() const { return static_cast<int>(m_HealthTextPool.size()); }
    int PromotePoolSize() const { return static_cast<int>(m_PromotePool.size()); }
    int FreeKillIcons() const { return static_cast<int>(m_DamageKillIcon.Size()); }
    platform::TextRenderer2D* LevelUpText() const;
    platform::TextRenderer2D* CoinText() const;

    template <class V>
    void Fields(V& v) {
        v("LevelUp", LevelUp);
        v("Coin", Coin);
        v("Promote", Promote);
        v("DamageTemplate", DamageTemplate);
        v("DodgeTemplate", DodgeTemplate);
        v("HealthTemplate", HealthTemplate);
        v("DamageGoldKillIcon", DamageGoldKillIcon);
        v("StatTipSpriteNames", StatTipSpriteNames);
        v("PosSounds", PosSounds);
        v("HarvestNegSounds", HarvestNegSounds);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct PooledText {
        platform::Ref<platform::TextRenderer2D> text;
        platform::Ref<platform::Transform> node;
    };
    struct CanvasText {
        platform::Ref<platform::TextRenderer2D> Text;
        platform::Ref<platform::SpriteRenderer> IconImage;
        platform::Ref<platform::Transform> TextNode;
    };
    enum class Phase : uint8_t { Waiting, Showing, Shaking, Shrinking };
    enum class Shake : uint8_t { Text, Canvas };
    static constexpr int SHAKE_POINTS = 4;  ///< 10 moves a second over 0.4 s
    struct Animation {
        platform::Ref<platform::Transform> node;
        platform::Ref<platform::TextRenderer2D> text;
        platform::Ref<platform::SpriteRenderer> icon;
        TipType type = TipType::Damage;
        Shake shake = Shake::Text;
        Phase phase = Phase::Showing;
        float time = 0;     ///< seconds into the phase
        float delay = 0;    ///< seconds to wait before showing
        platform::Vector2 start, end, shakeOrigin;
        std::array<platform::Vector2, SHAKE_POINTS> shakePoints{};
    };

    /// Free: scaled to nothing and not being shown.
    bool IsFree(const platform::Transform* node) const;
    PooledText* GetTargetPoolText(int& index, const std::string& templateName, std::vector<PooledText>& pool);
    CanvasText* GetPromoteText();
    PooledText MakeText(const std::string& templateName);
    platform::SpriteRenderer* TakeKillIcon(platform::Transform* under);
    void ShowDamageNumber(const TookDamageInfo& info, std::string_view text, platform::Color color);
    void ShowDodge(const TookDamageInfo& info);
    void PlaySound(const std::string& path, ClipRef& clip, float volumeMod);

    // Animation (TipManager_Animation.cpp).
    void StartShow(platform::TextRenderer2D* text, platform::Transform* node, platform::Vector2 start,
                   platform::Vector2 end, TipType type, platform::SpriteRenderer* icon, float delay, Shake shake);
    void StepAnimation(Animation& a, float dt);
    void BeginShake(Animation& a);
    /// The text is free again: the live count drops and its icon returns.
    void FinishAnimation(Animation& a);

    int m_CurrentNumberOfTexts = 0;
    std::vector<PooledText> m_DamageTextPool, m_DodgeTextPool, m_HealthTextPool;
    PoolQueue<platform::SpriteRenderer> m_DamageKillIcon;
    std::vector<CanvasText> m_PromotePool;
    platform::Ref<platform::Transform> m_Player;
    int m_CurrentDamageIndex = 0, m_CurrentDodgeIndex = 0, m_CurrentHealthIndex = 0, m_CurrentPromoteIndex = 0;
    PooledText m_LevelUp, m_Coin;
    std::shared_ptr<platform::Sprite> m_KillIconSprite;
    ClipRef m_PosClip, m_NegClip;
    std::vector<Animation> m_Animations;
    std::vector<Subscription> m_Subscriptions;
    /// The looks' own draws, apart from the game's seeded source.
    platform::XoshiroSource m_ShakeRandom{7};
    bool m_Started = false;
};

} // namespace bagfire
