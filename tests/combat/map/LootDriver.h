#pragma once
// Moves the loot it holds every frame, as the run service does (loot has no frame
// callback of its own).

#include <vector>

#include "combat/map/PickupLoot.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bagfire::test {

class LootDriver : public platform::Component {
public:
    std::vector<platform::Ref<PickupLoot>> loot;

protected:
    void Update() override {
        for (auto& l : loot)
            if (PickupLoot* p = l.get(); p && p->gameObject()->activeInHierarchy()) p->OnUpdate();
    }
};

} // namespace bagfire::test
