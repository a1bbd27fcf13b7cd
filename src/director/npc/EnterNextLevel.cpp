/*
 * Runs the portal between waves as a small state machine. Show opens it, the trigger callbacks
 * count colliders inside and toggle the go button, and a click starts GoNextLevel. From there
 * control passes to the GameManager, which calls back into FadeIn; then come ReadEnterNextLevel
 * under full black, a hold, FadeOut and finally CompleteWork. m_busy spans that whole trip and
 * keeps the button hidden, while m_shown and m_inside decide whether the button may appear outside
 * it.
 */
#include "director/npc/EnterNextLevel.h"

#include "director/battle/GameManager.h"
#include "director/spawn/MapMananger.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITweens.h"

namespace bagfire {

using platform::GameObject;
namespace ui = platform::ui;

namespace {

// Returns the object's RectTransform, adding one if it has none, so callers can set anchors
// without a null check.
ui::RectTransform* Rect(GameObject& go) {
    auto* r = go.GetComponent<ui::RectTransform>();
    return r ? r : go.AddComponent<ui::RectTransform>();
}

} // namespace

EnterNextLevel* EnterNextLevel::Build(GameObject& node) {
    // A second call on the same node returns the first portal, so OfLoadedMap can be called
    // repeatedly without stacking components.
    if (auto* existing = node.GetComponent<EnterNextLevel>()) return existing;
    node.SetLayer(platform::LayerMask::NameToLayer("NPC"));  // met by the players' bodies only
    if (!node.GetComponent<platform::Collider2D>()) {
        auto* area = node.AddComponent<platform::CircleCollider2D>();
        area->SetRadius(TRIGGER_RADIUS);
        area->SetIsTrigger(true);
    }
    // Made before the component is added, so Awake finds it by name whenever it runs.
    if (!node.transform()->Find("BoneContainer")) GameObject::Create("BoneContainer", &node);
    return node.AddComponent<EnterNextLevel>();
}

EnterNextLevel* EnterNextLevel::OfLoadedMap() {
    MapMananger* map = MapMananger::Instance();
    GameObject* node = map ? map->EnterNextLevel.get() : nullptr;
    if (!node) return nullptr;
    return Build(*node);
}

void EnterNextLevel::Awake() {
    if (!BoneContainer) BoneContainer = transform()->Find("BoneContainer");
    // One missing part is enough to build both, and the new ones replace whichever was already
    // set.
    if (!GoButton || !BlackBG) {
        // The portal's screen parts: a canvas of its own over the battle's screens.
        GameObject* canvas = GameObject::Create("PortalCanvas");
        Rect(*canvas)->SetAnchors({0, 0}, {1, 1});
        auto* c = canvas->AddComponent<ui::Canvas>();
        c->sortingOrder = 60;
        canvas->AddComponent<ui::CanvasScaler>();
        m_canvas = canvas;

        GameObject* black = GameObject::Create("BlackBG", canvas);
        Rect(*black)->SetAnchors({0, 0}, {1, 1});
        auto* image = black->AddComponent<ui::Image>();
        image->color = {0, 0, 0, 0};
        // The image covers the whole screen, so it must let touches through except during a trip.
        image->raycastTarget = false;
        BlackBG = image;

        GameObject* go = GameObject::Create("GoButton", canvas);
        ui::RectTransform* r = Rect(*go);
        r->SetAnchors({0.5f, 0.18f}, {0.5f, 0.18f});
        r->SetSizeDelta({220, 84});
        auto* face = go->AddComponent<ui::Image>();
        face->sprite = "ui/button_green";
        GoButton = go->AddComponent<ui::Button>();
        GameObject* label = GameObject::Create("Text", go);
        Rect(*label)->SetAnchors({0, 0}, {1, 1});
        auto* text = label->AddComponent<ui::Text>();
        text->SetText("GO");
        text->fontSize = 36;
        text->alignment = ui::TextAnchor::MiddleCenter;
        text->color = platform::Color::white();
    }
    if (ui::Button* button = GoButton.get()) button->onClick.AddListener([this] { GoNextLevel(); });
    SetGoShown(false);
    SetBlack(0, false);
}

void EnterNextLevel::Start() {
    if (!BoneContainer) return;
    m_Armature = ExtensionsStatic::CreateArmature(PORTAL, BoneContainer->gameObject(), 150, false, false, "Material", 0);
    if (platform::ArmatureComponent* figure = m_Armature.get()) figure->animation().Play("Sprite", 0);
}

void EnterNextLevel::OnDestroy() {
    // The fade and the hold timer have callbacks that capture this object, so both are stopped
    // here. The canvas was created without a parent and would outlive the portal unless destroyed
    // explicitly.
    m_fade.Kill();
    m_hold.Cancel();
    if (GameObject* canvas = m_canvas.get()) platform::Object::Destroy(canvas);
}

void EnterNextLevel::Show() {
    gameObject()->SetActive(true);
    SetGoShown(false);
    if (BoneContainer) BoneContainer->gameObject()->SetActive(true);
    if (m_canvas) m_canvas->SetActive(true);
    m_shown = true;
    // The player may already stand where the portal opens.
    if (m_inside > 0 && !m_busy) SetGoShown(true);
}

void EnterNextLevel::OnTriggerEnter2D(platform::Collider2D*) {
    // This is a count, not a flag: with two colliders inside, the first exit leaves 1 and the
    // button stays up.
    ++m_inside;
    if (m_shown && !m_busy) SetGoShown(true);
}

void EnterNextLevel::OnTriggerExit2D(platform::Collider2D*) {
    // FadeOut sets the count to zero, so an exit that arrives later must not take it below zero.
    if (m_inside > 0) --m_inside;
    if (m_inside == 0) SetGoShown(false);
}

void EnterNextLevel::GoNextLevel() {
    if (m_busy) return;  // one trip per click, however fast the taps come
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        platform::Log::Error("EnterNextLevel: no battle controller; the portal leads nowhere");
        return;
    }
    // Stays set until FadeOut completes. Colliders entering meanwhile are counted but do not bring
    // the button back.
    m_busy = true;
    // Still transparent, but it catches touches from this moment, before the fade can be seen.
    SetBlack(0, true);
    SetGoShown(false);
    // The callback may run after the portal is destroyed, so it holds a Ref and checks it instead
    // of capturing this.
    gm->GoNextLevel([ref = platform::Ref<EnterNextLevel>(this)] {
        if (EnterNextLevel* self = ref.get()) self->FadeIn();
    });
}

