/*
 * Builds the cutscene in code: camera, floor, two stands with their figures, weapons, speech
 * bubbles and full-screen images. Build creates the objects and hands references to
 * CutsceneManager, which later finds them by their position in its lists, so the order of creation
 * is part of the script. Movement acts on the stands, so anything that should travel with the
 * character or the boss is made a child of the matching stand. Figures are not made here; the
 * manager attaches them when it starts.
 */
#include "director/cutscene/CutsceneScene.h"

#include <cmath>
#include <string>

#include "director/cutscene/CutsceneManager.h"
#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bagfire {

using platform::GameObject;
using platform::Vector3;
namespace ui = platform::ui;

namespace {

// The position in the list decides the timing and the fall: the boss answers from index 5 on, and
// Swing drops indices 0 to 5.
constexpr int WEAPON_COUNT = 8;
// Swing plays bursts 1 to 4, so the list needs five entries for the last swing to have one.
constexpr int SWING_BURSTS = 5;
const char* const MONSTERS[] = {"Slime", "Bat", "Charger"};
// The first line belongs to the first visit and the second to the later one.
const char* const PLAYER_LINES[] = {"Where am I? ... Whatever this is, I am ready.",
                                    "Not you again! This time I am armed."};
// The manager picks these by index: 0 greets and 1 answers the weapons on the first visit, 2 is
// spoken on the later one.
const char* const BOSS_LINES[] = {"Another one walks into my arena.", "Weapons? How cute. Get them!",
                                  "Armed or not, you fall all the same!"};

// The label is a child of the bubble, so switching the bubble off hides both. The bubble starts
// active, and CutsceneManager hides it in Start. The line field stays empty here because Start
// fills it from the text.
CutsceneManager::Dialogue Bubble(const char* name, const char* line, GameObject& parent, Vector3 at) {
    GameObject* bubble = GameObject::Create(name, &parent);
    bubble->transform()->SetLocalPosition(at);
    auto* back = bubble->AddComponent<platform::ShapeRenderer2D>();
    back->kind = platform::ShapeKind2D::Rect;
    back->size = {330, 90};
    back->color = {1, 1, 1, 0.92f};
    back->SetSortingLayerName("Foreground");
    GameObject* label = GameObject::Create("Text", bubble);
    auto* text = label->AddComponent<platform::TextRenderer2D>();
    text->text = line;
    text->size = 22;
    text->color = {0.1f, 0.08f, 0.15f, 1};
    text->outline = 0;
    text->SetSortingLayerName("Foreground");
    CutsceneManager::Dialogue d;
    d.text = text;
    d.Object = bubble;
    return d;
}

ui::Image* FullScreen(const char* name, GameObject& canvas, platform::Color color) {
    GameObject* go = GameObject::Create(name, &canvas);
    // Anchors at opposite corners stretch the image with the canvas, whatever the screen size.
    go->AddComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    auto* image = go->AddComponent<ui::Image>();
    image->color = color;
    // The images lie over the whole screen even while transparent, so they must not catch pointer
    // input.
    image->raycastTarget = false;
    return image;
}

} // namespace

void CutsceneScene::Register() {
    // Ties the builder to the scene's name and index, so this has to run before anything loads the
    // scene.
    platform::SceneManager::RegisterScene(SCENE, BUILD_INDEX, [](platform::Scene s) { Build(s); });
}

