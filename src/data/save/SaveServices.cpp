/*
 * Hosts the save manager and the currency service as components of one scene object. Each
 * component wakes its service first and takes ownership when that succeeds; otherwise it destroys
 * the object.
 */
#include "data/save/SaveServices.h"

#include "data/save/CurrentSettings.h"
#include "data/save/DataHooks.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace bagfire {

using platform::GameObject;
using platform::Object;

// Defined here, where both service classes are complete, because the header just declares them and
// unique_ptr needs the full type to delete.
SaveManagerComponent::~SaveManagerComponent() = default;
CurrentSettingsComponent::~CurrentSettingsComponent() = default;

void SaveManagerComponent::Awake() {
    auto manager = std::make_unique<SaveManager>();
    if (!manager->Awake()) {
        Object::Destroy(gameObject());
        return;
    }
    m_manager = std::move(manager);
    Object::DontDestroyOnLoad(gameObject());
}

void CurrentSettingsComponent::Awake() {
    auto settings = std::make_unique<CurrentSettings>();
    if (!settings->Awake()) {
        Object::Destroy(gameObject());
        return;
    }
    m_settings = std::move(settings);
    m_settings->GoldClip = platform::AudioClip::TryLoad(DataHooks::GOLD_CLIP);
    if (!m_settings->GoldClip) platform::Log::WarningF("CurrentSettings: the gold sound {} is missing", DataHooks::GOLD_CLIP);
    Object::DontDestroyOnLoad(gameObject());
}

void CurrentSettingsComponent::Start() {
    // Empty when Awake gave up.
    if (m_settings) m_settings->Start();
}

void SaveServices::Start() {
    if (SaveManager::Instance()) return;
    GameObject* host = GameObject::Create("SaveManager");
    // The save manager goes first, so it has loaded before the currency service wakes.
    host->AddComponent<SaveManagerComponent>();
    host->AddComponent<CurrentSettingsComponent>();
}

} // namespace bagfire
