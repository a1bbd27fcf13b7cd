#pragma once
// Load-time helpers shared by the stored records.

#include <cstddef>
#include <vector>

namespace bagfire {

/// Pads a stored array with zeros up to `length`; a longer array is kept as it is.
inline void GrowArray(std::vector<int>& values, std::size_t length) {
    if (values.size() < length) values.resize(length, 0);
}

} // namespace bagfire
