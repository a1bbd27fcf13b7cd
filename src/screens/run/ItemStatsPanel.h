#pragma once
// The card information panel: one card's name coloured by level, its card types, its
// stats and effects and, for weapons, the class set bonuses the run's weapons reach.
// The backpack, the NPC panel, the level-up pick, the pause menu, the wave display and
// the reward popup each hold one; each owner shows and hides it, the panel only fills
// its texts and images.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content/CardTypes.h"
#include "platform/engine/Component.h"

namespace bagfire {

class CardBase;
class CharacterCard;
class EquipCard;
class EquipData;
class LevelUpCard;
class PropCard;
class RunData;
class WeaponCard;
namespace platform {
class GameObject;
}
namespace platform::ui {
class Image;
class Text;
}

class ItemStatsPanel : public platform::Component {
public:
    static constexpr const char* SetTypeColor = "<color=#FBB20A>{0}</color>";
    static constexpr const char* LineBreak = "\r\n";

    platform::ui::Text* InforText = nullptr;
    platform::ui::Image* BackgroundImage = nullptr;
    platform::ui::Image* IconBackgroundImage = nullptr;
    platform::ui::Image* HeadIcon = nullptr;
    platform::ui::Text* ItemName = nullptr;
    platform::ui::Text* ItemType = nullptr;
    platform::ui::Text* ItemLevel = nullptr;
    platform::GameObject* PlayerBodyUI = nullptr;

    /// Fills the panel by the card's class; `ShowSets` adds a weapon's set listing.
    void UpdatePanelInfor(const std::shared_ptr<CardBase>& card, bool ShowSets);
    void UpdateEquipPanel(const EquipData& equip);
    void UpdateEquipPanel(const std::shared_ptr<EquipCard>& card);
    void SetLevelUp(const EquipData& equip);
    void SetClickAction(std::function<void(const std::shared_ptr<CardBase>&)> action) { m_clickAction = std::move(action); }
    void OnClickItem();

    /// `name` when the game has that picture, else `fallback` (content names pictures the
    /// art may not draw yet; a missing one would show as a placeholder).
    static std::string PictureOr(const std::string& name, const std::string& fallback);

    /// The set listing of a weapon with these types against the run's weapons.
    std::string GetSetInfor(const std::vector<CardType>& types) const;
    /// The body text as built, line breaks included.
    const std::string& BodyText() const { return m_body; }
    bool CharacterBodyBuilt() const { return m_CreatedPlayerShow; }
    const std::shared_ptr<CardBase>& LastCard() const { return m_CardBase; }

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<ItemStatsPanel>(); }

protected:
    void Awake() override;

private:
    void BindParts();
    void UpdateWeaponPanel(WeaponCard& card, bool ShowSets);
    void UpdatePropPanel(PropCard& card);
    void UpdateLevelPanel(LevelUpCard& card);
    void UpdateCharacterPanel(CharacterCard& card);
    void ApplyLevelLook(int level);
    void SetTypeLine(const CardBase& card, const std::string* asFormatArg = nullptr);
    std::string LevelName(const CardBase& card, int level) const;
    void SetIcon(const CardBase& card);
    void SetBody(std::string text);

    std::string m_body;
    bool m_CreatedPlayerShow = false;
    bool m_bound = false;
    std::function<void(const std::shared_ptr<CardBase>&)> m_clickAction;
    std::shared_ptr<CardBase> m_CardBase;
};

} // namespace bagfire
