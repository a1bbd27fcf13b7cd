/*
 * Turns damage reports, stat gains, level-ups and direct calls into floating texts over the arena.
 * Each request passes the limit on live texts, takes a text object, sets its wording, colour and
 * side, and hands it to StartShow with a start and an end point. The level-up and harvest texts
 * are single objects made in Start, while the other kinds come from pools that grow on demand. A
 * scale of zero marks a text as free, so pooling and animation both depend on the scale. Start
 * also connects the event handlers, and OnDestroy must undo that.
 */
#include "combat/map/TipManager.h"

#include <algorithm>
#include <cstdio>

#include <fmt/format.h>

#include "combat/projectiles/Placement.h"
#include "combat/projectiles/Projectile.h"
#include "combat/units/BattleInstance.h"
#include "combat/units/CombatHooks.h"
#include "combat/units/CombatSounds.h"
#include "combat/units/HitBox.h"
#include "combat/units/Unit.h"
#include "framework/audio/AudioManager.h"
#include "framework/events/EventHelper.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteRenderer.h"
#include "run/RunData.h"

namespace bagfire {

using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::SpriteRenderer;
using platform::TextRenderer2D;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color WHITE{1, 1, 1, 1};
/// The critical colour: the bytes 255, 235, 4.
constexpr Color CRIT{1, 0.92156863f, 0.015686275f, 1};

/// Writes into a text without making a string (numbers and short labels fit its own room).
template <class... A>
void SetText(TextRenderer2D* t, fmt::format_string<A...> format, A&&... args) {
    // format_to_n returns the length the whole text would have had, not the length written, so the
    // minimum below keeps a longer text from being read past the 64 bytes.
    char buffer[64];
    const auto r = fmt::format_to_n(buffer, sizeof buffer, format, std::forward<A>(args)...);
    t->text.assign(buffer, std::min(r.size, sizeof buffer));
}

Vector2 PositionOf(const Transform* t) {
    const Vector3 p = t->position();
    return {p.x, p.y};
}

/// Whether a player faces right (the label goes to the side it looks away from).
bool FacesRight(const Unit* player) {
    // The sign of the pivot's x scale tells the facing. A missing player or pivot counts as facing
    // right.
    const Transform* body = player ? player->Pivot() : nullptr;
    return !body || body->localScale().x >= 0;
}

} // namespace

TipManager::TipManager() { StatTipSpriteNames = {{"stat_materials", "ui/icon_gold"}, {"stat_wood", "ui/icon_wood"}}; }

// Copies only the authored settings. Pools, live animations, subscriptions and the started flag
// begin fresh, so a clone makes its own texts in its own Start instead of sharing nodes with the
// source.
TipManager::TipManager(const TipManager& o)
    : Component(o),
      LevelUp(o.LevelUp),
      Coin(o.Coin),
      Promote(o.Promote),
      DamageTemplate(o.DamageTemplate),
      DodgeTemplate(o.DodgeTemplate),
      HealthTemplate(o.HealthTemplate),
      DamageGoldKillIcon(o.DamageGoldKillIcon),
      StatTipSpriteNames(o.StatTipSpriteNames),
      PosSounds(o.PosSounds),
      HarvestNegSounds(o.HarvestNegSounds) {}

TipManager* TipManager::Instance() { return BattleInstance<TipManager>::Get(); }

void TipManager::Awake() {
    BattleInstance<TipManager>::Set(this);
    // The limit checks test for more than 100, so a text may still start when exactly 100 are
    // live. The reserve covers that one and a few more without moving the list.
    m_Animations.reserve(MAX_TEXTS + 8);
}

void TipManager::Start() {
    // ShowTip and OnUnitTookDamage call Start themselves when a tip is wanted before the engine
    // has started the component. Without this flag the engine's later call would make the single
    // texts again and connect every handler twice.
    if (m_Started) return;
    m_Started = true;
    if (Transform* holder = CombatHooks::Get().LocalPlayerHolder()) m_Player = holder;
    // The single texts, made now and kept; every copy starts invisible (scale zero).
    m_LevelUp = MakeText(LevelUp);
    m_Coin = MakeText(Coin);
    m_Subscriptions.push_back(EventHelper::onPlayerLevelUp.Subscribe(Callback<>(this, &TipManager::ShowLevelUpTip)));
    m_Subscriptions.push_back(EventHelper::onStatUpdated.Subscribe(
        Callback<RunData*, const std::string&, int>(this, &TipManager::OnStatAdded)));
    // Both stat events lead to the same handler, which sorts out other runs, losses and stats
    // without an entry.
    m_Subscriptions.push_back(EventHelper::onStatAddTips.Subscribe(
        Callback<RunData*, const std::string&, int>(this, &TipManager::OnStatAdded)));
    CombatHooks::Get().TookDamageHandlers.Add(
        CombatCallback<const TookDamageInfo&>::Bind<&TipManager::OnUnitTookDamage>(this));
}

