#pragma once
// Helpers of the content tests: a temporary content folder and stand-in effect
// kinds. The real effect classes belong to the run state; these tests only need
// effects as opaque objects with a kind, a key and a value.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/content/ContentReader.h"
#include "data/content/EffectFactory.h"

namespace bagfire::testing {

/// A unique temporary folder removed when the object dies.
class TempContentDir {
public:
    TempContentDir();
    ~TempContentDir();
    const std::string& Path() const { return m_path; }
    /// Writes text to a file below the folder, making folders as needed.
    void Write(const std::string& relative, const std::string& text) const;
    void Write(const std::string& relative, const nlohmann::json& doc) const { Write(relative, doc.dump(2)); }
    /// Copies a whole folder (the shipped content) into this one.
    void CopyFrom(const std::string& source) const;

private:
    std::string m_path;
};

/// What a stand-in effect carries.
struct FakeEffectData {
    std::string kind;
    std::string Key;
    std::string CustomKey;
    int value = 0;
};

/// Registers every effect kind with a stand-in builder while it lives; the
/// built effects are opaque handles whose summary the describer answers.
class FakeEffectKinds {
public:
    FakeEffectKinds();
    ~FakeEffectKinds();
    static const FakeEffectData* Data(const Effect* effect);
    /// Makes a stand-in effect directly.
    static std::shared_ptr<Effect> Make(const std::string& kind, const std::string& key, int value,
                                        const std::string& customKey = "");

private:
    std::vector<std::unique_ptr<ScopedEffectKind>> m_kinds;
    std::function<EffectSummary(const Effect&)> m_previousDescriber;
};

/// The shipped content folder of the source tree.
std::string ShippedContentDir();

} // namespace bagfire::testing

#include "platform/core/Random.h"

namespace bagfire::testing {

/// A random source that plays back scripted draws (floats for value(), integers
/// for Range(int, int)); an exhausted script repeats its last entry.
class ScriptedRandom : public platform::RandomSource {
public:
    ScriptedRandom(std::vector<float> values, std::vector<int> ints) : m_values(std::move(values)), m_ints(std::move(ints)) {}
    float Value() override { return Next(m_values, m_vi, 0.0f); }
    float Range(float min, float max) override { return min + (max - min) * Value(); }
    int Range(int min, int max) override {
        int v = Next(m_ints, m_ii, min);
        return v < min ? min : (v >= max && max > min ? max - 1 : v);
    }
    void Seed(uint64_t) override {}

    /// Installs a scripted source for the current test (the global reset restores the default).
    static void Install(std::vector<float> values, std::vector<int> ints) {
        platform::Random::SetSource(std::make_unique<ScriptedRandom>(std::move(values), std::move(ints)));
    }

private:
    template <class T>
    static T Next(const std::vector<T>& list, size_t& i, T fallback) {
        if (list.empty()) return fallback;
        T v = list[std::min(i, list.size() - 1)];
        ++i;
        return v;
    }
    std::vector<float> m_values;
    std::vector<int> m_ints;
    size_t m_vi = 0, m_ii = 0;
};

} // namespace bagfire::testing
