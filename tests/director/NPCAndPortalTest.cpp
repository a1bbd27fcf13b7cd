// The in-battle NPCs (made at the battle's start, shown, hidden, met by the local player
// and filled by the NPC panel) and the portal that leads to the next wave.
#include "DirectorFixture.h"

#include "combat/units/TriggerRelay.h"
#include "data/content/PropCard.h"
#include "director/battle/DirectorHooks.h"
#include "director/npc/EnterNextLevel.h"
#include "director/npc/LevelNPC.h"
#include "director/npc/NPCManager.h"
#include "director/npc/ShopNPC.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ArmatureComponent.h"
#include <cstdlib>

#include "platform/physics/Collider2D.h"
#include "platform/render/Graphics.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "screens/run/RunScreensLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/npc/UIWarehouse.h"

namespace bagfire::test {
namespace {

using platform::Vector3;

// Loads the real battle, which makes the NPCs, and then drives them through the manager, the
// panel's hooks and direct calls to the trigger methods. The tests read the ring's scale, the tip
// mark, the animation names and the panel to see what state an NPC is in. Falls, ring growth and
// fades need played time, so checks on them come after Seconds or StepUntil.
class NPCAndPortalTest : public DirectorFixture {
protected:
    NPCManager* Npcs() const { return NPCManager::Instance(); }
    // Null before the battle is loaded or when the manager has no such NPC, so tests check it
    // before use.
    ShopNPC* Shop() const { return Npcs() ? Npcs()->GetNPC<ShopNPC>(NPCType::ShopNPC) : nullptr; }
    LevelNPC* Trainer() const { return Npcs() ? Npcs()->GetNPC<LevelNPC>(NPCType::LevelNPC) : nullptr; }
    // Reads x alone as the ring's scale: 0 when closed, 1 when fully open.
    float RingScale(const NPCBase& npc) const { return npc.ItemsParent->localScale().x; }

