#pragma once
// The project's named collision layers and which pairs of them may meet.
// A collider's layer is its object's layer; queries take a bit mask of layers.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace bagfire::platform {

class LayerMask {
public:
    static constexpr int LAYER_COUNT = 32;
    static constexpr int32_t ALL = -1;

    /// Index of a named layer, or -1 (with no log line: callers decide whether that is an error).
    static int NameToLayer(std::string_view name);
    /// Name of a layer; empty for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    /// Mask of the named layers; unknown names are logged and left out.
    static int32_t GetMask(std::initializer_list<std::string_view> names);
    /// Names (or renames) a layer. Out-of-range indexes are logged and ignored.
    static void SetLayerName(int layer, std::string_view name);
};

/// The layer matrix. Both directions are always kept equal.
class CollisionMatrix {
public:
    static bool CanCollide(int layerA, int layerB);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB) { return !CanCollide(layerA, layerB); }
    /// Mask of the layers that `layer` meets (the engine's "collision mask" of a layer).
    static int32_t GetLayerCollisionMask(int layer);
    /// Bumped on every matrix change so worlds know to re-filter existing contacts.
    static uint32_t Revision();
    /// Back to the project's layer table and matrix (also run by ResetAll).
    static void RestoreDefaults();
};

} // namespace bagfire::platform
