#pragma once
// Effect assets are authored in content/ with a "kind" field naming their class.
// The run-state code owns the effect classes; it registers one builder per kind
// here, and the content reader asks this registry for every effect node it meets.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace bagfire {

class Effect;
class ContentReader;

/// What the content code reads of an effect: the effect classes live with the
/// run state, so cards see them only through this summary.
struct EffectSummary {
    std::string kind;
    std::string Key;
    std::string CustomKey;
    int value = 0;
};

/// Builds one effect from its asset node. The builder reads its fields through
/// the reader (which resolves references to cards, stat assets and nested
/// effects) and returns the new object, or null after reporting an error on the
/// reader.
using EffectBuilder =
    std::function<std::shared_ptr<Effect>(const nlohmann::json& node, ContentReader& reader)>;

class EffectFactory {
public:
    /// Registers (or replaces) the builder of an effect kind. The registry is a
    /// table of code, not game state: it survives the global reset, so kinds
    /// registered once at start stay registered in every test.
    static void Register(const std::string& kind, EffectBuilder builder);
    /// Removes a kind; true when it was registered.
    static bool Unregister(const std::string& kind);
    static bool IsRegistered(const std::string& kind);
    /// Every registered kind, sorted by name.
    static std::vector<std::string> Kinds();

    /// Builds the effect of a node whose "kind" names a registered kind. An
    /// unknown or missing kind is an error reported on the reader; the result is
    /// then null.
    static std::shared_ptr<Effect> Build(const nlohmann::json& node, ContentReader& reader);

    /// Installs the function that summarises an effect object (kind, key,
    /// custom key, value). Like the kinds, it survives the global reset.
    static void SetDescriber(std::function<EffectSummary(const Effect&)> describer);
    static std::function<EffectSummary(const Effect&)> GetDescriber();
    /// The summary of an effect; empty when none is installed or the effect is null.
    static EffectSummary Describe(const Effect* effect);
};

/// Registers a kind for as long as it lives (tests use it for fake kinds).
class ScopedEffectKind {
public:
    ScopedEffectKind(std::string kind, EffectBuilder builder);
    ~ScopedEffectKind();
    ScopedEffectKind(const ScopedEffectKind&) = delete;
    ScopedEffectKind& operator=(const ScopedEffectKind&) = delete;

private:
    std::string m_kind;
    EffectBuilder m_previous;
};

/// The 43 effect kinds the content may name, in the order of the kind table.
const std::vector<std::string>& KnownEffectKinds();
/// The kinds of the WeaponEffect family (lists typed as weapon effects hold only these).
bool IsWeaponEffectKind(const std::string& kind);

} // namespace bagfire