void TipManager::OnDestroy() {
    m_Subscriptions.clear();
    // The damage handler holds a plain pointer to this object, so it must be removed before the
    // object goes. The binding has to name the same method and object as the one added in Start.
    CombatHooks::Get().TookDamageHandlers.Remove(
        CombatCallback<const TookDamageInfo&>::Bind<&TipManager::OnUnitTookDamage>(this));
    BattleInstance<TipManager>::Release(this);
}

// ---- Pools.

bool TipManager::IsFree(const Transform* node) const {
    // The limit is on the squared length, so a scale shorter than 0.00001 counts as nothing. A
    // missing node is reported as busy, which keeps a pool from handing it out.
    if (!node || node->localScale().sqrMagnitude() > 1e-10f) return false;
    // Shown this frame, it has not grown yet: still busy.
    for (const Animation& a : m_Animations)
        if (a.node.get() == node) return false;
    return true;
}

TipManager::PooledText TipManager::MakeText(const std::string& templateName) {
    PooledText made;
    GameObject* go = platform::Templates::Has(templateName) ? platform::Templates::Instantiate(templateName, transform())
                                                             : nullptr;
    if (!go) {
        // A missing template still gives a plain text, so that no number is lost.
        go = GameObject::Create(templateName, transform());
        go->AddComponent<TextRenderer2D>();
    }
    made.node = go->transform();
    // This stays empty when the template holds no text renderer, so callers test the text before
    // using it.
    made.text = go->GetComponentInChildren<TextRenderer2D>(true);
    // Zero scale both hides the new text and marks it as free until an animation takes it.
    go->transform()->SetLocalScale({0, 0, 0});
    return made;
}

// Tries just one entry, the one at the index, so a request costs the same however large the pool
// is. In a pool of 3 with the index at 2, a free entry is returned and the index becomes 3, which
// the next call wraps to 0. If that entry is busy, a fourth is added and returned while the index
// stays at 2. The returned pointer is good only until the same pool grows again, because growth
// can move the entries.
TipManager::PooledText* TipManager::GetTargetPoolText(int& index, const std::string& templateName,
                                                      std::vector<PooledText>& pool) {
    if (index >= static_cast<int>(pool.size())) index = 0;
    if (!pool.empty()) {
        PooledText& entry = pool[static_cast<size_t>(index)];
        if (entry.text && entry.node && IsFree(entry.node.get())) {
            ++index;
            return &entry;
        }
    }
    // The entry at the index is busy: the pool grows, even when others are free.
    pool.push_back(MakeText(templateName));
    return &pool.back();
}

// Follows the same turn-taking as GetTargetPoolText, but its records also keep the icon renderer,
// so that the lookup is done once per text.
TipManager::CanvasText* TipManager::GetPromoteText() {
    int& index = m_CurrentPromoteIndex;
    if (index >= static_cast<int>(m_PromotePool.size())) index = 0;
    if (!m_PromotePool.empty()) {
        CanvasText& entry = m_PromotePool[static_cast<size_t>(index)];
        if (entry.Text && entry.TextNode && IsFree(entry.TextNode.get())) {
            ++index;
            return &entry;
        }
    }
    PooledText made = MakeText(Promote);
    CanvasText record;
    record.Text = made.text;
    record.TextNode = made.node;
    // The first sprite renderer under the node is taken as the icon. A template without one still
    // shows its number, since the caller skips an empty icon.
    if (Transform* node = made.node.get()) record.IconImage = node->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    m_PromotePool.push_back(std::move(record));
    return &m_PromotePool.back();
}

SpriteRenderer* TipManager::TakeKillIcon(Transform* under) {
    // Null entries from the queue are passed over until a usable icon turns up or the queue is
    // empty.
    SpriteRenderer* icon = nullptr;
    while (!icon && !m_DamageKillIcon.Empty()) icon = m_DamageKillIcon.Pop();
    if (icon) {
        icon->transform()->SetParent(under, false);
        // A reused icon may still carry a colour from its last showing.
        icon->SetColor(WHITE);
        return icon;
    }
    // The picture is settled once and kept: the named one, else the gold icon, else a drawn disc,
    // so an icon has something to show even when both pictures are absent.
    if (!m_KillIconSprite) {
        m_KillIconSprite = platform::Pictures::Find(KILL_ICON_PICTURE);
        if (!m_KillIconSprite) m_KillIconSprite = platform::Pictures::Find("ui/icon_gold");
        if (!m_KillIconSprite) m_KillIconSprite = platform::Sprite::Create(platform::Image::Disc(16, CRIT), "kill");
    }
    GameObject* go = platform::Templates::Has(DamageGoldKillIcon)
                         ? platform::Templates::Instantiate(DamageGoldKillIcon, under)
                         : GameObject::Create("KillIcon", under);
    icon = go->GetComponentInChildren<SpriteRenderer>(true);
    if (!icon) icon = go->AddComponent<SpriteRenderer>();
    icon->SetSprite(m_KillIconSprite);
    return icon;
}

