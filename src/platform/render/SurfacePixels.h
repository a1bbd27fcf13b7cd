#pragma once
// For the platform's own .cpp files that hold SDL surfaces: their pixels copied
// into an Image (RGBA, rows from the top). The surface is passed as void* so
// that this header stays free of SDL; the caller keeps and frees it.

#include <memory>

namespace bagfire::platform {

class Image;

/// Null when the surface is null or cannot be converted.
std::shared_ptr<Image> ImageFromSurface(void* sdlSurface);

} // namespace bagfire::platform
