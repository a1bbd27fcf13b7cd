#include "platform/ui/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Reset.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/fx/UIEffects.h"
#include "platform/render/Graphics.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDraw.h"
#include "platform/render/Pictures.h"
#include "platform/render/Screen.h"
#include "platform/ui/DissolveMask.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UIDrawList.h"

namespace bagfire::platform::ui {

namespace {

constexpr int UI_OVERLAY_ORDER = 100;

// Unless told otherwise, sprite names are the game's pictures.
UIRenderer::SpriteResolver PicturesResolver() {
    return [](const std::string& name) { return Pictures::Get(name); };
}

UIRenderer::SpriteResolver& Resolver() {
    static auto* r = [] {
        auto* x = new UIRenderer::SpriteResolver(PicturesResolver());
        RegisterReset("ui.renderer", [] { Resolver() = PicturesResolver(); });
        return x;
    }();
    return *r;
}

struct Mapping {
    float sx = 1, sy = 1, outH = 0;
    Vector2 Point(Vector2 p) const { return {p.x * sx, outH - p.y * sy}; }
    Rect Box(Rect r) const { return {r.x * sx, outH - r.yMax() * sy, r.width * sx, r.height * sy}; }
};

/// The pie of a radial fill as a fan of triangles' outline, starting at the top and going clockwise.
std::vector<Vector2> RadialOutline(const Rect& r, float amount, bool clockwise, const Mapping& m) {
    std::vector<Vector2> pts;
    Vector2 c = r.center();
    pts.push_back(m.Point(c));
    int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
    float radius = std::sqrt(r.width * r.width + r.height * r.height);  // clipped to the rect below
    for (int i = 0; i <= steps; ++i) {
        float a = Mathf::PI / 2 + (clockwise ? -1.0f : 1.0f) * 2 * Mathf::PI * amount * static_cast<float>(i) / steps;
        Vector2 p{c.x + std::cos(a) * radius, c.y + std::sin(a) * radius};
        // Project onto the rectangle's edge along the ray from the centre.
        Vector2 d = p - c;
        float tx = d.x != 0 ? (r.width / 2) / std::fabs(d.x) : 1e30f;
        float ty = d.y != 0 ? (r.height / 2) / std::fabs(d.y) : 1e30f;
        float t = std::min(tx, ty);
        pts.push_back(m.Point(c + d * t));
    }
    return pts;
}

TextAlign HAlign(TextAnchor a) {
    int col = static_cast<int>(a) % 3;
    return col == 0 ? TextAlign::Left : col == 1 ? TextAlign::Center : TextAlign::Right;
}
TextVAlign VAlign(TextAnchor a) {
    int row = static_cast<int>(a) / 3;
    return row == 0 ? TextVAlign::Top : row == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
}

/// Two screen boxes that differ only by rounding (a turned rectangle's box is found two ways).
bool SameBox(const Rect& a, const Rect& b) {
    constexpr float EPS = 0.01f;
    return std::fabs(a.x - b.x) < EPS && std::fabs(a.y - b.y) < EPS && std::fabs(a.width - b.width) < EPS &&
           std::fabs(a.height - b.height) < EPS;
}

/// A colour as the command's grey effect leaves it.
Color Tone(const UIDrawCommand& cmd, Color c) { return UIGrayscale::Apply(c, cmd.grayscale); }

/// Inline icon `icon` in the room `x`..`x + w` of the line that `box` and the style's
/// vertical alignment place; a shadow's copy is the icon's shape in the shadow colour.
void DrawInlineIcon(IRenderer& out, const UIDrawCommand& cmd, int icon, float x, float w, const Rect& box,
                    const TextStyle& style) {
    const std::string* name = RichText::InlineIcon(icon);
    if (!name) return;
    std::shared_ptr<Sprite> sprite = Resolver()(*name);
    if (!sprite) return;
    const float lineH = style.lineHeight > 0 ? style.lineHeight : out.MeasureText("Hg", style.size).y;
    float y = box.y;
    if (style.valign == TextVAlign::Middle) y = box.y + (box.height - lineH) / 2;
    else if (style.valign == TextVAlign::Bottom) y = box.yMax() - lineH;
    const float side = std::min(w, style.size);
    const Rect dst{x + (w - side) / 2, y + (lineH - side) / 2, side, side};
    Rect src;
    std::shared_ptr<platform::Image> pixels = Pictures::Pixels(*sprite, dst.width, dst.height, src);
    if (!pixels) return;
    ImageStyle look;
    look.tint = cmd.shadow ? Tone(cmd, cmd.color) : Color{1, 1, 1, cmd.color.a};
    look.grayscale = cmd.grayscale;
    look.silhouette = cmd.shadow;
    out.DrawImage(pixels, src, dst, look);
}

/// Draws one line's coloured runs left to right in `box`, aligned as the style says.
void DrawRuns(IRenderer& out, const UIDrawCommand& cmd, const std::vector<TextSpan>& runs, const Rect& box,
              const TextStyle& style) {
    float total = 0;
    for (const auto& s : runs) total += out.MeasureStyledText(s.text, style.size, style.bold || s.bold).x;
    float x = box.x;
    if (style.align == TextAlign::Center) x = box.x + (box.width - total) / 2;
    else if (style.align == TextAlign::Right) x = box.xMax() - total;
    for (const auto& s : runs) {
        if (s.icon >= 0) {
            const float w = out.MeasureStyledText(s.text, style.size, style.bold).x;
            DrawInlineIcon(out, cmd, s.icon, x, w, box, style);
            x += w;
            continue;
        }
        TextStyle run = style;
        run.align = TextAlign::Left;
        if (s.hasColor) run.color = Tone(cmd, s.color * Color{1, 1, 1, cmd.color.a});
        run.bold = style.bold || s.bold;
        float w = out.MeasureStyledText(s.text, style.size, run.bold).x;
        out.DrawText(s.text, {x, box.y, w + 1, box.height}, run);
        x += w;
    }
}

/// The runs of `spans` that make up each laid-out line. The lines are the spans' text
/// with line breaks (and the spaces a wrap broke at) taken out, so each line is found
/// in that text after the previous one. Empty when a line cannot be found.
std::vector<std::vector<TextSpan>> RunsByLine(const std::vector<TextSpan>& spans, const std::vector<std::string>& lines) {
    std::string plain;
    std::vector<size_t> starts;
    for (const auto& s : spans) {
        starts.push_back(plain.size());
        plain += s.text;
    }
    std::vector<std::vector<TextSpan>> out;
    size_t cursor = 0;
    for (const std::string& line : lines) {
        const size_t at = line.empty() ? cursor : plain.find(line, cursor);
        if (at == std::string::npos) return {};
        const size_t end = at + line.size();
        std::vector<TextSpan> runs;
        for (size_t i = 0; i < spans.size(); ++i) {
            const size_t a = std::max(at, starts[i]), b = std::min(end, starts[i] + spans[i].text.size());
            if (a >= b) continue;
            TextSpan part = spans[i];
            part.text = plain.substr(a, b - a);
            runs.push_back(std::move(part));
        }
        out.push_back(std::move(runs));
        cursor = end;
    }
    return out;
}

// The command's sizes are screen pixels already (the canvas scale is in them);
// only the screen-to-output mapping is left to apply, as for every other command.
void DrawTextCommand(IRenderer& out, const UIDrawCommand& cmd, const Mapping& m) {
    if (cmd.fontSize <= 0) return;
    Rect box = m.Box(cmd.screenRect);
    TextStyle style;
    style.size = static_cast<float>(cmd.fontSize) * m.sy;
    style.lineHeight = cmd.lineHeight * m.sy;
    style.color = Tone(cmd, cmd.color);
    style.align = HAlign(cmd.alignment);
    style.valign = VAlign(cmd.alignment);
    style.bold = cmd.bold;
    // Runs that differ in colour or weight are drawn one by one.
    bool coloured = false;
    for (const auto& s : cmd.spans) coloured = coloured || s.hasColor || (s.bold && !cmd.bold) || s.icon >= 0;
    if (!coloured) {
        // One colour: the lines as laid out, in the text's colour.
        std::string all;
        for (size_t i = 0; i < cmd.lines.size(); ++i) all += (i ? "\n" : "") + cmd.lines[i];
        out.DrawText(all, box, style);
        return;
    }
    if (cmd.lines.size() <= 1) {
        DrawRuns(out, cmd, cmd.spans, box, style);
        return;
    }
    // Several lines with coloured runs: each line at its place, run by run.
    const auto byLine = RunsByLine(cmd.spans, cmd.lines);
    const float lineH = style.lineHeight > 0 ? style.lineHeight : out.MeasureText("Hg", style.size).y;
    const float total = lineH * static_cast<float>(cmd.lines.size());
    float y = box.y;
    if (style.valign == TextVAlign::Middle) y = box.y + (box.height - total) * 0.5f;
    if (style.valign == TextVAlign::Bottom) y = box.yMax() - total;
    if (byLine.empty()) {
        std::string all;
        for (size_t i = 0; i < cmd.lines.size(); ++i) all += (i ? "\n" : "") + cmd.lines[i];
        out.DrawText(all, box, style);
        return;
    }
    TextStyle lineStyle = style;
    lineStyle.valign = TextVAlign::Top;
    for (const auto& runs : byLine) {
        DrawRuns(out, cmd, runs, {box.x, y, box.width, lineH}, lineStyle);
        y += lineH;
    }
}

/// Draws `src` of `image` into `dst`, through the command's dissolve when it has
/// one: `full` is the region the dissolve's noise spreads over (the whole sprite
/// or texture part, of which a fill may draw less), so the same pixels go first
/// whatever the fill. The body keeps the image's colours (the grey effect
/// included); the edge is the dissolve's colour. A shadow's copy is the shape
/// that is left, body and edge alike.
void DrawImagePart(IRenderer& out, const UIDrawCommand& cmd, const std::shared_ptr<platform::Image>& image,
                   const Rect& full, const Rect& src, const Rect& dst, const ImageStyle& style) {
    if (cmd.dissolve <= 0 || !image) {
        out.DrawImage(image, src, dst, style);
        return;
    }
    const DissolveMask mask = DissolveMask::Of(image, full, cmd.dissolve, cmd.dissolveWidth);
    if (!mask.body) return;
    const Rect local{src.x - std::round(full.x), src.y - std::round(full.y), src.width, src.height};
    ImageStyle body = style;
    body.outlineWidth = 0;  // an outline would ring every hole
    out.DrawImage(mask.body, local, dst, body);
    ImageStyle edge = body;
    edge.flash = 0;
    edge.grayscale = 0;
    if (!cmd.shadow) edge.tint = Tone(cmd, cmd.dissolveColor * Color{1, 1, 1, cmd.color.a});
    out.DrawImage(mask.edge, local, dst, edge);
}

/// The stretches of one uv axis within the picture: a range reaching past an edge shows
/// the picture again from its other edge (repeat), as a scrolling texture needs. Pairs of
/// (start within [0, 1), length); a few at most.
std::vector<std::pair<float, float>> RepeatedSpans(float start, float length) {
    std::vector<std::pair<float, float>> spans;
    if (!(length > 0) || !std::isfinite(start) || !std::isfinite(length)) return spans;
    float u = start - std::floor(start);
    float left = length;
    while (left > 1e-6f && spans.size() < 8) {
        const float take = std::min(left, 1.0f - u);
        spans.emplace_back(u, take);
        left -= take;
        u = 0;
    }
    return spans;
}

/// A raw image through its uv rect (from the lower left; image pixels count from the top).
void DrawRepeated(IRenderer& out, const UIDrawCommand& cmd, const Rect& dst, const ImageStyle& style) {
    const float w = static_cast<float>(cmd.texture->width()), h = static_cast<float>(cmd.texture->height());
    const Rect uv = cmd.uvRect;
    float across = 0;  // uv width drawn so far, from the left
    for (const auto& [u, du] : RepeatedSpans(uv.x, uv.width)) {
        float up = 0;  // uv height drawn so far, from the bottom
        for (const auto& [v, dv] : RepeatedSpans(uv.y, uv.height)) {
            const Rect src{u * w, (1 - v - dv) * h, du * w, dv * h};
            const Rect part{dst.x + dst.width * across / uv.width, dst.yMax() - dst.height * (up + dv) / uv.height,
                            dst.width * du / uv.width, dst.height * dv / uv.height};
            DrawImagePart(out, cmd, cmd.texture, src, src, part, style);
            up += dv;
        }
        across += du;
    }
}

void DrawImageCommand(IRenderer& out, const UIDrawCommand& cmd, const Mapping& m) {
    if (cmd.fillAmount <= 0 || cmd.dissolve >= 1) return;
    bool radial = cmd.imageType == Image::Type::Filled && cmd.fillMethod != Image::FillMethod::Horizontal &&
                  cmd.fillMethod != Image::FillMethod::Vertical && cmd.fillAmount < 1;
    if (radial) {
        out.FillPolygon(RadialOutline(cmd.screenRect, cmd.fillAmount, cmd.fillClockwise, m), Tone(cmd, cmd.color));
        return;
    }
    Rect dst = m.Box(cmd.filledRect);
    ImageStyle style;
    style.tint = Tone(cmd, cmd.color);
    style.grayscale = cmd.grayscale;
    style.silhouette = cmd.shadow;
    // The part of `full` (image pixels, y from the top) a linear fill shows.
    auto filledPart = [&cmd](Rect full) {
        const Rect whole = cmd.screenRect;
        if (whole.width <= 0 || whole.height <= 0 || cmd.filledRect == whole) return full;
        float u0 = (cmd.filledRect.x - whole.x) / whole.width, u1 = (cmd.filledRect.xMax() - whole.x) / whole.width;
        float v0 = (whole.yMax() - cmd.filledRect.yMax()) / whole.height;
        float v1 = (whole.yMax() - cmd.filledRect.y) / whole.height;
        return Rect{full.x + full.width * u0, full.y + full.height * v0, full.width * (u1 - u0), full.height * (v1 - v0)};
    };
    if (cmd.texture) {
        DrawRepeated(out, cmd, dst, style);
        return;
    }
    if (!cmd.sprite.empty() && Resolver()) {
        if (auto sprite = Resolver()(cmd.sprite); sprite && sprite->drawable()) {
            // The icon shader's hit flash and outline, as the world's sprites read
            // them (a shadow is the bare shape).
            if (cmd.source && !cmd.shadow) {
                const auto& mat = cmd.source->material();
                style.flash = mat->GetFloat("_hint_range", 0.0f);
                style.outlineWidth = mat->GetFloat("_lineWidth", 0.0f);
                style.outlineColor = mat->GetColor("_lineColor", Color::white());
            }
            const bool bordered = sprite->borderLeft > 0 || sprite->borderRight > 0 || sprite->borderTop > 0 ||
                                  sprite->borderBottom > 0;
            if (cmd.imageType == Image::Type::Sliced && bordered && cmd.dissolve <= 0) {
                // Corners keep their size at the canvas scale; the middle stretches.
                DrawSliced(out, *sprite, dst, style, cmd.pixelsPerUnit * m.sy);
                return;
            }
            // A turned image whole (a knob, an arrow): its own size, turned about its centre.
            if (std::fabs(cmd.angle) > 0.01f && SameBox(cmd.filledRect, cmd.screenRect) && cmd.dissolve <= 0) {
                const Vector2 c0{cmd.corners[0].x, cmd.corners[0].y}, c1{cmd.corners[1].x, cmd.corners[1].y};
                const Vector2 c2{cmd.corners[2].x, cmd.corners[2].y}, c3{cmd.corners[3].x, cmd.corners[3].y};
                const float w = Vector2::Distance(c0, c3), h = Vector2::Distance(c0, c1);
                const Vector2 centre = (c0 + c2) * 0.5f;
                const Rect turned = m.Box({centre.x - w / 2, centre.y - h / 2, w, h});
                Rect full;
                auto pixels = SpritePixels(out, *sprite, {turned.width, turned.height}, full);
                style.angle = cmd.angle;
                out.DrawImage(pixels, full, turned, style);
                return;
            }
            // Pixels for the whole rectangle, of which a linear fill shows a part.
            const Rect whole = m.Box(cmd.screenRect);
            Rect full;
            auto pixels = SpritePixels(out, *sprite, {whole.width, whole.height}, full);
            DrawImagePart(out, cmd, pixels, full, filledPart(full), dst, style);
            return;
        }
    }
    if (cmd.dissolve > 0) {
        // A placeholder dissolves as a white image of about its screen size, tinted.
        Rect box = m.Box(cmd.screenRect);
        auto white = DissolveMask::White(static_cast<int>(std::lround(box.width)), static_cast<int>(std::lround(box.height)));
        const Rect full{0, 0, static_cast<float>(white->width()), static_cast<float>(white->height())};
        DrawImagePart(out, cmd, white, full, filledPart(full), dst, style);
        return;
    }
    out.FillRect(dst, Tone(cmd, cmd.color));
}

// A UI unit is a canvas pixel: the canvas scale (and the scales below it) give
// the pixels per unit. World-simulated particles stay where they were simulated
// (UI world space is screen space); local ones spread from the emitter in its units.
void DrawRendererCommand(IRenderer& out, const UIDrawCommand& cmd, const Mapping& m) {
    const float ppu = cmd.pixelsPerUnit * m.sy;
    if (cmd.kind == UIDrawCommand::Kind::Figure) {
        cmd.figure->DrawFigure(out, m.Point(cmd.origin), ppu, cmd.angle, cmd.mirrored, cmd.color.a);
        return;
    }
    if (cmd.particles->simulateInWorld)
        cmd.particles->DrawParticles(out, [&m](Vector2 p) { return m.Point(p); }, ppu, cmd.color.a);
    else
        cmd.particles->DrawParticles(
            out, [&](Vector2 p) { return m.Point(cmd.origin + p * cmd.pixelsPerUnit); }, ppu, cmd.color.a);
}

} // namespace

void UIRenderer::Draw(IRenderer& out) {
    Vector2Int size = out.outputSize();
    if (Screen::width() <= 0 || Screen::height() <= 0 || size.x <= 0 || size.y <= 0) return;
    Mapping m;
    m.sx = static_cast<float>(size.x) / static_cast<float>(Screen::width());
    m.sy = static_cast<float>(size.y) / static_cast<float>(Screen::height());
    m.outH = static_cast<float>(size.y);
    for (const UIDrawCommand& cmd : UIDrawList::Build()) {
        if (cmd.color.a <= 0) continue;
        // A wipe draws only its covered band: nothing while it is open.
        if (cmd.transition && (cmd.coveredRect.width <= 0 || cmd.coveredRect.height <= 0)) continue;
        if (cmd.transition) out.PushClip(m.Box(cmd.coveredRect));
        if (cmd.clipped) out.PushClip(m.Box(cmd.clip));
        switch (cmd.kind) {
            case UIDrawCommand::Kind::Text: DrawTextCommand(out, cmd, m); break;
            case UIDrawCommand::Kind::Image: DrawImageCommand(out, cmd, m); break;
            case UIDrawCommand::Kind::Figure:
            case UIDrawCommand::Kind::Particles: DrawRendererCommand(out, cmd, m); break;
        }
        if (cmd.clipped) out.PopClip();
        if (cmd.transition) out.PopClip();
    }
}

void UIRenderer::EnsureInstalled() {
    // Overlays outlive the global reset, so one registration serves the whole process.
    static Subscription overlay = Graphics::AddOverlay([](IRenderer& out) { UIRenderer::Draw(out); }, UI_OVERLAY_ORDER);
    // Figures and particles under a canvas are ours to draw; the cameras must not draw them again.
    static const bool cameraFilter = [] {
        Graphics::SetDrawnByOverlay([](const Renderer2D& r) { return UIDrawList::DrawnByUI(r); });
        return true;
    }();
    (void)cameraFilter;
}

void UIRenderer::SetSpriteResolver(SpriteResolver resolver) { Resolver() = std::move(resolver); }

std::shared_ptr<Sprite> UIRenderer::ResolveSprite(const std::string& name) {
    if (name.empty() || !Resolver()) return nullptr;
    return Resolver()(name);
}

} // namespace bagfire::platform::ui
