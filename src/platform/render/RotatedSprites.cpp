/*
 * Caches turned copies of image parts as SDL textures, so that drawing the same turn again costs a
 * lookup instead of a resampling. Get rounds size, pivot and angle into a key and, on a miss,
 * builds the copy on the CPU from those rounded values. The cache owns the textures; callers
 * borrow them. Being over budget is dealt with only in EndFrame, so a texture handed out during a
 * frame stays valid until then unless Forget is called for its image.
 */
#include "platform/render/RotatedSprites.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "platform/render/Image.h"

namespace bagfire::platform {

namespace {

/// Everything that decides a turned copy's pixels.
struct Key {
    uint64_t image = 0;
    // A new version of an image misses the copies made from the old one; those stay until they age
    // out or the image is forgotten.
    uint32_t version = 0;
    int16_t sx = 0, sy = 0, sw = 0, sh = 0;
    int16_t dw = 0, dh = 0;
    int16_t px = 0, py = 0;  ///< the pivot, in half pixels
    int16_t angle = 0;       ///< in steps of a full turn
    uint8_t look = 0, flip = 0;
    bool operator==(const Key&) const = default;
};

// Mixes in the fields that equality compares; equality alone decides a match, so a clash of hashes
// costs time but never gives a wrong copy.
struct KeyHash {
    size_t operator()(const Key& k) const {
        uint64_t h = k.image * 0x9E3779B97F4A7C15ull ^ k.version;
        for (int v : {int(k.sx), int(k.sy), int(k.sw), int(k.sh), int(k.dw), int(k.dh), int(k.px), int(k.py),
                      int(k.angle), int(k.look) << 8 | int(k.flip)})
            h = (h ^ static_cast<uint32_t>(v)) * 0x100000001B3ull;
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct Entry {
    RotatedSprites::Turned turned;
    std::list<Key>::iterator age;  ///< its place in the use order (front: used last)
};

bool Fits16(int v) { return v >= -32768 && v <= 32767; }

} // namespace

// Entries and order hold the same keys, and pixels is the sum of width times height over the
// entries. Drop and the end of Get change all three together.
struct RotatedSprites::Impl {
    SDL_Renderer* renderer = nullptr;
    int64_t budget = 0;
    int64_t pixels = 0;
    long long hits = 0, misses = 0;
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::list<Key> order;
    std::vector<Color32> scratch;  ///< the pixels of the copy being made, kept between makes

    void Drop(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
        if (it->second.turned.texture) SDL_DestroyTexture(it->second.turned.texture);
        pixels -= int64_t(it->second.turned.width) * it->second.turned.height;
        // The list node goes first, because erasing the map entry destroys the iterator that leads
        // to it.
        order.erase(it->second.age);
        entries.erase(it);
    }

