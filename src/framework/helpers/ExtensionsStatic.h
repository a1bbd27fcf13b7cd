#pragma once
// Helpers shared by every subsystem: the game's time and calendar functions on top of
// the trusted clock, translation with placeholders, random picks, rounding, a few
// geometry tests and text parsers.

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "framework/helpers/DateTime.h"
#include "framework/helpers/StatConversion.h"
#include "platform/assets/AssetHandle.h"
#include "platform/assets/AssetLoader.h"
#include "platform/assets/Resources.h"
#include "platform/serial/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/serial/Fields.h"

namespace bagfire::platform {
class Collider2D;
class ArmatureComponent;
class GameObject;
} // namespace bagfire::platform

namespace bagfire {

class ExtensionsStatic {
public:
    /// The epoch of the time helpers: 1970-01-01 00:00:00, no time zone.
    static constexpr DateTime start_timestamp{0};

    // Time and calendar. All dates are local dates of the game clock; before the trusted
    // clock has answered, the device clock stands in.

    /// Unix seconds of the game clock (the device's UTC now before the clock has answered).
    static int64_t GetTimestampSeconds();
    static int64_t TotalSeconds() { return GetTimestampSeconds(); }
    static int64_t GetTimestampMiliseconds();
    /// The game's local now.
    static DateTime Now();
    /// The local date and time of a Unix instant.
    static DateTime GetDateTime(int64_t unixSeconds);
    /// Whole seconds from 1970-01-01 00:00 to the value, both as written (no zone conversion).
    static int64_t GetSeconds(DateTime value);
    /// Days between the local calendar dates of two instants, without sign.
    static int GetTwoTimesTampDays(int64_t unixSecondsA, int64_t unixSecondsB);
    /// Midnight at the start of the day after Now().
    static DateTime GetNextDayZeroPointDateTime();
    /// Midnight of the first Monday strictly after the date's day.
    static DateTime GetNextWeeklyZeroPointDateTime(DateTime date);
    /// "HH:MM:SS"; hours are not wrapped at a day (90000 gives "25:00:00").
    static std::string GetFormatTime(int seconds);
    /// Whole days, then hours, minutes and seconds of the rest (two digits each);
    /// `partCount` is 1 without whole days, else 2.
    static std::array<std::string, 4> GetFormatTimeArray(int seconds, int& partCount);

    // Text.

    /// The translation of `key` (the key itself when it has none); then each argument's
    /// text, itself translated when it is a key, replaces every "{i}".
    static std::string GetTranslation(std::string_view key, const std::vector<std::string>& args);
    template <class... A>
    static std::string GetTranslation(std::string_view key, const A&... args) {
        return GetTranslation(key, std::vector<std::string>{ArgumentText(args)...});
    }
    /// The translation of a key, or nothing when the localisation service has none.
    static std::optional<std::string> FindTranslation(std::string_view key);
    /// Replaces the lookup that GetTranslation uses (tests); null goes back to the
    /// localisation service.
    static void SetTranslator(std::function<std::optional<std::string>(std::string_view)> translator);
    /// The decimal text, cut to its first `length` characters plus `suffix` when longer.
    static std::string GetIntToStringLimitLength(int value, int length, std::string_view suffix);

    // Numbers, random picks and geometry.

