#pragma once
// The sound code plays through the platform's audio sources and clips.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace bagfire {

using SoundClip = platform::AudioClip;
using ClipRef = std::shared_ptr<platform::AudioClip>;
using SoundSource = platform::AudioSource;

} // namespace bagfire
