#pragma once
// Pixels kept on the CPU side, so that sprites exist (and can be measured) even
// when nothing draws them. Backends upload an image on first use and keep the
// upload until the image changes or dies.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace bagfire::platform {

struct VectorPicture;

class Image {
public:
    Image(int width, int height, Color32 fill = {0, 0, 0, 0});
    /// Takes rows of pixels from the top down; a wrong count is padded or cut.
    Image(int width, int height, std::vector<Color32> pixels);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Unique for the life of the program; backends key their uploads by it.
    uint64_t id() const { return m_id; }
    /// Bumped on every change; backends re-upload when it moves.
    uint32_t version() const { return m_version; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    Color32 GetPixel(int x, int y) const;
    /// Rows run from the top of the image down.
    void SetPixel(int x, int y, Color32 c);
    const std::vector<Color32>& pixels() const { return m_pixels; }
    void Fill(Color32 c);
    /// Takes over the pixels of an image of the same size (a camera's render
    /// target after each frame); false, changing nothing, when the sizes differ.
    bool CopyPixelsFrom(const Image& src);
    void FillRect(int x, int y, int w, int h, Color32 c);
    void FillCircle(float cx, float cy, float r, Color32 c);

    /// Reads a PNG (or any format the image library knows). Null with a logged
    /// error when the file cannot be read.
    static std::shared_ptr<Image> Load(const std::string& path);
    /// Writes a PNG; false with a logged error on failure.
    bool SavePng(const std::string& path) const;

    // Procedural placeholder art.
    static std::shared_ptr<Image> Solid(int w, int h, Color c);
    static std::shared_ptr<Image> Disc(int diameter, Color c);
    /// A rounded card: body colour, a darker border of `border` pixels.
    static std::shared_ptr<Image> Card(int w, int h, Color body, int border = 4);
    /// `text` set in the game's font, white on transparent (tint it when drawing).
    /// Null (logged) when the font cannot be used.
    static std::shared_ptr<Image> Label(std::string_view text, int pixelHeight);
    /// Copies `src` onto this image at (x, y), blending by its alpha, tinted by `tint`.
    void Blit(const Image& src, int x, int y, Color tint = Color::white());
    /// A card with a centred text label: the placeholder for items, cards and icons.
    static std::shared_ptr<Image> LabelledCard(int w, int h, Color body, std::string_view label,
                                               Color textColor = Color::white());

private:
    int m_width, m_height;
    uint64_t m_id;
    uint32_t m_version = 1;
    std::string m_name;
    std::vector<Color32> m_pixels;
};

/// A region of an image with a pivot, in pixels. Sprites are drawn at one world
/// unit per pixel unless pixelsPerUnit says otherwise.
struct Sprite {
    std::shared_ptr<Image> image;
    Rect rect;                    // pixels, y from the top of the image
    Vector2 pivot{0.5f, 0.5f};    // 0..1 from the bottom-left of the rect
    float pixelsPerUnit = 1.0f;
    /// Nine-slice borders in pixels: left, bottom, right, top (all 0 = not sliced).
    float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
    std::string name;
    /// Set for a picture drawn from vector art (Pictures): `image` is then null and
    /// `rect` is the picture's native size; drawing asks Pictures::Pixels for pixels
    /// at the size it draws.
    std::shared_ptr<const VectorPicture> vector;
    /// True when there is something to draw: an image or a vector picture.
    bool drawable() const { return image || vector; }

    /// A sprite covering the whole image.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Image> image, std::string name = {});
    /// World size at scale 1.
    Vector2 size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }

    // Placement maths (muzzles, colliders fitted to the art) is written in texture
    // pixels counted from the image's bottom-left. `rect` and `pivot` keep the forms
    // the renderer draws with; these give the same values in that other frame.

    /// The pivot in pixels from the bottom-left corner of `rect` (pivot times the rect's size).
    Vector2 pivotPixels() const { return {pivot.x * rect.width, pivot.y * rect.height}; }
    /// `rect` with its y counted from the bottom of the image (x, width and height
    /// unchanged), so yMin is the rect's lowest pixel row. Without an image the
    /// rect is returned as it is: there is no bottom to count from.
    Rect rectFromBottom() const;
};

} // namespace bagfire::platform
