#pragma once
// A battle-scene stand-in for the backpack screen: the shipped content, a local run
// state, an account save in memory, the screen made from its view, and helpers that
// press its buttons and drag its pieces with the pointer the way a player does.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/content/DifficultyCard.h"
#include "data/content/GameData.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/SaveManager.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuToast.h"
#include "platform/ui/Image.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/Effect.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Random.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "run/ItemService.h"
#include "run/RunData.h"
#include "run/effects/EffectKinds.h"
#include "screens/run/backpack/BackpackBattleLink.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"

namespace bagfire::test {

using platform::Vector2;

/// Puts a card field back when the test ends (the shipped content is shared by tests).
template <class T>
struct Restore {
    T& field;
    T kept;
    explicit Restore(T& f) : field(f), kept(f) {}
    ~Restore() { field = kept; }
};

class BackpackFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEffectKinds();
        platform::Screen::SetResolution(640, 1136);
        platform::SceneManager::RegisterScene("GameLevel", 0, [](platform::Scene) {});
        platform::SceneManager::LoadScene("GameLevel");
        save = std::make_unique<SaveManager>();
        ASSERT_TRUE(save->Awake());
        content = GameData::Instance();
        ASSERT_NE(content, nullptr);
        platform::Random::InitState(Seed());
        RunData::SetIns(&run);
        RunData::Difficulty = content->AllDifficulty.empty() ? nullptr : content->AllDifficulty[0];
        run.Reset(false);
        RunData::NumberofWaves = 20;
        RunData::GameWave = 0;
        BackpackBattleLink& link = BackpackBattleLink::Get();
        link.ContinueStartGame = [this] { ++starts; };
        link.OpenWeaponInfo = [this](const std::shared_ptr<WeaponCard>& card) { opened.push_back(card ? card->CardNumber : 0); };
        link.OpenBagInfo = [this](int index) { bagOffers.push_back(index); };
        UIServices::Get().ShowAD = [this](int style, std::function<void()> success, std::function<void()> failure,
                                         std::function<void()> shown) {
            ads.push_back(style);
            if (shown) shown();
            if (adSucceeds && success) success();
            else if (!adSucceeds && failure) failure();
            return true;
        };
        UIServices::Get().ReportEvent = [this](const std::string& name, const std::string&) { events.push_back(name); };
        ui = platform::GameObject::Create("UIManagers")->AddComponent<UIManagers>();
        screen = UIBackPack::Create();
        ASSERT_NE(screen, nullptr);
        Step();
    }
    void TearDown() override { RunData::SetIns(nullptr); }

    virtual uint64_t Seed() const { return 7; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) platform::Engine::Step();
    }
    /// Enough frames for every glide to end.
    void Settle() { Step(20); }

    std::shared_ptr<WeaponCard> Card(int number) const {
        auto card = content->GetWeaponCard(number);
        EXPECT_NE(card, nullptr) << "no weapon " << number;
        return card;
    }
    /// The first level-1 weapon of the content with that attack type and shape (any shape for None).
    std::shared_ptr<WeaponCard> CardOf(WeaponAttackType attack, ShapeType shape = ShapeType::None) const {
        for (const auto& w : content->AllWeapon)
            if (w && w->Level() == 1 && w->WeaponAttackType == attack && (shape == ShapeType::None || w->ShapeType == shape))
                return w;
        ADD_FAILURE() << "no weapon of that kind";
        return nullptr;
    }

    /// A row of exactly these cards (no bag piece), laid out and settled.
    void Row(const std::vector<int>& cardNumbers, int bagIndex = -1) {
        screen->RefreshShopsTeach(cardNumbers, bagIndex);
        Settle();
    }
    UIDragItemView* RowPiece(int cardNumber) const {
        for (UIDragItemView* p : screen->RowPieces())
            if (p->WeaponCard() && p->WeaponCard()->CardNumber == cardNumber) return p;
        return nullptr;
    }
    UIDragItemView* RowBag() const {
        for (UIDragItemView* p : screen->RowPieces())
            if (p->DragType == DragType::Bag) return p;
        return nullptr;
    }
    UIBagItemView* Cell(int id) const { return screen->Bag->GetBagItem(id); }

    static Vector2 Centre(const platform::Component* c) { return Centre(platform::ui::RectTransform::Of(c)); }
    static Vector2 Centre(const platform::ui::RectTransform* r) {
        platform::ui::Canvas::ForceUpdateCanvases();
        const platform::Vector3 p = r->position();
        return {p.x, p.y};
    }

    /// Presses the piece on its anchor square and drags that square onto `target`
    /// (a screen point), then lets go and waits for the glides.
    void DragTo(UIDragItemView* piece, Vector2 target) {
        ASSERT_NE(piece, nullptr);
        ASSERT_FALSE(piece->Items().empty());
        const Vector2 press = Centre(piece->Items().front());
        platform::ui::EventSystem::PointerDown(press);
        platform::ui::EventSystem::PointerMove(press + Vector2{12, 0});  // the drag begins here
        platform::ui::EventSystem::PointerMove(press + Vector2{14, 0});
        // The finger keeps its grip on the piece: aim the grip, not the finger.
        const Vector2 grip = press + Vector2{14, 0} - Centre(piece->Items().front());
        const Vector2 end = target + grip;
        for (int i = 1; i <= 6; ++i) platform::ui::EventSystem::PointerMove(press + (end - press) * (static_cast<float>(i) / 6));
        platform::ui::EventSystem::PointerUp(end);
        Settle();
    }
    void DragToCell(UIDragItemView* piece, int cellId) { DragTo(piece, Centre(Cell(cellId))); }
    /// A drop far from the grid and the row.
    void DragAway(UIDragItemView* piece) { DragTo(piece, {600, 40}); }

    void Tap(const platform::Component* c) {
        const Vector2 at = Centre(c);
        platform::ui::EventSystem::PointerDown(at);
        Step();
        platform::ui::EventSystem::PointerUp(at);
    }
    void Press(platform::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->Press());
    }

    static std::vector<int> Ids(const std::vector<UIBagItemView*>& cells) {
        std::vector<int> out;
        for (const auto* c : cells) out.push_back(c->Id);
        return out;
    }
    std::vector<int> RunWeapons() const {
        std::vector<int> out;
        for (const auto& w : RunData::ins()->Weapons) out.push_back(w->CardNumber);
        std::sort(out.begin(), out.end());
        return out;
    }
    std::vector<int> GridCards() const {
        std::vector<int> out;
        for (UIDragItemView* p : screen->Bag->GetAllWeapon()) out.push_back(p->WeaponCard()->CardNumber);
        std::sort(out.begin(), out.end());
        return out;
    }

    /// The text of the toast the menu manager shows; empty when none came.
    std::string ToastText() {
        for (int i = 0; i < 5; ++i) Step();
        auto copies = ui->StackedToasts();
        if (!copies.empty()) return copies.back()->ShownText();
        auto* toast = ui->GetMenu<UIMenuToast>(MenuType::MenuToast);
        return toast && toast->gameObject()->activeInHierarchy() ? toast->ShownText() : std::string{};
    }
    /// Outline width of a piece's shared material.
    static float Outline(UIDragItemView* piece) {
        auto* square = piece->Items().front()->GetComponent<platform::ui::Image>();
        return square->material()->GetFloat("_lineWidth", 0);
    }
    static int Bonus(UIDragItemView* piece, const std::string& key) {
        int sum = 0;
        for (const auto& e : *piece->Model()->tempEffects)
            if (e->Key == key) sum += e->value;
        return sum;
    }

    std::unique_ptr<SaveManager> save;
    UIManagers* ui = nullptr;
    std::shared_ptr<GameData> content;
    RunData run;
    UIBackPack* screen = nullptr;
    int starts = 0;
    std::vector<int> opened;
    std::vector<int> bagOffers;
    std::vector<int> ads;
    std::vector<std::string> events;
    bool adSucceeds = true;
};

} // namespace bagfire::test
