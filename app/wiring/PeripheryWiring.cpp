/*
 * Connects the battle's hooks to the panel, the NPCs and the joystick that answer them. Install
 * fills the hooks with lambdas that capture nothing: each looks up its target when it is called,
 * so the hooks may be filled before a battle exists and find nothing until one does. BuildScreens
 * then makes the battle scene's objects and puts the joystick into the one shared reference that
 * the movement hooks and Joystick read.
 */
#include "wiring/PeripheryWiring.h"

#include <optional>

#include "combat/map/MapHooks.h"
#include "combat/map/PickupItem.h"
#include "combat/player/PlayerHooks.h"
#include "data/content/PropCard.h"
#include "director/cutscene/CutsceneScene.h"
#include "director/home/HomeServices.h"
#include "director/npc/LevelNPC.h"
#include "director/npc/NPCHooks.h"
#include "director/npc/NPCManager.h"
#include "director/npc/NPCServices.h"
#include "director/npc/ShopNPC.h"
#include "platform/core/Log.h"
#include "platform/core/SeamList.h"
#include "platform/engine/GameObject.h"
#include "platform/render/KeyInput.h"
#include "platform/ui/ViewAssets.h"
#include "run/RunData.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/input/FrameRate.h"
#include "screens/run/input/UIJoystick.h"
#include "screens/run/npc/UIWarehouse.h"
#include "wiring/TeachWiring.h"

namespace bagfire {

namespace {

using PlayerUIInput::UIJoystick;

// Returned by reference because BuildScreens assigns to it; the hooks only read it, and find it
// empty until a battle's screens are built.
platform::Ref<UIJoystick>& JoystickRef() {
    static platform::Ref<UIJoystick> joystick;
    return joystick;
}

/// The arrow keys of a desktop keyboard, as a joystick direction (zero when none is held).
platform::Vector2 ArrowKeys() {
    using platform::KeyCode;
    using platform::KeyInput;
    // Opposite keys cancel out, and a diagonal is not normalised here: Right with Up gives (1, 1),
    // about 1.41 long.
    platform::Vector2 v;
    if (KeyInput::GetKey(KeyCode::LeftArrow)) v.x -= 1;
    if (KeyInput::GetKey(KeyCode::RightArrow)) v.x += 1;
    if (KeyInput::GetKey(KeyCode::UpArrow)) v.y += 1;
    if (KeyInput::GetKey(KeyCode::DownArrow)) v.y -= 1;
    return v;
}

/// A view of its own canvas, at the scene's root: its sorting order places it among the
/// battle's other screens (the joystick under the backpack, the frame rate over all).
platform::GameObject* FromView(const char* view) {
    // A missing view is logged and gives null, so a caller that uses the object must check it.
    if (!platform::ui::ViewAssets::Exists(view)) {
        platform::Log::ErrorF("GameLevel: the view {} is missing", view);
        return nullptr;
    }
    return platform::ui::ViewAssets::Instantiate(view);
}

void InstallNPCPanel() {
    NPCHooks& npc = NPCHooks::Get();
    npc.ShowItems = [](NPCType type) {
        if (UIWarehouse* panel = UIWarehouse::Instance()) panel->ShowItems(type);
    };
    npc.HideItems = [] {
        if (UIWarehouse* panel = UIWarehouse::Instance()) panel->HideItems();
    };

    RunScreensLink& link = RunScreensLink::Get();
    link.SetShopNPCItems = [](const std::vector<ShopItem>& offers) {
        // Without the manager, or without this NPC in it, the offers are dropped; nothing here
        // keeps them for a shop that appears later.
        if (NPCManager* npcs = NPCManager::Instance())
            if (ShopNPC* shop = npcs->GetNPC<ShopNPC>(NPCType::ShopNPC)) shop->SetItems(offers);
    };
    link.SetLevelNPCItems = [](const std::array<std::shared_ptr<LevelUpCard>, 4>& cards) {
        if (NPCManager* npcs = NPCManager::Instance())
            if (LevelNPC* trainer = npcs->GetNPC<LevelNPC>(NPCType::LevelNPC)) trainer->SetItems(cards);
    };
    link.SetLevelNPCTip = [](bool shown) {
        if (NPCManager* npcs = NPCManager::Instance())
            if (LevelNPC* trainer = npcs->GetNPC<LevelNPC>(NPCType::LevelNPC)) trainer->SetTipPointState(shown);
    };

    MapHooks& map = MapHooks::Get();
    map.ShowCardInfor = [](PropCard* card, int index, PickupItem* crate) {
        UIWarehouse* panel = UIWarehouse::Instance();
        if (!panel || !card) return;
        // The panel keeps the card while it shows it: take the crate's own shared card.
        CardPtr shared = crate && crate->Item() == card ? CardPtr(crate->ItemCard()) : CardPtr();
        // Empty when no crate came along or the crate holds a different card. The raw pointer has
        // no ownership to share, so the request is dropped rather than leaving the panel with a
        // card that may be destroyed under it.
        if (!shared) {
            platform::Log::Warning("UIWarehouse: a crate's card came without its crate; it is not shown");
            return;
        }
        panel->ShowCardInfor(shared, index, UIWarehouse::BOX, crate);
    };
    map.HideCardInfor = [](PropCard* card) {
        UIWarehouse* panel = UIWarehouse::Instance();
        if (!panel || !card) return;
        // Compared by address only: an unowned alias of the card.
        panel->HideCardInfor(CardPtr(CardPtr(), card));
    };
}

void InstallJoystick() {
    PlayerHooks& player = PlayerHooks::Get();
    player.MoveJoystickInput = []() -> std::optional<platform::Vector2> {
        UIJoystick* joystick = JoystickRef().get();
        const platform::Vector2 keys = ArrowKeys();
        // Held keys win over the joystick. With no key held, a joystick at rest still answers with
        // its own MoveInput, while nullopt means that there is no joystick to ask.
        if (keys.x != 0 || keys.y != 0) return keys;
        if (!joystick) return std::nullopt;
        return joystick->MoveInput;
    };
    player.ReleaseMoveJoystick = [] {
        if (UIJoystick* joystick = JoystickRef().get()) {
            // A pointer release with default event data ends the drag through the joystick's own
            // handler, as a lifted finger would.
            platform::ui::PointerEventData up;
            joystick->OnPointerUp(up);
        }
    };
}

} // namespace

void PeripheryWiring::Install() {
    NPCServices::Install();
    HomeServices::Install();
    CutsceneScene::Register();
    InstallNPCPanel();
    InstallJoystick();
    TeachWiring::Install();
}

void PeripheryWiring::BuildScreens() {
    NPCServices::AddToScene();
    if (!UIWarehouse::Create()) platform::Log::Error("GameLevel: the NPC panel could not be made");
    // Cleared first, so that a missing view leaves no joystick instead of the one from an earlier
    // battle. The arrow keys still steer in that case.
    JoystickRef() = nullptr;
    if (platform::GameObject* view = FromView("UIMoveJoystick")) {
        JoystickRef() = view->GetComponentInChildren<UIJoystick>(true);
        if (!JoystickRef()) platform::Log::Error("GameLevel: the joystick view carries no joystick");
    }
    // The result is not needed: FromView has already logged a missing view, and the battle goes on
    // without the display.
    FromView("FrameRate");
    TeachWiring::BuildScreens();
}

PlayerUIInput::UIJoystick* PeripheryWiring::Joystick() { return JoystickRef().get(); }

void PeripheryWiring::ListSeams(platform::SeamList& list) { NPCHooks::ListSeams(list); }

} // namespace bagfire
