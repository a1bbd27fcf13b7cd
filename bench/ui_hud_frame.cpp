// The UI's share of a frame with a battle-sized HUD: a bar of weapon slots in a
// row, a grid of bag cells, a column of labels sized by their text, and floating
// numbers moving every frame, with the pointer moving over it all. Reports the
// time per frame and the heap allocations per frame once warm (target: none), for a
// frame in which only positions and same-value texts change, and for one in which a
// label's text changes every frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "platform/core/Reset.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"

using namespace bagfire::platform;
using namespace bagfire::platform::ui;
namespace ui = bagfire::platform::ui;

namespace {

RectTransform* Box(GameObject* parent, const std::string& name, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

Text* Label(GameObject* parent, const std::string& name, Vector2 at, const std::string& text) {
    auto* t = Box(parent, name, at, {120, 24})->gameObject()->AddComponent<Text>();
    t->fontSize = 18;
    t->SetText(text);
    return t;
}

struct Hud {
    std::vector<RectTransform*> floating;
    std::vector<Text*> slotCounts;
    Text* changing = nullptr;
};

Hud BuildHud() {
    Screen::SetResolution(720, 1280);
    Hud hud;
    GameObject* canvas = GameObject::Create("Hud");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({640, 1136});

    RectTransform* bar = Box(canvas, "Weapons", {320, 1080}, {600, 80});
    auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 6;
    for (int i = 0; i < 8; ++i) {
        RectTransform* slot = Box(bar->gameObject(), "Slot" + std::to_string(i), {0, 0}, {64, 64});
        slot->gameObject()->AddComponent<ui::Image>()->sprite = "slot";
        ui::Image* icon = Box(slot->gameObject(), "Icon", {32, 32}, {48, 48})->gameObject()->AddComponent<ui::Image>();
        icon->SetFillAmount(0.5f);
        hud.slotCounts.push_back(Label(slot->gameObject(), "Count", {32, 8}, "x1"));
    }

    RectTransform* bag = Box(canvas, "Bag", {320, 400}, {560, 400});
    auto* grid = bag->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {70, 70};
    grid->spacing = {8, 8};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 7;
    for (int i = 0; i < 35; ++i)
        Box(bag->gameObject(), "Cell" + std::to_string(i), {0, 0}, {70, 70})->gameObject()->AddComponent<ui::Image>();

    RectTransform* list = Box(canvas, "Stats", {100, 800}, {180, 300});
    auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    column->childControlHeight = true;
    for (int i = 0; i < 10; ++i) {
        Text* t = Label(list->gameObject(), "Stat" + std::to_string(i), {0, 0}, "Stat " + std::to_string(i) + ": 10");
        t->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        if (i == 0) hud.changing = t;
    }

    for (int i = 0; i < 30; ++i)
        hud.floating.push_back(RectTransform::Of(Label(canvas, "Damage" + std::to_string(i), {20.0f * i, 600}, "12")));
    Engine::Step();
    Engine::Step();
    return hud;
}

// What a battle frame does to the HUD: numbers float up, counts are set again to what they show.
void Frame(Hud& hud, int frame, bool changeText) {
    for (size_t i = 0; i < hud.floating.size(); ++i)
        hud.floating[i]->SetAnchoredPosition({20.0f * static_cast<float>(i), 600.0f + static_cast<float>(frame % 120)});
    for (Text* t : hud.slotCounts) t->SetText("x1");
    if (changeText) hud.changing->SetText(frame % 2 ? "Stat 0: 10" : "Stat 0: 11");
    EventSystem::PointerMove({100.0f + static_cast<float>(frame % 300), 500});
    Engine::Step();
}

void RunHud(benchmark::State& state, bool changeText) {
    ResetAll();
    Hud hud = BuildHud();
    int frame = 0;
    for (int i = 0; i < 60; ++i) Frame(hud, frame++, changeText);  // warm
    const long long allocBefore = bench::g_allocations.load();
    const uint64_t passesBefore = LayoutRebuilder::passCount();
    long long frames = 0;
    for (auto _ : state) {
        Frame(hud, frame++, changeText);
        ++frames;
    }
    state.counters["alloc/frame"] =
        static_cast<double>(bench::g_allocations.load() - allocBefore) / static_cast<double>(frames ? frames : 1);
    state.counters["passes/frame"] =
        static_cast<double>(LayoutRebuilder::passCount() - passesBefore) / static_cast<double>(frames ? frames : 1);
    ResetAll();
}

void BM_HudFrameOnlyPositionsMove(benchmark::State& state) { RunHud(state, false); }
void BM_HudFrameWithALabelChanging(benchmark::State& state) { RunHud(state, true); }
BENCHMARK(BM_HudFrameOnlyPositionsMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameWithALabelChanging)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
