/*
 * Keeps images as rows of RGBA pixels in ordinary memory and produces them from files, SDL
 * surfaces, rendered text or simple drawn shapes. Whatever SDL decodes or renders goes through
 * ImageFromSurface, which copies it into a new Image, so no SDL surface outlives the call that
 * made it. Drawing methods clip to the image and raise m_version when they are done, which
 * together with the id tells a holder of an older copy that it is stale. LabelledCard chains the
 * rest: Card draws the background, Label the text, and Blit blends one onto the other.
 */
#include "platform/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <atomic>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/SurfacePixels.h"

namespace bagfire::platform {
namespace {
// Both constructors draw from this counter. The increment is atomic, so images built on different
// threads still get different ids, and counting starts at 1.
std::atomic<uint64_t> g_nextImageId{1};

// Scales only the colour channels; alpha is passed through, so a translucent body gets an equally
// translucent edge.
Color32 Darker(Color c, float f) { return Color32::From({c.r * f, c.g * f, c.b * f, c.a}); }
} // namespace

// Sizes below 1 become 1, so an image has at least one pixel. m_width and m_height are declared
// before m_pixels and are therefore already clamped when the buffer is sized from them.
Image::Image(int width, int height, Color32 fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(g_nextImageId++),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), fill) {}

Image::Image(int width, int height, std::vector<Color32> pixels)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(g_nextImageId++), m_pixels(std::move(pixels)) {
    // The index arithmetic in the other methods relies on exactly width times height entries,
    // whatever count the caller passed.
    m_pixels.resize(static_cast<size_t>(m_width) * static_cast<size_t>(m_height));
}

Image::~Image() = default;

Color32 Image::GetPixel(int x, int y) const {
    // Reading outside the image gives transparent black instead of failing.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {0, 0, 0, 0};
    // Pixels lie row after row: in an image 4 wide, (1, 2) is entry 2 * 4 + 1 = 9.
    return m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)];
}

void Image::SetPixel(int x, int y, Color32 c) {
    // A write outside is dropped before the version moves, so it causes no needless upload.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)] = c;
    ++m_version;
}

bool Image::CopyPixelsFrom(const Image& src) {
    if (src.m_width != m_width || src.m_height != m_height) return false;
    // Only the pixels are taken over; this image keeps its own id and name, and the raised version
    // announces the new content.
    m_pixels = src.m_pixels;
    ++m_version;
    return true;
}

void Image::Fill(Color32 c) {
    std::fill(m_pixels.begin(), m_pixels.end(), c);
    ++m_version;
}

void Image::FillRect(int x, int y, int w, int h, Color32 c) {
    // The loop bounds do the clipping: x = -2 with w = 5 paints columns 0 to 2. A negative width
    // or height paints nothing.
    for (int j = std::max(y, 0); j < std::min(y + h, m_height); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, m_width); ++i)
            m_pixels[static_cast<size_t>(j) * static_cast<size_t>(m_width) + static_cast<size_t>(i)] = c;
    ++m_version;
}

void Image::FillCircle(float cx, float cy, float r, Color32 c) {
    for (int j = 0; j < m_height; ++j)
        for (int i = 0; i < m_width; ++i) {
            // Measured from the pixel's centre, hence the half. With centre (2, 2) and radius 2,
            // pixel (0, 0) is 1.5 away on both axes, and 4.5 > 4 leaves it out.
            float dx = i + 0.5f - cx, dy = j + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r)
                m_pixels[static_cast<size_t>(j) * static_cast<size_t>(m_width) + static_cast<size_t>(i)] = c;
        }
    ++m_version;
}

