#pragma once
// Escape (the back key) in the lobby: it closes the newest popup laid over the lobby, else
// takes the page bar back to the page before, as its back button would. On the battle page
// with nothing over it the key is left to the app (the channel's exit).

#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

class LobbyBackKey : public platform::Component {
public:
    /// One press: true when the lobby used it.
    static bool Back();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<LobbyBackKey>(); }

protected:
    void Update() override;
};

} // namespace bagfire