    /// A body collider on the local player's own object, and one on its hurt-box child.
    platform::Collider2D* PlayerBody() {
        // A collider already on the player is reused, so the calls for entering and leaving hand
        // over the same one. LocalPlayer must exist, so the battle has to be loaded first.
        platform::GameObject* go = Unit::LocalPlayer()->gameObject();
        if (auto* c = go->GetComponent<platform::Collider2D>()) return c;
        auto* c = go->AddComponent<platform::CircleCollider2D>();
        c->SetIsTrigger(true);
        return c;
    }
    // Makes a new child on each call. Its collider belongs to the player's hierarchy but not to
    // the player's own object, which is the difference the NPCs have to notice.
    platform::Collider2D* PlayerChildCollider() {
        platform::GameObject* child = platform::GameObject::Create("HurtBox", Unit::LocalPlayer()->gameObject());
        auto* c = child->AddComponent<platform::CircleCollider2D>();
        c->SetIsTrigger(true);
        return c;
    }
    // Only a card with an icon path will do, because the preview's sprite name is compared with
    // that path.
    std::shared_ptr<CardBase> AnyProp() const {
        for (const auto& p : content->AllProp)
            if (p && !p->IconPath.empty()) return p;
        return nullptr;
    }
};

TEST_F(NPCAndPortalTest, TheBattleMakesBothNPCsParkedOutsideTheArena) {
    LoadBattle();
    ASSERT_NE(Npcs(), nullptr);
    ASSERT_NE(Shop(), nullptr);
    ASSERT_NE(Trainer(), nullptr);
    // The casts bring both to NPCBase, since a braced list in a range-for needs one element type.
    for (NPCBase* npc : {static_cast<NPCBase*>(Shop()), static_cast<NPCBase*>(Trainer())}) {
        EXPECT_EQ(npc->transform()->position(), NPCBase::PARKED);
        EXPECT_EQ(RingScale(*npc), 0.0f);
        EXPECT_FALSE(npc->TipPointShown());
        ASSERT_NE(npc->Armature(), nullptr) << "the figure is made when the NPC starts";
        EXPECT_EQ(npc->Armature()->animation().lastAnimationName(), "Idle");
        EXPECT_NE(npc->TipArmature(), nullptr);
    }
    EXPECT_EQ(Shop()->NPCType, NPCType::ShopNPC);
    EXPECT_EQ(Trainer()->NPCType, NPCType::LevelNPC);
    // A type that is no NPC makes nothing and records nothing.
    EXPECT_EQ(Npcs()->CreateNPC(NPCType::None), nullptr);
    // count looks without adding; operator[] on a standard map would create the very entry that
    // must be missing.
    EXPECT_EQ(Npcs()->NPCs.count(NPCType::None), 0u);
}

// Follows one NPC through its states: above its place with the collider off, landed with the mark
// shown, ring grown and turning, then parked again by Hide.
TEST_F(NPCAndPortalTest, ShowingDropsTheNPCInAndOpensItOnArrival) {
    LoadBattle();
    ShopNPC* shop = Shop();
    ASSERT_NE(shop, nullptr);
    bool called = false;
    Npcs()->ShowNPC(NPCType::ShopNPC, [&called] { called = true; });
    EXPECT_TRUE(called) << "the callback runs at once, not on arrival";
    // Pos is where the NPC lands; the fall begins SHOW_DROP above it, with x and z unchanged.
    const Vector3 above{shop->Pos.x, shop->Pos.y + NPCBase::SHOW_DROP, shop->Pos.z};
    EXPECT_NEAR(shop->transform()->position().y, above.y, 1e-3f);
    EXPECT_FALSE(shop->TriggerRelay->Collider()->enabled()) << "no one meets a falling NPC";
    EXPECT_EQ(shop->Armature()->animation().lastAnimationName(), "Npc_Start");
    // The fall lasts as long as the Npc_Start animation, so the waits are taken from its duration
    // and stay right if the animation changes.
    const float drop = shop->Armature()->animation().duration();
    Seconds(drop * 0.5);
    EXPECT_FALSE(shop->Arrived());
    Seconds(drop * 0.5 + 0.1);
    ASSERT_TRUE(shop->Arrived());
    EXPECT_NEAR(shop->transform()->position().y, shop->Pos.y, 1e-3f);
    EXPECT_TRUE(shop->TriggerRelay->Collider()->enabled());
    EXPECT_TRUE(shop->TipPointShown());
    EXPECT_EQ(shop->Armature()->animation().lastAnimationName(), "Idle");
    // The ring only starts to grow on arrival, so its full growth time is waited out from here,
    // with a little to spare.
    Seconds(NPCBase::RING_SECONDS + 0.05);
    EXPECT_NEAR(RingScale(*shop), 1.0f, 1e-3f);
    const float turnedBy = shop->ItemsParent->localRotation();
    Seconds(0.5);
    EXPECT_NE(shop->ItemsParent->localRotation(), turnedBy) << "a grown ring turns";

    shop->Hide({});
    EXPECT_EQ(shop->transform()->position(), NPCBase::PARKED);
    EXPECT_EQ(RingScale(*shop), 0.0f);
    // A tween left running could open the ring of a parked NPC again, so Hide must stop them as
    // well as set the scale.
    EXPECT_FALSE(platform::Tweens::IsTweening(shop->ItemsParent->gameObject()));
}

TEST_F(NPCAndPortalTest, AnNPCNeverMadeIsMadeWhenShownAndHidingAnUnrecordedOneDoesNothing) {
    LoadBattle();
    // Empties the manager's records, so that both NPCs count as never made even though the battle
    // made them.
    Npcs()->NPCs.clear();
    bool hid = false;
    Npcs()->HideNPC(NPCType::LevelNPC, [&hid] { hid = true; });
    // With no record there is nothing to hide, and the callback is not run either: a caller cannot
    // rely on it for an NPC that was never made.
    EXPECT_FALSE(hid);
    Npcs()->ShowNPC(NPCType::LevelNPC);
    ASSERT_NE(Trainer(), nullptr);
    EXPECT_NE(Trainer()->transform()->position(), NPCBase::PARKED);
}

// The panel names the NPC it is open for, and None when closed. Entering opens it and shrinks the
// ring; leaving closes it and lets the ring grow back.
TEST_F(NPCAndPortalTest, TheLocalPlayersBodyOpensAndClosesTheNPCPanel) {
    LoadBattle();
    ASSERT_NE(Unit::LocalPlayer(), nullptr);
    UIWarehouse* panel = UIWarehouse::Instance();
    ASSERT_NE(panel, nullptr) << "the battle carries the NPC panel";
    ShopNPC* shop = Shop();
    Npcs()->ShowNPC(NPCType::ShopNPC);
    // Long enough for the fall to end; the mark, which appears on arrival, confirms it.
    Seconds(1.5);
    ASSERT_TRUE(shop->TipPointShown());

    // Anything but the body (a child of the player, another object) is ignored.
    shop->PlayerEnter(PlayerChildCollider());
    EXPECT_EQ(panel->OpenNPC(), NPCType::None);
    platform::GameObject* other = platform::GameObject::Create("Other");
    shop->PlayerEnter(other->AddComponent<platform::CircleCollider2D>());
    EXPECT_EQ(panel->OpenNPC(), NPCType::None);

    shop->PlayerEnter(PlayerBody());
    EXPECT_EQ(panel->OpenNPC(), NPCType::ShopNPC);
    // The ring changes over time while the panel opens at once, so only the ring needs a wait,
    // here and after the exit.
    Seconds(0.4);
    EXPECT_NEAR(RingScale(*shop), 0.0f, 1e-3f) << "the ring shrinks while the panel shows the offers";
    shop->PlayerExit(PlayerBody());
    EXPECT_EQ(panel->OpenNPC(), NPCType::None);
    EXPECT_FALSE(shop->TipPointShown()) << "the shop keeper's mark goes once its offers were seen";
    Seconds(0.4);
    EXPECT_NEAR(RingScale(*shop), 1.0f, 1e-3f);

    // The trainer keeps its mark after the player leaves.
    LevelNPC* trainer = Trainer();
    Npcs()->ShowNPC(NPCType::LevelNPC);
    Seconds(1.5);
    trainer->PlayerEnter(PlayerBody());
    EXPECT_EQ(panel->OpenNPC(), NPCType::LevelNPC);
    trainer->PlayerExit(PlayerBody());
    EXPECT_TRUE(trainer->TipPointShown());
}

// Asking for the scale the ring already has starts no new tween but still stops the running ones,
// so the ring stands still until something starts the spin again.
TEST_F(NPCAndPortalTest, ARingAlreadyAtItsScaleStopsItsTweensSpinIncluded) {
    LoadBattle();
    ShopNPC* shop = Shop();
    Npcs()->ShowNPC(NPCType::ShopNPC);
    Seconds(1.5);
    ASSERT_TRUE(platform::Tweens::IsTweening(shop->ItemsParent->gameObject())) << "the spin runs";
    shop->ItemsAniamtion(1);
    EXPECT_FALSE(platform::Tweens::IsTweening(shop->ItemsParent->gameObject()));
    // Compared exactly after half a second: even a slow spin would change it.
    const float rotation = shop->ItemsParent->localRotation();
    Seconds(0.5);
    EXPECT_EQ(shop->ItemsParent->localRotation(), rotation);
}

TEST_F(NPCAndPortalTest, PreviewsTakeTheOffersAndASecondCardDoesNotRestartThePath) {
    LoadBattle();
    auto card = AnyProp();
    ASSERT_NE(card, nullptr);
    ShopNPC* shop = Shop();
    // Two offers of the same card fill the first two of the previews and leave the third idle.
    RunScreensLink::Get().SetShopNPCItems({ShopItem(card, 1, false), ShopItem(card, 1, false)});
    // A reference into the shop's own previews, used to the end of the test, so it sees what later
    // SetItems and Hide calls do to the same slot.
    ItemVFX& first = shop->ItemVFXes[0];
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(shop->ItemVFXes[2].IsPlaying()) << "only the offers given are shown";
    ASSERT_NE(first.Sprite.get(), nullptr);
    EXPECT_EQ(first.Sprite->sprite() ? first.Sprite->sprite()->name : std::string(), card->IconPath);
    EXPECT_EQ(first.VFX->transform()->localPosition(), ItemVFX::START);
    Seconds(0.5);
    // No time passes between this reading and the second card, so the position must match exactly;
    // a restarted path would be back at START.
    const Vector3 midway = first.VFX->transform()->localPosition();
    EXPECT_NE(midway, ItemVFX::START);

    // The second card needs a different icon, or the sprite check would pass without any change of
    // sprite.
    std::shared_ptr<CardBase> other;
    for (const auto& p : content->AllProp)
        if (p && p != card && !p->IconPath.empty() && p->IconPath != card->IconPath) other = p;
    ASSERT_NE(other, nullptr);
    shop->SetItems({ShopItem(other, 1, false)});
    EXPECT_EQ(first.Sprite->sprite() ? first.Sprite->sprite()->name : std::string(), other->IconPath);
    EXPECT_EQ(first.VFX->transform()->localPosition(), midway) << "the loop goes on where it was";
    EXPECT_EQ(first.VFX->GetInteger("Value"), other->Level());

    // The trainer's previews and mark come through the panel's hooks too.
    std::array<std::shared_ptr<LevelUpCard>, 4> cards{};
    for (const auto& c : content->AllLevelUpCards)
        if (c) {
            // Only the second place is filled, which shows that a card keeps its index: preview 1
            // plays while preview 0, with no card, does not.
            cards[1] = c;
            break;
        }
    ASSERT_NE(cards[1], nullptr);
    RunScreensLink::Get().SetLevelNPCItems(cards);
    EXPECT_TRUE(Trainer()->ItemVFXes[1].IsPlaying());
    EXPECT_FALSE(Trainer()->ItemVFXes[0].IsPlaying());
    RunScreensLink::Get().SetLevelNPCTip(true);
    EXPECT_TRUE(Trainer()->TipPointShown());

    shop->Hide({});
    EXPECT_FALSE(first.IsPlaying());
}

// One full passage: play a wave, show the portal, touch it, press go, fade to black and back, and
// find the next wave playing.
TEST_F(NPCAndPortalTest, ThePortalShowsBetweenWavesAndLeadsIntoTheNext) {
    LoadBattle();
    // Sets how fast the test's player kills, so that the wave can end within the 60 seconds
    // allowed below.
    Player()->killsPerSecond = 6;
    ASSERT_EQ(PlaceRowWeapons(1), 1);
    PressStart();
    ASSERT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10));
    ASSERT_TRUE(StepUntil([this] { return BackpackShown(); }, 60)) << "the first wave did not end";
    ASSERT_EQ(RunData::GameWave, 1);

