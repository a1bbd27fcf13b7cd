#pragma once
// Keeps loaded figure data by data name and builds armature components from it.
// Figure files live in content/anim/<ArmatureName>.json. A skeleton path in the
// "<folder>/<Name>/<Name>_ske" form finds the same file (the folder and the
// "_ske" suffix are dropped), so callers that name files that way need no map.
// The scene switcher clears the factory on every scene change.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/ArmatureData.h"

namespace bagfire::platform {

class ArmatureComponent;
class GameObject;

class ArmatureFactory {
public:
    /// The content path of an armature's file: "anim/<Name>" for a name or a skeleton path.
    static std::string ContentPathFor(std::string_view nameOrSkeletonPath);

    /// Loads the skeleton data at `path` under `dataName` (the armature's name when
    /// empty), scaled by `scale`. Already loaded names are returned as they are.
    /// Null with a logged error when the file is missing or broken.
    static std::shared_ptr<const ArmatureData> LoadSkeletonData(std::string_view path, std::string_view dataName = {},
                                                                float scale = 1);
    /// Atlases carry no pixels here (figures are drawn as shapes); the call only
    /// records that the atlas was asked for, and fails like the skeleton when the
    /// figure file is missing.
    static bool LoadTextureAtlasData(std::string_view path, std::string_view dataName, float scale = 1,
                                     bool forUI = false);

    static std::shared_ptr<const ArmatureData> GetData(std::string_view dataName);
    static float GetDataScale(std::string_view dataName);
    static bool HasAtlas(std::string_view dataName);

    /// Builds an object named after the armature under `parent` (the scene root when
    /// null) carrying an ArmatureComponent with the data under `dataName`. Empty
    /// `armatureName` takes the data's own. Null (logged) when no such data is loaded.
    static ArmatureComponent* BuildArmatureComponent(std::string_view armatureName, std::string_view dataName,
                                                     GameObject* parent, bool forUI = false);

    /// Forgets one data name, or everything (figures already built keep their data).
    static void RemoveData(std::string_view dataName);
    static void Clear();
    static std::vector<std::string> LoadedDataNames();
};

} // namespace bagfire::platform
