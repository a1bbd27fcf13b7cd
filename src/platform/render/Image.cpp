#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cmath>

#include "platform/core/Log.h"

namespace bagfire::platform {
namespace {
std::atomic<uint64_t> g_nextImageId{1};

Color32 Darker(Color c, float f) { return Color32::From({c.r * f, c.g * f, c.b * f, c.a}); }
} // namespace

Image::Image(int width, int height, Color32 fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(g_nextImageId++),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill) {}

Image::~Image() = default;

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = c;
    ++m_version;
}

void Image::Fill(Color32 c) {
    std::fill(m_pixels.begin(), m_pixels.end(), c);
    ++m_version;
}

void Image::FillRect(int x, int y, int w, int h, Color32 c) {
    for (int j = std::max(y, 0); j < std::min(y + h, m_height); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, m_width); ++i)
            m_pixels[static_cast<size_t>(j) * static_cast<size_t>(m_width) + static_cast<size_t>(i)] = c;
    ++m_version;
}

void Image::FillCircle(float cx, float cy, float r, Color32 c) {
    for (int j = 0; j < m_height; ++j)
        for (int i = 0; i < m_width; ++i) {
            float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r)
                m_pixels[static_cast<size_t>(j) * static_cast<size_t>(m_width) + static_cast<size_t>(i)] = c;
        }
    ++m_version;
}

std::shared_ptr<Image> Image::Load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        Log::ErrorF("Image: cannot read \"{}\": {}", path, IMG_GetError());
        return nullptr;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        Log::ErrorF("Image: cannot convert \"{}\": {}", path, SDL_GetError());
        return nullptr;
    }
    auto img = std::make_shared<Image>(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            img->m_pixels[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = {
                row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    img->m_name = path;
    return img;
}

bool Image::SavePng(const std::string& path) const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(m_pixels.data()), m_width, m_height, 32,
                                                        m_width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::ErrorF("Image: cannot wrap pixels for \"{}\": {}", path, SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) Log::ErrorF("Image: cannot write \"{}\": {}", path, IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

std::shared_ptr<Image> Image::Solid(int w, int h, Color c) {
    return std::make_shared<Image>(w, h, Color32::From(c));
}

std::shared_ptr<Image> Image::Disc(int diameter, Color c) {
    auto img = std::make_shared<Image>(diameter, diameter);
    img->FillCircle(diameter / 2.0f, diameter / 2.0f, diameter / 2.0f, Color32::From(c));
    return img;
}

std::shared_ptr<Image> Image::Card(int w, int h, Color body, int border) {
    auto img = std::make_shared<Image>(w, h);
    float r = std::min(w, h) * 0.15f;
    Color32 edge = Darker(body, 0.55f), fill = Color32::From(body);
    for (int y = 0; y < img->m_height; ++y)
        for (int x = 0; x < img->m_width; ++x) {
            // Distance outside the inner rounded rectangle decides edge and corners.
            float qx = std::max(std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - r), 0.0f);
            float qy = std::max(std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - r), 0.0f);
            float d = std::sqrt(qx * qx + qy * qy) - r;  // <= 0 inside
            if (d > 0) continue;
            img->m_pixels[static_cast<size_t>(y) * static_cast<size_t>(img->m_width) + static_cast<size_t>(x)] =
                d > -border ? edge : fill;
        }
    return img;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Image> image, std::string name) {
    auto s = std::make_shared<Sprite>();
    if (image) s->rect = {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
    s->image = std::move(image);
    s->name = std::move(name);
    return s;
}

} // namespace bagfire::platform