// The caller keeps ownership of the surface passed in; only the converted copy is freed here. Null
// in gives null out, so a failed load can be passed straight on.
std::shared_ptr<Image> ImageFromSurface(void* surface) {
    auto* raw = static_cast<SDL_Surface*>(surface);
    if (!raw) return nullptr;
    // RGBA32 means the bytes r, g, b, a in memory order on every platform, which is what the byte
    // reads below depend on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return nullptr;
    std::vector<Color32> px(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // SDL may pad its rows, so each one is found through pitch rather than width times 4.
        auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            px[static_cast<size_t>(y) * static_cast<size_t>(s->w) + static_cast<size_t>(x)] = {
                row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    SDL_UnlockSurface(s);
    auto img = std::make_shared<Image>(s->w, s->h, std::move(px));
    SDL_FreeSurface(s);
    return img;
}

std::shared_ptr<Image> Image::Load(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        Log::ErrorF("Image: cannot read \"{}\": {}", path, IMG_GetError());
        return nullptr;
    }
    auto img = ImageFromSurface(raw);
    // The image holds its own copy of the pixels by now, so the surface is released before the
    // result is checked and neither outcome leaks it.
    SDL_FreeSurface(raw);
    if (!img) {
        Log::ErrorF("Image: cannot convert \"{}\": {}", path, SDL_GetError());
        return nullptr;
    }
    img->m_name = path;
    return img;
}

bool Image::SavePng(const std::string& path) const {
    // The surface borrows m_pixels without copying, and SDL_FreeSurface leaves such borrowed
    // memory alone. The row length of m_width * 4 requires Color32 to stay four packed bytes in r,
    // g, b, a order. The const_cast is there because SDL takes a non-const pointer.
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
    // Centre and radius are half the diameter, so the disc touches all four sides; the corners
    // keep the constructor's transparent fill.
    img->FillCircle(diameter / 2.0f, diameter / 2.0f, diameter / 2.0f, Color32::From(c));
    return img;
}

std::shared_ptr<Image> Image::Card(int w, int h, Color body, int border) {
    auto img = std::make_shared<Image>(w, h);
    // The corner radius is 15% of the shorter side: a card of 100 by 60 gets 9 pixels.
    float r = std::min(w, h) * 0.15f;
    Color32 edge = Darker(body, 0.55f), fill = Color32::From(body);
    for (int y = 0; y < img->m_height; ++y)
        for (int x = 0; x < img->m_width; ++x) {
            // Distance outside the inner rounded rectangle decides edge and corners.
            float qx = std::max(std::fabs(x + 0.5f - w / 2.0f) - (w / 2.0f - r), 0.0f);
            // Both terms are zero until the pixel passes the corner centres. On a 100 by 60 card,
            // pixel (0, 30) has qx = 49.5 - 41 = 8.5 and qy = 0, so d = -0.5 and it is edge; pixel
            // (4, 30) has d = -4.5 and is fill; pixel (0, 0) has d of about 3 and stays
            // transparent.
            float qy = std::max(std::fabs(y + 0.5f - h / 2.0f) - (h / 2.0f - r), 0.0f);
            float d = std::sqrt(qx * qx + qy * qy) - r;  // <= 0 inside
            if (d > 0) continue;
            img->m_pixels[static_cast<size_t>(y) * static_cast<size_t>(img->m_width) + static_cast<size_t>(x)] =
                d > -border ? edge : fill;
        }
    return img;
}

std::shared_ptr<Image> Image::Label(std::string_view text, int pixelHeight) {
    // Initialisation is tried once, on the first call, and skipped if SDL_ttf is already running.
    // A failure is remembered, so later calls return null too.
    static bool ttf = TTF_WasInit() || TTF_Init() == 0;
    if (!ttf) {
        Log::ErrorF("Image: no labels, SDL_ttf failed: {}", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", std::clamp(pixelHeight, 4, 512));
    if (!font) {
        Log::ErrorF("Image: cannot open the label font: {}", TTF_GetError());
        return nullptr;
    }
    // SDL_ttf refuses text of zero width, so an empty label is rendered as one space. The copy
    // also supplies the terminating zero that a string_view lacks.
    std::string s(text.empty() ? " " : text);
    // Rendered in white so that the tint given to Blit becomes the text colour unchanged.
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!raw) return nullptr;
    auto img = ImageFromSurface(raw);
    SDL_FreeSurface(raw);
    if (!img) return nullptr;
    img->SetName(s);
    return img;
}

void Image::Blit(const Image& src, int ox, int oy, Color tint) {
    Color32 t = Color32::From(tint);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            int dx = ox + x, dy = oy + y;
            if (dx < 0 || dy < 0 || dx >= m_width || dy >= m_height) continue;
            Color32 s = src.GetPixel(x, y);
            // Source alpha and tint alpha multiply: half of each leaves a quarter.
            float a = (s.a / 255.0f) * (t.a / 255.0f);
            if (a <= 0) continue;
            Color32& d = m_pixels[static_cast<size_t>(dy) * static_cast<size_t>(m_width) + static_cast<size_t>(dx)];
            // The tint scales the source channel, then a blends it over the destination: source
            // 255, tint 128, destination 0 and a = 0.5 give 64.
            auto mix = [a](uint8_t sv, uint8_t tv, uint8_t dv) {
                float v = sv * (tv / 255.0f);
                return static_cast<uint8_t>(std::lround(v * a + dv * (1 - a)));
            };
            d = {mix(s.r, t.r, d.r), mix(s.g, t.g, d.g), mix(s.b, t.b, d.b),
                 static_cast<uint8_t>(std::lround(255 * a + d.a * (1 - a)))};
        }
    ++m_version;
}

std::shared_ptr<Image> Image::LabelledCard(int w, int h, Color body, std::string_view label, Color textColor) {
    auto card = Card(w, h, body);
    if (label.empty()) return card;
    // A third of the card's height, kept between 8 and 48 pixels.
    int size = std::max(8, std::min(h / 3, 48));
    auto text = Label(label, size);
    // Shrink long labels until they fit the card.
    while (text && text->width() > w - 8 && size > 8) {
        // Integer steps of three quarters, from 48 through 36, 27, 20, 15 and 11 to 8, where the
        // loop stops. A label still too wide then gets a negative offset, and Blit clips it on
        // both sides.
        size = size * 3 / 4;
        text = Label(label, size);
    }
    // Without a usable font the card is returned bare rather than not at all.
    if (text) card->Blit(*text, (w - text->width()) / 2, (h - text->height()) / 2, textColor);
    return card;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Image> image, std::string name) {
    auto s = std::make_shared<Sprite>();
    // The size must be read before the pointer is moved into the sprite below. A null image leaves
    // rect at its default.
    if (image) s->rect = {0, 0, static_cast<float>(image->width()), static_cast<float>(image->height())};
    s->image = std::move(image);
    s->name = std::move(name);
    return s;
}

Rect Sprite::rectFromBottom() const {
    if (!image) return rect;
    // In an image 100 high, a rect with y = 10 and height 30 ends 60 rows above the bottom, so its
    // new y is 60.
    return {rect.x, static_cast<float>(image->height()) - rect.y - rect.height, rect.width, rect.height};
}

} // namespace bagfire::platform