TextRenderer2D* TipManager::LevelUpText() const { return m_LevelUp.text.get(); }
TextRenderer2D* TipManager::CoinText() const { return m_Coin.text.get(); }

void TipManager::PlaySound(const std::string& path, ClipRef& clip, float volumeMod) {
    // The clip is loaded on first use and kept in the caller's reference. A path that yields no
    // clip leaves the reference empty, so it is tried again at the next call.
    if (!clip && !path.empty()) clip = platform::AudioClip::TryLoad(path);
    if (!clip) return;
    if (AudioManager* audio = CombatSounds::Manager()) audio->Play2D(clip, volumeMod, 0.2f, true);
}

// ---- Showing.

void TipManager::ShowTip(TipType type, int value, Vector2 position, Unit* player) {
    if (m_CurrentNumberOfTexts > MAX_TEXTS) return;
    // The harvest and level-up texts exist only after Start, so an early request has to bring it
    // forward.
    if (!m_Started) Start();
    switch (type) {
        case TipType::Harvest: {
            TextRenderer2D* t = m_Coin.text.get();
            if (!t) return;
            // Zero counts as a loss and reads a red 0. A negative value brings its own sign, so -3
            // reads -3 without a prefix.
            if (value < 1) {
                PlaySound(HarvestNegSounds, m_NegClip, -0.08f);
                SetText(t, "{}", value);
                t->color = RED;
            } else {
                PlaySound(PosSounds, m_PosClip, -0.03f);
                SetText(t, "+{}", value);
                t->color = GREEN;
            }
            // Unlike the other kinds, the harvest number sinks: from y 100 it travels to y 40.
            StartShow(t, m_Coin.node.get(), position, position - Vector2{0, RISE}, TipType::Harvest, nullptr, 0,
                      Shake::Canvas);
            return;
        }
        case TipType::LevelUp: {
            TextRenderer2D* t = m_LevelUp.text.get();
            if (!t) return;
            t->align = FacesRight(player) ? platform::TextAlign::Left : platform::TextAlign::Right;
            StartShow(t, m_LevelUp.node.get(), position, position + Vector2{0, RISE}, TipType::LevelUp, nullptr, 0,
                      Shake::Text);
            return;
        }
        case TipType::Health: {
            PooledText* p = GetTargetPoolText(m_CurrentHealthIndex, HealthTemplate, m_HealthTextPool);
            TextRenderer2D* t = p->text.get();
            if (!t) return;
            if (value > 0) {
                SetText(t, "+{}", value);
                t->color = GREEN;
            } else {
                SetText(t, "-{}", value);
                t->color = RED;
            }
            StartShow(t, p->node.get(), position, position + Vector2{0, RISE}, TipType::Health, nullptr, 0,
                      Shake::Text);
            return;
        }
        // Damage, dodge and promote texts have their own methods, and GameGold and Wood draw
        // nothing here.
        default:
            return;
    }
}

void TipManager::ShowTipPromote(float value, Vector2 position, std::string_view sprite) {
    if (m_CurrentNumberOfTexts > MAX_TEXTS) return;
    // Start is not needed first, because the promote pool fills itself on demand.
    CanvasText* record = GetPromoteText();
    TextRenderer2D* t = record->Text.get();
    if (!t) return;
    PlaySound(PosSounds, m_PosClip, -0.03f);
    SetText(t, "+{:g}", value);  // 1.5 reads +1.5, 2 reads +2
    if (SpriteRenderer* icon = record->IconImage.get()) icon->SetSprite(platform::Pictures::Get(sprite));
    StartShow(t, record->TextNode.get(), position, position + Vector2{0, RISE}, TipType::Promote, nullptr, 0.6f,
              Shake::Canvas);
}

void TipManager::OnStatAdded(RunData* run, const std::string& stat, int value) {
    // Gains of other players' runs are dropped here, as are losses and zero changes.
    if (value <= 0 || !run || run != RunData::ins()) return;
    for (const StatTipSpriteName& entry : StatTipSpriteNames) {
        if (entry.StatName != stat) continue;
        // An entry with an empty icon name switches the text off for its stat. The first entry
        // with a matching name decides, and later ones are not looked at.
        if (entry.Icon.empty()) return;
        const Transform* player = m_Player.get();
        ShowTipPromote(static_cast<float>(value), player ? PositionOf(player) : Vector2{}, entry.Icon);
        return;
    }
}

