// Building skeletal-animation figures for units and screens.
#include "framework/helpers/ExtensionsStatic.h"

#include "platform/anim/ArmatureComponent.h"
#include "platform/anim/ArmatureFactory.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace bagfire {
namespace {

// The figure data is authored at 100 units to the world unit.
constexpr float SKELETON_SCALE = 0.01f;

// Installed once by the content layer at start-up; deliberately outlives the global
// reset, like the engine's own hooks.
std::function<platform::Vector3()>& OffsetSource() {
    // Being local to the function, the holder is built on first use, so a source can be installed
    // even during static initialisation.
    static std::function<platform::Vector3()> source;
    return source;
}

} // namespace

// An empty function takes the source away again: HasArmatureOffsetSource then answers false and
// new figures get a zero offset.
void ExtensionsStatic::SetArmatureOffsetSource(std::function<platform::Vector3()> source) {
    OffsetSource() = std::move(source);
}

bool ExtensionsStatic::HasArmatureOffsetSource() { return static_cast<bool>(OffsetSource()); }

platform::ArmatureComponent* ExtensionsStatic::CreateArmature(std::string_view path, platform::GameObject* parent,
                                                              int scale, bool forUI, bool setOffset,
                                                              std::string_view sortingLayer, int sortingOrder) {
    using platform::ArmatureFactory;
    const ArmatureFiles files = ArmatureResourcePaths(path, forUI);
    // The skeleton goes first, so a failed load returns null before the atlas is requested or
    // anything is built.
    if (!ArmatureFactory::LoadSkeletonData(files.skeleton, files.dataName, SKELETON_SCALE)) return nullptr;
    ArmatureFactory::LoadTextureAtlasData(files.atlas, files.dataName, 1.0f, forUI);
    platform::Log::Message(files.skeleton);

    // The component is looked up by the same data name that the skeleton and atlas were loaded
    // under, so the three must agree.
    platform::ArmatureComponent* armature = ArmatureFactory::BuildArmatureComponent("", files.dataName, parent, forUI);
    if (!armature) return nullptr;

    platform::Transform* t = armature->transform();
    const float s = static_cast<float>(scale);
    t->SetLocalScale({s, s, s});
    if (setOffset) {
        // The source is asked at each creation; figures already built keep the position they were
        // given.
        platform::Vector3 offset = OffsetSource() ? OffsetSource()() : platform::Vector3{};
        // The shift adds to the position the build left, and the drop grows with the scale: from y
        // 0 with no offset, scale 3 gives y -3.
        t->SetLocalPosition(t->localPosition() + offset + platform::Vector3{0, -s, 0});
    }
    if (!forUI) {
        armature->sortingGroup = true;
        armature->SetSortingLayerName(std::string(sortingLayer));
        armature->SetSortingOrder(sortingOrder);
    }
    return armature;
}

} // namespace bagfire
