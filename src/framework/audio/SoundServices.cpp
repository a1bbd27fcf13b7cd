/*
 * Builds the game's sound objects under a parent that the start-up services supply. AddToStartup
 * only registers the builder, and the objects appear when AppFlow runs it. Build then makes one
 * object for sound effects, with a child source as its template, and one for interface clicks, and
 * fills both with clips loaded by name.
 */
#include "framework/audio/SoundServices.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "framework/app/AppFlow.h"
#include "framework/audio/AudioManager.h"
#include "framework/ui/UISFX.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::GameObject;

namespace {

ClipRef Clip(const std::string& name) {
    ClipRef clip = platform::AudioClip::TryLoad("audio/" + name);
    if (!clip) platform::Log::WarningF("Sound: the clip audio/{} is missing", name);
    return clip;
}

// Missing clips are dropped, so the list holds no nulls and may be shorter than the names: three
// names with one file absent give two clips.
std::vector<ClipRef> Clips(std::initializer_list<const char*> names) {
    std::vector<ClipRef> clips;
    for (const char* name : names)
        if (ClipRef clip = Clip(name)) clips.push_back(std::move(clip));
    return clips;
}

GameObject* Child(GameObject& parent, const char* name) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent.transform(), false);
    return go;
}

} // namespace

void SoundServices::AddToStartup() {
    AppFlow::AddStartupService("sound", [](GameObject& services) { Build(services); });
}

void SoundServices::Build(GameObject& parent) {
    GameObject* sounds = Child(parent, "AudioManager");
    // The pooled sources copy this one: full volume, even pitch, flat (the manager sets
    // the blend per sound).
    auto* templateSource = Child(*sounds, "AudioSourceTemplate")->AddComponent<SoundSource>();
    // SoundSource::Clone carries this flag over, so copies of the template don't start by
    // themselves either.
    templateSource->playOnAwake = false;
    auto* audio = sounds->AddComponent<AudioManager>();
    audio->Template = platform::Ref<SoundSource>(templateSource);
    audio->crit_sounds = Clips({"crit_01", "crit_02"});
    audio->hurt_sounds = Clips({"hurt_01", "hurt_02", "hurt_03"});
    audio->player_hurt_sounds = Clips({"player_hurt_01", "player_hurt_02"});
    audio->burn_sounds = Clips({"burn_01"});
    audio->dodge_sounds = Clips({"dodge_01"});
    audio->BuySound = Clip("buy");

    GameObject* clicks = Child(parent, "UISFX");
    auto* clickSource = clicks->AddComponent<SoundSource>();
    // The click source must stay silent until a click asks for a sound.
    clickSource->playOnAwake = false;
    auto* sfx = clicks->AddComponent<UISFX>();
    sfx->audioSource = platform::Ref<SoundSource>(clickSource);
    sfx->click = Clip("click");
    sfx->close = Clip("close");
}

} // namespace bagfire
