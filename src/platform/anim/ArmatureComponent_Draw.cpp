/*
 * Turns an armature's current animation state into something visible, either as pictures or as a
 * body, head and eye drawn from shapes. World cameras come in through Draw or AddToBatch and the
 * UI through DrawFigure; these settle the foot point, scale and facing. PictureParts then lays out
 * shadow and body for both the batch and the direct path, and DrawPose falls back to DrawShapes
 * when it yields no picture. The drawing reads the player's clock without advancing it, and the
 * one state it changes on the component is the cached picture.
 */
#include <algorithm>
#include <cmath>

#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/FigurePose.h"
#include "platform/engine/Transform.h"
#include "platform/render/Image.h"
#include "platform/render/ImageDraw.h"
#include "platform/render/Pictures.h"
#include "platform/render/SpriteBatch.h"

namespace bagfire::platform {
namespace {

constexpr float PI = 3.14159265f;

// Rotates counter-clockwise in a y-up frame: 90 degrees takes (1, 0) to (0, 1). Output pixels run
// downwards, so callers subtract the resulting y from the foot's.
Vector2 Turn(Vector2 v, float degrees) {
    float r = degrees * PI / 180.0f, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Each body display gets its own shade, so swapped skins can be told apart on screen.
Color Shade(Color base, int display) {
    // Red moves by k and blue by half of it, wrapping past 1: display 1 takes a red of 0.8 to
    // 1.05, which becomes 0.05. The shades repeat every four displays.
    if (display <= 0) return base;
    float k = 0.25f * static_cast<float>(display % 4);
    return {std::fmod(base.r + k, 1.0f), base.g, std::fmod(base.b + 0.5f * k, 1.0f), base.a};
}

} // namespace

// Gives a square centred on the foot, because a leaning or falling figure can reach out to either
// side. Scales are taken as absolute values so a mirrored object keeps a positive size. A 40 by 80
// figure at scale 1 gets r = 104, a square 208 wide. UI figures have no place in the world and
// report an empty rectangle.
Rect ArmatureComponent::bounds() const {
    if (!m_data || m_forUI) return {};
    Vector3 p = transform()->position();
    Vector3 s = transform()->lossyScale();
    float w = m_data->size.x * m_dataScale * std::fabs(s.x), h = m_data->size.y * m_dataScale * std::fabs(s.y);
    // Room for a lunge, a hop and a fall about the foot.
    float r = std::max(w, h) * 1.3f;
    return {p.x - r, p.y - r, 2 * r, 2 * r};
}

void ArmatureComponent::Draw(IRenderer& out, const CameraView& view) {
    if (!m_data || m_forUI) return;
    const Transform* t = transform();
    Vector3 p = t->position();
    Vector3 s = t->lossyScale();
    // A negative x scale and flipX each turn the figure round, so having both cancels out.
    bool mirrored = (s.x < 0) != flipX;
    // Size follows the y scale alone; the x scale contributes just its sign, through mirrored.
    float ppu = view.pixelsPerUnit * std::fabs(s.y) * m_dataScale;
    DrawPose(out, view.ToPixel({p.x, p.y}), ppu, t->rotation() - view.rotation, mirrored, 1.0f);
}

bool ArmatureComponent::AddToBatch(SpriteBatch& batch, IRenderer& out, const CameraView& view) {
    // True tells the caller the figure is dealt with, here because there is nothing to draw. The
    // false below leaves a figure without a picture to be drawn as shapes.
    if (!m_data || m_forUI) return true;
    if (pictureName().empty()) return false;
    const Transform* t = transform();
    const Vector3 p = t->position();
    const Vector3 s = t->lossyScale();
    const bool mirrored = (s.x < 0) != flipX;
    const float ppu = view.pixelsPerUnit * std::fabs(s.y) * m_dataScale;
    static std::vector<FigurePart> parts;  // main thread only; kept to spare an allocation per figure
    parts.clear();
    // The result can be ignored: data, a picture name and an alpha of 1 are already certain, so
    // this cannot report a missing picture. The list may still come back empty when the body is
    // hidden.
    PictureParts(view.ToPixel({p.x, p.y}), ppu, t->rotation() - view.rotation, mirrored, 1.0f, parts);
    for (size_t i = 0; i < parts.size(); ++i) {
        const FigurePart& part = parts[i];
        Rect src;
        auto pixels = SpritePixels(out, *part.sprite, {part.dst.width, part.dst.height}, src);
        // PictureParts pushes the shadow before the body, so the first of two parts is the shadow.
        // A lone part is the body, as when the pose has shrunk the shadow to nothing.
        const bool shadow = m_data->shadow && parts.size() == 2 && i == 0;
        batch.Add(pixels, src, part.dst, part.style, shadow ? SpriteBatch::Layer::Under : SpriteBatch::Layer::Body);
    }
    // Lets go of the sprites now instead of holding them until the next figure; the vector keeps
    // its capacity.
    parts.clear();
    return true;
}

void ArmatureComponent::DrawFigure(IRenderer& out, Vector2 foot, float ppu, float angle, bool mirrored,
                                   float alpha) const {
    // flipX is applied here because DrawPose expects the final facing. Draw has already combined
    // it with the scale's sign, so it calls DrawPose directly; going through here would apply
    // flipX twice.
    DrawPose(out, foot, ppu, angle, mirrored != flipX, alpha);
}

const std::string& ArmatureComponent::pictureName() const {
    // A static string, so the returned reference stays valid when there is no data.
    static const std::string none;
    if (!m_data) return none;
    // A slash is what marks a display as a picture name. A plain name, a hidden slot or an index
    // outside the list falls through to the data's own picture. The reference points into the slot
    // or the data, so it must not be kept across changes to them.
    for (const auto& slot : m_slots)
        if (slot.name == "Body" && slot.displayIndex >= 0 && slot.displayIndex < static_cast<int>(slot.displays.size()) &&
            slot.displays[static_cast<size_t>(slot.displayIndex)].find('/') != std::string::npos)
            return slot.displays[static_cast<size_t>(slot.displayIndex)];
    return m_data->picture;
}

const Material* ArmatureComponent::FigureMaterial() const {
    // The first slot counts whatever its name is. The result can be null, so callers test it
    // before reading values.
    if (!m_slots.empty() && m_slots.front().material) return m_slots.front().material.get();
    return sharedMaterial().get();
}

// Appends to the list without clearing it, which is why callers empty theirs first. Returning
// false sends DrawPose to the shapes, while true with nothing added means the figure is
// deliberately invisible.
bool ArmatureComponent::PictureParts(Vector2 foot, float ppu, float angle, bool mirrored, float alpha,
                                     std::vector<FigurePart>& out) const {
    if (!m_data || alpha <= 0) return false;
    const std::string& name = pictureName();
    if (name.empty()) return false;
    bool bodyShown = true;
    for (const auto& slot : m_slots)
        if (slot.name == "Body") bodyShown = slot.displayIndex >= 0;
    if (!bodyShown) return true;  // drawn as nothing
    // The lookup is repeated when the name changes, such as after a display swap, and not on each
    // frame.
    if (!m_picture || m_pictureOf != name) {
        m_picture = Pictures::Get(name);
        m_pictureOf = name;
    }
    // The floor avoids dividing by zero when no animation has been played or the data gives a
    // duration of 0.
    const float dur = std::max(1e-3f, m_animation.duration());
    const FigurePose pose = FigurePose::Of(m_animation.lastAnimationName(), m_animation.currentTime() / dur,
                                           m_data->recoil, static_cast<float>(m_animation.elapsed()));
    // The pose's shifts are fractions of the height: forward 0.1 on a figure 200 pixels high moves
    // it 20 pixels towards the side it faces.
    const float w = m_data->size.x * ppu, h = m_data->size.y * ppu;
    const float ySign = flipY ? -1.0f : 1.0f;
    const float facing = mirrored ? -1.0f : 1.0f;
    // The pose's shift turns with the figure (output y runs down).
    const Vector2 shift = Turn({pose.forward * h * facing, pose.up * h * ySign}, angle);
    const Vector2 at{foot.x + shift.x, foot.y - shift.y};
    // The shadow is centred on the foot and not on the shifted point, so it stays on the ground
    // while the body hops or lunges. At w = 100 and a pose shadow of 1 it is 110 by 32 pixels. It
    // has to be pushed before the body, both to lie beneath it and for AddToBatch to recognise it.
    if (m_data->shadow && pose.shadow > 0) {
        static const std::string SHADOW = "Image/Game/Fx/Shadow";
        FigurePart s;
        s.sprite = Pictures::Get(SHADOW);
        const float sw = w * 1.1f * pose.shadow, sh = std::max(2.0f, w * 0.32f * pose.shadow);
        s.dst = {foot.x - sw / 2, foot.y - sh / 2, sw, sh};
        s.style.tint = {1, 1, 1, alpha * pose.alpha * 0.8f};
        s.style.angle = angle;
        out.push_back(std::move(s));
    }
    FigurePart b;
    b.sprite = m_picture;
    const Sprite& sprite = *m_picture;
    const float dw = w * pose.scaleX, dh = h * pose.scaleY;
    b.style.tint = {1, 1, 1, alpha * pose.alpha};
    b.style.flipX = mirrored;
    b.style.flipY = flipY;
    // Pivots count from the sprite's bottom-left; the destination's from its top-left.
    b.style.pivot = {mirrored ? 1 - sprite.pivot.x : sprite.pivot.x, flipY ? sprite.pivot.y : 1 - sprite.pivot.y};
    // Mirroring and a vertical flip each reverse the lean's direction, and together they cancel.
    // The object's own angle is not affected.
    b.style.angle = angle - pose.lean * facing * ySign;
    if (const Material* mat = FigureMaterial()) {
        b.style.flash = mat->GetFloat("_hint_range", 0.0f);
        b.style.outlineWidth = mat->GetFloat("_lineWidth", 0.0f);
        b.style.outlineColor = mat->GetColor("_lineColor", Color::white());
    }
    // The stronger flash wins and they are not summed: 0.3 from the material and 0.6 from the pose
    // give 0.6. The cap holds even if the material asks for more than 1.
    b.style.flash = std::min(1.0f, std::max(b.style.flash, pose.flash));
    // Places the rectangle so that its pivot lands on the shifted foot point, which keeps that
    // point still while the pose stretches or squashes. With pivot (0.5, 1), size 40 by 80 and the
    // point at (100, 200), the corner is (80, 120).
    b.dst = {at.x - b.style.pivot.x * dw, at.y - b.style.pivot.y * dh, dw, dh};
    out.push_back(std::move(b));
    return true;
}

void ArmatureComponent::DrawPose(IRenderer& out, Vector2 foot, float ppu, float angle, bool mirrored,
                                 float alpha) const {
    static std::vector<FigurePart> parts;  // main thread only; kept to spare an allocation per figure
    parts.clear();
    if (!PictureParts(foot, ppu, angle, mirrored, alpha, parts)) {
        DrawShapes(out, foot, ppu, angle, mirrored, alpha);
        return;
    }
    for (const FigurePart& part : parts) {
        Rect src;
        auto pixels = SpritePixels(out, *part.sprite, {part.dst.width, part.dst.height}, src);
        out.DrawImage(pixels, src, part.dst, part.style);
    }
    parts.clear();
}

void ArmatureComponent::DrawShapes(IRenderer& out, Vector2 foot, float ppu, float angle, bool mirrored,
                                   float alpha) const {
    if (!m_data || alpha <= 0) return;
    auto faded = [alpha](Color c) { return Color{c.r, c.g, c.b, c.a * alpha}; };
    const float w = m_data->size.x * ppu, h = m_data->size.y * ppu;
    const std::string& anim = m_animation.lastAnimationName();
    const float dur = std::max(1e-3f, m_animation.duration());
    const float phase = m_animation.currentTime() / dur;

    // A pose from the animation's kind: a bob for walking, a lean for attacks, a
    // fall for deaths, breathing otherwise.
    float bob = 0, lean = 0;
    // Walking bobs twice per play, peaking at 8% of the height at phases 0.25 and 0.75. A shot
    // leans to 20 degrees at half time and comes back. A fall reaches 90 degrees at two thirds of
    // the play and then stays down.
    if (anim.rfind("Walk", 0) == 0) bob = std::fabs(std::sin(phase * 2 * PI)) * 0.08f * h;
    else if (anim.rfind("Shoot", 0) == 0) lean = std::sin(phase * PI) * 20.0f;
    else if (anim == "Die" || anim.rfind("Failed", 0) == 0) lean = 90.0f * std::min(1.0f, phase * 1.5f);
    else bob = std::sin(phase * 2 * PI) * 0.02f * h;
    if (mirrored) lean = -lean;
    const float ySign = flipY ? -1.0f : 1.0f;

    // These defaults serve a figure without a "Body" slot: it is shown in its unshaded colour.
    int bodyDisplay = 0;
    bool bodyShown = true;
    for (const auto& slot : m_slots)
        if (slot.name == "Body") {
            bodyDisplay = slot.displayIndex;
            bodyShown = slot.displayIndex >= 0;
        }
    Color body = Shade(m_data->color, bodyDisplay);
    const Material* mat = FigureMaterial();
    if (mat) body = Color::Lerp(body, Color::white(), mat->GetFloat("_hint_range", 0.0f));

    // Local points: x right, y up from the foot; turned by the lean and the object's angle.
    auto at = [&](Vector2 local) {
        // The bob is added before the turn, so a tilted figure bobs along its own axis and not
        // straight up the screen.
        local.y = local.y * ySign + bob * ySign;
        Vector2 v = Turn(local, -lean + angle);
        return Vector2{foot.x + v.x, foot.y - v.y};
    };
    if (bodyShown) {
        // bw is half the width, as the body spans from -bw to bw.
        float bw = w * 0.5f, bh = h * 0.62f;
        out.FillPolygon({at({-bw, 0}), at({bw, 0}), at({bw, bh}), at({-bw, bh})}, faded(body));
        if (mat && mat->GetFloat("_lineWidth", 0.0f) > 0) {
            Color line = faded(mat->GetColor("_lineColor", Color::white()));
            float lw = mat->GetFloat("_lineWidth", 0.0f);
            out.DrawLine(at({-bw, 0}), at({bw, 0}), line, lw);
            out.DrawLine(at({bw, 0}), at({bw, bh}), line, lw);
            out.DrawLine(at({bw, bh}), at({-bw, bh}), line, lw);
            out.DrawLine(at({-bw, bh}), at({-bw, 0}), line, lw);
        }
        // Body and head together fill the height when the width allows: at 40 by 80 the body takes
        // 49.6 and the head's diameter 30.4. A narrow figure gets a smaller head and ends up
        // shorter.
        float headR = std::min(w * 0.45f, h * 0.19f);
        Vector2 head = at({0, bh + headR});
        out.FillCircle(head, headR, faded(Color::Lerp(body, Color::white(), 0.3f)));
        // An eye on the facing side shows which way the figure looks.
        Vector2 eye = at({(mirrored ? -1.0f : 1.0f) * headR * 0.45f, bh + headR * 1.2f});
        // At least one pixel in radius, so the facing can still be read on a tiny figure.
        out.FillCircle(eye, std::max(1.0f, headR * 0.18f), faded(Color::black()));
    }
}

} // namespace bagfire::platform
