#pragma once
// Reads authored content (JSON under content/) into records through their field
// visitors, resolving references between assets.
//
// Format: a top-level asset is the whole file Singletons/<TypeName>.json. Every
// other asset lives in a collection file: a JSON object mapping asset names to
// asset objects. A field that holds an asset (a shared pointer) is written
// either as a reference text "<file>:<name>" (the file relative to content/,
// without ".json"), as an inline object, or as null for none. A reference names
// one object: every field that refers to it shares the same instance. Families
// of classes (cards, weapon stats, effects) tag each object with "kind".
// Missing fields keep the record's defaults; unknown fields, wrong types and
// dangling references are load errors, collected with the path where they were
// found.

#include <array>
#include <cmath>
#include <limits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/content/EffectFactory.h"
#include "platform/core/Math.h"

namespace bagfire {

class Effect;
class CardBase;
class CharacterCard;
class EquipCard;
class WeaponCard;
class PropCard;
class LevelUpCard;
class DifficultyCard;
class UpgradeData;
class WeaponUpgradeData;
class WeaponStats;
class MeleeWeaponStats;
class RangedWeaponStats;
class ContentReader;

/// The root class of the family a content type belongs to. Assets are cached by
/// their root so a reference typed as a base and one typed as a derived class
/// reach the same object.
template <class T>
struct ContentFamily {
    using Root = T;
};
template <> struct ContentFamily<CharacterCard> { using Root = CardBase; };
template <> struct ContentFamily<EquipCard> { using Root = CardBase; };
template <> struct ContentFamily<WeaponCard> { using Root = CardBase; };
template <> struct ContentFamily<PropCard> { using Root = CardBase; };
template <> struct ContentFamily<LevelUpCard> { using Root = CardBase; };
template <> struct ContentFamily<DifficultyCard> { using Root = CardBase; };
template <> struct ContentFamily<WeaponUpgradeData> { using Root = UpgradeData; };
template <> struct ContentFamily<MeleeWeaponStats> { using Root = WeaponStats; };
template <> struct ContentFamily<RangedWeaponStats> { using Root = WeaponStats; };

/// A new, still empty asset and the step that fills it. Filling is deferred so
/// that the asset is cached first and references that come back to it (a card
/// naming its next level) resolve to the same object.
template <class Root>
struct MadeAsset {
    std::shared_ptr<Root> asset;
    std::function<void()> fill;
};

/// How the objects of a family are made from a node. Non-polymorphic types make
/// their own type; the families below choose the class by "kind".
template <class Root>
struct ContentMaker {
    static MadeAsset<Root> Make(const nlohmann::json& node, ContentReader& reader);
};
template <> struct ContentMaker<Effect> {
    static MadeAsset<Effect> Make(const nlohmann::json& node, ContentReader& reader);
};
template <> struct ContentMaker<CardBase> {
    static MadeAsset<CardBase> Make(const nlohmann::json& node, ContentReader& reader);
};
template <> struct ContentMaker<UpgradeData> {
    static MadeAsset<UpgradeData> Make(const nlohmann::json& node, ContentReader& reader);
};
template <> struct ContentMaker<WeaponStats> {
    static MadeAsset<WeaponStats> Make(const nlohmann::json& node, ContentReader& reader);
};

/// A unique address per type (works for types only declared here, unlike typeid).
template <class T>
const void* ContentTypeTag() {
    static const char tag = 0;
    return &tag;
}

namespace content_detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class T> struct IsShared<std::shared_ptr<T>> : std::true_type {};
template <class T> struct DependentFalse : std::false_type {};

/// Collects the field names of a record without touching the values.
struct NameCollector {
    std::vector<std::string> names;
    template <class F> void operator()(const char* name, F&) { names.emplace_back(name); }
};
} // namespace content_detail

template <class T>
concept HasContentFields = requires(T& t, content_detail::NameCollector& v) { t.Fields(v); };

class ContentReader {
public:
    /// contentDir: the folder that holds Singletons/ and the collection files.
    explicit ContentReader(std::string contentDir);
    ~ContentReader();
    ContentReader(const ContentReader&) = delete;
    ContentReader& operator=(const ContentReader&) = delete;

    /// Reads Singletons/<typeName>.json into a new T. A missing or unreadable
    /// file is an error naming the file; the result is then null.
    template <class T>
    std::shared_ptr<T> LoadSingleton(const std::string& typeName) {
        const std::string file = "Singletons/" + typeName;
        ForgetMissing(file);
        const nlohmann::json* doc = LoadFile(file);
        if (!doc) return nullptr;
        PathScope scope(*this, file + ".json");
        if (!doc->is_object()) {
            ReportError("the asset must be a JSON object");
            return nullptr;
        }
        auto record = std::make_shared<T>();
        ReadFields(*record, *doc);
        return record;
    }