    /// Resamples (bilinear, on premultiplied colours so that edges do not darken) the
    /// source rectangle, drawn `dw` x `dh`, turned `radians` about `pivot`, flipped.
    bool Make(const Image& image, Look look, int sx, int sy, int sw, int sh, float dw, float dh, float radians,
              Vector2 pivot, int flip, Turned& out) {
        // SDL turns clockwise on screen (y down) by -angle: the same turn in screen terms.
        const float c = std::cos(radians), s = std::sin(radians);
        // Turns a point about the origin, which is the pivot here. At a quarter turn (1, 0) goes
        // to (0, -1), which is upwards on screen.
        auto turn = [&](Vector2 p) { return Vector2{c * p.x + s * p.y, -s * p.x + c * p.y}; };
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (Vector2 corner : {Vector2{0, 0}, Vector2{dw, 0}, Vector2{dw, dh}, Vector2{0, dh}}) {
            const Vector2 p = turn(corner - pivot);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        // Rounds the box outwards to whole pixels. For a width of 3, pivot x 1.5 and no turn it
        // spans -1.5 to 1.5, so ox is -2, w is 4 and the offset handed out is -0.5.
        const int ox = static_cast<int>(std::floor(minX)), oy = static_cast<int>(std::floor(minY));
        const int w = static_cast<int>(std::ceil(maxX)) - ox, h = static_cast<int>(std::ceil(maxY)) - oy;
        // The product is taken in 64 bits so it cannot overflow before the test. The limit is
        // 4194304 pixels, which 2048 x 2048 just meets.
        if (w <= 0 || h <= 0 || int64_t(w) * h > (1 << 22)) return false;

        const std::vector<Color32>& src = image.pixels();
        const int iw = image.width(), ih = image.height();
        // Samples are clamped to the source rectangle as well as to the image, so neighbours on a
        // shared sheet do not bleed into the edges.
        const int x0 = std::clamp(sx, 0, iw - 1), y0 = std::clamp(sy, 0, ih - 1);
        const int x1 = std::clamp(sx + sw - 1, 0, iw - 1), y1 = std::clamp(sy + sh - 1, 0, ih - 1);
        const float scaleX = static_cast<float>(sw) / dw, scaleY = static_cast<float>(sh) / dh;
        scratch.assign(static_cast<size_t>(w) * h, Color32{0, 0, 0, 0});
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                // The pixel's centre, turned back into the unturned destination.
                const Vector2 screen{static_cast<float>(ox + i) + 0.5f, static_cast<float>(oy + j) + 0.5f};
                const Vector2 back{c * screen.x - s * screen.y, s * screen.x + c * screen.y};
                float u = back.x + pivot.x, v = back.y + pivot.y;
                // Pixels of the box outside the turned rectangle stay fully transparent.
                if (u < 0 || v < 0 || u >= dw || v >= dh) continue;
                if (flip & SDL_FLIP_HORIZONTAL) u = dw - u;
                if (flip & SDL_FLIP_VERTICAL) v = dh - v;
                // The half pixel moves from pixel edges to pixel centres. Drawing 10 source pixels
                // 20 wide, u = 0.5 gives sx - 0.25: the samples are sx - 1 and sx, and the clamp
                // makes both sx.
                const float fx = static_cast<float>(sx) + u * scaleX - 0.5f;
                const float fy = static_cast<float>(sy) + v * scaleY - 0.5f;
                const int ax = static_cast<int>(std::floor(fx)), ay = static_cast<int>(std::floor(fy));
                const float tx = fx - static_cast<float>(ax), ty = fy - static_cast<float>(ay);
                float acc[4] = {0, 0, 0, 0};
                // The low bit of k picks the left or right column, the next bit the upper or lower
                // row.
                for (int k = 0; k < 4; ++k) {
                    const int qx = std::clamp(ax + (k & 1), x0, x1), qy = std::clamp(ay + (k >> 1), y0, y1);
                    const float wgt = ((k & 1) ? tx : 1 - tx) * ((k >> 1) ? ty : 1 - ty);
                    const Color32 p = InLook(src[static_cast<size_t>(qy) * iw + qx], look);
                    // Colour counts by its alpha. Half opaque red and half clear black sum to
                    // alpha 127.5, and the division below gives back red 255 at alpha 128, not a
                    // dark red.
                    const float a = p.a * wgt;
                    acc[0] += p.r * a;
                    acc[1] += p.g * a;
                    acc[2] += p.b * a;
                    acc[3] += a;
                }
                // Nearly clear pixels are left out, which also keeps the division away from zero.
                if (acc[3] <= 0.5f) continue;
                auto channel = [](float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); };
                scratch[static_cast<size_t>(j) * w + i] = {channel(acc[0] / acc[3]), channel(acc[1] / acc[3]),
                                                           channel(acc[2] / acc[3]), channel(acc[3])};
            }
        // The surface borrows scratch's memory rather than copying it, so scratch must stay
        // untouched until the texture is made. The pitch of w * 4 needs Color32 to be four bytes
        // in r, g, b, a order.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(scratch.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return false;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        if (!texture) return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        out.texture = texture;
        out.offset = {pivot.x + static_cast<float>(ox), pivot.y + static_cast<float>(oy)};
        out.width = w;
        out.height = h;
        return true;
    }
};

RotatedSprites::RotatedSprites(SDL_Renderer* renderer, int64_t budgetPixels) : m_impl(std::make_unique<Impl>()) {
    m_impl->renderer = renderer;
    m_impl->budget = budgetPixels;
}

// Has to run while the renderer still exists, since SDL frees a renderer's textures along with it.
RotatedSprites::~RotatedSprites() {
    for (auto& [key, e] : m_impl->entries)
        if (e.turned.texture) SDL_DestroyTexture(e.turned.texture);
}

// Alpha is kept in each look, so the shape stays the same. Grey weighs the channels by brightness:
// (200, 100, 50) becomes 124.
Color32 RotatedSprites::InLook(Color32 p, Look look) {
    if (look == Look::Mask) return {255, 255, 255, p.a};
    if (look == Look::Grey) {
        const auto y = static_cast<uint8_t>(std::lround(0.299f * p.r + 0.587f * p.g + 0.114f * p.b));
        return {y, y, y, p.a};
    }
    return p;
}

bool RotatedSprites::Get(const Image& image, Look look, int sx, int sy, int sw, int sh, float dw, float dh, float angle,
                         Vector2 pivot, int flip, Turned& out) {
    // Written as a negated test so that a size that is not a number is refused too.
    if (!(dw >= 1 && dh >= 1) || sw <= 0 || sh <= 0 || image.width() <= 0 || image.height() <= 0) return false;
    Impl& r = *m_impl;
    const int idw = static_cast<int>(std::lround(dw)), idh = static_cast<int>(std::lround(dh));
    // The pivot is kept to half pixels: 7.3 doubles to 14.6, rounds to 15 and is used as 7.5.
    const int ipx = static_cast<int>(std::lround(pivot.x * 2)), ipy = static_cast<int>(std::lround(pivot.y * 2));
    float turns = angle / 360.0f;
    // Brings any angle into one turn, so -90 degrees becomes 0.75 and shares its copy with 270. An
    // angle just under a full turn may round up to ANGLE_STEPS, which the remainder takes back to
    // step 0.
    turns -= std::floor(turns);
    const int step = static_cast<int>(std::lround(turns * ANGLE_STEPS)) % ANGLE_STEPS;
    // Values beyond 16 bits would be cut in the key and could match another copy, so they are
    // refused.
    for (int v : {sx, sy, sw, sh, idw, idh, ipx, ipy})
        if (!Fits16(v)) return false;
    const Key key{image.id(),          image.version(),          int16_t(sx),  int16_t(sy),
                  int16_t(sw),         int16_t(sh),              int16_t(idw), int16_t(idh),
                  int16_t(ipx),        int16_t(ipy),             int16_t(step), static_cast<uint8_t>(look),
                  static_cast<uint8_t>(flip)};
    if (auto it = r.entries.find(key); it != r.entries.end()) {
        ++r.hits;
        // Moves the node to the front without copying it, so the iterator stored in the entry
        // stays valid.
        r.order.splice(r.order.begin(), r.order, it->second.age);
        out = it->second.turned;
        return true;
    }
    ++r.misses;
    Turned made;
    const float radians = static_cast<float>(step) * (2 * Mathf::PI / ANGLE_STEPS);
    // A failed make is not remembered: it counts as a miss and is tried again on the next call.
    if (!r.Make(image, look, sx, sy, sw, sh, static_cast<float>(idw), static_cast<float>(idh), radians,
                {ipx * 0.5f, ipy * 0.5f}, flip, made))
        return false;
    r.order.push_front(key);
    r.entries.emplace(key, Entry{made, r.order.begin()});
    r.pixels += int64_t(made.width) * made.height;
    out = made;
    return true;
}

// Drops the copies used longest ago until the rest fit. With a budget of 100000 and three copies
// of 40000 pixels, one goes and 80000 remain.
void RotatedSprites::EndFrame() {
    Impl& r = *m_impl;
    while (r.pixels > r.budget && !r.order.empty()) r.Drop(r.entries.find(r.order.back()));
}

void RotatedSprites::Forget(uint64_t imageId) {
    Impl& r = *m_impl;
    for (auto it = r.entries.begin(); it != r.entries.end();) {
        // The next position is taken first because Drop invalidates the current iterator; erasing
        // leaves the others valid.
        auto next = std::next(it);
        if (it->first.image == imageId) r.Drop(it);
        it = next;
    }
}

int64_t RotatedSprites::pixels() const { return m_impl->pixels; }
int RotatedSprites::entries() const { return static_cast<int>(m_impl->entries.size()); }
long long RotatedSprites::hits() const { return m_impl->hits; }
long long RotatedSprites::misses() const { return m_impl->misses; }

} // namespace bagfire::platform
