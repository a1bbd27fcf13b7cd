/*
 * Draws shapes, images and text through an SDL renderer that targets either a window or an
 * offscreen surface. Images are uploaded once per version and kept by image id; on a software
 * renderer, turned copies of them come from a second cache. Text lines become white textures that
 * are tinted when drawn. A frame runs from BeginFrame, which resets clips and drops textures of
 * dead images, through the draw calls to EndFrame, which trims the turned copies and presents or
 * flushes. The UI text measure keeps fonts of its own, so it can outlive any renderer.
 */
#include "platform/render/SdlRenderer.h"
#include "platform/render/RotatedSprites.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/physics/ShapeMath.h"
#include "platform/render/Image.h"
#include "platform/ui/TextMeasure.h"

namespace bagfire::platform {
namespace {

// On reaching this many line textures the cache is emptied whole, and lines still in use are
// rendered again when next drawn.
constexpr size_t MAX_CACHED_TEXTS = 1024;

SDL_Color ToSdl(Color c) {
    Color32 q = Color32::From(c);
    return {q.r, q.g, q.b, q.a};
}
// Texture coordinates stay zero because Geometry submits these corners without a texture.
SDL_Vertex Vertex(Vector2 p, SDL_Color c) { return {{p.x, p.y}, c, {0, 0}}; }

// One library init per process; fonts and surfaces need it, windows do not.
bool EnsureTtf() {
    // The outcome holds for the whole process: a failed start is logged once and not tried again.
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::ErrorF("SdlRenderer: text disabled, SDL_ttf failed: {}", TTF_GetError());
        return false;
    }();
    return ok;
}

// The loop runs one step past the end to emit the last line. "a\n\nb" gives "a", "" and "b", and
// empty text gives one empty line, so there is at least one line to count. The views point into
// `text` and must not outlive it.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == '\n') {
            lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    return lines;
}

// Skips UTF-8 continuation bytes (binary 10xxxxxx), so from the start of a three-byte character at
// 0 it returns 3. The first byte is passed unchecked, so the index moves on even in malformed text
// and the caller's loop ends.
size_t NextCodePoint(std::string_view s, size_t i) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// Fonts of the UI text measure. They belong to the measure, not to a renderer:
// layout keeps measuring after an offscreen capture's renderer is gone.
struct MeasureFonts {
    std::string path;
    std::map<int, TTF_Font*> fonts;
    ~MeasureFonts() {
        for (auto& [size, f] : fonts) TTF_CloseFont(f);
    }
    TTF_Font* Get(int size) {
        // Sizes are clamped before the lookup, so 2 and 4 share one font.
        int px = std::clamp(size, 4, 512);
        auto it = fonts.find(px);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), px);
        // A failed open is not stored: the next request for this size tries again, and callers
        // have to handle null.
        if (f) fonts[px] = f;
        return f;
    }
};

bool g_measureUiText = false;
std::weak_ptr<MeasureFonts> g_installedFonts;  // expires when the measure is replaced or reset

void EnsureMeasureReset() {
    static bool registered = [] {
        RegisterReset("render.uitextmeasure", [] { g_measureUiText = false; });
        return true;
    }();
    (void)registered;
}

} // namespace

// Takes effect when the next renderer is created; a measure already installed stays in place.
void SdlRenderer::SetMeasureUiText(bool enabled) {
    EnsureMeasureReset();
    g_measureUiText = enabled;
}

bool SdlRenderer::measuresUiText() { return g_measureUiText; }

bool SdlRenderer::InstallUiTextMeasure(const std::string& fontPath) {
    // The lock succeeds while the installed callbacks still hold their fonts, so asking for the
    // same path again keeps the open fonts, and a measure that was replaced gets installed anew.
    if (auto current = g_installedFonts.lock(); current && current->path == fontPath) return true;
    if (!EnsureTtf()) return false;
    auto fonts = std::make_shared<MeasureFonts>();
    fonts->path = fontPath;
    // One size is opened as a trial before the backend is touched, so a bad path leaves the
    // current measure working.
    if (!fonts->Get(16)) {
        Log::WarningF("SdlRenderer: cannot open font \"{}\" for text layout ({}); keeping the estimate", fontPath,
                      TTF_GetError());
        return false;
    }
    // Both callbacks share ownership of the fonts, which stay open as long as either callback
    // exists. A size that cannot be opened falls back to the estimate for that call alone.
    ui::TextMeasure::SetBackend(
        [fonts](std::string_view text, const std::string&, int size) -> float {
            if (text.empty()) return 0.0f;
            TTF_Font* f = fonts->Get(size);
            if (!f) return ui::TextMeasure::EstimateWidth(text, size);
            int w = 0, h = 0;
            // SDL_ttf wants a terminated string, which a string_view does not promise.
            std::string s(text);
            if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return ui::TextMeasure::EstimateWidth(text, size);
            return static_cast<float>(w);
        },
        [fonts](const std::string&, int size) -> float {
            TTF_Font* f = fonts->Get(size);
            return f ? static_cast<float>(TTF_FontLineSkip(f)) : ui::TextMeasure::EstimateLineHeight(size);
        });
    g_installedFonts = fonts;
    return true;
}

