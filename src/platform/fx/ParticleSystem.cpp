#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDraw.h"
#include "platform/render/Pictures.h"

namespace bagfire::platform {

namespace {
/// Every system on `go` and below it (inactive ones too), depth first as
/// GetComponentsInChildren lists them, without a list: units start and stop their
/// effects on every spawn and death, so this walk must not allocate.
template <class F>
void ForEachBelow(const GameObject& go, const F& f) {
    for (int i = 0; i < go.componentCount(); ++i)
        if (auto* ps = dynamic_cast<ParticleSystem*>(go.GetComponentAt(i))) f(*ps);
    for (Transform* child : go.transform()->children()) ForEachBelow(*child->gameObject(), f);
}
} // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer2D(o), duration(o.duration), loop(o.loop), playOnAwake(o.playOnAwake),
      startLifetimeMin(o.startLifetimeMin), startLifetimeMax(o.startLifetimeMax), startSpeedMin(o.startSpeedMin),
      startSpeedMax(o.startSpeedMax), startSizeMin(o.startSizeMin), startSizeMax(o.startSizeMax),
      startColor(o.startColor), gravity(o.gravity), spreadDegrees(o.spreadDegrees), maxParticles(o.maxParticles),
      useUnscaledTime(o.useUnscaledTime), simulateInWorld(o.simulateInWorld), rateOverTime(o.rateOverTime),
      bursts(o.bursts), shapeRadius(o.shapeRadius), colorOverLifetimeEnabled(o.colorOverLifetimeEnabled),
      colorOverLifetime(o.colorOverLifetime), onStopped(o.onStopped) {}

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren || !gameObject()) {
        PlaySelf();
        return;
    }
    ForEachBelow(*gameObject(), [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    if (!withChildren || !gameObject()) {
        StopSelf(behavior);
        return;
    }
    ForEachBelow(*gameObject(), [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::PlaySelf() {
    if (m_paused && m_playing) {
        m_paused = false;
        return;
    }
    if (m_playing && !m_stopping) return;
    m_paused = false;
    m_playing = true;
    m_stopping = false;
    ReserveForPlay();
    m_cycleTime = 0;
    m_emitDebt = 0;
    m_started = false;
    m_stopReported = false;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    if (!m_playing && m_particles.empty()) return;
    m_stopping = true;
    m_paused = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        // Nothing is left to finish: stopped at once (the stop report follows on the next step).
        m_particles.clear();
        m_playing = false;
        m_stopping = false;
    }
}

void ParticleSystem::ReserveForPlay() {
    // Room for what one cycle keeps alive at most (its bursts and what its rate emits over
    // a lifetime), once: the first emissions then never grow the list step by step, and a
    // pooled effect played again reuses it. Not the whole cap, which most looks never reach.
    if (m_particles.capacity() > 0) return;
    float expected = rateOverTime * std::max(startLifetimeMax, startLifetimeMin) + 1;
    for (const auto& b : bursts) expected += static_cast<float>(std::max(b.count, 0));
    const int room = std::min(maxParticles, static_cast<int>(std::ceil(expected)));
    if (room > 0) m_particles.reserve(static_cast<size_t>(room));
}

Vector2 ParticleSystem::Origin() const {
    if (!gameObject()) return {};
    Vector3 p = transform()->position();
    return {p.x, p.y};
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Particle p;
    float baseAngle = gameObject() ? transform()->rotation() : 0.0f;
    float angle = (baseAngle + Random::Range(-spreadDegrees * 0.5f, spreadDegrees * 0.5f)) * 3.14159265f / 180.0f;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    float radius = shapeRadius > 0 ? Random::Range(0.0f, shapeRadius) : 0.0f;
    Vector2 offset = dir * radius;
    p.position = simulateInWorld ? Origin() + offset : offset;
    p.velocity = dir * Random::Range(startSpeedMin, startSpeedMax);
    p.lifetime = std::max(1e-3f, Random::Range(startLifetimeMin, startLifetimeMax));
    p.size = Random::Range(startSizeMin, startSizeMax);
    p.color = startColor;
    m_particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    if (count > 0) m_stopReported = false;
}

void ParticleSystem::Simulate(float seconds) {
    if (m_paused) return;
    seconds = std::max(0.0f, seconds);

    // Age and move first, so particles born this frame start at the origin. One pass that
    // also closes the gaps of the dead in order: every particle's memory is touched once.
    if (!m_particles.empty()) {
        const Vector2 pull = gravity * seconds;
        Particle* out = m_particles.data();
        for (Particle *p = out, *end = out + m_particles.size(); p != end; ++p) {
            p->age += seconds;
            if (p->age >= p->lifetime) continue;
            p->velocity = p->velocity + pull;
            p->position = p->position + p->velocity * seconds;
            if (out != p) *out = *p;
            ++out;
        }
        m_particles.resize(static_cast<size_t>(out - m_particles.data()));
    }

    if (m_playing && !m_stopping) {
        float from = m_cycleTime, to = m_cycleTime + seconds;
        if (!m_started) {
            // Bursts at time 0 go out on the first step of a play.
            for (const auto& b : bursts)
                if (b.time <= 0) Emit(b.count);
            m_started = true;
        }
        float remaining = seconds;
        while (true) {
            float cycleEnd = std::min(to, duration);
            for (const auto& b : bursts)
                if (b.time > from && b.time <= cycleEnd) Emit(b.count);
            m_emitDebt += rateOverTime * std::max(0.0f, cycleEnd - from);
            int n = static_cast<int>(m_emitDebt);
            m_emitDebt -= static_cast<float>(n);
            Emit(n);
            if (to < duration) {
                m_cycleTime = to;
                break;
            }
            if (!loop) {
                m_cycleTime = duration;
                m_stopping = true;
                break;
            }
            // Next cycle: bursts at time 0 repeat.
            remaining = to - duration;
            from = 0;
            to = remaining;
            for (const auto& b : bursts)
                if (b.time <= 0) Emit(b.count);
            if (duration <= 0) break;
        }
    }
    if (m_stopping && m_particles.empty()) {
        m_playing = false;
        m_stopping = false;
    }
    if (!m_playing && m_particles.empty() && !m_stopReported) {
        m_stopReported = true;
        if (onStopped) onStopped(*this);
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    if (colorOverLifetimeEnabled) return p.color * colorOverLifetime.Evaluate(life);
    Color c = p.color;
    c.a *= 1.0f - life;
    return c;
}

void ParticleSystem::Start() {
    m_woken = true;
    if (playOnAwake && !m_playing) PlaySelf();
}

void ParticleSystem::OnEnable() {
    Renderer2D::OnEnable();
    if (m_woken && playOnAwake) PlaySelf();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::Draw(IRenderer& out, const CameraView& view) {
    Vector2 origin = simulateInWorld ? Vector2{} : Origin();
    DrawParticles(out, [&](Vector2 p) { return view.ToPixel(origin + p); }, view.pixelsPerUnit);
}

void ParticleSystem::DrawParticles(IRenderer& out, const std::function<Vector2(Vector2)>& toPixel,
                                   float pixelsPerUnit, float alpha) const {
    if (alpha <= 0) return;
    if (!sprite.empty() && !m_particles.empty()) {
        // All particles of a system in one call: their picture, tinted and sized.
        const auto picture = Pictures::Get(sprite);
        const float aspect = picture->rect.height / std::max(picture->rect.width, 1e-3f);
        float largest = 0;
        for (const auto& p : m_particles) largest = std::max(largest, p.size * pixelsPerUnit);
        Rect src;
        auto pixels = SpritePixels(out, *picture, {largest, largest * aspect}, src);
        static std::vector<SpriteQuad> quads;  // main thread only; kept between frames
        quads.clear();
        for (const auto& p : m_particles) {
            Color c = ColorOf(p);
            c.a *= alpha;
            const float w = std::max(1.0f, p.size * pixelsPerUnit), h = w * aspect;
            const Vector2 at = toPixel(p.position);
            quads.push_back({src, {at.x - w / 2, at.y - h / 2, w, h}, c});
        }
        out.DrawSprites(pixels, quads);
        return;
    }
    for (const auto& p : m_particles) {
        Color c = ColorOf(p);
        c.a *= alpha;
        out.FillCircle(toPixel(p.position), std::max(0.5f, p.size * pixelsPerUnit * 0.5f), c);
    }
}

} // namespace bagfire::platform