    /// Fills a record from an object node through its field visitor.
    template <class T>
    void ReadFields(T& record, const nlohmann::json& node) {
        if (!node.is_object()) {
            ReportError(std::string("expected an object, found ") + node.type_name());
            return;
        }
        FieldVisitor visitor{*this, node, {}};
        record.Fields(visitor);
        CheckUnknownFields(node, visitor.seen);
    }

    /// Reads one value of any supported field type.
    template <class T>
    void ReadValue(T& out, const nlohmann::json& node) {
        using namespace content_detail;
        if constexpr (std::is_same_v<T, bool>) {
            if (node.is_boolean()) out = node.get<bool>();
            else TypeError("a boolean", node);
        } else if constexpr (std::is_enum_v<T>) {
            if (node.is_number_integer()) out = static_cast<T>(node.get<long long>());
            else TypeError("an enumeration number", node);
        } else if constexpr (std::is_integral_v<T>) {
            double value = 0;
            if (node.is_number_integer()) value = static_cast<double>(node.get<long long>());
            else if (node.is_number_float() && node.get<double>() == std::floor(node.get<double>())) value = node.get<double>();
            else return TypeError("an integer", node);
            if (value < static_cast<double>(std::numeric_limits<T>::min()) || value > static_cast<double>(std::numeric_limits<T>::max()))
                return TypeError("an integer in range", node);
            out = static_cast<T>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (node.is_number()) out = static_cast<T>(node.get<double>());
            else TypeError("a number", node);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (node.is_string()) out = node.get<std::string>();
            else TypeError("a text", node);
        } else if constexpr (std::is_same_v<T, platform::Vector2> || std::is_same_v<T, platform::Vector3> ||
                             std::is_same_v<T, platform::Vector2Int>) {
            ReadVector(out, node);
        } else if constexpr (std::is_same_v<T, platform::Color>) {
            ReadColor(out, node);
        } else if constexpr (IsVector<T>::value) {
            if (!node.is_array()) {
                TypeError("a list", node);
                return;
            }
            out.clear();
            out.resize(node.size());
            for (size_t i = 0; i < node.size(); ++i) {
                PathScope scope(*this, "[" + std::to_string(i) + "]");
                ReadValue(out[i], node[i]);
            }
        } else if constexpr (IsArray<T>::value) {
            if (!node.is_array() || node.size() > out.size()) {
                TypeError("a list of at most " + std::to_string(out.size()) + " entries", node);
                return;
            }
            for (size_t i = 0; i < node.size(); ++i) {
                PathScope scope(*this, "[" + std::to_string(i) + "]");
                ReadValue(out[i], node[i]);
            }
        } else if constexpr (IsShared<T>::value) {
            out = ReadRef<typename T::element_type>(node);
        } else if constexpr (HasContentFields<T>) {
            ReadFields(out, node);
        } else {
            static_assert(DependentFalse<T>::value, "field type not supported by the content reader");
        }
    }

    /// Reads an asset field: a reference text, an inline object, or null.
    template <class T>
    std::shared_ptr<T> ReadRef(const nlohmann::json& node) {
        using Root = typename ContentFamily<T>::Root;
        if (node.is_null()) return nullptr;
        if (node.is_string()) {
            const std::string ref = node.get<std::string>();
            if (ref.empty()) return nullptr;
            std::shared_ptr<Root> root = Resolve<Root>(ref);
            return CastTo<T>(root, ref);
        }
        if (node.is_object()) {
            MadeAsset<Root> made = ContentMaker<Root>::Make(node, *this);
            if (made.fill) made.fill();
            return CastTo<T>(made.asset, "inline object");
        }
        TypeError("a reference text or an object", node);
        return nullptr;
    }

    /// Resolves a reference text "<file>:<name>" to its (cached) asset.
    template <class Root>
    std::shared_ptr<Root> Resolve(const std::string& ref) {
        if (auto it = m_assets.find(ref); it != m_assets.end()) {
            if (it->second.root != ContentTypeTag<Root>()) {
                ReportError("reference \"" + ref + "\" is used as two different kinds of asset");
                return nullptr;
            }
            // An asset still being filled that is asked for again closes a cycle: owning
            // references round a cycle would never be freed, so this one stays empty.
            if (IsFilling(ref)) {
                ReportCycle(ref);
                return nullptr;
            }
            return std::static_pointer_cast<Root>(it->second.asset);
        }
        const nlohmann::json* node = FindAsset(ref);
        if (!node) return nullptr;
        // Problems inside an asset are reported once, under the asset's own name.
        std::vector<std::string> outer;
        outer.swap(m_path);
        m_path.push_back(ref);
        MadeAsset<Root> made = ContentMaker<Root>::Make(*node, *this);
        if (made.asset) {
            m_assets.emplace(ref, CachedAsset{ContentTypeTag<Root>(), made.asset});
            m_filling.push_back(ref);
            if (made.fill) made.fill();
            m_filling.pop_back();
        }
        m_path.swap(outer);
        return made.asset;
    }