    /// Nearest integer in single precision, ties to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static int FloatToInt(float value);
    static bool IsBetween(float value, int min, int max, bool including);
    static bool VectorsApproxEqual(platform::Vector2 a, platform::Vector2 b, float precision);
    /// -90 < angle < 90, both ends excluded.
    static bool IsFacingRight(float angleDegrees);
    /// `n` different random integers from min (included) to max (excluded), drawn in order;
    /// each draw is repeated until it differs from the ones before. Asked for more values
    /// than the range holds, it returns the whole range (in drawn order) and warns.
    static std::vector<int> GetRandomN(int min, int max, int n);
    /// One element at a uniformly random index. An empty list logs an error and yields T{}.
    template <class T>
    static T GetRandomElementArray(const std::vector<T>& items) {
        return GetRandomElementList(items);
    }
    template <class T>
    static T GetRandomElementList(const std::vector<T>& items) {
        if (items.empty()) {
            platform::Log::Error("GetRandomElement: the list is empty");
            return T{};
        }
        return items[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(items.size())))];
    }

    /// The enumeration value of that name (the enum lists its names through SerialEnumNames);
    /// nothing for an unknown name, which the caller must handle.
    template <class E>
    static std::optional<E> ToEnum(std::string_view name) {
        E value{};
        if (platform::EnumFromName(name, value)) return value;
        return std::nullopt;
    }

    /// The point lies outside the battle's main camera view (the camera plugs in through
    /// SetBattleGeometry; without it every point counts as inside).
    static bool OutCamera(platform::Vector2 worldPoint);
    /// A random arena point at least `edge` from the arena border.
    static platform::Vector2 GetRandPos(int edge);
    /// A random point inside the circle of radius area / 2 around the centre.
    static platform::Vector2 GetRandPosInArea(platform::Vector2 centre, float area, int edge);
    /// The point moved toward the arena's centre until it is `edge` inside the border
    /// (unchanged when it already is, or when the battle gives no such rule).
    static platform::Vector2 KeepInsideArena(platform::Vector2 point, int edge);

    /// The battle's camera and spawn-zone geometry, which the battle scene provides.
    struct BattleGeometry {
        std::function<bool(platform::Vector2)> outCamera;
        std::function<platform::Vector2(int)> randPos;
        std::function<platform::Vector2(platform::Vector2, float, int)> randPosInArea;
    };
    static void SetBattleGeometry(BattleGeometry geometry);
    /// The arena's rule for KeepInsideArena (the battle scene gives it with its geometry;
    /// none keeps every point as it is).
    static void SetArenaKeeper(std::function<platform::Vector2(platform::Vector2, int)> keeper);
    /// Whether the battle scene has provided all three.
    static bool HasBattleGeometry();

    // Text parsers (kept for tools; the game reads its data through the field visitors).

    /// The default for empty text, else the parsed value; nothing (and an error line) when
    /// the text is no number.
    static std::optional<int> StringToInt(std::string_view text, int def = 0);
    static std::optional<float> StringToFloat(std::string_view text, float def = 0);
    /// False for empty text, else "true"/"false" in any case; nothing for other text.
    static std::optional<bool> StringToBool(std::string_view text);
    /// "x,y": with two parts or more each empty part is 0; otherwise the zero vector.
    static platform::Vector2 StringToVector2(std::string_view text);
    /// Skins are not used by this build.
    static std::string GetCurSkinPath() { return {}; }
    /// Takes away the parts of a movement direction that would walk into a wall: a ray from
    /// `position` along the direction's vertical part, up to `distance`, on `layerMask`;
    /// when anything solid is hit (a collider neither in `ignore` nor a trigger) the
    /// vertical part becomes 0; then the same for the horizontal part.
    static void DisposeVelocityDirection(platform::Vector2& direction, platform::Vector2 position, float distance,
                                         int32_t layerMask, const std::vector<platform::Collider2D*>& ignore);

    // Run effects.

    /// The value under `key` in a run's effect table (a table whose Find gives a pointer to
    /// a variant of the kinds it holds, or null). A missing key writes "<key>:不存在" to the
    /// error log and yields T{} (zero, or an empty list or record); so does a value of
    /// another kind, with its own error line.
    template <class T, class Table>
    static T GetEffect(Table& table, std::string_view key) {
        auto* slot = table.Find(key);
        if (!slot) {
            platform::Log::ErrorF("{}:不存在", key);
            return T{};
        }
        if (auto* value = std::get_if<T>(slot)) return *value;
        platform::Log::ErrorF("{}: holds another kind of value", key);
        return T{};
    }

    /// Applies conversion effects, walking the list from its last element to its first;
    /// the walk stops at the first conversion that makes less than one step. Permanent
    /// conversions change the stat table, the others the temporary layer (with the
    /// stat-updated event for what they give).
    static void ConvertStats(StatConversionRun& run, const std::vector<StatConversion>& conversions, bool permanent);

    // Assets.

    /// Starts a keyed asynchronous load and returns its handle at once; when the load
    /// completes (either way) the handle joins `handles`, which every scene change releases.
    template <class T>
    static platform::AssetHandle AsyncLoadAssetByKey(std::string key) {
        platform::AssetHandle handle = platform::AssetLoader::LoadAssetAsync<T>(std::move(key));
        TrackWhenDone(handle);
        return handle;
    }
    /// Takes the handle out of `handles` and releases it.
    static void RealeaseAsset(const platform::AssetHandle& handle);
    /// Releases every handle in `handles`, in list order, and empties the list.
    static void ReleaseAllAsset();
    /// The handles handed out by the keyed loader and not yet released.
    static const std::vector<platform::AssetHandle>& handles();

    /// Synchronous load of a resource path as T: a text asset, or a record read from JSON.
    /// Nothing found (or unreadable): an error naming `displayName` and the path, and null.
    template <class T>
    static std::shared_ptr<T> GetAssestWithPath(std::string_view path, std::string_view extension,
                                                std::string_view displayName) {
        (void)extension;
        platform::TextResource resource = platform::Resources::TryLoadText(path);
        if (resource) {
            if constexpr (std::is_same_v<T, platform::TextAsset>) {
                return std::make_shared<T>(T{resource.text, resource.file.string()});
            } else {
                auto asset = std::make_shared<T>();
                if (platform::FromJson(resource.text, *asset, path).Ok()) return asset;
            }
        }
        platform::Log::ErrorF("{}资源Load失败!!!，请检查路径：{}", displayName, path);
        return nullptr;
    }

    /// Where a skeletal-animation figure's files live and the name the factory keeps it
    /// under: "<folder>/<path>/<path>_ske" and "_tex", data name `path` (+ "_UI" for the UI).
    struct ArmatureFiles {
        std::string skeleton;
        std::string atlas;
        std::string dataName;
    };
    static constexpr const char* ARMATURE_FOLDER = "Armatures";
    static ArmatureFiles ArmatureResourcePaths(std::string_view path, bool forUI);

    /// Loads the figure `path` through the skeletal-animation factory and builds its first
    /// armature under `parent`, scaled by `scale`; with `setOffset` it is moved by the
    /// content's armature offset and (0, -scale, 0); outside the UI it is sorted on
    /// `sortingLayer` with `sortingOrder`. Null (logged) when the figure cannot be loaded.
    static platform::ArmatureComponent* CreateArmature(std::string_view path, platform::GameObject* parent, int scale,
                                                       bool forUI, bool setOffset, std::string_view sortingLayer,
                                                       int sortingOrder);
    /// Where CreateArmature reads the content's armature offset (the content layer sets it).
    static void SetArmatureOffsetSource(std::function<platform::Vector3()> source);
    static bool HasArmatureOffsetSource();

    /// Forgets the translator and the battle geometry (part of the global reset).
    static void Reset();

private:
    static void TrackWhenDone(const platform::AssetHandle& handle);

    template <class A>
    static std::string ArgumentText(const A& arg) {
        if constexpr (std::is_convertible_v<const A&, std::string_view>) return std::string(std::string_view(arg));
        else if constexpr (std::is_same_v<A, bool>) return arg ? "True" : "False";
        else return fmt::format("{}", arg);
    }
};

} // namespace bagfire
