// The later visit's end: the boss shoots, the camera pulls in, and the character falls,
// swinging from side to side and losing its weapons, before the lobby loads.
#include <algorithm>

#include "director/cutscene/CutsceneManager.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

namespace bagfire {

using platform::Vector3;
namespace ui = platform::ui;

void CutsceneManager::BossShoots() {
    // This size lasts until the first update of the timer below, which takes over the zoom.
    if (platform::VirtualCamera* cam = VirtualCamera.get()) cam->SetOrthographicSize(900);
    // One second stands in when there is no boss figure or its animation reports no duration, so
    // that the timer and the fade have a length to run on.
    float length = 1.0f;
    if (platform::ArmatureComponent* boss = m_bossFigure.get()) {
        boss->animation().Play("Shoot", 1);
        if (boss->animation().duration() > 0) length = boss->animation().duration();
    }
    if (ui::Image* black = BlackBG.get()) ui::UITweens::Color(black, {0, 0, 0, 1}, length * 0.5f).SetTarget(this);
    m_shootTimer = platform::Timers::Register(
        length, [] {},
        [this, length](float elapsed) {
            const float r = length > 0 ? elapsed / length : 1.0f;
            // The size goes from 500 down to 400 in the first half of the shot and then stays
            // there: a ratio of 0.25 gives 450, and from 0.5 on the subtraction is capped at 100.
            if (platform::VirtualCamera* cam = VirtualCamera.get())
                cam->SetOrthographicSize(500.0f - std::min(200.0f * r, 100.0f));
            // The update keeps running after this point, so the lock lets the fall start once. For
            // a shot of 2 s that is just after 1.3 s, while the timer goes on to its end.
            if (r > 0.65f && !m_PlayerFlyLock) {
                m_PlayerFlyLock = true;
                if (ui::Image* line = RedLine.get()) line->color = platform::Color::white();
                StartFall();
            }
        },
        false, false, this);
}

void CutsceneManager::StartFall() {
    // The shot has changed the zoom since Start, so the old corners no longer match the visible
    // area. The swings and the landing spots of the weapons are computed from the new ones.
    TakeViewCorners();
    m_swingMiddle = {(m_StartPos.x + m_EndPos.x) * 0.5f, (m_StartPos.y + m_EndPos.y) * 0.5f + 100, 0};
    platform::Transform* mover = PlayerMover();
    if (ui::Image* t = Transition.get())
        ui::UITweens::Color(t, {0, 0, 0, 1}, 1.0f).SetEase(platform::Ease::InCubic).SetTarget(this);
    auto dropped = [this] {
        if (Boss) Boss->gameObject()->SetActive(false);
        // The boss's shot darkened the scene; behind the black transition it lifts, or the
        // whole fall would play under it.
        if (ui::Image* black = BlackBG.get()) black->color = {0, 0, 0, 0};
        if (FallImage) FallImage->gameObject()->SetActive(true);
        // The character waits 150 units outside the left edge, out of view, until the first swing
        // brings it in.
        if (platform::Transform* m = PlayerMover()) m->SetPosition({m_StartPos.x - 150, 0, 0});
        platform::Tween clear;
        if (ui::Image* t = Transition.get()) clear = ui::UITweens::Color(t, {0, 0, 0, 0}, 1.0f).SetTarget(this);
        auto begin = [this] {
            if (platform::Transform* image = FallImage.get())
                platform::Tweens::MoveLocalY(image, 6700, 10.0f).SetEase(platform::Ease::Linear).SetTarget(this);
            if (platform::ArmatureComponent* p = m_playerFigure.get()) p->animation().Play("Fall", 0);
            Swing();
        };
        // The tween is empty when there is no transition image; the fall then begins directly
        // instead of waiting for a callback that would not come.
        if (clear) clear.OnComplete(begin);
        else begin();
    };
    if (!mover) {
        dropped();
        return;
    }
    platform::Tweens::Move(mover, {m_StartPos.x - 150, m_EndPos.y * 0.65f, 0}, 0.65f)
        .SetTarget(this)
        .OnComplete([this, dropped] {
            // The transition runs 1 s: the drop waits for the screen to be black.
            After(0.35f, dropped);
        });
}

// Each call plays one swing and its completion calls Swing again. The counter before the increment
// runs 0 to 3 for the four swings, and the fifth call, at 4, moves the character to the middle and
// opens the menu. Without a mover the calls nest directly, and the same counter ends them.
void CutsceneManager::Swing() {
    const int before = m_FallCount++;
    platform::Transform* mover = PlayerMover();
    if (before >= SWINGS) {
        LoseWeapon(0);
        LoseWeapon(5);
        auto toMenu = [this] { EnterMeneu(); };
        if (!mover) {
            toMenu();
            return;
        }
        const Vector3 middle{(m_StartPos.x + m_EndPos.x) * 0.5f, (m_StartPos.y + m_EndPos.y) * 0.5f, 0};
        platform::Tweens::Move(mover, middle, 0.9f).SetTarget(this).OnComplete(toMenu);
        return;
    }
    isLeft = !isLeft;
    // The first swing goes to the right edge, the next to the left, and so on.
    const float edge = isLeft ? m_StartPos.x : m_EndPos.x;
    // The path dips through the raised middle point before it reaches the edge at height 0.
    m_Path = {m_swingMiddle, Vector3{edge, 0, 0}};
    auto swung = [this] {
        if (platform::Transform* p = Player.get()) {
            // Only the character itself is mirrored, not its parent, so whatever hangs beside it
            // under the parent keeps its orientation.
            const Vector3 s = p->localScale();
            p->SetLocalScale({-s.x, s.y, s.z});
        }
        // The counter is already incremented here, so the four swings drop weapons 1 to 4 and play
        // bursts 1 to 4. The final call drops weapons 0 and 5; in a scene of eight, 6 and 7 stay
        // with the character.
        LoseWeapon(static_cast<size_t>(m_FallCount));
        if (static_cast<size_t>(m_FallCount) < ParticleSystems.size())
            if (platform::ParticleSystem* ps = ParticleSystems[static_cast<size_t>(m_FallCount)].get()) ps->Play();
        Swing();
    };
    if (!mover) {
        swung();
        return;
    }
    // The mover sits at the scene's root: its local path is a world path.
    platform::Tweens::LocalPath(mover, {m_Path[0], m_Path[1]}, 0.9f).SetEase(FallCurve).SetTarget(this).OnComplete(swung);
}

void CutsceneManager::LoseWeapon(size_t index) {
    if (index >= Weapons.size()) return;
    // Recorded before the sprite is checked, so the list holds the valid indices asked for, even
    // where nothing could be moved.
    m_lost.push_back(static_cast<int>(index));
    Weapon& w = Weapons[index];
    platform::SpriteRenderer* sprite = w.Sprite.get();
    if (!sprite) return;
    platform::Transform* t = sprite->transform();
    // Detached first, or the weapon would go on following the swings of the character while its
    // own tween moves it.
    t->SetParent(nullptr, true);
    if (platform::Animator* a = w.Animator.get()) {
        // FinishEquip switched the animator off, so it has to be on again for the effect to play.
        a->SetEnabled(true);
        a->SetInteger("Value", 4);
    }
    sprite->SetSharedMaterial(m_DefaultMaterial);
    const float x = platform::Random::Range(m_StartPos.x, m_EndPos.x);
    // The target is the weapon's own object, so killing the tweens of the manager does not stop
    // this one.
    platform::Tweens::Move(t, {x, static_cast<float>(platform::Screen::height()), 0}, 2.0f).SetTarget(sprite->gameObject());
}

} // namespace bagfire
