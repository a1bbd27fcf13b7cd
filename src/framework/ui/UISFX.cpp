/*
 * Plays button sounds through one shared source. Each ButtonClickSound hooks the button beside it
 * when it starts, and a click goes to whichever UISFX the cached slot or a scene search gives at
 * that moment. PlayrAudio then shifts the pitch and picks the clip by kind.
 */
#include "framework/ui/UISFX.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace bagfire {

using namespace platform;

namespace {
Ref<UISFX>& Slot() {
    static Ref<UISFX> instance;
    static const bool registered = [] {
        RegisterReset("framework.UISFX", [] { Slot().Reset(); });
        return true;
    }();
    (void)registered;
    return instance;
}
} // namespace

UISFX* UISFX::Instance() {
    auto& slot = Slot();
    // A destroyed component may still sit in the slot after a scene change, so it is checked as
    // well as null. A failed search leaves the slot empty and the next call searches again.
    if (!slot || slot->IsDestroyed()) slot = Object::FindObjectOfType<UISFX>();
    return slot.get();
}

void UISFX::PlayrAudio(UISFXType type, const ClipRef& clip) {
    SoundSource* source = audioSource.get();
    if (!source) return;
    // Between 0.9 and 1.1 of normal pitch; an offset of 0.05 gives 1.05.
    source->SetPitch(1 + Random::Range(-0.1f, 0.1f));
    switch (type) {
        case UISFXType::Other:
            if (clip) source->PlayOneShot(clip);
            else Log::Warning("UISFX: a sound of kind Other without a clip; skipped");
            break;
        case UISFXType::Close:
            if (!close) return;
            source->SetClip(close);
            source->Play();
            break;
        case UISFXType::Click:
        default:
            if (!click) return;
            source->SetClip(click);
            source->Play();
            break;
    }
}

void ButtonClickSound::Start() {
    button = gameObject()->GetComponent<ui::Button>();
    if (!button) {
        Log::WarningF("ButtonClickSound on {} has no button beside it", gameObject()->name());
        return;
    }
    Ref<ButtonClickSound> self(this);
    button->onClick.AddListener([self] {
        // The kind is read at click time, so changing iSFXType later takes effect without adding
        // another listener.
        if (!self) return;
        if (UISFX* sfx = UISFX::Instance()) sfx->PlayrAudio(self->iSFXType);
    });
}

} // namespace bagfire
