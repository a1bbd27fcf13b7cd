/*
 * Sorts incoming quads into groups by image id, or into a one-by-one list when their style cannot
 * be merged, and replays both through the renderer on Flush. Groups and singles stay in their
 * vectors after a flush; a used count marks the live front part, and later frames refill the same
 * slots.
 */
#include "platform/render/SpriteBatch.h"

#include "platform/render/Image.h"

namespace bagfire::platform {

bool SpriteBatch::Mergeable(const ImageStyle& s) {
    return s.flash <= 0 && s.outlineWidth <= 0 && s.grayscale <= 0 && !s.silhouette;
}

void SpriteBatch::Queue(Pass& pass, const std::shared_ptr<Image>& image, const Rect& src, const Rect& dst,
                        const ImageStyle& style) {
    // Quads without an image share key 0 and so end up in one group.
    const uint64_t key = image ? image->id() : 0;
    // The stored index is the slot the new group is about to take: with two groups in use, a third
    // image maps to index 2 and `used` becomes 3.
    auto [it, fresh] = pass.byImage.try_emplace(key, pass.used);
    if (fresh) {
        if (pass.used == pass.groups.size()) pass.groups.emplace_back();
        pass.groups[pass.used].image = image;
        ++pass.used;
    }
    pass.groups[it->second].quads.push_back({src, dst, style.tint, style.angle, style.pivot, style.flipX, style.flipY});
}

void SpriteBatch::Add(const std::shared_ptr<Image>& image, const Rect& src, const Rect& dst, const ImageStyle& style,
                      Layer layer) {
    // Quads dropped here are not counted, so empty() stays true if nothing else came.
    if (dst.width == 0 || dst.height == 0 || style.tint.a <= 0) return;
    ++m_quads;
    if (!Mergeable(style)) {
        if (m_singlesUsed == m_singles.size()) m_singles.emplace_back();
        m_singles[m_singlesUsed++] = {image, src, dst, style};
        return;
    }
    Queue(layer == Layer::Under ? m_under : m_body, image, src, dst, style);
}

void SpriteBatch::FlushPass(IRenderer& out, Pass& pass) {
    for (size_t i = 0; i < pass.used; ++i) {
        Group& g = pass.groups[i];
        out.DrawSprites(g.image, g.quads);
        g.quads.clear();  // keeps its capacity for the next frame
        // The slot outlives the flush, so it must let go of the picture or it would keep it alive.
        g.image.reset();
    }
    pass.used = 0;
    pass.byImage.clear();
}

void SpriteBatch::Flush(IRenderer& out) {
    FlushPass(out, m_under);
    FlushPass(out, m_body);
    for (size_t i = 0; i < m_singlesUsed; ++i) {
        Single& s = m_singles[i];
        out.DrawImage(s.image, s.src, s.dst, s.style);
        s.image.reset();
    }
    m_singlesUsed = 0;
    m_quads = 0;
}

bool SpriteBatch::empty() const { return m_quads == 0; }

} // namespace bagfire::platform
