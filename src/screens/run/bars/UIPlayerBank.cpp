/*
 * Writes health, armour, experience and counters into named view parts. BindParts finds the parts
 * once, and the public updates call it first because they may arrive before Start. Start shows the
 * run's present values and then subscribes to the events that keep them current. Health comes in
 * through direct calls instead, and both bar sets are written from the same numbers. Counters are
 * enlarged by Pop and shrunk again by Update, while a separate task slides the health group in or
 * out.
 */
#include "screens/run/bars/UIPlayerBank.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "combat/units/LiveStats.h"
#include "framework/events/Callback.h"
#include "framework/events/EventHelper.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "run/RunData.h"
#include "screens/run/bars/DamageVignette.h"

namespace bagfire {

namespace ui = platform::ui;
using platform::Vector3;

namespace {
/// A float as its default text: whole numbers without a fraction.
std::string FloatText(float v) {
    // The finite check comes first because infinity equals its own truncation and cannot be
    // converted to an integer.
    if (std::isfinite(v) && v == std::trunc(v)) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{}", v);
}
void SetFill(ui::Image* image, float fill) {
    // Null is accepted in these helpers, so the callers can write both bar sets even when the
    // second one is absent.
    if (image) image->SetFillAmount(fill);
}
void SetText(ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void ShowParent(ui::Text* text, bool shown) {
    if (!text) return;
    // Hides the whole row around the text, its bar included if that stands there; a text without a
    // parent is switched by itself.
    platform::Transform* row = text->transform()->parent();
    (row ? row->gameObject() : text->gameObject())->SetActive(shown);
}
} // namespace

std::unique_ptr<platform::Component> UIPlayerBank::Clone() const {
    auto c = std::make_unique<UIPlayerBank>();
    // Only the menu id is carried over. The part pointers belong to this view, so the copy starts
    // unbound and finds its own.
    c->MenuID = MenuID;
    return c;
}

void UIPlayerBank::BindParts() {
    if (m_bound) return;
    // Set before the search, so a part missing now stays null and is not looked for again.
    m_bound = true;
    auto find = [this](const char* name) { return ui::FindUIChild(this, name, false); };
    auto image = [&](const char* name) -> ui::Image* {
        platform::Transform* t = find(name);
        return t ? t->GetComponent<ui::Image>() : nullptr;
    };
    auto text = [&](const char* name) -> ui::Text* {
        platform::Transform* t = find(name);
        return t ? t->GetComponent<ui::Text>() : nullptr;
    };
    auto object = [&](const char* name) -> platform::GameObject* {
        platform::Transform* t = find(name);
        return t ? t->gameObject() : nullptr;
    };
    if (platform::Transform* t = find("PlayerInfor")) {
        PlayerInfor = t->GetComponent<ui::CanvasGroup>();
        // The group is added when the view lacks one, so SetPlayerPageState has an alpha to set.
        if (!PlayerInfor) PlayerInfor = t->gameObject()->AddComponent<ui::CanvasGroup>();
    }
    HealthCanvas = ui::RectTransform::Of(find("HealthCanvas"));
    HealthSlider = image("HealthSlider");
    HealthValue = text("HealthValue");
    DefSlider = image("DefSlider");
    DefValue = text("DefValue");
    MoveEnd = ui::RectTransform::Of(find("MoveEnd"));
    HealthSlider1 = image("HealthSlider1");
    HealthValue1 = text("HealthValue1");
    DefSlider1 = image("DefSlider1");
    DefValue1 = text("DefValue1");
    LevelCanvas = object("LevelCanvas");
    LevelSlider = image("LevelSlider");
    LevelText = text("LevelText");
    MaterialsValue = text("MaterialsValue");
    BonusGoldCanvas = object("BonusGoldCanvas");
    BonusGoldLabel = text("BonusGoldLabel");
    if (platform::Transform* t = find("DamageVignette")) {
        DamageVignette = t->GetComponent<bagfire::DamageVignette>();
        if (!DamageVignette) DamageVignette = t->gameObject()->AddComponent<bagfire::DamageVignette>();
    }
}

void UIPlayerBank::Setup() {
    UIMenuBase::Setup();
    BindParts();
}

void UIPlayerBank::Start() {
    BindParts();
    ShowParent(DefValue, false);
    ShowParent(DefValue1, false);
    // Full health, 1 of 1, starts the vignette fully clear.
    if (DamageVignette) DamageVignette->UpdateFromHp(1, 1);
    if (const RunData* run = RunData::ins()) {
        SetText(MaterialsValue, FloatText(run->GameGold));
        SetText(BonusGoldLabel, FloatText(run->Wood));
        const int next = run->GetNextLevelXPNeeded();
        SetFill(LevelSlider, next > 0 ? run->CurrentXp / static_cast<float>(next) : 0.0f);
    }
    UpdateLevel();
    m_Subscriptions.push_back(EventHelper::onGoldChanged.Subscribe(Callback<int>(this, &UIPlayerBank::UpdateHaveCoins)));
    m_Subscriptions.push_back(EventHelper::onPlayerLevelUp.Subscribe(Callback<>(this, &UIPlayerBank::UpdateLevel)));
    m_Subscriptions.push_back(EventHelper::onXPAdded.Subscribe(Callback<float, float>(this, &UIPlayerBank::UpdateXPSlider)));
    m_Subscriptions.push_back(EventHelper::onWoodChanged.Subscribe(Callback<float>(this, &UIPlayerBank::UpdateWood)));
    m_Subscriptions.push_back(
        EventHelper::onGameGoldChanged.Subscribe(Callback<float>(this, &UIPlayerBank::UpdateGameGolds)));
}

// Releasing the subscriptions keeps later events from calling into a destroyed display.
void UIPlayerBank::OnDestroy() { m_Subscriptions.clear(); }

void UIPlayerBank::Update() {
    const float dt = platform::Time::deltaTime();
    for (ui::Text* counter : {MaterialsValue, BonusGoldLabel}) {
        if (!counter) continue;
        platform::Transform* t = counter->transform();
        const float s = t->localScale().x;
        // Takes the frame's scaled time off the scale, so a counter popped to 1.7 is back near 1
        // after about 0.7 seconds. It holds still while scaled time is stopped.
        if (s > 1) t->SetLocalScale({s - dt, s - dt, s - dt});
    }
}

void UIPlayerBank::SetHealth(float current, float max) {
    float fill = max > 0 ? current / max : 0.0f;
    // Written as a negated test so that a NaN becomes 0 along with negative values.
    if (!(fill > 0)) fill = 0;
    SetFill(HealthSlider, fill);
    SetFill(HealthSlider1, fill);
    const std::string shown = current > 0 ? FloatText(current) : "0";
    SetText(HealthValue, shown);
    SetText(HealthValue1, shown);
}

void UIPlayerBank::SetArmour(float armour, float max) {
    if (armour > 0) {
        ShowParent(DefValue, true);
        ShowParent(DefValue1, true);
        // The fraction is cut off, so 12.7 armour reads 12.
        const std::string shown = fmt::format("{}", static_cast<int>(armour));
        SetText(DefValue, shown);
        SetText(DefValue1, shown);
        // The caller passes the maximum health here, so the bar shows armour as a share of health:
        // 30 armour with 120 maximum health fills a quarter.
        float fill = max > 0 ? armour / max : 0.0f;
        if (!(fill > 0)) fill = 0;
        SetFill(DefSlider, fill);
        SetFill(DefSlider1, fill);
    } else {
        SetFill(DefSlider, 0);
        SetFill(DefSlider1, 0);
        ShowParent(DefValue, false);
        ShowParent(DefValue1, false);
    }
}

void UIPlayerBank::UpdateHealthUINew(float current, float max, const LiveStats& currentStats) {
    BindParts();
    if (DamageVignette) DamageVignette->UpdateFromHp(current, max);
    SetHealth(current, max);
    SetArmour(currentStats.def, max);
}

void UIPlayerBank::UpdateHealthUI(float current, float max) {
    BindParts();
    SetHealth(current, max);
    // Hides the armour rows without touching their fills; the vignette also keeps its last state.
    ShowParent(DefValue, false);
    ShowParent(DefValue1, false);
}

void UIPlayerBank::SetHealthCanvasMove(bool show) {
    BindParts();
    // A move still under way is stopped first, or two tasks would write the same position each
    // frame.
    if (m_Moving.isRunning()) StopTask(m_Moving);
    if (!HealthCanvas) return;
    if (show) {
        if (!MoveEnd) return;
        const Vector3 end = MoveEnd->position();
        m_Moving = StartTask(MoveHealth({end.x, end.y, 0}, true));
    } else {
        // Moving out works in anchored coordinates, keeping x and raising y to 2000, while moving
        // in uses the world position of MoveEnd.
        m_Moving = StartTask(MoveHealth({HealthCanvas->anchoredPosition().x, 2000, 0}, false));
    }
}

platform::Task UIPlayerBank::MoveHealth(Vector3 target, bool world) {
    ui::RectTransform* rt = HealthCanvas;
    // The two helpers read and write in the same space, so the loop below serves both kinds of
    // move.
    auto now = [rt, world]() -> Vector3 {
        if (world) return rt->position();
        const platform::Vector2 a = rt->anchoredPosition();
        return {a.x, a.y, 0};
    };
    auto set = [rt, world](Vector3 p) {
        if (world) rt->SetPosition(p);
        else rt->SetAnchoredPosition({p.x, p.y});
    };
    float elapsed = 0;
    while (elapsed < MOVE_SECONDS) {
        const float k = std::clamp(elapsed / MOVE_SECONDS, 0.0f, 1.0f);
        // The start is read anew each frame, so k is a share of the distance left, not of the
        // whole way. Over 100 units with frames of 0.15 seconds, the first frame stays put (k is
        // 0), the second goes to 50 (k is 0.5), and the loop then ends and the group is set
        // exactly on the target.
        const Vector3 from = now();
        set(from + (target - from) * k);
        elapsed += platform::Time::deltaTime();
        co_await platform::NextFrame();
    }
    set(target);
}

void UIPlayerBank::SetPlayerPageState(float alpha) {
    BindParts();
    if (PlayerInfor) PlayerInfor->alpha = alpha;
}

Vector3 UIPlayerBank::GetAssetsWorldPos() const {
    if (!MaterialsValue) return {};
    // Brings the layout up to date first, so the counter's position is not one from before the
    // latest changes.
    ui::Canvas::ForceUpdateCanvases();
    const Vector3 counter = ui::RectTransform::Of(MaterialsValue)->position();
    const Vector3 screen{counter.x, counter.y - ASSETS_DROP, 0};
    if (platform::Camera* camera = platform::Camera::main()) {
        // The drop is taken off in screen units before the conversion: a counter at y 900 gives
        // the world point for y 780. Depth is then set to 0. Without a main camera the screen
        // point itself is returned.
        Vector3 world = camera->ScreenToWorldPoint(screen);
        world.z = 0;
        return world;
    }
    return screen;
}

void UIPlayerBank::UpdateXPSlider(float current, float next) {
    BindParts();
    float fill = next > 0 ? current / next : 0.0f;
    // Catches a NaN or infinite share, which the test on next does not exclude.
    if (!std::isfinite(fill)) fill = 0;
    SetFill(LevelSlider, fill);
}

void UIPlayerBank::UpdateLevel() {
    BindParts();
    // Without a run the label keeps its last text.
    if (const RunData* run = RunData::ins()) SetText(LevelText, fmt::format("LV.{}", run->CurrentLevel));
}

void UIPlayerBank::Pop(ui::Text* counter, float value) {
    if (!counter) return;
    // The scale is set, not multiplied, so quick changes in a row restart the pop and do not add
    // up.
    counter->transform()->SetLocalScale({POP_SCALE, POP_SCALE, POP_SCALE});
    counter->SetText(fmt::format("{}", static_cast<long long>(value)));
}

void UIPlayerBank::UpdateGameGolds(float value) {
    BindParts();
    Pop(MaterialsValue, value);
}

void UIPlayerBank::UpdateWood(float value) {
    BindParts();
    Pop(BonusGoldLabel, value);
}

} // namespace bagfire