    /// Records an error at the current path and writes it to the log.
    void ReportError(const std::string& message);
    const std::vector<std::string>& Errors() const { return m_errors; }
    bool HasErrors() const { return !m_errors.empty(); }
    /// Where the reader is, as "file > field > [index]".
    std::string CurrentPath() const;
    const std::string& ContentDir() const { return m_contentDir; }
    /// Number of referenced assets built so far.
    size_t AssetCount() const { return m_assets.size(); }

    /// The node of a reference text, loading its file on first use; null (and an
    /// error) when the file or the name is missing or the text is malformed.
    const nlohmann::json* FindAsset(const std::string& ref);
    /// A parsed file by its name relative to the content folder, without ".json".
    const nlohmann::json* LoadFile(const std::string& file);

    /// Names one more step of the current path while it lives.
    class PathScope {
    public:
        PathScope(ContentReader& reader, std::string step) : m_reader(reader) {
            m_reader.m_path.push_back(std::move(step));
        }
        ~PathScope() { m_reader.m_path.pop_back(); }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;

    private:
        ContentReader& m_reader;
    };

private:
    struct FieldVisitor {
        ContentReader& reader;
        const nlohmann::json& node;
        std::vector<std::string> seen;
        template <class F>
        void operator()(const char* name, F& field) {
            seen.emplace_back(name);
            auto it = node.find(name);
            if (it == node.end()) return;
            PathScope scope(reader, name);
            reader.ReadValue(field, *it);
        }
    };

    struct CachedAsset {
        const void* root;
        std::shared_ptr<void> asset;
    };

    template <class T, class Root>
    std::shared_ptr<T> CastTo(const std::shared_ptr<Root>& root, const std::string& what) {
        if (!root) return nullptr;
        if constexpr (std::is_same_v<T, Root>) {
            return root;
        } else {
            auto cast = std::dynamic_pointer_cast<T>(root);
            if (!cast) ReportError("\"" + what + "\" is not of the kind this field needs");
            return cast;
        }
    }

    void TypeError(const std::string& expected, const nlohmann::json& node);
    bool IsFilling(const std::string& ref) const;
    /// "reference cycle: a → b → a" at the current path.
    void ReportCycle(const std::string& ref);
    /// Lets a file that failed to load be tried again.
    void ForgetMissing(const std::string& file);
    void CheckUnknownFields(const nlohmann::json& node, const std::vector<std::string>& seen);
    template <class V>
    void ReadVector(V& out, const nlohmann::json& node) {
        if (!node.is_array() || node.size() < 2) {
            TypeError("a list of 2 or 3 numbers", node);
            return;
        }
        auto get = [&](size_t i, auto& dst) {
            if (i < node.size() && node[i].is_number()) dst = static_cast<std::decay_t<decltype(dst)>>(node[i].get<double>());
        };
        get(0, out.x);
        get(1, out.y);
        if constexpr (std::is_same_v<V, platform::Vector3>) get(2, out.z);
    }
    void ReadColor(platform::Color& out, const nlohmann::json& node);

    std::string m_contentDir;
    std::unordered_map<std::string, CachedAsset> m_assets;
    std::unordered_map<std::string, std::unique_ptr<nlohmann::json>> m_files;
    std::vector<std::string> m_missingFiles;
    std::vector<std::string> m_path;
    std::vector<std::string> m_errors;
    /// The referenced assets being filled, outermost first.
    std::vector<std::string> m_filling;
};

template <class Root>
MadeAsset<Root> ContentMaker<Root>::Make(const nlohmann::json& node, ContentReader& reader) {
    auto asset = std::make_shared<Root>();
    const nlohmann::json* at = &node;
    return {asset, [asset, at, &reader] { reader.ReadFields(*asset, *at); }};
}

/// Makes an asset of concrete class T for a family root, filled by T's fields.
template <class T, class Root>
MadeAsset<Root> MakeContentAs(const nlohmann::json& node, ContentReader& reader) {
    auto asset = std::make_shared<T>();
    const nlohmann::json* at = &node;
    return {asset, [asset, at, &reader] { reader.ReadFields(*asset, *at); }};
}

/// Registers an effect kind whose class reads its own fields with `Fields`
/// (the run-state code: RegisterEffectKindFields<StatEffect>("StatEffect")).
/// T must derive from Effect; the "kind" field itself is not a record field.
template <class T>
void RegisterEffectKindFields(const std::string& kind) {
    EffectFactory::Register(kind, [](const nlohmann::json& node, ContentReader& reader) -> std::shared_ptr<Effect> {
        auto effect = std::make_shared<T>();
        reader.ReadFields(*effect, node);
        return effect;
    });
}

} // namespace bagfire
