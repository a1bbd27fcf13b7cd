/*
 * Plays the scripted cutscene as a chain of timers, tweens and coroutines, where each step starts
 * the next from its completion callback. Start reads the stored flag once, saves the dialogue
 * lines, hides the bubbles, builds the figures and measures the view, then picks one of two
 * scripts a second later. The first script leads through EquipWeapon and BossReply to EnterFight,
 * the second through BossShoots to the fall and the menu. Callbacks capture the raw object
 * pointer, so timers and tweens are tied to this component and stopped in OnDestroy.
 */
#include "director/cutscene/CutsceneManager.h"

#include "data/content/GameData.h"
#include "data/content/WeaponCard.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/PlayerPrefs.h"

namespace bagfire {

using platform::Vector3;

namespace {

/// The first `count` characters of a UTF-8 line (a typed line never cuts a character).
std::string Utf8Prefix(const std::string& s, size_t count) {
    // The lead byte gives the width of a character, so the index jumps from one character start to
    // the next. For "é!" and a count of 1, the byte 0xC3 shifted right by 5 is 6, the index
    // becomes 2, and both bytes of "é" are kept.
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < count; ++n) {
        const auto c = static_cast<unsigned char>(s[i]);
        i += c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    }
    // A line that ends inside a character can push the index past the end, hence the clamp.
    return s.substr(0, std::min(i, s.size()));
}

// Counts the bytes that are not UTF-8 continuation bytes. For valid text this matches the steps of
// Utf8Prefix, so typing up to this length reaches the end of the line.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

} // namespace

// A missing key reads as 0, so a fresh store counts as a first visit.
bool CutsceneManager::IsFirstEnterGame() { return platform::PlayerPrefs::GetInt(FirstEnterCutscene, 0) == 0; }
bool CutsceneManager::IsFirstFightOver() { return platform::PlayerPrefs::GetInt(FirstFightOver, 0) == 0; }

platform::ArmatureAnimation* CutsceneManager::Anim(const platform::Ref<platform::ArmatureComponent>& figure) const {
    platform::ArmatureComponent* f = figure.get();
    return f ? &f->animation() : nullptr;
}

// Prefers the parent, because the weapons and bubbles can hang beside the character under it and
// have to travel along. A character without a parent is moved itself; null means there is nothing
// to move, and callers then go straight to the next step.
platform::Transform* CutsceneManager::PlayerMover() const {
    platform::Transform* p = Player.get();
    if (!p) return nullptr;
    return p->parent() ? p->parent() : p;
}

// The handle is kept so that OnDestroy can cancel a step still waiting. Fired handles stay in the
// list until the component goes.
void CutsceneManager::After(float seconds, std::function<void()> fn) {
    m_timers.push_back(platform::Timers::Register(seconds, std::move(fn), {}, false, false, this));
}

void CutsceneManager::OnDestroy() {
    for (auto& t : m_timers) t.Cancel();
    m_replyChain.Cancel();
    m_shootTimer.Cancel();
    // This reaches the tweens whose target is this component, so a new tween with a callback into
    // it needs SetTarget(this).
    platform::Tweens::Kill(this);
}

// Stores the bottom left and top right of the view in world units. Without a camera it assumes a
// view of 720 by 1280 around the origin. The result holds for the current zoom only, which is why
// StartFall measures again.
void CutsceneManager::TakeViewCorners() {
    platform::Camera* cam = Camera ? Camera.get() : platform::Camera::main();
    if (!cam) {
        m_StartPos = {-360, -640, 0};
        m_EndPos = {360, 640, 0};
        return;
    }
    m_StartPos = cam->ViewportToWorldPoint({0, 0, 0});
    m_EndPos = cam->ViewportToWorldPoint({1, 1, 0});
}

void CutsceneManager::CreateUnit() {
    if (Player) {
        m_playerFigure = ExtensionsStatic::CreateArmature(PLAYER_FIGURE, Player->gameObject(), FIGURE_SCALE, false, true, "Player", 0);
        if (auto* a = Anim(m_playerFigure)) a->Play("Idle", 0);
    }
    if (Boss) {
        m_bossFigure = ExtensionsStatic::CreateArmature(BOSS_FIGURE, Boss->gameObject(), 100, false, false, "Player", 0);
        if (auto* a = Anim(m_bossFigure)) a->Play("Idle", 0);
    }
    // Start must have set the flag before this call; on a later visit the monsters get no figures.
    if (!m_FirstEnter) return;
    // The list keeps the indices of Monsters. An entry without a transform or a name stays empty,
    // and BossReply skips it.
    m_monsterFigures.assign(Monsters.size(), {});
    for (size_t i = Monsters.size(); i-- > 0;) {
        if (!Monsters[i] || i >= MonsterNames.size()) continue;
        m_monsterFigures[i] =
            ExtensionsStatic::CreateArmature(MonsterNames[i], Monsters[i]->gameObject(), 100, false, false, "Player", 0);
        if (auto* a = Anim(m_monsterFigures[i])) a->Play("Idle", 0);
    }
}