void CutsceneScene::Build(const platform::Scene&) {
    GameObject* cameraObject = GameObject::Create("CutsceneCamera");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->SetOrthographicSize(CAMERA_SIZE);
    // Both cameras start at the same size, so the rig does not change the picture at the
    // beginning. The zoom of the shot later goes through the rig alone.
    auto* rig = cameraObject->AddComponent<platform::VirtualCamera>();
    rig->SetOrthographicSize(CAMERA_SIZE);

    GameObject* ground = GameObject::Create("Ground");
    auto* floor = ground->AddComponent<platform::SpriteRenderer>();
    floor->SetPicture("Image/Game/Map/Map_Base_Floor");
    floor->SetSortingLayerName("Background");
    floor->SetDrawMode(platform::SpriteDrawMode::Tiled);
    floor->SetSize({3000, 3000});

    GameObject* fall = GameObject::Create("FallImage");
    auto* shaft = fall->AddComponent<platform::SpriteRenderer>();
    shaft->SetPicture("Image/Game/Map/Map_Base_Floor");
    shaft->SetSortingLayerName("Background");
    // Stretched to twelve times its height, because StartFall slides it up by 6700 units to make
    // the character seem to fall. It stays inactive until then.
    fall->transform()->SetLocalScale({1, 12, 1});
    fall->SetActive(false);

    // The stand is what PlayerMover returns. It must stay at the root of the scene, since Swing
    // treats its local path as a world path.
    GameObject* stand = GameObject::Create("PlayerStand");
    stand->transform()->SetPosition({-900, 0, 0});  // walks in from off screen
    GameObject* player = GameObject::Create("Player", stand);

    // Start places this stand near the right edge of the view; the monsters and the boss's bubbles
    // hang under it and follow.
    GameObject* bossStand = GameObject::Create("BossStand");
    GameObject* boss = GameObject::Create("Boss", bossStand);

    auto* manager = GameObject::Create("CutsceneManager")->AddComponent<CutsceneManager>();
    manager->Camera = camera;
    manager->VirtualCamera = rig;
    manager->Player = player->transform();
    manager->Boss = boss->transform();
    manager->FallImage = fall->transform();
    for (int i = 0; i < 3; ++i) {
        GameObject* m = GameObject::Create(std::string("Monster") + std::to_string(i), bossStand);
        // The monsters form a slanted row to the left of the boss: (-110, -160), (-170, -10) and
        // (-230, 140).
        m->transform()->SetLocalPosition({-110.0f - 60.0f * static_cast<float>(i), -160.0f + 150.0f * static_cast<float>(i), 0});
        // The transform and the name are added together, because CreateUnit pairs them by index.
        manager->Monsters.emplace_back(m->transform());
        manager->MonsterNames.emplace_back(MONSTERS[i]);
    }
    // The weapons stand in a ring round the character; each carries its effect animator.
    for (int i = 0; i < WEAPON_COUNT; ++i) {
        GameObject* w = GameObject::Create(std::string("Weapon") + std::to_string(i), stand);
        // Equal steps round a circle of radius 110 whose centre is 40 above the stand: index 0
        // lands at (110, 40), index 2 at a quarter turn at (0, 150).
        const float a = 6.2831853f * static_cast<float>(i) / WEAPON_COUNT;
        w->transform()->SetLocalPosition({110.0f * std::cos(a), 40.0f + 110.0f * std::sin(a), 0});
        w->transform()->SetLocalScale({0.5f, 0.5f, 1});
        auto* sprite = w->AddComponent<platform::SpriteRenderer>();
        sprite->SetSortingLayerName("Player");
        sprite->SetSortingOrder(1);
        CutsceneManager::Weapon weapon;
        // The number is an index into the weapon content. No picture is set here; FinishEquip
        // takes it from that entry.
        weapon.ID = i;
        weapon.Sprite = sprite;
        weapon.Animator = w->AddComponent<platform::Animator>();
        manager->Weapons.push_back(weapon);
    }
    for (int i = 0; i < 2; ++i)
        manager->PlayerDialogues.push_back(
            Bubble(i == 0 ? "PlayerBubble0" : "PlayerBubble1", PLAYER_LINES[i], *stand, {120, 200, 0}));
    for (int i = 0; i < 3; ++i)
        manager->BossDialogues.push_back(
            Bubble((std::string("BossBubble") + std::to_string(i)).c_str(), BOSS_LINES[i], *bossStand, {-120, 260, 0}));
    for (int i = 0; i < SWING_BURSTS; ++i) {
        // The bursts are children of the stand, so they play where the character is at the end of
        // a swing.
        GameObject* burst = GameObject::Create(std::string("SwingBurst") + std::to_string(i), stand);
        manager->ParticleSystems.emplace_back(burst->AddComponent<platform::ParticleSystem>());
    }

    GameObject* canvas = GameObject::Create("CutsceneCanvas");
    canvas->AddComponent<ui::RectTransform>()->SetAnchors({0, 0}, {1, 1});
    canvas->AddComponent<ui::Canvas>()->sortingOrder = 30;
    canvas->AddComponent<ui::CanvasScaler>();
    // The streak the shot leaves down the middle of the screen.
    ui::Image* streak = FullScreen("RedLine", *canvas, {1, 0.1f, 0.1f, 0});
    if (auto* r = streak->GetComponent<ui::RectTransform>()) {
        // Replaces the full-screen anchors: both sit at half the width, so the size delta of 6
        // becomes the width while the height still stretches. The colour starts at alpha 0 and
        // BossShoots makes it visible.
        r->SetAnchors({0.5f, 0}, {0.5f, 1});
        r->SetSizeDelta({6, 0});
    }
    manager->RedLine = streak;
    manager->BlackBG = FullScreen("BlackBG", *canvas, {0, 0, 0, 0});
    // Created after the streak and the black image so that it covers them; StartFall clears the
    // black image behind it.
    manager->Transition = FullScreen("Transition", *canvas, {0, 0, 0, 0});
}

} // namespace bagfire
