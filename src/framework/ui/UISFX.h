#pragma once
// The screens' click sounds: UISFX plays them from one source with a small pitch spread;
// ButtonClickSound, placed beside a button on a view, plays its kind on every click.

#include <memory>

#include "framework/audio/SoundSource.h"
#include "framework/ui/ToastTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bagfire {

namespace platform::ui {
class Button;
}

class UISFX : public platform::Component {
public:
    platform::Ref<SoundSource> audioSource;
    ClipRef click;
    ClipRef close;

    /// The cached one, else the first active UISFX in the loaded scenes; null when none.
    static UISFX* Instance();
    /// `clip` is used by Other only. Nothing plays without a source or a clip.
    void PlayrAudio(UISFXType type, const ClipRef& clip = nullptr);

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UISFX>(*this); }
};

class ButtonClickSound : public platform::Component {
public:
    platform::ui::Button* button = nullptr;
    UISFXType iSFXType = UISFXType::Click;

    template <class V>
    void Fields(V& v) {
        v("iSFXType", iSFXType);
    }
    std::unique_ptr<platform::Component> Clone() const override {
        auto c = std::make_unique<ButtonClickSound>();
        c->iSFXType = iSFXType;
        return c;
    }

protected:
    void Start() override;
};

} // namespace bagfire