void CutsceneManager::Start() {
    m_FirstEnter = IsFirstEnterGame();
    // TypeLine clears the text before it types, so the authored line has to be saved first. A line
    // that is already filled in is kept.
    for (Dialogue& d : PlayerDialogues)
        if (d.line.empty() && d.text) d.line = d.text->text;
    for (Dialogue& d : BossDialogues)
        if (d.line.empty() && d.text) d.line = d.text->text;
    for (size_t i = 0; i < PlayerDialogues.size(); ++i) ShowBubble(PlayerDialogues, i, false);
    for (size_t i = 0; i < BossDialogues.size(); ++i) ShowBubble(BossDialogues, i, false);
    for (const Weapon& w : Weapons)
        if (!WeaponIndexValid(w.ID))
            platform::Log::WarningF("CutsceneManager: the weapon index {} is not in the content; that weapon keeps its look",
                                    w.ID);
    CreateUnit();
    TakeViewCorners();
    if (!m_FirstEnter) {
        // The character stands 150 units inside the left edge, where the walk of the first visit
        // ends: -210 for a left edge at -360.
        if (platform::Transform* mover = PlayerMover()) mover->SetPosition({m_StartPos.x + 150, 0, 0});
        // Arms the character at once, without the effect animation and without an answer from the
        // boss.
        for (size_t i = 0; i < Weapons.size(); ++i) FinishEquip(i);
    }
    if (Boss && Boss->parent()) Boss->parent()->SetPosition({m_EndPos.x - 90, -30, 0});
    After(1.0f, [this] {
        if (m_FirstEnter) FirstVariant();
        else SecondVariant();
    });
}

// An index beyond the list or a bubble that is gone is ignored, so the scripts can name fixed
// indices even for a scene with fewer bubbles.
void CutsceneManager::ShowBubble(std::vector<Dialogue>& list, size_t index, bool shown) {
    if (index >= list.size()) return;
    if (platform::GameObject* bubble = list[index].Object.get()) bubble->SetActive(shown);
}

platform::Tween CutsceneManager::TypeLine(std::vector<Dialogue>& list, size_t index, std::function<void()> done) {
    // With no text to type, the callback runs at once and the returned tween is empty, so the
    // script goes on instead of stopping here.
    if (index >= list.size() || !list[index].text) {
        if (done) done();
        return {};
    }
    platform::Ref<platform::TextRenderer2D> text = list[index].text;
    const std::string line = list[index].line;
    text->text.clear();
    const float length = static_cast<float>(Utf8Length(line));
    // The tween counts characters over a fixed time, so longer lines type faster: 60 characters
    // appear at 20 per second. The fraction is dropped, so 7.9 shows seven characters.
    return platform::Tweens::Value(0.0f, length, TYPE_SECONDS,
                            [text, line](float n) {
                                if (platform::TextRenderer2D* t = text.get()) t->text = Utf8Prefix(line, static_cast<size_t>(n));
                            })
        .SetTarget(this)
        .OnComplete([text, line, done] {
            if (platform::TextRenderer2D* t = text.get()) t->text = line;
            if (done) done();
        });
}

// ---- The first visit.

void CutsceneManager::FirstVariant() {
    platform::Transform* mover = PlayerMover();
    if (auto* a = Anim(m_playerFigure)) a->Play("Walk2", 0);
    // Runs when the walk ends, or immediately when there is nothing to move.
    auto arrived = [this] {
        if (auto* a = Anim(m_playerFigure)) a->Play("Idle", 0);
        ShowBubble(BossDialogues, 0, true);
        After(0.5f, [this] {
            ShowBubble(PlayerDialogues, 0, true);
            TypeLine(PlayerDialogues, 0, [this] {
                After(1.0f, [this] {
                    ShowBubble(PlayerDialogues, 0, false);
                    if (Weapons.empty()) BossReply();  // nothing to equip: the scene goes on
                    // The tasks run side by side; the wait at the start of EquipWeapon spreads
                    // them out.
                    for (size_t i = 0; i < Weapons.size(); ++i) StartTask(EquipWeapon(i, true));
                });
            });
        });
    };
    if (!mover) {
        arrived();
        return;
    }
    platform::Tweens::Move(mover, {m_StartPos.x + 150, 0, 0}, 0.5f).SetTarget(this).OnComplete(arrived);
}

