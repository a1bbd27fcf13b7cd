#pragma once
// Turned sprites for the software renderer. SDL's software blitter turns a copy by
// resampling the whole source into a fresh surface on every call, which made turned
// battle sprites (shots flying at every angle, swinging blades, leaning figures) the
// bulk of a battle frame. Here a turn is resampled once per picture, look, source
// rectangle, drawn size, pivot, flip and angle (to 2.8 degrees) and kept as a texture
// that later frames copy unturned. The cache holds at most a budget of pixels; the
// entries used longest ago go first.

#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace bagfire::platform {

class Image;

class RotatedSprites {
public:
    /// Which pixels of a picture: its own, a white silhouette (flash, outline, shadow), or greys.
    enum class Look : uint8_t { Plain = 0, Mask = 1, Grey = 2 };
    /// Pixels the cache may hold (4 bytes each): 8M pixels, 32 MB; a battle frame of a
    /// thousand figures and three thousand shots fits in it (fewer would make it miss
    /// every frame, which costs more than turning each copy anew).
    static constexpr int64_t DEFAULT_BUDGET_PIXELS = 8 << 20;
    /// Turns finer than this many steps per full turn (2.8 degrees) are not told apart.
    static constexpr int ANGLE_STEPS = 128;

    /// A turned copy ready to be drawn: `texture` at `offset` from the unturned
    /// destination's top-left corner, `width` x `height` pixels.
    struct Turned {
        SDL_Texture* texture = nullptr;
        Vector2 offset;
        int width = 0, height = 0;
    };

    explicit RotatedSprites(SDL_Renderer* renderer, int64_t budgetPixels = DEFAULT_BUDGET_PIXELS);
    ~RotatedSprites();
    RotatedSprites(const RotatedSprites&) = delete;
    RotatedSprites& operator=(const RotatedSprites&) = delete;

    /// The source rectangle (`sx`, `sy`, `sw`, `sh`) of `image` in look `look`, drawn
    /// `dw` x `dh`, flipped by `flip` (SDL_RendererFlip bits) and turned `angle` degrees
    /// counter-clockwise about `pivot` (pixels from the destination's top-left). False
    /// when it cannot be made (empty or mirrored destination, no texture).
    bool Get(const Image& image, Look look, int sx, int sy, int sw, int sh, float dw, float dh, float angle,
             Vector2 pivot, int flip, Turned& out);

    /// Once a frame: the entries over the budget go, longest unused first.
    void EndFrame();
    /// Forgets every entry of the picture with that id (the picture is gone).
    void Forget(uint64_t imageId);

    int64_t pixels() const;
    int entries() const;
    long long hits() const;
    long long misses() const;

    /// One pixel in a look (the software renderer's textures use the same).
    static Color32 InLook(Color32 p, Look look);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace bagfire::platform
