#include "platform/render/IRenderer.h"

#include <algorithm>

namespace bagfire::platform {

Vector2 ApproximateTextSize(std::string_view text, float size) {
    float widest = 0;
    int lines = 1, count = 0;
    for (unsigned char ch : text) {
        if (ch == '\n') {
            widest = std::max(widest, count * size * 0.6f);
            count = 0;
            ++lines;
        } else if ((ch & 0xC0) != 0x80) {
            ++count;
        }
    }
    widest = std::max(widest, count * size * 0.6f);
    return {widest, lines * size * 1.2f};
}

Vector2 NullRenderer::MeasureText(std::string_view text, float size) { return ApproximateTextSize(text, size); }

} // namespace bagfire::platform
