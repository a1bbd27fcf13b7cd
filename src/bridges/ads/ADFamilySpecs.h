#pragma once
// The tables an ad network's family of adapter classes is written in. A family is its
// defaults (an ADBridgeSpec with what all its classes share), one row per class (code,
// style, operations, and the class's own departures) and one callback table whose rows
// name the classes (by one letter each) that hear them. ADFamilySpec builds every class's
// bridge description once; an adapter class is then one line:
//
//   const ADBridgeSpec& GDTSpec(EADSDKType code) { return ADFamilySpec<FAMILY, CLASSES, CALLBACKS>(code); }
//   class GDTRewardADMgr final : public FamilyADManager<GDTRewardADMgr, EADSDKType::GDTReward, &GDTSpec> {};

#include <span>
#include <vector>

#include "bridges/ads/BridgedADManager.h"

namespace bagfire {

/// An adapter class of a family whose table answers the bridge description of each code: the class
/// names its code, the family function its table.
template <class T, EADSDKType CODE, const ADBridgeSpec& (*FAMILY)(EADSDKType)>
class FamilyADManager : public BridgedADManager<T> {
public:
    static const ADBridgeSpec& BridgeSpec() { return FAMILY(CODE); }
};

/// One row of a family's callback table: the kinds (one letter each) that have it.
struct ADFamilyCallback {
    const char* kinds;
    ADCallbackSpec row;
};

/// One adapter class of a family's table.
struct ADFamilyClass {
    char kind;
    EADSDKType code;
    EADStyle style;
    const char* load;
    const char* show;
    const char* cached;
    const char* close = nullptr;
    /// The class's own departures from the family's defaults.
    void (*adjust)(ADBridgeSpec&) = nullptr;
};

/// Every class spec of one family, built once from the family's defaults, its class rows
/// and its callback table.
class ADFamilySpecs {
public:
    ADFamilySpecs(const ADBridgeSpec& defaults, std::span<const ADFamilyClass> classes,
                  std::span<const ADFamilyCallback> callbacks);
    ADFamilySpecs(const ADFamilySpecs&) = delete;
    ADFamilySpecs& operator=(const ADFamilySpecs&) = delete;
    /// The bridge description of `code`; a programmer error (logged, first class answered) for a code not in the family.
    const ADBridgeSpec& Of(EADSDKType code) const;

private:
    struct Built {
        ADBridgeSpec spec;
        std::vector<ADCallbackSpec> rows;
    };
    std::vector<Built> m_built;
};

/// The bridge description of `code` in the family of these tables, built on first use.
template <const ADBridgeSpec& DEFAULTS, const auto& CLASSES, const auto& CALLBACKS>
const ADBridgeSpec& ADFamilySpec(EADSDKType code) {
    static const ADFamilySpecs specs(DEFAULTS, CLASSES, CALLBACKS);
    return specs.Of(code);
}

/// Short names for the family tables (`using namespace adtable;` in a family's .cpp only).
namespace adtable {
using F = ADCallbackSpec;
using E = ADEvent;
using T = EADSDKType;
using S = EADStyle;
using platform::LogLevel;
} // namespace adtable

} // namespace bagfire
