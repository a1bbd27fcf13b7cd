#pragma once
// A small particle emitter: emits at a rate and in bursts over its duration
// (looping or not), moves each particle with its start speed and gravity, fades
// it over its lifetime and draws it as a coloured dot. All draws come from the
// game's random source, so a seeded run emits the same particles. A system on a
// UI image is simulated the same way and drawn by the UI through DrawParticles.

#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "platform/fx/Gradient.h"
#include "platform/render/Renderer2D.h"

namespace bagfire::platform {

struct Particle {
    Vector2 position;  // world units (or the UI's pixels), relative to the emitter when local
    Vector2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color = Color::white();
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Renderer2D {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& o);
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ParticleSystem>(*this); }

    // Main settings.
    float duration = 1;          // seconds of one cycle
    bool loop = false;
    bool playOnAwake = true;
    float startLifetimeMin = 0.5f, startLifetimeMax = 0.5f;
    float startSpeedMin = 1, startSpeedMax = 1;
    float startSizeMin = 1, startSizeMax = 1;
    Color startColor = Color::white();
    Vector2 gravity{0, 0};       // units per second squared
    float spreadDegrees = 360;   // emission cone about the object's right vector
    int maxParticles = 200;
    bool useUnscaledTime = false;
    bool simulateInWorld = true;  // false moves particles with the object
    // Emission.
    float rateOverTime = 10;      // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape: a circle of this radius around the object.
    float shapeRadius = 0;
    // Colour over lifetime: when enabled a particle shows its start colour times
    // the gradient at age / lifetime, in place of the plain fade-out.
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    /// The picture each particle shows, tinted by its colour and as wide as its size
    /// (sparks, smoke, flames); empty draws plain dots.
    std::string sprite;

    /// Starts a stopped (or stopping) system from the beginning of a cycle and
    /// resumes a paused one; a system already emitting carries on untouched, so
    /// asking a burning look to play every hit does not restart its bursts.
    /// With `withChildren` the particle systems below it do the same.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish unless told to clear.
    void Stop(bool withChildren, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting) { Stop(true, behavior); }
    void Pause() { m_paused = true; }
    /// Removes every live particle at once.
    void Clear() { m_particles.clear(); }
    /// Emits `count` particles now.
    void Emit(int count);

    bool isPlaying() const { return m_playing && !m_paused; }
    bool isEmitting() const { return m_playing && !m_stopping && !m_paused; }
    bool isPaused() const { return m_paused; }
    bool isStopped() const { return !m_playing && m_particles.empty(); }
    /// Playing, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    const std::vector<Particle>& particles() const { return m_particles; }
    /// Seconds into the current cycle.
    float time() const { return m_cycleTime; }
    /// The colour `p` shows now: its colour with the fade-out, or through the
    /// colour-over-lifetime gradient when that is enabled.
    Color ColorOf(const Particle& p) const;

    /// Called once when the system has stopped and its last particle died.
    std::function<void(ParticleSystem&)> onStopped;

    /// Template fields, named as the members.
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("duration", duration);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("startLifetimeMin", startLifetimeMin);
        v("startLifetimeMax", startLifetimeMax);
        v("startSpeedMin", startSpeedMin);
        v("startSpeedMax", startSpeedMax);
        v("startSizeMin", startSizeMin);
        v("startSizeMax", startSizeMax);
        ColorField(v, "startColor", startColor);
        std::pair<float, float> g{gravity.x, gravity.y};
        v("gravity", g);
        gravity = {g.first, g.second};
        v("spreadDegrees", spreadDegrees);
        v("maxParticles", maxParticles);
        v("useUnscaledTime", useUnscaledTime);
        v("simulateInWorld", simulateInWorld);
        v("rateOverTime", rateOverTime);
        std::vector<std::pair<float, int>> b;
        for (const auto& x : bursts) b.push_back({x.time, x.count});
        v("bursts", b);
        bursts.clear();
        for (const auto& [t, n] : b) bursts.push_back({t, n});
        v("shapeRadius", shapeRadius);
        v("colorOverLifetimeEnabled", colorOverLifetimeEnabled);
        // "colorOverLifetimeColors": [[time, r, g, b], ...], "colorOverLifetimeAlphas": [[time, a], ...].
        std::vector<std::tuple<float, float, float, float>> colors;
        std::vector<std::pair<float, float>> alphas;
        for (const auto& k : colorOverLifetime.colorKeys()) colors.push_back({k.time, k.color.r, k.color.g, k.color.b});
        for (const auto& k : colorOverLifetime.alphaKeys()) alphas.push_back({k.time, k.alpha});
        v("colorOverLifetimeColors", colors);
        v("colorOverLifetimeAlphas", alphas);
        std::vector<GradientColorKey> ck;
        std::vector<GradientAlphaKey> ak;
        for (const auto& [t, r, g, b] : colors) ck.push_back({{r, g, b, 1}, t});
        for (const auto& [t, a] : alphas) ak.push_back({a, t});
        colorOverLifetime.SetKeys(std::move(ck), std::move(ak));
        v("sprite", sprite);
    }

    /// Moves the system on by `seconds` (Update does it with the frame's time).
    void Simulate(float seconds);

    Rect bounds() const override { return {}; }
    void Draw(IRenderer& out, const CameraView& view) override;
    /// Draws the particles through `toPixel` (the UI passes its own mapping);
    /// `pixelsPerUnit` sizes the dots, `alpha` fades them all (the canvas groups above).
    void DrawParticles(IRenderer& out, const std::function<Vector2(Vector2)>& toPixel, float pixelsPerUnit,
                       float alpha = 1) const;

protected:
    void Start() override;
    /// A look with playOnAwake plays again each time its object comes back into
    /// use (a pooled effect is re-activated); the first time waits for Start, so
    /// settings made in code right after adding the component still count.
    void OnEnable() override;
    void Update() override;

private:
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void EmitOne();
    void ReserveForPlay();
    Vector2 Origin() const;

    std::vector<Particle> m_particles;
    float m_cycleTime = 0;
    float m_emitDebt = 0;
    bool m_playing = false, m_stopping = false, m_paused = false;
    bool m_started = false;
    bool m_stopReported = true;
    bool m_woken = false;  // Start has run: later enables are re-activations
};

} // namespace bagfire::platform
