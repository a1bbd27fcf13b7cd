#pragma once
// What a monster's template names by text: the enemy an attack or a death spawns
// (a MonsterSettings of the master content, found by its Name) and the sounds it
// plays (clips by resource path). Both are looked up on first use and kept.

#include <memory>
#include <string>

#include "framework/audio/SoundSource.h"
#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace bagfire {

class MonsterSettings;
class UnitStats;

/// An enemy named by its `MonsterSettings::Name` ("Txt_Monster_Slime").
class NamedMonster {
public:
    NamedMonster() = default;
    explicit NamedMonster(std::string name) : Name(std::move(name)) {}

    std::string Name;

    /// The first entry of the master content's AllMonsters with this name, kept after the
    /// first call. None, with one warning per name and session, when the content lacks it
    /// (the caller then spawns nothing).
    const std::shared_ptr<MonsterSettings>& Find();
    /// The found monster's unit stats; none when the monster or its stats are missing.
    std::shared_ptr<UnitStats> Stats();
    /// Forgets what was found (the next Find looks again).
    void Forget() { m_Found.reset(); m_Looked = false; }

private:
    std::shared_ptr<MonsterSettings> m_Found;
    bool m_Looked = false;
};

/// A sound clip named by resource path ("audio/levelup"), loaded on first play.
class MonsterSound {
public:
    MonsterSound() = default;
    explicit MonsterSound(std::string path) : Path(std::move(path)) {}

    std::string Path;

    /// The clip; none when the path is empty or names no clip.
    const ClipRef& Clip();
    /// Plays at a point of the arena through the sound manager (nothing without one).
    void PlayAt(platform::Vector2 at, float volumeMod, float pitchRand);
    /// Plays without position through the sound manager.
    void Play2D(float volumeMod, float pitchRand, bool alwaysPlay);

private:
    ClipRef m_Clip;
    bool m_Loaded = false;
};

/// Finds a component named by a path below `root` (empty path: none).
template <class T>
T* FindComponentBelow(const platform::Component& root, const std::string& path) {
    if (path.empty()) return nullptr;
    platform::Transform* t = root.transform()->Find(path);
    return t ? t->gameObject()->template GetComponent<T>() : nullptr;
}

} // namespace bagfire
