#pragma once
// The panel of the run's sixteen player stats, used by the NPC panel and the end-of-run
// panel: one label and one value per stat, the value green above 0, white at 0 and red
// below, maximum health and dodge shown with their cap once past it.
//
// In the view each stat is a Text named after its PlayerPropertyType ("MaxHealth") whose
// first Text below it is the value. A label's format starts with the number of its icon
// ("[9]   {0}"); when the label has an Image child "Icon", that number picks its picture
// from IconSprites and the text shows the name alone.

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace bagfire {

class RunData;
namespace platform::ui {
class CanvasGroup;
class Image;
class Text;
}

enum class PlayerPropertyType {
    MaxHealth = 0, LifeRegeneration = 1, LifeSteal = 2, Damage = 3, MeleeDamage = 4, RangedDamage = 5,
    PropertyDamage = 6, AttackSpeed = 7, Crit = 8, EngineeringScience = 9, Range = 10, Armor = 11, Dodge = 12,
    Speed = 13, Lucky = 14, Harvest = 15,
};

class UIPlayerAttributes : public platform::Component {
public:
    static constexpr int STAT_COUNT = 16;

    /// One stat of the panel: its key, type, label format, name key and cap key ("" for none).
    struct StatRow {
        std::string_view key;
        PlayerPropertyType type;
        std::string_view format;
        std::string_view nameKey;
        std::string_view capKey;
    };
    /// The stats in the order the panel walks them.
    static const std::array<StatRow, STAT_COUNT>& StatsDic();
    static std::string_view TypeName(PlayerPropertyType type);

    /// Pictures of the label icons by their number ("[9]" is entry 9); set on the view.
    std::vector<std::string> IconSprites;

    /// Shows (and fills) or hides the panel; it takes pointer hits only while shown.
    void ShowPage(bool show);
    /// Every value from the local run state.
    void UpdateStats();
    void UpdateStats(const RunData& run);
    /// One value: decimal text, or "value|cap" for maximum health and dodge past their cap.
    void AttributesChange(PlayerPropertyType type, int value);
    /// The labels in the current language.
    void InitLanguage();

    platform::ui::Text* Label(PlayerPropertyType type) const { return m_labels[static_cast<size_t>(type)]; }
    platform::ui::Text* Value(PlayerPropertyType type) const { return m_values[static_cast<size_t>(type)]; }
    bool Shown() const;

    template <class V>
    void Fields(V& v) {
        v("IconSprites", IconSprites);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UIPlayerAttributes>(*this); }
    UIPlayerAttributes() = default;
    UIPlayerAttributes(const UIPlayerAttributes& o) : platform::Component(o), IconSprites(o.IconSprites) {}

protected:
    void Awake() override;
    void Start() override;

private:
    void Bind();
    /// The run whose caps AttributesChange reads (the local run outside UpdateStats).
    const RunData* CapRun() const;
    const RunData* m_capRun = nullptr;
    std::array<platform::ui::Text*, STAT_COUNT> m_labels{};
    std::array<platform::ui::Text*, STAT_COUNT> m_values{};
    std::array<platform::ui::Image*, STAT_COUNT> m_icons{};
    platform::ui::CanvasGroup* m_group = nullptr;
    bool m_bound = false;
};

} // namespace bagfire
