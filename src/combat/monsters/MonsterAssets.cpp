/*
 * Turns the names a monster template holds as text into shared objects on first use. A monster
 * name is matched against the content that RunHooks supplies, a sound path goes to the clip
 * loader, and the result stays in the asking object. The two differ on failure: a monster that was
 * not found is searched for again at the next call, while a clip that failed to load is not tried
 * again by the same object.
 */
#include "combat/monsters/MonsterAssets.h"

#include <set>

#include "data/content/GameData.h"
#include "data/content/UnitStats.h"
#include "framework/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "run/RunHooks.h"

namespace bagfire {

namespace {

// Names already warned about: a spawner killed a hundred times warns once.
std::set<std::string, std::less<>>& WarnedNames() {
    static auto* names = [] {
        auto* n = new std::set<std::string, std::less<>>();
        // The reset empties the set and does not free it, so the captured pointer stays valid for
        // later use.
        platform::RegisterReset("NamedMonster warnings", [n] { n->clear(); });
        return n;
    }();
    return *names;
}

} // namespace

const std::shared_ptr<MonsterSettings>& NamedMonster::Find() {
    if (m_Looked && m_Found) return m_Found;
    m_Looked = true;
    m_Found.reset();
    auto& content = RunHooks::Get().Content;
    std::shared_ptr<GameData> data = content ? content() : nullptr;
    if (data)
        for (const auto& monster : data->AllMonsters)
            if (monster && monster->Name == Name) {
                m_Found = monster;
                return m_Found;
            }
    // Reached also when there is no content at all. The insert succeeds just for a name not yet in
    // the set, so repeated misses stay silent.
    if (WarnedNames().insert(Name).second)
        platform::Log::WarningF("Monsters: no monster named \"{}\" in the content; nothing is spawned for it", Name);
    return m_Found;
}

std::shared_ptr<UnitStats> NamedMonster::Stats() {
    const std::shared_ptr<MonsterSettings>& found = Find();
    return found ? found->Settings : nullptr;
}

const ClipRef& MonsterSound::Clip() {
    if (!m_Loaded) {
        // Marked before the attempt, so an empty path or a failed load counts as done too.
        m_Loaded = true;
        if (!Path.empty()) m_Clip = platform::AudioClip::TryLoad(Path);
    }
    return m_Clip;
}

void MonsterSound::PlayAt(platform::Vector2 at, float volumeMod, float pitchRand) {
    AudioManager* audio = AudioManager::Instance();
    // Clip() loads as well as tests, so m_Clip is filled below. Without an audio manager the clip
    // is not even loaded.
    if (!audio || !Clip()) return;
    audio->Play(m_Clip, at, volumeMod, pitchRand);
}

void MonsterSound::Play2D(float volumeMod, float pitchRand, bool alwaysPlay) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio || !Clip()) return;
    audio->Play2D(m_Clip, volumeMod, pitchRand, alwaysPlay);
}

} // namespace bagfire