void EnterNextLevel::FadeIn() {
    ui::Image* black = BlackBG.get();
    if (!black) return;
    m_fade.Kill();
    // From here the trip takes 1.8 seconds: 0.5 to black, 0.8 held, 0.5 back. The figure is hidden
    // and ReadEnterNextLevel called only at full black, so the player does not see the change.
    m_fade = ui::UITweens::Fade(black, 1, FADE_SECONDS).SetTarget(gameObject()).OnComplete([this] {
        m_fade.Kill();
        if (BoneContainer) BoneContainer->gameObject()->SetActive(false);
        if (GameManager* gm = GameManager::Instance()) gm->ReadEnterNextLevel();
        m_hold = platform::Timers::Register(HOLD_SECONDS, [this] { FadeOut(); }, {}, false, false, this);
    });
}

void EnterNextLevel::FadeOut() {
    ui::Image* black = BlackBG.get();
    if (!black) return;
    // CompleteWork comes last, so whatever it sets off finds the portal already reset: not busy,
    // not shown, nobody inside and touches released.
    m_fade = ui::UITweens::Fade(black, 0, FADE_SECONDS).SetTarget(gameObject()).OnComplete([this] {
        SetBlack(0, false);
        m_busy = false;
        m_shown = false;
        m_inside = 0;  // the player was lifted out; a hidden portal hears no exit
        gameObject()->SetActive(false);
        if (GameObject* canvas = m_canvas.get()) canvas->SetActive(false);
        if (GameManager* gm = GameManager::Instance()) gm->CompleteWork();
    });
}

void EnterNextLevel::SetGoShown(bool shown) {
    if (ui::Button* button = GoButton.get()) button->gameObject()->SetActive(shown);
}

void EnterNextLevel::SetBlack(float alpha, bool catchTouches) {
    ui::Image* black = BlackBG.get();
    if (!black) return;
    black->color = {0, 0, 0, alpha};
    black->raycastTarget = catchTouches;
}

} // namespace bagfire