// Owns the SDL objects of one renderer except the window, which is borrowed. `window` is null for
// an offscreen target and `surface` is null for a window.
struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target
    SDL_Renderer* renderer = nullptr;
    std::string fontPath = SdlRenderer::DEFAULT_FONT;
    std::map<int, TTF_Font*> fonts;
    // Set by the first failed open, so later text calls neither retry nor log again until SetFont
    // clears it.
    bool fontFailed = false;

    // The textures made from one version of an image. The mask and the grey copy are made when a
    // draw first needs them.
    struct Upload {
        // Weak, so the cache does not keep an image alive and BeginFrame can see that it is gone.
        std::weak_ptr<Image> image;
        uint32_t version = 0;
        SDL_Texture* texture = nullptr;
        SDL_Texture* mask = nullptr;  // white silhouette for flash, outline and shadows
        SDL_Texture* grey = nullptr;  // the pixels in shades of grey, for greyed-out UI
        bool opaque = false;          // every pixel opaque: copied without blending when drawn at full alpha
    };
    std::unordered_map<uint64_t, Upload> uploads;

    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    std::unordered_map<std::string, TextTexture> texts;
    // Each entry is already cut to the one below it, so the top entry alone is the clip in force.
    std::vector<SDL_Rect> clips;
    // Counts draws as this class issues them, not SDL calls: an outlined line of text adds one,
    // though its texture is copied nine times.
    int calls = 0;
    // CreateOffscreen relies on this default; CreateForWindow sets it from what SDL reports.
    bool software = true;  // the renderer rasterises on the CPU
    std::vector<SDL_Vertex> vertexBuffer;  // DrawTriangles' corners, kept between calls
    std::unique_ptr<RotatedSprites> turned;  // turned copies, for the software blitter

    // The order matters. SDL_DestroyRenderer frees the textures it still has, so they must be
    // destroyed before it, and the turned copies are reset by hand because members are otherwise
    // destroyed after this body. The surface goes last, as the offscreen renderer draws into it.
    ~Impl() {
        turned.reset();
        for (auto& [id, u] : uploads) Free(u);
        for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [size, f] : fonts) TTF_CloseFont(f);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    // The pointers are cleared as well, so Get sees them as missing and a second call does
    // nothing.
    static void Free(Upload& u) {
        if (u.texture) SDL_DestroyTexture(u.texture);
        if (u.mask) SDL_DestroyTexture(u.mask);
        if (u.grey) SDL_DestroyTexture(u.grey);
        u.texture = u.mask = u.grey = nullptr;
    }

    void SetColor(Color c) {
        SDL_Color s = ToSdl(c);
        SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
    }

    /// The font at a pixel size; `bold` gives the face thickened by SDL_ttf (the game's
    /// font has one weight, so titles, buttons and numbers are emboldened from it). The
    /// emboldened glyphs keep nearly their advances, so bold labels fit the boxes the
    /// layout measured for them in the regular weight.
    TTF_Font* Font(float size, bool bold = false) {
        if (fontFailed || !EnsureTtf()) return nullptr;
        int px = std::clamp(static_cast<int>(std::lround(size)), 4, 512);
        // The style is set on the font object itself, so bold needs its own: regular 24 is kept
        // under 24 and bold 24 under -24.
        const int key = bold ? -px : px;
        auto it = fonts.find(key);
        if (it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(fontPath.c_str(), px);
        if (!f) {
            Log::ErrorF("SdlRenderer: cannot open font \"{}\": {}", fontPath, TTF_GetError());
            fontFailed = true;
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        fonts[key] = f;
        return f;
    }

    using Look = RotatedSprites::Look;
    // The surface borrows the memory of `px` and the texture takes a copy of it, so `px` has to
    // live until the texture is made. The pitch of four bytes per pixel expects rows without
    // padding. Returns null on failure.
    SDL_Texture* MakeTexture(const Image& img, Look look) {
        std::vector<Color32> px = img.pixels();
        if (look != Look::Plain)
            for (auto& p : px) p = RotatedSprites::InLook(p, look);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), img.width(), img.height(), 32, img.width() * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // Returns the image's textures, uploading when the entry is new, its version is outdated or an
    // earlier upload failed. Freeing the old set also drops its mask and grey copy, so these
    // cannot show outdated pixels. The pointer stays valid until BeginFrame erases the entry,
    // because unordered_map does not move its elements. A mask or grey copy may still be null,
    // which callers check.
    Upload* Get(const std::shared_ptr<Image>& img, bool needMask, bool needGrey = false) {
        Upload& u = uploads[img->id()];
        if (u.version != img->version() || !u.texture) {
            Free(u);
            u.image = img;
            u.version = img->version();
            u.texture = MakeTexture(*img, Look::Plain);
            const auto& px = img->pixels();
            u.opaque = std::all_of(px.begin(), px.end(), [](Color32 c) { return c.a == 255; });
        }
        if (needMask && !u.mask) u.mask = MakeTexture(*img, Look::Mask);
        if (needGrey && !u.grey) u.grey = MakeTexture(*img, Look::Grey);
        return u.texture ? &u : nullptr;
    }

    // The key is the rounded size, a "b" for bold, a separator and the line: bold "Play" at 18.4
    // becomes "18b", the separator, then "Play". The separator keeps a line that begins with
    // digits from running into the size. Use the returned pointer at once, since a later call may
    // empty the cache. Null means no font, an empty line or a failed render.
    TextTexture* Text(std::string_view line, float size, bool bold = false) {
        std::string key =
            std::to_string(static_cast<int>(std::lround(size))) + (bold ? "b\x1f" : "\x1f") + std::string(line);
        auto it = texts.find(key);
        if (it != texts.end()) return &it->second;
        TTF_Font* font = Font(size, bold);
        if (!font || line.empty()) return nullptr;
        if (texts.size() >= MAX_CACHED_TEXTS) {
            for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
            texts.clear();
        }
        std::string s(line);
        // Rendered white because colour modulation multiplies: one texture then serves every text
        // colour and the outline ring.
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return nullptr;
        TextTexture tt;
        tt.texture = SDL_CreateTextureFromSurface(renderer, surf);
        tt.w = surf->w;
        tt.h = surf->h;
        SDL_FreeSurface(surf);
        if (!tt.texture) return nullptr;
        SDL_SetTextureBlendMode(tt.texture, SDL_BLENDMODE_BLEND);
        return &(texts[key] = tt);
    }

    // Without an index list, each three corners in a row form a triangle.
    void Geometry(const std::vector<SDL_Vertex>& v) {
        if (v.empty()) return;
        SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
        ++calls;
    }

    // The corners must follow the outline in order, since the quad is split along a-c into the
    // triangles abc and acd.
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, SDL_Color col, std::vector<SDL_Vertex>& out) {
        for (Vector2 p : {a, b, c, a, c, d}) out.push_back(Vertex(p, col));
    }

    /// One copy of `t`'s `s` into `d`, turned `angle` degrees counter-clockwise about
    /// `center` (pixels in `d`), flipped by `flip` (SDL_RendererFlip bits). `t` shows
    /// `image` in `look` (none for textures of no picture): the software blitter then
    /// copies a turned copy kept from an earlier frame instead of turning it again.
    void Copy(SDL_Texture* t, const SDL_Rect& s, const SDL_FRect& d, float angle, SDL_FPoint center, int flip,
              const Image* image = nullptr, Look look = Look::Plain) {
        // Half turns are flips, which cost the software blitter nothing.
        if (std::fabs(std::fabs(angle) - 180.0f) < 1e-3f) {
            angle = 0;
            flip ^= SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL;
        }
        if (angle == 0 && flip == 0) {
            SDL_RenderCopyF(renderer, t, &s, &d);
            return;
        }
        RotatedSprites::Turned cached;
        if (software && angle != 0 && image && d.w > 0 && d.h > 0) {
            if (!turned) turned = std::make_unique<RotatedSprites>(renderer);
            // If no turned copy can be had, control falls through and SDL turns the picture
            // itself.
            if (turned->Get(*image, look, s.x, s.y, s.w, s.h, d.w, d.h, angle, {center.x, center.y}, flip, cached)) {
                // The kept copy is a separate texture, so the tint and alpha the caller set on `t`
                // have to be carried over to it.
                Uint8 cr = 255, cg = 255, cb = 255, ca = 255;
                SDL_GetTextureColorMod(t, &cr, &cg, &cb);
                SDL_GetTextureAlphaMod(t, &ca);
                SDL_SetTextureColorMod(cached.texture, cr, cg, cb);
                SDL_SetTextureAlphaMod(cached.texture, ca);
                // The copy is drawn at its own size, moved by its offset. A 40 x 20 picture turned
                // 90 degrees about its centre fills about 20 x 40 pixels, starting near (10, -10)
                // from the unturned corner.
                const SDL_FRect to{d.x + cached.offset.x, d.y + cached.offset.y, static_cast<float>(cached.width),
                                   static_cast<float>(cached.height)};
                SDL_RenderCopyF(renderer, cached.texture, nullptr, &to);
                return;
            }
        }
        // SDL turns clockwise on screen; our angles turn counter-clockwise.
        SDL_RenderCopyExF(renderer, t, &s, &d, -angle, &center, static_cast<SDL_RendererFlip>(flip));
    }

    // Has to run after each change to `clips`, as SDL keeps its own copy of the rectangle. Null
    // turns clipping off.
    void ApplyClip() {
        if (clips.empty()) SDL_RenderSetClipRect(renderer, nullptr);
        else SDL_RenderSetClipRect(renderer, &clips.back());
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    auto impl = std::make_unique<Impl>();
    // A zero or negative size still gives a surface of at least one pixel.
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (!impl->surface) {
        Log::ErrorF("SdlRenderer: cannot make a {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        Log::ErrorF("SdlRenderer: no software renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    // The result is ignored on purpose: without the font, layout goes on with the measure it has
    // and the renderer is still usable.
    if (g_measureUiText) InstallUiTextMeasure(impl->fontPath);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(void* sdlWindow) {
    auto impl = std::make_unique<Impl>();
    impl->window = static_cast<SDL_Window*>(sdlWindow);
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Falls back to software when no accelerated renderer with vsync can be made.
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        Log::ErrorF("SdlRenderer: no renderer for the window: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    // A renderer whose info cannot be read counts as software. The flag decides whether turned
    // copies are cached and how DrawSprites works.
    impl->software = SDL_GetRendererInfo(impl->renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    if (g_measureUiText) InstallUiTextMeasure(impl->fontPath);
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

// Line textures are not keyed by font path, so the old ones must go along with the fonts or text
// would keep its old face. Opening size 16 tests the new path; if that fails, text stays off until
// the next SetFont. The UI text measure is not changed here.
bool SdlRenderer::SetFont(const std::string& path) {
    for (auto& [size, f] : m_impl->fonts) TTF_CloseFont(f);
    m_impl->fonts.clear();
    for (auto& [k, t] : m_impl->texts) SDL_DestroyTexture(t.texture);
    m_impl->texts.clear();
    m_impl->fontPath = path;
    m_impl->fontFailed = false;
    return m_impl->Font(16) != nullptr;
}

Vector2Int SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_impl->renderer, &w, &h);
    return {w, h};
}

void SdlRenderer::BeginFrame(Color clear) {
    Impl& r = *m_impl;
    r.calls = 0;
    // Clips left over from an unbalanced PushClip do not carry into the new frame.
    r.clips.clear();
    r.ApplyClip();
    // Uploads of images nobody holds any more go now.
    for (auto it = r.uploads.begin(); it != r.uploads.end();) {
        if (it->second.image.expired()) {
            // Turned copies are filed under the same image id, so they are dropped together with
            // the upload.
            if (r.turned) r.turned->Forget(it->first);
            Impl::Free(it->second);
            it = r.uploads.erase(it);
        } else {
            ++it;
        }
    }
    r.SetColor(clear);
    SDL_SetRenderDrawBlendMode(r.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(r.renderer);
    // FillRect and DrawLine do not set a blend mode themselves and need this one for translucent
    // colours.
    SDL_SetRenderDrawBlendMode(r.renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::EndFrame() {
    if (m_impl->turned) m_impl->turned->EndFrame();
    // An offscreen target has nothing to present, but queued commands still have to reach its
    // surface.
    if (m_impl->window) SDL_RenderPresent(m_impl->renderer);
    else SDL_RenderFlush(m_impl->renderer);
}

void SdlRenderer::FillRect(const Rect& rc, Color c) {
    m_impl->SetColor(c);
    SDL_FRect fr{rc.x, rc.y, rc.width, rc.height};
    SDL_RenderFillRectF(m_impl->renderer, &fr);
    ++m_impl->calls;
}

// The frame lies inside the rectangle. The side bars leave out the corners, which the top and
// bottom bars already cover, so a translucent colour is not laid down twice there. For 100 x 50
// and thickness 2 the bars are 100 x 2 and 2 x 46.
void SdlRenderer::DrawRect(const Rect& rc, Color c, float t) {
    t = std::max(t, 1.0f);
    FillRect({rc.x, rc.y, rc.width, t}, c);
    FillRect({rc.x, rc.yMax() - t, rc.width, t}, c);
    FillRect({rc.x, rc.y + t, t, rc.height - 2 * t}, c);
    FillRect({rc.xMax() - t, rc.y + t, t, rc.height - 2 * t}, c);
}

void SdlRenderer::DrawLine(Vector2 a, Vector2 b, Color c, float thickness) {
    if (thickness <= 1.0f) {
        m_impl->SetColor(c);
        SDL_RenderDrawLineF(m_impl->renderer, a.x, a.y, b.x, b.y);
        ++m_impl->calls;
        return;
    }
    Vector2 d = (b - a).normalized();
    // Half the thickness at right angles to the line. From (0, 0) to (10, 0) with thickness 4, `n`
    // is (0, 2) and the corners lie at y 2 and -2.
    Vector2 n = Vector2{-d.y, d.x} * (thickness * 0.5f);
    std::vector<SDL_Vertex> v;
    m_impl->Quad(a + n, b + n, b - n, a - n, ToSdl(c), v);
    m_impl->Geometry(v);
}

void SdlRenderer::FillCircle(Vector2 center, float radius, Color c) {
    // Larger circles get more segments: radius 20 gives 15 + 12 = 27, and from radius 112 on the
    // count stays at 96.
    int segments = std::clamp(static_cast<int>(radius * 0.75f) + 12, 12, 96);
    SDL_Color col = ToSdl(c);
    std::vector<SDL_Vertex> v;
    for (int i = 0; i < segments; ++i) {
        float a0 = Mathf::PI * 2 * i / segments, a1 = Mathf::PI * 2 * (i + 1) / segments;
        v.push_back(Vertex(center, col));
        v.push_back(Vertex(center + Vector2{std::cos(a0), std::sin(a0)} * radius, col));
        v.push_back(Vertex(center + Vector2{std::cos(a1), std::sin(a1)} * radius, col));
    }
    m_impl->Geometry(v);
}

// The ring grows inwards from `radius`. A thickness of the radius or more brings the inner edge to
// 0 and fills the disc.
void SdlRenderer::DrawCircle(Vector2 center, float radius, Color c, float thickness) {
    int segments = std::clamp(static_cast<int>(radius * 0.75f) + 12, 12, 96);
    float inner = std::max(radius - thickness, 0.0f);
    SDL_Color col = ToSdl(c);
    std::vector<SDL_Vertex> v;
    for (int i = 0; i < segments; ++i) {
        float a0 = Mathf::PI * 2 * i / segments, a1 = Mathf::PI * 2 * (i + 1) / segments;
        Vector2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
        m_impl->Quad(center + d0 * inner, center + d0 * radius, center + d1 * radius, center + d1 * inner, col, v);
    }
    m_impl->Geometry(v);
}

void SdlRenderer::FillPolygon(const std::vector<Vector2>& points, Color c) {
    SDL_Color col = ToSdl(c);
    std::vector<SDL_Vertex> v;
    // A fan from the first corner fits convex shapes only, hence the split into pieces first. A
    // piece of five corners gives three triangles, and one with fewer than three gives none.
    for (auto& piece : shapemath::ConvexPieces(points, 1 << 20, 0.01f))
        for (size_t i = 1; i + 1 < piece.size(); ++i)
            for (Vector2 p : {piece[0], piece[i], piece[i + 1]}) v.push_back(Vertex(p, col));
    m_impl->Geometry(v);
}

// Layers go from back to front: outline, colours, grey, flash. A silhouette replaces them all.
void SdlRenderer::DrawImage(const std::shared_ptr<Image>& image, const Rect& src, const Rect& dst, const ImageStyle& st) {
    if (!image || dst.width == 0 || dst.height == 0) return;
    Impl& r = *m_impl;
    bool needMask = st.flash > 0 || st.outlineWidth > 0 || st.silhouette;
    // A silhouette ignores greyness, so no grey copy is made for it.
    Impl::Upload* u = r.Get(image, needMask, st.grayscale > 0 && !st.silhouette);
    if (!u) return;
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width), static_cast<int>(src.height)};
    int flip = (st.flipX ? SDL_FLIP_HORIZONTAL : 0) | (st.flipY ? SDL_FLIP_VERTICAL : 0);
    // The pivot is a fraction of the drawn size: (0.5, 1) on 40 x 60 gives the point (20, 60).
    SDL_FPoint center{st.pivot.x * std::fabs(dst.width), st.pivot.y * std::fabs(dst.height)};
    // Colour, alpha and blend mode live on the texture and outlast a draw, so each blit sets what
    // it needs instead of trusting the last user.
    auto blit = [&](SDL_Texture* t, Color c, Vector2 shift) {
        SDL_Color q = ToSdl(c);
        SDL_SetTextureColorMod(t, q.r, q.g, q.b);
        SDL_SetTextureAlphaMod(t, q.a);
        // Copying without blending is right only if the pixels and the tint are both fully opaque.
        // `opaque` describes the plain pixels, so the mask and the grey copy keep blending.
        if (t == u->texture)
            SDL_SetTextureBlendMode(t, u->opaque && q.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_FRect d{dst.x + shift.x, dst.y + shift.y, dst.width, dst.height};
        const Impl::Look look = t == u->mask ? Impl::Look::Mask : t == u->grey ? Impl::Look::Grey : Impl::Look::Plain;
        r.Copy(t, s, d, st.angle, center, flip, image.get(), look);
        ++r.calls;
    };
    if (st.silhouette) {
        if (u->mask) blit(u->mask, st.tint, {});
        return;
    }
    if (st.outlineWidth > 0 && u->mask) {
        float w = st.outlineWidth;
        Color oc = st.outlineColor;
        // The outline fades along with the picture.
        oc.a *= st.tint.a;
        // Eight shifted silhouettes form the outline. They are drawn first so that the picture
        // covers their middle and leaves a rim of about `w`.
        for (Vector2 o : {Vector2{-w, 0}, Vector2{w, 0}, Vector2{0, -w}, Vector2{0, w}, Vector2{-w, -w}, Vector2{w, w},
                          Vector2{-w, w}, Vector2{w, -w}})
            blit(u->mask, oc, o);
    }
    // Fully grey draws the grey pixels alone; part of the way lays them over the
    // colours at that strength.
    const float grey = Mathf::Clamp01(st.grayscale);
    // The colours are also drawn at full greyness if the grey copy could not be made, so the
    // picture does not vanish.
    if (grey < 1 || !u->grey) blit(u->texture, st.tint, {});
    // With greyness 0.25 and tint alpha 0.8, the grey layer is drawn at alpha 0.2.
    if (grey > 0 && u->grey) blit(u->grey, grey < 1 ? Color{st.tint.r, st.tint.g, st.tint.b, st.tint.a * grey} : st.tint, {});
    // White at the flash strength times the tint's alpha, so a half-faded picture at flash 0.5
    // gets 0.25.
    if (st.flash > 0 && u->mask) blit(u->mask, {1, 1, 1, Mathf::Clamp01(st.flash) * st.tint.a}, {});
}

void SdlRenderer::DrawTriangles(const std::shared_ptr<Image>& image, const std::vector<Vertex2D>& vertices) {
    Impl& r = *m_impl;
    // Leftover corners that do not complete a triangle are dropped: 8 vertices draw 6.
    size_t n = vertices.size() - vertices.size() % 3;
    if (n == 0) return;
    SDL_Texture* tex = nullptr;
    if (image) {
        Impl::Upload* u = r.Get(image, false);
        if (!u) return;
        tex = u->texture;
        // An earlier DrawImage may have left a tint on this shared texture. Here the vertex
        // colours carry the tint, so the texture's own is set back to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    std::vector<SDL_Vertex>& v = r.vertexBuffer;
    v.clear();
    for (size_t i = 0; i < n; ++i) {
        const Vertex2D& s = vertices[i];
        // SDL reads these texture coordinates as fractions of the texture, from 0 to 1, and they
        // are passed on unchanged.
        v.push_back({{s.position.x, s.position.y}, ToSdl(s.color), {s.uv.x, s.uv.y}});
    }
    SDL_RenderGeometry(r.renderer, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
    ++r.calls;
}

void SdlRenderer::DrawSprites(const std::shared_ptr<Image>& image, const std::vector<SpriteQuad>& quads) {
    Impl& r = *m_impl;
    if (!image || quads.empty()) return;
    // Accelerated renderers use the base class's version. The software path below copies quad by
    // quad, which lets Copy take its plain copy or a kept turned one.
    if (!r.software) {
        IRenderer::DrawSprites(image, quads);
        return;
    }
    Impl::Upload* u = r.Get(image, false);
    if (!u) return;
    SDL_Texture* t = u->texture;
    for (const SpriteQuad& q : quads) {
        SDL_Color c = ToSdl(q.tint);
        SDL_SetTextureColorMod(t, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(t, c.a);
        SDL_SetTextureBlendMode(t, u->opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Rect s{static_cast<int>(q.src.x), static_cast<int>(q.src.y), static_cast<int>(q.src.width),
                   static_cast<int>(q.src.height)};
        SDL_FRect d{q.dst.x, q.dst.y, q.dst.width, q.dst.height};
        int flip = (q.flipX ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
        // Passing the image, with the plain look by default, is what allows turned quads to use
        // the cache.
        r.Copy(t, s, d, q.angle, {q.pivot.x * std::fabs(q.dst.width), q.pivot.y * std::fabs(q.dst.height)}, flip,
               image.get());
    }
    // The whole batch counts as one draw.
    ++r.calls;
}

Vector2 SdlRenderer::MeasureText(std::string_view text, float size) { return MeasureStyledText(text, size, false); }

// The width is that of the widest line and the height is the line count times the font's line
// skip, so "ab\n" measures two lines high. Text is not wrapped here. Without a font the size is an
// estimate.
Vector2 SdlRenderer::MeasureStyledText(std::string_view text, float size, bool bold) {
    TTF_Font* font = m_impl->Font(size, bold);
    if (!font) return ApproximateTextSize(text, size);
    float w = 0;
    auto lines = SplitLines(text);
    for (auto line : lines) {
        int lw = 0, lh = 0;
        std::string s(line);
        if (!s.empty()) TTF_SizeUTF8(font, s.c_str(), &lw, &lh);
        w = std::max(w, static_cast<float>(lw));
    }
    return {w, static_cast<float>(TTF_FontLineSkip(font)) * static_cast<float>(lines.size())};
}

void SdlRenderer::DrawText(std::string_view text, const Rect& box, const TextStyle& style) {
    Impl& r = *m_impl;
    TTF_Font* font = r.Font(style.size, style.bold);
    if (!font) return;
    std::vector<std::string> lines;
    for (auto raw : SplitLines(text)) {
        // A box without width cannot guide wrapping, so its lines stay whole.
        if (!style.wrap || box.width <= 0) {
            lines.emplace_back(raw);
            continue;
        }
        // Greedy breaking: at spaces where there are any, else between characters
        // (CJK text has no spaces).
        std::string current;
        size_t i = 0;
        while (i < raw.size()) {
            size_t next = NextCodePoint(raw, i);
            std::string candidate = current + std::string(raw.substr(i, next - i));
            int w = 0, h = 0;
            TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
            // The check for an empty `current` lets a character wider than the box take a line of
            // its own instead of pushing an empty one before it.
            if (w > box.width && !current.empty()) {
                size_t space = current.rfind(' ');
                // The line ends at its last space, which is dropped, and the word begun after it
                // moves down: if "one tw" has no room for "o", "one" is finished and "two" starts
                // the next line. A space at the very start does not count, as it would leave an
                // empty line.
                if (space != std::string::npos && space > 0) {
                    lines.push_back(current.substr(0, space));
                    current = current.substr(space + 1) + std::string(raw.substr(i, next - i));
                } else {
                    lines.push_back(current);
                    current = std::string(raw.substr(i, next - i));
                }
            } else {
                current = candidate;
            }
            i = next;
        }
        // Pushes the remainder, which for an empty source line is a blank line that keeps its
        // height.
        lines.push_back(current);
    }
    // The UI spaces lines as its layout did, scaled to the screen.
    float lineH = style.lineHeight > 0 ? style.lineHeight : static_cast<float>(TTF_FontLineSkip(font));
    float total = lineH * static_cast<float>(lines.size());
    float y = box.y;
    // Three lines of 20 in a box 100 high start 20 below its top. Text taller than the box sticks
    // out equally above and below.
    if (style.valign == TextVAlign::Middle) y = box.y + (box.height - total) * 0.5f;
    if (style.valign == TextVAlign::Bottom) y = box.yMax() - total;
    SDL_Color col = ToSdl(style.color);
    for (auto& line : lines) {
        // Empty lines have no texture and draw nothing, but `y` still moves on below.
        if (auto* t = r.Text(line, style.size, style.bold)) {
            float x = box.x;
            if (style.align == TextAlign::Center) x = box.x + (box.width - t->w) * 0.5f;
            if (style.align == TextAlign::Right) x = box.xMax() - t->w;
            // Whole-pixel positions keep the glyphs from being resampled between screen pixels.
            SDL_FRect d{std::floor(x), std::floor(y), static_cast<float>(t->w), static_cast<float>(t->h)};
            if (style.outline > 0) {
                // The glyphs stamped around their place in the ring's colour, then on top.
                const SDL_Color ring = ToSdl(style.outlineColor * Color{1, 1, 1, style.color.a});
                SDL_SetTextureColorMod(t->texture, ring.r, ring.g, ring.b);
                SDL_SetTextureAlphaMod(t->texture, ring.a);
                // Diagonal stamps are shortened by the square root of one half so that all eight
                // lie equally far out: for `o` 2, `k` is about 1.41.
                const float o = style.outline, k = o * 0.7071f;
                for (Vector2 off : {Vector2{o, 0}, Vector2{-o, 0}, Vector2{0, o}, Vector2{0, -o}, Vector2{k, k},
                                    Vector2{-k, k}, Vector2{k, -k}, Vector2{-k, -k}}) {
                    SDL_FRect ring_d{d.x + off.x, d.y + off.y, d.w, d.h};
                    SDL_RenderCopyF(r.renderer, t->texture, nullptr, &ring_d);
                }
            }
            // The ring used the same texture, so the text colour has to be set after it.
            SDL_SetTextureColorMod(t->texture, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(t->texture, col.a);
            SDL_RenderCopyF(r.renderer, t->texture, nullptr, &d);
            ++r.calls;
        }
        y += lineH;
    }
}

void SdlRenderer::PushClip(const Rect& rc) {
    Impl& r = *m_impl;
    SDL_Rect c{static_cast<int>(std::floor(rc.x)), static_cast<int>(std::floor(rc.y)),
               static_cast<int>(std::ceil(rc.width)), static_cast<int>(std::ceil(rc.height))};
    // A nested clip can shrink the one around it but not widen it: x from 50 to 150 inside 0 to
    // 100 leaves 50 to 100. Without overlap the clip has no area.
    if (!r.clips.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&c, &r.clips.back(), &out)) out = {c.x, c.y, 0, 0};
        c = out;
    }
    r.clips.push_back(c);
    r.ApplyClip();
}

// An extra pop does nothing. Otherwise the clip that was in force before the matching push
// returns.
void SdlRenderer::PopClip() {
    if (m_impl->clips.empty()) return;
    m_impl->clips.pop_back();
    m_impl->ApplyClip();
}

// Reads the target into rows without padding, in the byte order of Color32; null when SDL cannot
// read it. For a window, call it before EndFrame, since SDL does not keep the back buffer's
// content after presenting.
std::shared_ptr<Image> SdlRenderer::ReadPixels() {
    Impl& r = *m_impl;
    SDL_RenderFlush(r.renderer);
    Vector2Int size = outputSize();
    std::vector<Color32> px(static_cast<size_t>(size.x) * static_cast<size_t>(size.y));
    if (SDL_RenderReadPixels(r.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), size.x * 4) != 0) {
        Log::ErrorF("SdlRenderer: cannot read pixels: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_shared<Image>(size.x, size.y, std::move(px));
}

int SdlRenderer::drawCalls() const { return m_impl->calls; }

} // namespace bagfire::platform
