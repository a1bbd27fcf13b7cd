#pragma once
// Keeps its object alive across scene loads. The first object carrying it wins for the
// life of the process; copies in scenes entered again destroy themselves.

#include "platform/engine/Component.h"

namespace bagfire {

class DontDestroy : public platform::Component {
public:
    static DontDestroy* Instance();
    static void ResetStatics();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace bagfire
