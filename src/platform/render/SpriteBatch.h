#pragma once
// Collects textured quads and draws them with one call per texture. The cameras
// batch the world's sprites and figures this way: renderers of the same sorting
// layer and order have no order among themselves, so within such a run every
// quad of one picture goes out in a single triangle list. Shadows of the run go
// first; quads with a hit flash, an outline or a silhouette cannot be merged and
// are drawn one by one after the merged ones, in the order they came.
// The batch keeps its buffers between frames: once warm it allocates nothing.

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/IRenderer.h"

namespace bagfire::platform {

class Image;

class SpriteBatch {
public:
    enum class Layer { Under, Body };

    /// Queues `image`'s `src` (pixels, y from the top) drawn into `dst` with `style`,
    /// as IRenderer::DrawImage would draw it. `image` may be null (a renderer that
    /// keeps no pixels): the quad still counts as a draw of its group.
    void Add(const std::shared_ptr<Image>& image, const Rect& src, const Rect& dst, const ImageStyle& style,
             Layer layer = Layer::Body);
    /// Draws everything queued (Under, then Body by texture, then the one-by-one
    /// quads) and empties the batch.
    void Flush(IRenderer& out);
    bool empty() const;
    /// Quads queued since the last flush.
    int quads() const { return m_quads; }

private:
    struct Group {
        std::shared_ptr<Image> image;
        std::vector<SpriteQuad> quads;
    };
    struct Single {
        std::shared_ptr<Image> image;
        Rect src, dst;
        ImageStyle style;
    };
    struct Pass {
        std::vector<Group> groups;  // the first `used` are live; the rest keep their buffers
        size_t used = 0;
        std::unordered_map<uint64_t, size_t> byImage;
    };
    static bool Mergeable(const ImageStyle& style);
    void Queue(Pass& pass, const std::shared_ptr<Image>& image, const Rect& src, const Rect& dst,
               const ImageStyle& style);
    static void FlushPass(IRenderer& out, Pass& pass);

    Pass m_under, m_body;
    std::vector<Single> m_singles;
    size_t m_singlesUsed = 0;
    int m_quads = 0;
};

} // namespace bagfire::platform
