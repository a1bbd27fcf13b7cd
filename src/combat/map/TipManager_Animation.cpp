// The life of one floating text: it grows to full size while it travels 60 units
// (0.3 s, easing out), shakes about where it arrived (0.4 s, strength 5, or 4 for the
// harvest and stat texts, fading), then shrinks to nothing (0.3 s) and is free again.
#include <cmath>

#include "combat/map/TipManager.h"
#include "combat/projectiles/Placement.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"

namespace bagfire {

using platform::Transform;
using platform::Vector2;

namespace {

constexpr float SHOW_SECONDS = 0.3f;
constexpr float SHAKE_SECONDS = 0.4f;
constexpr float SHRINK_SECONDS = 0.3f;
constexpr float TEXT_SHAKE = 5;
constexpr float CANVAS_SHAKE = 4;
constexpr float SHAKE_RANDOMNESS = 90;

float Eased(float t) { return platform::Easing::Evaluate(platform::Ease::OutQuad, platform::Mathf::Clamp01(t)); }

void Place(Transform* node, Vector2 p) { SetWorldPosition(*node, {p.x, p.y, 0}); }

void Scale(Transform* node, float s) { node->SetLocalScale({s, s, s > 0 ? 1.0f : 0.0f}); }

} // namespace

void TipManager::StartShow(platform::TextRenderer2D* text, Transform* node, Vector2 start, Vector2 end, TipType type,
                           platform::SpriteRenderer* icon, float delay, Shake shake) {
    if (!text || !node) return;
    // A text shown again while it still moves (the single level-up and harvest texts)
    // starts over; its earlier showing ends here and leaves the count.
    for (size_t i = 0; i < m_Animations.size(); ++i)
        if (m_Animations[i].node.get() == node) {
            FinishAnimation(m_Animations[i]);
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    ++m_CurrentNumberOfTexts;
    Animation a;
    a.node = node;
    a.text = text;
    a.icon = icon;
    a.type = type;
    a.shake = shake;
    a.delay = delay;
    a.phase = delay > 0 ? Phase::Waiting : Phase::Showing;
    a.start = start;
    a.end = end;
    Place(node, start);
    if (icon) Scale(icon->transform(), 0);
    m_Animations.push_back(std::move(a));
}

void TipManager::Update() {
    const float dt = platform::Time::deltaTime();
    for (size_t i = 0; i < m_Animations.size();) {
        Animation& a = m_Animations[i];
        if (!a.node) {
            // Its object is gone (the scene going away): nothing to show any more.
            --m_CurrentNumberOfTexts;
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        StepAnimation(a, dt);
        if (a.phase == Phase::Shrinking && a.time >= SHRINK_SECONDS) {
            FinishAnimation(a);
            m_Animations.erase(m_Animations.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void TipManager::StepAnimation(Animation& a, float dt) {
    Transform* node = a.node.get();
    a.time += dt;
    switch (a.phase) {
        case Phase::Waiting:
            if (a.time < a.delay) return;
            a.time -= a.delay;
            a.phase = Phase::Showing;
            [[fallthrough]];
        case Phase::Showing: {
            const float k = Eased(a.time / SHOW_SECONDS);
            Scale(node, k);
            Place(node, a.start + (a.end - a.start) * k);
            if (a.time < SHOW_SECONDS) return;
            Scale(node, 1);
            Place(node, a.end);
            if (a.shake == Shake::Text && a.icon) Scale(a.icon->transform(), 1);
            a.time -= SHOW_SECONDS;
            BeginShake(a);
            [[fallthrough]];
        }
        case Phase::Shaking: {
            if (a.time < SHAKE_SECONDS) {
                // Along the shake's points, one leg after another, ending where it began.
                const float pos = a.time / SHAKE_SECONDS * static_cast<float>(SHAKE_POINTS);
                const int leg = std::min(static_cast<int>(pos), SHAKE_POINTS - 1);
                const Vector2 from = leg == 0 ? Vector2{} : a.shakePoints[static_cast<size_t>(leg - 1)];
                const Vector2 to = a.shakePoints[static_cast<size_t>(leg)];
                Place(node, a.shakeOrigin + Vector2::Lerp(from, to, pos - static_cast<float>(leg)));
                return;
            }
            Place(node, a.shakeOrigin);
            a.time -= SHAKE_SECONDS;
            a.phase = Phase::Shrinking;
            [[fallthrough]];
        }
        case Phase::Shrinking:
            Scale(node, 1 - Eased(a.time / SHRINK_SECONDS));
            if (a.time >= SHRINK_SECONDS) Scale(node, 0);
            return;
    }
}

void TipManager::BeginShake(Animation& a) {
    a.phase = Phase::Shaking;
    a.shakeOrigin = a.end;
    const float strength = a.shake == Shake::Text ? TEXT_SHAKE : CANVAS_SHAKE;
    float angle = m_ShakeRandom.Range(0.0f, 360.0f);
    for (int i = 0; i < SHAKE_POINTS - 1; ++i) {
        // Each move turns about half a circle, and fades toward the end.
        if (i > 0) angle = angle - 180.0f + m_ShakeRandom.Range(-SHAKE_RANDOMNESS, SHAKE_RANDOMNESS);
        const float s = strength * (1.0f - static_cast<float>(i) / static_cast<float>(SHAKE_POINTS - 1));
        const float rad = angle * platform::Mathf::Deg2Rad;
        a.shakePoints[static_cast<size_t>(i)] = {std::cos(rad) * s, std::sin(rad) * s};
    }
    a.shakePoints[SHAKE_POINTS - 1] = {};
}

void TipManager::FinishAnimation(Animation& a) {
    --m_CurrentNumberOfTexts;
    if (Transform* node = a.node.get()) Scale(node, 0);
    // The icon stays under the text, clear, until it is taken again.
    if (platform::SpriteRenderer* icon = a.icon.get()) {
        icon->SetColor({0, 0, 0, 0});
        if (!m_DamageKillIcon.Contains(icon)) m_DamageKillIcon.Push(icon);
    }
}

} // namespace bagfire
