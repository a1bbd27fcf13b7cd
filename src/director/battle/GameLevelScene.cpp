/*
 * Creates the battle scene's objects in code and connects them by setting their fields. The order
 * carries meaning: component names come first, because views and templates need them, then the
 * camera, the spawner and service, the pools, the wave display and the canvas. The controller
 * comes last, as it is given references to most of these. Its Awake reads those references, so
 * they must be filled in before it wakes.
 */
#include "director/battle/GameLevelScene.h"

#include "combat/map/MapServices.h"
#include "combat/projectiles/EffectPoolManager.h"
#include "combat/projectiles/ProjectilesPool.h"
#include "data/content/GameData.h"
#include "director/battle/DirectorServices.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "director/spawn/EntitySpawnerManager.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/app/AppFlow.h"
#include "framework/audio/MusicManager.h"
#include "framework/camera/CameraController.h"
#include "framework/camera/ScreenShark.h"
#include "platform/core/Log.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ViewAssets.h"

namespace bagfire {

using platform::GameObject;

GameLevelScene::ScreenBuilder& GameLevelScene::ScreenParts() {
    // A static inside the function exists as soon as anyone asks for it, whatever the start-up
    // order. It is empty until assigned, which Build checks, and keeps its value from one scene to
    // the next.
    static ScreenBuilder builder;
    return builder;
}

void GameLevelScene::Register() {
    platform::SceneManager::RegisterScene(AppFlow::GAME_SCENE, BUILD_INDEX, [](platform::Scene s) { Build(s); });
}

void GameLevelScene::Build(const platform::Scene&) {
    DirectorServices::RegisterTypes();
    platform::ui::ViewAssets::RegisterComponentTypes();

    GameObject* cameraObject = GameObject::Create("BattleCamera");
    // The arena lies at z 0, so the camera stands 10 units back from it.
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetOrthographicSize(CAMERA_SIZE);
    auto* rig = cameraObject->AddComponent<platform::VirtualCamera>();
    rig->SetOrthographicSize(CAMERA_SIZE);
    auto* cameraController = cameraObject->AddComponent<CameraController>();
    // The follow controller and the shake both act on this rig, not on the camera object; rig and
    // camera are given the same size so that they agree.
    cameraController->VirtualCamera = rig;
    auto* shake = cameraObject->AddComponent<ScreenShark>();
    shake->cameraOffset = rig;

    GameObject* mapContainer = GameObject::Create("MapContainer");

    GameObject* battle = GameObject::Create("Battle");
    auto* spawner = battle->AddComponent<EntitySpawnerManager>();
    // Only the template's name is stored; RegisterTypes above has made sure that a template of
    // that name exists.
    spawner->EntityBirthTemplate = DirectorServices::BIRTH_TEMPLATE;
    auto* service = battle->AddComponent<MainService>();
    service->SpawnerManager = spawner;
    service->ScreenShark = shake;
    service->CameraBounds = GameObject::Create("CameraBounds", battle)->transform();
    battle->AddComponent<MusicManager>();
    GameObject* pools = GameObject::Create("Pools");
    auto* projectiles = pools->AddComponent<ProjectilesPool>();
    auto* effects = pools->AddComponent<EffectPoolManager>();
    // The floating texts over the arena (damage numbers, heals, the harvest).
    if (platform::Templates::Has(MapServices::TIPS)) platform::Templates::Instantiate(MapServices::TIPS);
    else platform::Log::Warning("GameLevel: no floating-text template; hits show no numbers");

    // A missing view costs only the picture. A plain object still gets the clock component,
    // because the controller reaches the clock through its instance and skips those calls when
    // there is none.
    GameObject* display = platform::ui::ViewAssets::Exists("UIMatchInfor")
                              ? platform::ui::ViewAssets::Instantiate("UIMatchInfor")
                              : nullptr;
    if (!display) {
        platform::Log::Warning("GameLevel: the wave display's view is missing; the clock runs without a display");
        display = GameObject::Create("UIMatchInfor");
    }
    // The view may already carry the clock; adding one unconditionally would put two on the same
    // object.
    if (!display->GetComponent<UIMatchInfor>()) display->AddComponent<UIMatchInfor>();

    GameObject* canvas = GameObject::Create("BattleCanvas");
    auto* rect = canvas->AddComponent<platform::ui::RectTransform>();
    rect->SetAnchors({0, 0}, {1, 1});
    auto* c = canvas->AddComponent<platform::ui::Canvas>();
    c->sortingOrder = 20;
    canvas->AddComponent<platform::ui::CanvasScaler>();

    GameObject* controllerObject = GameObject::Create("GameManager");
    auto* controller = controllerObject->AddComponent<GameManager>();
    controller->EntitySpawnerManager = spawner;
    controller->MainService = service;
    controller->ProjectilesPool = projectiles;
    controller->EffectPoolManager = effects;
    controller->MapContainer = mapContainer->transform();
    controller->MainRenderCamera = camera;
    // The screens' builder runs once the controller's fields are set, so it can already use the
    // spawner, the service and the camera through it.
    if (ScreenParts()) ScreenParts()(*controller, *canvas->transform());
    platform::Log::Message("GameLevel: the battle scene is up");
}

} // namespace bagfire
