#pragma once
// World renderers: sprites (with tint, flips and the units' flash and outline
// material values; a tiled sprite repeats over an area, as arena floors do),
// plain coloured shapes and text labels.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Renderer2D.h"

namespace bagfire::platform {

enum class SpriteDrawMode { Simple, Tiled };
constexpr auto SerialEnumNames(SpriteDrawMode) {
    return std::array{EnumName<SpriteDrawMode>{SpriteDrawMode::Simple, "Simple"},
                      EnumName<SpriteDrawMode>{SpriteDrawMode::Tiled, "Tiled"}};
}

class SpriteRenderer final : public Renderer2D {
public:
    SpriteRenderer() = default;
    SpriteRenderer(const SpriteRenderer& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }

    const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Sprite> s) { m_sprite = std::move(s); }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    bool flipX() const { return m_flipX; }
    void SetFlipX(bool f) { m_flipX = f; }
    bool flipY() const { return m_flipY; }
    void SetFlipY(bool f) { m_flipY = f; }
    /// Tiled: the sprite repeats at its own size over `size` (world units, centred on
    /// the object), only where a camera sees it.
    SpriteDrawMode drawMode() const { return m_drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { m_drawMode = mode; }
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 size) { m_size = size; }
    /// Shows the game's picture of that name (Pictures::Get; a missing one is the placeholder).
    void SetPicture(std::string_view name);

    Rect bounds() const override;
    void Draw(IRenderer& out, const CameraView& view) override;
    bool AddToBatch(SpriteBatch& batch, IRenderer& out, const CameraView& view) override;

    /// "sprite" names a picture (templates of projectiles, loot and maps); sprites
    /// made by code are set with SetSprite.
    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        std::string picture = m_sprite ? m_sprite->name : std::string();
        const std::string before = picture;
        v("sprite", picture);
        if (picture != before) SetPicture(picture);
        ColorField(v, "color", m_color);
        v("flipX", m_flipX);
        v("flipY", m_flipY);
        v("drawMode", m_drawMode);
        std::pair<float, float> sz{m_size.x, m_size.y};
        v("size", sz);
        m_size = {sz.first, sz.second};
    }

private:
    void DrawTiled(IRenderer& out, const CameraView& view);
    /// Where and how the sprite lands in the output; false when there is nothing to draw.
    bool Placement(const CameraView& view, Rect& dst, ImageStyle& style) const;

    std::shared_ptr<Sprite> m_sprite;
    Color m_color = Color::white();
    bool m_flipX = false, m_flipY = false;
    SpriteDrawMode m_drawMode = SpriteDrawMode::Simple;
    Vector2 m_size{1, 1};
};

enum class ShapeKind2D { Rect, Circle, Polygon };
constexpr auto SerialEnumNames(ShapeKind2D) {
    return std::array{EnumName<ShapeKind2D>{ShapeKind2D::Rect, "Rect"}, EnumName<ShapeKind2D>{ShapeKind2D::Circle, "Circle"},
                      EnumName<ShapeKind2D>{ShapeKind2D::Polygon, "Polygon"}};
}

/// A filled shape in the object's local space (scaled and turned with it).
class ShapeRenderer2D final : public Renderer2D {
public:
    ShapeRenderer2D() = default;
    ShapeRenderer2D(const ShapeRenderer2D& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<ShapeRenderer2D>(*this); }

    ShapeKind2D kind = ShapeKind2D::Rect;
    Vector2 size{1, 1};           // rect size, or circle diameter in x
    std::vector<Vector2> points;  // polygon outline
    Color color = Color::white();
    float outline = 0;            // outline only, this many pixels thick; 0 fills
    Color outlineColor = Color::black();

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("kind", kind);
        std::pair<float, float> sz{size.x, size.y};
        v("size", sz);
        size = {sz.first, sz.second};
        std::vector<std::pair<float, float>> pts;
        for (Vector2 p : points) pts.push_back({p.x, p.y});
        v("points", pts);
        points.clear();
        for (auto& p : pts) points.push_back({p.first, p.second});
        ColorField(v, "color", color);
        v("outline", outline);
        ColorField(v, "outlineColor", outlineColor);
    }

    Rect bounds() const override;
    void Draw(IRenderer& out, const CameraView& view) override;
};

/// A text label at the object's position, sized in world units (floating damage
/// numbers, names): outlined so it stays legible over the battle.
class TextRenderer2D final : public Renderer2D {
public:
    TextRenderer2D() = default;
    TextRenderer2D(const TextRenderer2D& o) = default;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TextRenderer2D>(*this); }

    std::string text;
    float size = 24;  // world units of line height at scale 1
    Color color = Color::white();
    TextAlign align = TextAlign::Center;
    /// A dark ring around the glyphs, as a fraction of the size, so numbers read over
    /// a busy battle; 0 draws none.
    float outline = 0.08f;
    Color outlineColor{0.1f, 0.06f, 0.16f, 1};
    /// The heavy weight: thin strokes vanish against the floor at small sizes.
    bool bold = true;

    template <class V>
    void Fields(V& v) {
        BaseFields(v);
        v("text", text);
        v("size", size);
        ColorField(v, "color", color);
        v("align", align);
        v("outline", outline);
        ColorField(v, "outlineColor", outlineColor);
        v("bold", bold);
    }

    void Draw(IRenderer& out, const CameraView& view) override;
};

} // namespace bagfire::platform