    DirectorHooks::Get().ShowPortal();
    EnterNextLevel* portal = EnterNextLevel::OfLoadedMap();
    ASSERT_NE(portal, nullptr);
    Frames(1);
    EXPECT_TRUE(portal->gameObject()->activeSelf());
    ASSERT_NE(portal->Armature(), nullptr);
    EXPECT_EQ(portal->Armature()->animation().lastAnimationName(), "Sprite");
    EXPECT_FALSE(portal->GoButton->gameObject()->activeSelf()) << "the go button waits for the player";
    // The trigger is called directly with the player's own collider; the button appears at once,
    // without a frame in between.
    portal->OnTriggerEnter2D(PlayerBody());
    ASSERT_TRUE(portal->GoButton->gameObject()->activeSelf());

    ASSERT_TRUE(portal->GoButton->Press());
    EXPECT_TRUE(portal->Busy());
    EXPECT_TRUE(portal->BlackBG->raycastTarget) << "the fade takes the touches";
    EXPECT_EQ(GameManager::MatchState(), MatchState::Wait);
    // The portal is busy, so this call must not begin a second passage over the running one.
    portal->GoNextLevel();  // a second tap on the way does nothing more
    // The black has to be waited for before the end of Busy: waiting for the end first would play
    // past it, as the fade is clear again by then.
    ASSERT_TRUE(StepUntil([&portal] { return portal->BlackBG->color.a > 0.99f; }, 5)) << "the screen goes black";
    ASSERT_TRUE(StepUntil([&portal] { return !portal->Busy(); }, 5));
    EXPECT_FALSE(portal->gameObject()->activeSelf());
    EXPECT_FALSE(portal->BlackBG->raycastTarget);
    EXPECT_NEAR(portal->BlackBG->color.a, 0.0f, 1e-3f);
    EXPECT_TRUE(StepUntil([] { return GameManager::MatchState() == MatchState::Playing; }, 10))
        << "the next wave starts";
    // Still 1 with the second wave under way: entering a wave does not raise the count.
    EXPECT_EQ(RunData::GameWave, 1);
}

