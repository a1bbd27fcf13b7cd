/*
 * Fills one item panel from a card or a piece of equipment. Each public update binds the parts if
 * needed, writes the name, type line, picture and body text, and then colours the panel by level.
 * UpdatePanelInfor picks the method by the card's dynamic type and remembers the card for the
 * click action, while the UpdateEquipPanel overloads build their text themselves. The same panel
 * is reused for different kinds, so the picture and the character body each have to hide the
 * other.
 */
#include "screens/run/ItemStatsPanel.h"

#include <algorithm>
#include <map>

#include "data/content/CharacterCard.h"
#include "data/content/EquipCard.h"
#include "data/content/GameData.h"
#include "data/content/ItemServiceContent.h"
#include "data/content/PropCard.h"
#include "data/content/WeaponCard.h"
#include "data/save/EquipData.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "framework/text/GameText.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Pictures.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/effects/Effect.h"

namespace bagfire {

using platform::Color;

namespace {
std::string Translate(std::string_view key) { return ExtensionsStatic::GetTranslation(key, std::vector<std::string>{}); }

// Fills only the first {0}, so "({0}) " with "2" gives "(2) ". A format without the placeholder
// comes back unchanged.
std::string Format1(std::string_view format, std::string_view value) {
    std::string out(format);
    const size_t at = out.find("{0}");
    if (at != std::string::npos) out.replace(at, 3, value);
    return out;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: it would be found at every position and
// the loop would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}
} // namespace

void ItemStatsPanel::Awake() { BindParts(); }

void ItemStatsPanel::BindParts() {
    // The update methods can run before Awake, so they bind too. The flag keeps the click listener
    // from being added more than once.
    if (m_bound) return;
    m_bound = true;
    auto find = [this](const char* n) { return platform::ui::FindUIChild(this, n, false); };
    auto text = [&](const char* n) { platform::Transform* t = find(n); return t ? t->GetComponent<platform::ui::Text>() : nullptr; };
    auto image = [&](const char* n) { platform::Transform* t = find(n); return t ? t->GetComponent<platform::ui::Image>() : nullptr; };
    InforText = text("InforText");
    ItemName = text("ItemName");
    ItemType = text("ItemType");
    ItemLevel = text("ItemLevel");
    BackgroundImage = image("BackgroundImage");
    IconBackgroundImage = image("IconBackgroundImage");
    HeadIcon = image("HeadIcon");
    if (platform::Transform* t = find("PlayerBodyUI")) PlayerBodyUI = t->gameObject();
    // Only these three texts are reported when absent. The other parts may be missing, and each
    // use tests for them.
    if (!InforText || !ItemName || !ItemType) platform::Log::WarningF("ItemStatsPanel {}: a text part is missing", name());
    if (auto* button = gameObject()->GetComponent<platform::ui::Button>()) {
        platform::Ref<ItemStatsPanel> self(this);
        button->onClick.AddListener([self] { if (self) self->OnClickItem(); });
    }
}

void ItemStatsPanel::SetBody(std::string text) {
    // The full text is kept even when there is no text part to show it. The carriage returns are
    // removed from a copy, so m_body holds what the caller passed.
    m_body = std::move(text);
    if (!InforText) return;
    // The toolkit breaks lines at '\n' alone; a '\r' would show as a glyph.
    std::string shown = m_body;
    ReplaceAll(shown, "\r", "");
    InforText->SetText(std::move(shown));
}

std::string ItemStatsPanel::LevelName(const CardBase& card, int level) const {
    std::string out = "{0} {1}";
    out.replace(out.find("{0}"), 3, Translate(card.ItemName));
    out.replace(out.find("{1}"), 3, GameText::IntToStringLevelText(level));
    return out;
}

void ItemStatsPanel::SetTypeLine(const CardBase& card, const std::string* asFormatArg) {
    std::string line;
    size_t start = 0;
    const std::string& types = card.ItemType;
    // Translates a comma-separated list part by part. For "Ab,C" the parts start at 0 and 3; the
    // second finds no comma, so its end is clamped to the size 4, start becomes 5 and the loop
    // ends. An empty list is skipped, so no empty key is translated.
    while (start <= types.size() && !types.empty()) {
        const size_t comma = std::min(types.find(',', start), types.size());
        if (!line.empty()) line += ",";
        line += Translate(types.substr(start, comma - start));
        start = comma + 1;
    }
    // Filled in after the parts are joined, so the placeholder may stand in whichever part has it.
    if (asFormatArg) line = Format1(line, *asFormatArg);
    if (ItemType) ItemType->SetText(line);
}

// Only the name is checked for existence; the fallback is returned as given. Callers that need a
// checked fallback nest the call.
std::string ItemStatsPanel::PictureOr(const std::string& name, const std::string& fallback) {
    return !name.empty() && platform::Pictures::Exists(name) ? name : fallback;
}

void ItemStatsPanel::SetIcon(const CardBase& card) {
    if (!HeadIcon) return;
    // A weapon without a picture of its own shows its backpack shape.
    std::string fallback;
    if (const auto* weapon = dynamic_cast<const WeaponCard*>(&card))
        fallback = "ui/shape_" + std::to_string(static_cast<int>(weapon->ShapeType));
    // Tries the card's own picture, then the weapon shape, then none. The inner call checks the
    // shape picture too, so icon ends up either existing or empty.
    const std::string icon = PictureOr(card.IconPath, PictureOr(fallback, ""));
    HeadIcon->sprite = icon;
    // White has to be set again for a found picture, because an earlier card without one, or a
    // character, left the image clear.
    HeadIcon->color = icon.empty() ? Color::clear() : Color::white();
    if (PlayerBodyUI) PlayerBodyUI->SetActive(false);
}

void ItemStatsPanel::ApplyLevelLook(int level) {
    auto content = GameData::Instance();
    if (ItemName && content) ItemName->color = content->GetLevelTextColor(level - 1, 1);
    // The lookups by level take it counted from 0, while the frame pictures count from 1 to 5:
    // level 7 falls back to "ui/cell_5" and level 0 to "ui/cell_1".
    const int frame = std::clamp(level, 1, 5);
    if (IconBackgroundImage)
        IconBackgroundImage->sprite =
            PictureOr(ItemService::ins().GetLevelSprite(true, level - 1, false), "ui/cell_" + std::to_string(frame));
    // The background has no numbered fallback and keeps the picture it already shows.
    if (BackgroundImage)
        BackgroundImage->sprite = PictureOr(ItemService::ins().GetLevelSprite(false, level - 1, false), BackgroundImage->sprite);
}

// A null card leaves the panel as it was. A card of none of the four tested kinds changes only the
// level colours and frames, and is still remembered for the click.
void ItemStatsPanel::UpdatePanelInfor(const std::shared_ptr<CardBase>& card, bool ShowSets) {
    BindParts();
    if (!card) return;
    if (auto* weapon = dynamic_cast<WeaponCard*>(card.get())) UpdateWeaponPanel(*weapon, ShowSets);
    else if (auto* prop = dynamic_cast<PropCard*>(card.get())) UpdatePropPanel(*prop);
    else if (auto* levelUp = dynamic_cast<LevelUpCard*>(card.get())) UpdateLevelPanel(*levelUp);
    else if (auto* character = dynamic_cast<CharacterCard*>(card.get())) UpdateCharacterPanel(*character);
    ApplyLevelLook(card->Level());
    m_CardBase = card;
}

void ItemStatsPanel::UpdateWeaponPanel(WeaponCard& card, bool ShowSets) {
    if (ItemName) ItemName->SetText(LevelName(card, card.Level()));
    SetIcon(card);
    SetTypeLine(card);
    // The last argument is -1 because a card shown this way has no equipment record;
    // UpdateEquipPanel passes the record's Id in that place.
    std::string body = card.GetWeaponStatsText(RunData::ins(), card.LevelUp(), -1);
    body += card.GetEffectsText(-1, -1);
    if (ShowSets) body += GetSetInfor(card.CardTypes);
    SetBody(std::move(body));
}

void ItemStatsPanel::UpdatePropPanel(PropCard& card) {
    if (ItemName) ItemName->SetText(Translate(card.ItemName));
    // A prop with the Astrict type passes its NumberLimit as the value for {0} in the type line.
    // Other props pass null and the line stays as translated.
    const bool limited = std::find(card.CardTypes.begin(), card.CardTypes.end(), CardType::Astrict) != card.CardTypes.end();
    const std::string limit = std::to_string(card.NumberLimit);
    SetTypeLine(card, limited ? &limit : nullptr);
    SetIcon(card);
    SetBody(card.GetEffectsText(-1, -1));
}

void ItemStatsPanel::UpdateLevelPanel(LevelUpCard& card) {
    if (ItemName) ItemName->SetText(LevelName(card, card.Level()));
    SetIcon(card);
    SetTypeLine(card);
    SetBody(card.GetEffectsText(-1, -1));
}

void ItemStatsPanel::UpdateCharacterPanel(CharacterCard& card) {
    if (ItemName) ItemName->SetText(Translate(card.ItemName));
    // The body is built for the first character shown and kept as it is afterwards.
    if (!m_CreatedPlayerShow && PlayerBodyUI) {
        platform::ArmatureComponent* body =
            ExtensionsStatic::CreateArmature(GameData::RoleArmatureName, PlayerBodyUI, 13, true, true, "Player", 0);
        if (body) {
            body->animation().Play("Idle", -1);
            if (platform::ArmatureSlot* slot = body->GetSlot("Body")) slot->displayIndex = card.ID;
        }
        // Set even when no armature was created, so creation is tried only once for this panel.
        m_CreatedPlayerShow = true;
    }
    // Undoes what SetIcon does for other cards: the body is shown and the head picture made clear.
    // SetIcon is not called for a character because it would hide the body again.
    if (PlayerBodyUI) PlayerBodyUI->SetActive(true);
    if (HeadIcon) HeadIcon->color = Color::clear();
    SetTypeLine(card);
    SetBody(card.GetEffectsText(-1, -1));
}

// Lists the bonus tiers of each given type that has a set, with the tier now in force in its own
// colours and the others in grey. The counts come from the current run; without a run they stay 0
// and every tier is grey.
std::string ItemStatsPanel::GetSetInfor(const std::vector<CardType>& types) const {
    std::string out = LineBreak;
    std::map<CardType, int> counts;
    if (RunData* run = RunData::ins())
        for (const auto& weapon : run->Weapons)
            if (weapon)
                for (CardType t : weapon->CardTypes) ++counts[t];
    for (CardType type : types) {
        const SuitCardEffect* set = ItemService::ins().GetSet(type);
        if (!set) continue;
        out += Format1(SetTypeColor, Translate(GameText::CardTypeName(static_cast<int>(type))));
        out += LineBreak;
        const auto found = counts.find(type);
        const int count = found == counts.end() ? 0 : found->second;
        const size_t tiers = set->SetBonuses.size();
        for (size_t i = 0; i < tiers; ++i) {
            // Tiers begin at two weapons: index 0 needs 2, index 1 needs 3.
            const int needed = static_cast<int>(i) + 2;
            // The last tier also stands for every count above it.
            const bool reached = count > 0 && (count == needed || (i + 1 == tiers && count > needed));
            std::string effects;
            const auto& list = set->SetBonuses[i].Effects;
            for (size_t k = 0; k < list.size(); ++k) {
                if (!list[k]) continue;
                const std::string text = list[k]->GetText(RunData::ins(), nullptr, -1, -1, true);
                effects += text;
                if (!text.empty() && k + 1 < list.size()) effects += ",";
            }
            std::string tier = Format1("({0}) ", std::to_string(needed)) + effects;
            if (!reached) {
                // An inner colour tag would win over the grey put around the whole tier, so the
                // green and red tags are turned grey first.
                ReplaceAll(tier, "<color=#28D121>", "<color=grey>");
                ReplaceAll(tier, "<color=red>", "<color=grey>");
                tier = "<color=grey>" + tier + "</color>";
            }
            out += tier + LineBreak;
        }
    }
    return out;
}

// The stats and effects use the equipment's own level and Id, while the name, colours and frames
// follow the card's level. The equipment's level appears separately as the "Lv" text. A record
// whose card cannot be found is logged and the panel keeps what it showed.
void ItemStatsPanel::UpdateEquipPanel(const EquipData& equip) {
    BindParts();
    auto card = equip.Card();
    if (!card) {
        platform::Log::WarningF("ItemStatsPanel: equipment {} names card {}, which the content lacks", equip.Id, equip.CardNumber);
        return;
    }
    if (ItemName) ItemName->SetText(LevelName(*card, card->Level()));
    SetTypeLine(*card);
    std::string body;
    if (auto weapon = std::dynamic_pointer_cast<WeaponCard>(card))
        body += weapon->GetWeaponStatsText(RunData::ins(), equip.Level, equip.Id);
    body += card->GetEffectsText(equip.Level, equip.Id);
    body += equip.GetStatsText(equip.Level);
    SetBody(std::move(body));
    SetIcon(*card);
    ApplyLevelLook(card->Level());
    SetLevelUp(equip);
}

// Shows a card before any piece of it exists, so the card's level is used and the Id is -1. In
// place of a piece's own stats the body ends with a green line announcing a random extra effect.
void ItemStatsPanel::UpdateEquipPanel(const std::shared_ptr<EquipCard>& card) {
    BindParts();
    if (!card) return;
    if (ItemName) ItemName->SetText(LevelName(*card, card->Level()));
    SetTypeLine(*card);
    std::string body;
    if (auto weapon = std::dynamic_pointer_cast<WeaponCard>(card))
        body += weapon->GetWeaponStatsText(RunData::ins(), card->Level(), -1);
    body += card->GetEffectsText(card->Level(), -1);
    const std::string extra = std::string("<color=#28D121>") + Translate("Txt_GetGoods_Random") + "</color>";
    body += extra;
    // Weapons and rings receive two random extra effects when they are made.
    if (card->EquipType == EquipType::Weapon || card->EquipType == EquipType::Ring) body += LineBreak + extra;
    SetBody(std::move(body));
    SetIcon(*card);
    ApplyLevelLook(card->Level());
}

void ItemStatsPanel::SetLevelUp(const EquipData& equip) {
    if (ItemLevel) ItemLevel->SetText("Lv" + std::to_string(equip.Level));
}

void ItemStatsPanel::OnClickItem() {
    // Without an action a click does nothing.
    if (m_clickAction) m_clickAction(m_CardBase);
}

} // namespace bagfire
