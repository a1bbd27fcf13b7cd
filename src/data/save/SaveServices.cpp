#include "data/save/SaveServices.h"

#include <memory>

#include "data/save/CurrentSettings.h"
#include "data/save/SaveManager.h"
#include "platform/core/Reset.h"

namespace bagfire {

namespace {
struct Services {
    std::unique_ptr<SaveManager> manager;
    std::unique_ptr<CurrentSettings> currency;
};

Services& S() {
    static Services* services = [] {
        platform::RegisterReset("SaveServices", [] { SaveServices::Stop(); });
        return new Services();
    }();
    return *services;
}
} // namespace

void SaveServices::Start() {
    Services& s = S();
    if (s.manager) return;
    s.manager = std::make_unique<SaveManager>();
    s.manager->Awake();
    s.currency = std::make_unique<CurrentSettings>();
    s.currency->Awake();
    s.currency->Start();
}

SaveManager* SaveServices::Manager() { return S().manager.get(); }
CurrentSettings* SaveServices::Currency() { return S().currency.get(); }

void SaveServices::Stop() {
    Services& s = S();
    s.currency.reset();
    s.manager.reset();
}

} // namespace bagfire
