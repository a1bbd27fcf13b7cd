/*
 * Holds the layer names and the table of which layers may collide, behind the static functions of
 * LayerMask and CollisionMatrix. Both work on one shared state, built with the defaults on first
 * use and put back to them by the global reset. Names serve only to look up an index; collision
 * tests go by index alone. Changes to the table raise a revision number, by which a caller can
 * tell that masks it read earlier may be out of date.
 */
#include "platform/physics/CollisionLayers.h"

#include <array>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Reset.h"

namespace bagfire::platform {
namespace {

// The project's layer table. The battle's colliders live on the layers from 8 up;
// the three "Neutral"/"AIPlayer" layers carry a bot's body, shots and weapon areas
// while friendly fire is on, so that its hits reach players and enemies alike.
constexpr std::pair<int, const char*> DEFAULT_LAYERS[] = {
    {0, "Default"},          {1, "TransparentFX"},       {2, "Ignore Raycast"},
    {4, "Water"},            {5, "UI"},                  {8, "Player"},
    {9, "Enemy"},            {10, "PlayerProjectiles"},  {11, "EnemyProjectiles"},
    {12, "PlayerWeapon"},    {13, "Pickup"},             {14, "PlayerPickup"},
    {15, "NPC"},             {16, "Boundary"},           {17, "EntityBirth"},
    {18, "AIPlayer"},        {19, "Neutral_Projectiles"}, {20, "Neutral_Weapon"},
    {21, "Neutral"},         {22, "MonsterArea"},
};

// Pairs of the battle layers that meet. Default meets every layer; the other
// engine layers (1-7) meet only Default.
constexpr std::pair<const char*, const char*> DEFAULT_PAIRS[] = {
    {"Player", "Enemy"},
    {"Player", "EnemyProjectiles"},
    {"Player", "NPC"},
    {"Player", "Boundary"},
    {"Player", "EntityBirth"},
    {"Player", "Neutral_Projectiles"},
    {"Player", "Neutral_Weapon"},
    {"Player", "Neutral"},
    {"Enemy", "Enemy"},
    {"Enemy", "PlayerProjectiles"},
    {"Enemy", "PlayerWeapon"},
    {"Enemy", "Boundary"},
    {"Enemy", "AIPlayer"},
    {"Enemy", "Neutral_Projectiles"},
    {"Enemy", "Neutral_Weapon"},
    {"Enemy", "MonsterArea"},
    {"PlayerProjectiles", "Neutral"},
    {"PlayerProjectiles", "Neutral_Projectiles"},
    {"EnemyProjectiles", "AIPlayer"},
    {"EnemyProjectiles", "Neutral_Projectiles"},
    {"PlayerWeapon", "Neutral"},
    {"PlayerWeapon", "AIPlayer"},
    {"Pickup", "PlayerPickup"},
    {"Boundary", "AIPlayer"},
    {"Neutral_Projectiles", "Neutral"},
    {"Neutral_Weapon", "Neutral"},
};

// Bit b of masks[a] is set when layers a and b meet. The table is kept symmetric, so every write
// must set both sides.
struct LayerState {
    std::array<std::string, LayerMask::LAYER_COUNT> names;
    std::array<uint32_t, LayerMask::LAYER_COUNT> masks{};
    uint32_t revision = 1;
};

LayerState& State();

void Install(LayerState& s) {
    // The default table leaves gaps, such as layer 3, so names set at run time must be cleared
    // before it is applied.
    for (auto& n : s.names) n.clear();
    for (auto [i, name] : DEFAULT_LAYERS) s.names[static_cast<size_t>(i)] = name;
    s.masks.fill(0);
    // For Player (8) and Enemy (9), this sets bit 9 in masks[8] and bit 8 in masks[9].
    auto allow = [&](int a, int b) {
        s.masks[static_cast<size_t>(a)] |= 1u << b;
        s.masks[static_cast<size_t>(b)] |= 1u << a;
    };
    // Includes layer 0 itself, so two Default colliders meet.
    for (int i = 0; i < LayerMask::LAYER_COUNT; ++i) allow(0, i);
    // The result is used as an array index without a test, so every name in DEFAULT_PAIRS must
    // also stand in DEFAULT_LAYERS.
    auto index = [&](const char* name) {
        for (auto [i, n] : DEFAULT_LAYERS)
            if (std::string_view(n) == name) return i;
        return -1;
    };
    for (auto [a, b] : DEFAULT_PAIRS) allow(index(a), index(b));
    // Counts on rather than starting over, so a revision remembered from before a reset no longer
    // matches.
    ++s.revision;
}

LayerState& State() {
    // Built once and never deleted, so it stays usable while other static objects are destroyed.
    // Install gets the new state directly, because going through RestoreDefaults would call State
    // again during its own initialisation.
    static LayerState* state = [] {
        auto* s = new LayerState();
        Install(*s);
        RegisterReset("CollisionLayers", [] { CollisionMatrix::RestoreDefaults(); });
        return s;
    }();
    return *state;
}

bool InRange(int layer) { return layer >= 0 && layer < LayerMask::LAYER_COUNT; }

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unused layers have empty names, so without this test an empty name would find the first of
    // them.
    if (name.empty()) return -1;
    auto& s = State();
    // If two layers share a name, the lower index wins.
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (s.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return InRange(layer) ? State().names[static_cast<size_t>(layer)] : std::string();
}

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::WarningF("LayerMask: unknown layer \"{}\"", n);
            continue;
        }
        // Player (8) and Enemy (9) give 256 + 512 = 768. Unknown names are logged and left out, so
        // a mask of unknown names alone is 0.
        mask |= 1u << layer;
    }
    return static_cast<int32_t>(mask);
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (!InRange(layer)) {
        Log::WarningF("LayerMask: layer index {} is out of range", layer);
        return;
    }
    // Renaming leaves the masks and the revision alone, since collision pairs are stored by index.
    State().names[static_cast<size_t>(layer)] = std::string(name);
}

bool CollisionMatrix::CanCollide(int layerA, int layerB) {
    if (!InRange(layerA) || !InRange(layerB)) return false;
    // By default, Player (8) against Enemy (9) reads bit 9 of masks[8] and gives true; against
    // PlayerProjectiles (10) the bit is clear.
    return (State().masks[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

void CollisionMatrix::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!InRange(layerA) || !InRange(layerB)) {
        Log::WarningF("CollisionMatrix: layer pair ({}, {}) is out of range", layerA, layerB);
        return;
    }
    auto& s = State();
    auto set = [&](int a, int b) {
        auto& m = s.masks[static_cast<size_t>(a)];
        m = ignore ? (m & ~(1u << b)) : (m | (1u << b));
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Raised even when the pair already had the wanted setting.
    ++s.revision;
}

int32_t CollisionMatrix::GetLayerCollisionMask(int layer) {
    return InRange(layer) ? static_cast<int32_t>(State().masks[static_cast<size_t>(layer)]) : 0;
}

uint32_t CollisionMatrix::Revision() { return State().revision; }

void CollisionMatrix::RestoreDefaults() { Install(State()); }

} // namespace bagfire::platform
