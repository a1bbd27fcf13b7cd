#pragma once
// A land mine: pressed by whatever walks onto it (its pressed picture shows), and set
// off, once, by whatever leaves it: an explosion of its stats' damage at its position
// from the local player, then the mine dies.

#include <memory>
#include <string>
#include <vector>

#include "combat/map/Structure.h"
#include "framework/audio/SoundSource.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform {
class Collider2D;
class SpriteRenderer;
struct Sprite;
} // namespace platform

class TriggerRelay;

class LandMine : public Structure {
public:
    LandMine() = default;
    LandMine(const LandMine& o)
        : Structure(o), PressedSpritePath(o.PressedSpritePath), PressedSounds(o.PressedSounds), m_Area(o.m_Area) {}
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<LandMine>(*this); }

    std::string PressedSpritePath = "Image/Game/Structure/Landmine_Pressed";
    std::vector<std::string> PressedSounds{"audio/click"};
    /// The explosion's area factor.
    float m_Area = 1.5f;

    /// The structure's start; a mine pressed in an earlier life shows its own picture again.
    void Init() override;
    bool Pressed() const;

    template <class V>
    void Fields(V& v) {
        Structure::Fields(v);
        v("PressedSpritePath", PressedSpritePath);
        v("PressedSounds", PressedSounds);
        v("m_Area", m_Area);
    }

protected:
    void Awake() override;

private:
    void OnEntered(platform::Collider2D* other);
    void OnExited(platform::Collider2D* other);

    platform::Ref<TriggerRelay> m_Relay;
    platform::Ref<platform::SpriteRenderer> m_Body;
    std::shared_ptr<platform::Sprite> m_OriginSprite;
    std::shared_ptr<platform::Sprite> m_PressedSprite;
    std::vector<ClipRef> m_Clips;
};

} // namespace bagfire
