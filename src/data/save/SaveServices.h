#pragma once
// The surviving save services as scene objects: one object "SaveManager" carries the
// save manager (woken, and so loaded, as the component is created) and the currency
// service (whose display and language step runs on its first frame). Both survive
// scene loads; a second copy in a scene entered again removes itself.

#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

class SaveManager;
class CurrentSettings;

class SaveManagerComponent final : public platform::Component {
public:
    ~SaveManagerComponent() override;
    SaveManager* Manager() const { return m_manager.get(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<SaveManager> m_manager;
};

class CurrentSettingsComponent final : public platform::Component {
public:
    ~CurrentSettingsComponent() override;
    CurrentSettings* Settings() const { return m_settings.get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    std::unique_ptr<CurrentSettings> m_settings;
};

class SaveServices {
public:
    /// Creates the services' object once; later calls (and copies) leave the first in place.
    /// The preference store must already be open and the engine started.
    static void Start();
};

} // namespace bagfire