// With BAGFIRE_SHOTS_DIR set, the rest between waves is drawn with both NPCs, their
// previews and the portal, and the NPC panel open at the shop keeper.
TEST_F(NPCAndPortalTest, TheNPCsAndThePortalAreDrawnBetweenWaves) {
    // The checks on arrival run on every machine; only the pictures depend on the environment
    // variable.
    LoadBattle();
    std::vector<ShopItem> offers;
    for (const auto& p : content->AllProp)
        if (p && !p->IconPath.empty() && offers.size() < 4) offers.emplace_back(p, 1, false);
    Npcs()->ShowNPC(NPCType::ShopNPC);
    Npcs()->ShowNPC(NPCType::LevelNPC);
    RunScreensLink::Get().SetShopNPCItems(offers);
    std::array<std::shared_ptr<LevelUpCard>, 4> cards{};
    size_t n = 0;
    // The array has four places, and n < 4 keeps the writes inside it however many cards the
    // content has.
    for (const auto& c : content->AllLevelUpCards)
        if (c && n < 4) cards[n++] = c;
    RunScreensLink::Get().SetLevelNPCItems(cards);
    DirectorHooks::Get().ShowPortal();
    // The backpack is open during the rest and is switched off here to leave the scene in view;
    // the check covers a battle without one.
    if (UIBackPack* backpack = UIBackPack::Instance()) backpack->gameObject()->SetActive(false);
    Seconds(2);
    EnterNextLevel* portal = EnterNextLevel::OfLoadedMap();
    ASSERT_NE(portal, nullptr);
    // Touching the portal brings up its go button, so the first picture includes it.
    portal->OnTriggerEnter2D(PlayerBody());
    EXPECT_TRUE(Shop()->Arrived());
    EXPECT_TRUE(Trainer()->Arrived());
    const char* dir = std::getenv("BAGFIRE_SHOTS_DIR");
    if (dir) {
        EXPECT_TRUE(platform::Graphics::SaveScreenshot(std::string(dir) + "/battle_npcs.png", 640, 1136));
    }
    UIWarehouse::Instance()->SetData();  // the offers between two waves
    // The shop's panel opens after SetData has run, and the second played next lets it and the
    // shrinking ring settle before the picture.
    Shop()->PlayerEnter(PlayerBody());
    Seconds(1);
    if (dir) {
        EXPECT_TRUE(platform::Graphics::SaveScreenshot(std::string(dir) + "/battle_npc_panel.png", 640, 1136));
    }
}

} // namespace
} // namespace bagfire::test
