/*
 * Picks a nickname from the shared table, at random or by a wrapped position.
 */
#include "data/content/RandomNames.h"

#include "platform/core/Random.h"

namespace bagfire {

std::string RandomNames::GetRandomName() {
    const auto& names = RandomNameArray();
    if (names.empty()) return {};
    return names[platform::Random::Range(0, static_cast<int>(names.size()))];
}

std::string RandomNames::GetRandomName(int64_t position) {
    const auto& names = RandomNameArray();
    if (names.empty()) return {};
    const int64_t size = static_cast<int64_t>(names.size());
    // The remainder keeps the sign of position, so size is added and reduced again: with 10 names,
    // -3 stays -3, then becomes 7.
    return names[static_cast<size_t>(((position % size) + size) % size)];
}

} // namespace bagfire
