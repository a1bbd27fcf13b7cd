/*
 * Splits an image region into the pixels a dissolve keeps and those on its burning edge, and
 * caches the pair. Of rounds factor, width and region first, so nearby requests share one key,
 * then asks UIDissolve about each pixel on a miss. White images for placeholders sit in the same
 * cache object but are kept by size.
 */
#include "platform/ui/DissolveMask.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/core/Reset.h"
#include "platform/fx/UIEffects.h"
#include "platform/render/Image.h"

namespace bagfire::platform::ui {

namespace {

// Image id and version, region, factor step, width step.
using Key = std::tuple<uint64_t, uint32_t, int, int, int, int, int, int>;

// The pixel count adds each region's area once, although a mask holds two images of that area. It
// must change together with the masks map.
struct Cache {
    std::map<Key, DissolveMask> masks;
    size_t pixels = 0;
    std::map<std::pair<int, int>, std::shared_ptr<Image>> whites;
};

Cache& TheCache() {
    static auto* c = [] {
        auto* x = new Cache();
        RegisterReset("ui.dissolveMask", [] { TheCache() = {}; });
        return x;
    }();
    return *c;
}

constexpr int MAX_WHITE = 256;

} // namespace

DissolveMask DissolveMask::Of(const std::shared_ptr<Image>& image, const Rect& region, float factor, float width) {
    if (!image) return {};
    // Factor 0.3 gives 19.2, so step 19, and the mask is made at 19/64 = 0.296875. From 127/128
    // upwards the step rounds to 64, which counts as fully dissolved.
    const int step = static_cast<int>(std::lround(Mathf::Clamp01(factor) * STEPS));
    if (step >= STEPS) return {};
    const int widthStep = static_cast<int>(std::lround(Mathf::Clamp01(width) * STEPS));
    const int x0 = std::clamp(static_cast<int>(std::lround(region.x)), 0, image->width());
    const int y0 = std::clamp(static_cast<int>(std::lround(region.y)), 0, image->height());
    // The lower bound is x0, so the width can't go negative; a region wholly right of the image
    // gets width 0 and returns empty.
    const int x1 = std::clamp(static_cast<int>(std::lround(region.xMax())), x0, image->width());
    const int y1 = std::clamp(static_cast<int>(std::lround(region.yMax())), y0, image->height());
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return {};

    Cache& cache = TheCache();
    // The version is part of the key, so an image whose version moves on gets new masks.
    const Key key{image->id(), image->version(), x0, y0, w, h, step, widthStep};
    if (auto it = cache.masks.find(key); it != cache.masks.end()) return it->second;
    const size_t area = static_cast<size_t>(w) * static_cast<size_t>(h);
    // Everything goes at once, with no ordering by age. Masks already handed out live on through
    // their shared pointers.
    if (cache.masks.size() >= MAX_CACHED || cache.pixels + area > MAX_CACHED_PIXELS) {
        cache.masks.clear();
        cache.pixels = 0;
    }

    UIDissolve d;
    d.SetEffectFactor(static_cast<float>(step) / STEPS);
    d.width = static_cast<float>(widthStep) / STEPS;
    std::vector<Color32> body(static_cast<size_t>(w) * h, Color32{0, 0, 0, 0});
    std::vector<Color32> edge(body.size(), Color32{0, 0, 0, 0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // uv from the region's lower left, at the pixel's centre.
            const Vector2 uv{(static_cast<float>(x) + 0.5f) / w, 1.0f - (static_cast<float>(y) + 0.5f) / h};
            // A skipped pixel stays transparent in both images; a kept one goes into exactly one
            // of them.
            if (!d.Shows(uv)) continue;
            const Color32 p = image->GetPixel(x0 + x, y0 + y);
            const size_t i = static_cast<size_t>(y) * w + x;
            if (d.Burns(uv)) edge[i] = {255, 255, 255, p.a};
            else body[i] = p;
        }
    DissolveMask out;
    out.body = std::make_shared<Image>(w, h, std::move(body));
    out.edge = std::make_shared<Image>(w, h, std::move(edge));
    cache.masks.emplace(key, out);
    cache.pixels += area;
    return out;
}

std::shared_ptr<Image> DissolveMask::White(int width, int height) {
    // Sizes are held to 1 to 256 per side, so a request for 1000 by 0 gives a 256 by 1 image.
    const std::pair<int, int> size{std::clamp(width, 1, MAX_WHITE), std::clamp(height, 1, MAX_WHITE)};
    auto& slot = TheCache().whites[size];
    if (!slot) slot = Image::Solid(size.first, size.second, Color::white());
    return slot;
}

size_t DissolveMask::CachedCount() { return TheCache().masks.size(); }

} // namespace bagfire::platform::ui
