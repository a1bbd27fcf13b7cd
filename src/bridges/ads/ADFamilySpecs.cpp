/*
 * Builds one bridge description per adapter class by copying the family's defaults, writing the
 * class row over them and attaching the callback rows whose letters include the class's kind. Of
 * then searches the finished list by code.
 */
#include "bridges/ads/ADFamilySpecs.h"

namespace bagfire {

ADFamilySpecs::ADFamilySpecs(const ADBridgeSpec& defaults, std::span<const ADFamilyClass> classes,
                             std::span<const ADFamilyCallback> callbacks) {
    m_built.reserve(classes.size());  // the specs' spans point into the rows: no reallocation after this
    for (const ADFamilyClass& c : classes) {
        Built& built = m_built.emplace_back(Built{defaults, {}});
        // A callback row with kinds "RI" is copied for classes of kind 'R' and of kind 'I'.
        for (const ADFamilyCallback& callback : callbacks)
            if (std::string_view(callback.kinds).find(c.kind) != std::string_view::npos) built.rows.push_back(callback.row);
        ADBridgeSpec& spec = built.spec;
        spec.code = c.code;
        spec.style = c.style;
        spec.load = c.load;
        spec.show = c.show;
        spec.cached = c.cached;
        spec.close = c.close;
        // Runs after the row's fields, so it can override them, but before callbacks is set, which
        // replaces whatever it puts there.
        if (c.adjust) c.adjust(spec);
        spec.callbacks = built.rows;
    }
}

const ADBridgeSpec& ADFamilySpecs::Of(EADSDKType code) const {
    for (const Built& built : m_built)
        if (built.spec.code == code) return built.spec;
    platform::Log::ErrorF("[ADFamilySpecs] {} is not a class of this family; check the class's code", EADSDKTypeName(code));
    // The fallback needs a family with at least one class row.
    return m_built.front().spec;
}

} // namespace bagfire