void TipManager::ShowLevelUpTip() {
    const Transform* player = m_Player.get();
    // The value 0 is a filler, since the level-up label keeps the template's wording.
    ShowTip(TipType::LevelUp, 0, player ? PositionOf(player) : Vector2{}, Unit::LocalPlayer());
}

void TipManager::OnUnitTookDamage(const TookDamageInfo& info) {
    if (m_CurrentNumberOfTexts > MAX_TEXTS || !info.unit) return;
    if (!m_Started) Start();
    char text[32];
    const auto n = fmt::format_to_n(text, sizeof text, "{}", info.value).size;
    // The view points into the local buffer, so whoever receives it must copy the characters
    // before this method returns; ShowDamageNumber does so when it sets the text.
    std::string_view number(text, std::min(n, sizeof text));
    if (info.unit == Unit::LocalPlayer()) {
        // A dodge, a hit taken by invincibility or protection, a hit of nothing.
        if (info.value < 1) {
            ShowDodge(info);
            return;
        }
        // Two characters larger than the number's buffer, leaving room for the minus sign. A hit
        // of 7 on the local player reads -7 in red.
        char minus[34];
        const auto m = fmt::format_to_n(minus, sizeof minus, "-{}", info.value).size;
        ShowDamageNumber(info, std::string_view(minus, std::min(m, sizeof minus)), RED);
        return;
    }
    // For other units a small value is not enough to get the label: only a bot's reported dodge
    // does. A hit of 0 on an enemy therefore still shows a white or critical-coloured 0.
    if (info.is_dodge && Projectile::IsBot(info.unit)) {
        ShowDodge(info);
        return;
    }
    ShowDamageNumber(info, number, info.is_crit ? CRIT : WHITE);
}

void TipManager::ShowDamageNumber(const TookDamageInfo& info, std::string_view number, Color color) {
    PooledText* p = GetTargetPoolText(m_CurrentDamageIndex, DamageTemplate, m_DamageTextPool);
    TextRenderer2D* t = p->text.get();
    Transform* node = p->node.get();
    if (!t || !node) return;
    t->color = color;
    // Only the first same-target property of the hit box counts. A hit of 40 with a bonus of 25
    // reads "40  x25%", and a bonus below 1 leaves the bare number.
    int bonus = 0;
    if (info.hitBox && info.hitBox->Props)
        for (const auto& [kind, value] : *info.hitBox->Props)
            if (kind == PropType::AttackSameTarget) {
                bonus = value;
                break;
            }
    if (bonus >= 1) SetText(t, "{}  x{}%", number, bonus);
    else t->text.assign(number);
    // Set in both directions, because a reused text keeps the burst of its last hit and would
    // otherwise show it on an ordinary one.
    if (Transform* boom = node->Find("Boom")) boom->gameObject()->SetActive(info.is_crit);
    SpriteRenderer* icon = info.hitType == HitType::GOLD_ON_CRIT_KILL ? TakeKillIcon(node) : nullptr;
    // The position is read once, so the text rises from where the unit was hit and does not follow
    // it. The caller has already ruled out a missing unit.
    const Vector2 at = PositionOf(info.unit->transform());
    StartShow(t, node, at, at + Vector2{0, RISE}, TipType::Damage, icon, 0, Shake::Text);
}

void TipManager::ShowDodge(const TookDamageInfo& info) {
    PooledText* p = GetTargetPoolText(m_CurrentDodgeIndex, DodgeTemplate, m_DodgeTextPool);
    TextRenderer2D* t = p->text.get();
    if (!t) return;
    // The wording comes from the template; only the colour, the side and the place are set for
    // each showing.
    t->color = WHITE;
    t->align = FacesRight(info.unit) ? platform::TextAlign::Left : platform::TextAlign::Right;
    const Vector2 at = PositionOf(info.unit->transform());
    StartShow(t, p->node.get(), at, at + Vector2{0, RISE}, TipType::Dodge, nullptr, 0, Shake::Text);
}

std::vector<TipManager::ShownText> TipManager::ShownTexts() const {
    // A snapshot with plain pointers, which do not keep the objects alive, so it should be read at
    // once and not stored.
    std::vector<ShownText> out;
    for (const Animation& a : m_Animations)
        out.push_back({a.text.get(), a.node.get(), a.icon.get(), a.type, a.start, a.end});
    return out;
}

} // namespace bagfire