platform::Task CutsceneManager::EquipWeapon(size_t index, bool animate) {
    if (animate) {
        // Weapon 3 waits 0.3 s, then 1.95 s for its effect, and is equipped 2.25 s after the
        // start.
        co_await platform::WaitForSeconds(0.1f * static_cast<float>(index));
        if (index < Weapons.size())
            if (platform::Animator* a = Weapons[index].Animator.get()) a->SetInteger("Value", 4);
        co_await platform::WaitForSeconds(EQUIP_SECONDS);
    }
    FinishEquip(index);
    if (animate) OnWeaponEquipped(index);
}

// Ends the effect and gives the sprite its outline and picture. A missing sprite or content
// returns early and leaves the counter alone, but EquipWeapon still calls OnWeaponEquipped, so the
// script moves on.
void CutsceneManager::FinishEquip(size_t index) {
    if (index >= Weapons.size()) return;
    Weapon& w = Weapons[index];
    if (platform::Animator* a = w.Animator.get()) a->SetEnabled(false);
    platform::SpriteRenderer* sprite = w.Sprite.get();
    if (!sprite) return;
    // One field serves all the weapons and is read before the outline replaces the material.
    // LoseWeapon puts this material back, so a second call for the same sprite would store the
    // outline instead.
    m_DefaultMaterial = sprite->sharedMaterial();
    auto content = GameData::Instance();
    if (!content) return;
    auto outline = std::make_shared<platform::Material>(content->OutLineMaterial.empty() ? "Outline"
                                                                                       : content->OutLineMaterial);
    outline->SetColor("_lineColor", content->GetLevelTextColor(3, 1));
    sprite->SetSharedMaterial(outline);
    if (WeaponIndexValid(w.ID))
        sprite->SetPicture(content->AllWeapon[static_cast<size_t>(w.ID)]->InGameSpritePath);
    ++m_equipped;
}

void CutsceneManager::OnWeaponEquipped(size_t index) {
    // The boss answers the weapons of index 5 and up; a scene with fewer weapons has it
    // answer the last, so that the fight is always reached.
    const bool last = index + 1 == Weapons.size();
    // With eight weapons, indices 5, 6 and 7 each bring an answer, 0.1 s apart; with three weapons
    // only index 2 does.
    if (static_cast<int>(index) >= BOSS_REPLY_WEAPON || last) BossReply();
}

void CutsceneManager::BossReply() {
    ++m_bossReplies;
    ShowBubble(BossDialogues, 0, false);
    ShowBubble(BossDialogues, 1, true);
    m_bossLine.Kill();  // a newer answer restarts the line
    m_bossLine = TypeLine(BossDialogues, 1, {});
    // One chain to the fight, restarted by each answer: the fight is entered once.
    m_replyChain.Cancel();
    // With eight weapons the last answer comes 2.65 s after equipping starts, so the monsters
    // shoot at 3.65 s and the fight is entered at 4.65 s.
    m_replyChain = platform::Timers::Register(
        1.0f,
        [this] {
            ShowBubble(BossDialogues, 1, false);
            for (auto& figure : m_monsterFigures)
                if (platform::ArmatureComponent* f = figure.get()) {
                    f->animation().timeScale = 0.25f;
                    f->animation().Play("Shoot", 0);
                }
            // The second step reuses the same handle, so one Cancel stops the chain whichever step
            // is waiting.
            m_replyChain = platform::Timers::Register(1.0f, [this] { EnterFight(); }, {}, false, false, this);
        },
        {}, false, false, this);
}

// ---- The later visit.

void CutsceneManager::SecondVariant() {
    // Stored before the script plays, so leaving the scene halfway still counts.
    platform::PlayerPrefs::SetInt(FirstFightOver, 1);
    // With the texts present, the shot comes 0.5 + 3 + 3 + 1 = 7.5 s after this point.
    After(0.5f, [this] {
        ShowBubble(PlayerDialogues, 1, true);
        TypeLine(PlayerDialogues, 1, [this] {
            ShowBubble(PlayerDialogues, 1, false);
            ShowBubble(BossDialogues, 2, true);
            TypeLine(BossDialogues, 2, [this] {
                After(1.0f, [this] {
                    ShowBubble(BossDialogues, 2, false);
                    BossShoots();
                });
            });
        });
    });
}

} // namespace bagfire
