#pragma once
// The fixed table of ad adapter classes: the only classes the configuration document
// can bring to life, each by its exact class name, and the classes the game-facing
// operations reach by code. A new adapter class gets one row in ADAdapterCatalog.cpp.

#include <span>
#include <string_view>

#include "bridges/ads/ADTypes.h"

namespace bagfire {

class IADManager;

struct ADAdapterEntry {
    const char* className;
    EADSDKType code;
    /// The class's instance through its accessor: made (unconfigured) when none exists.
    IADManager* (*instance)();
    /// The class's instance when there is one; never makes one.
    IADManager* (*existing)();
};

/// Row maker: ADAdapterRow<CSJRewardADMgr>("CSJRewardADMgr", EADSDKType::CSJReward).
template <class T>
constexpr ADAdapterEntry ADAdapterRow(const char* className, EADSDKType code) {
    return {className, code, [] { return static_cast<IADManager*>(T::Instance()); },
            [] { return static_cast<IADManager*>(T::Existing()); }};
}

class ADAdapterCatalog {
public:
    static std::span<const ADAdapterEntry> All();
    /// The row of a class name (exact, case-sensitive); null when the name is not an adapter.
    static const ADAdapterEntry* Find(std::string_view className);
    /// The row of a code; null when no class of the system serves it.
    static const ADAdapterEntry* FindByCode(EADSDKType code);
};

} // namespace bagfire
