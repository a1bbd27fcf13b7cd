/*
 * Runs one miner as a small state machine: at home, to the tower, collecting, to home, and round
 * again. Update picks the state from the wave clock and the ignore-enemy upgrade, Move walks
 * toward targetPosition, and CollectTime counts a collection down. Arrived ends each trip and pays
 * out only when m_carrying was set by a finished collection. Speeds, times and amounts are read
 * from the upgrade tables through Config whenever they are needed.
 */
#include "director/home/NPCGold.h"

#include <algorithm>

#include "data/content/GameData.h"
#include "data/content/RunContent.h"
#include "combat/map/TipManager.h"
#include "director/home/TowerHome.h"
#include "director/service/MainService.h"
#include "director/waves/UIMatchInfor.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"

namespace bagfire {

// Copies only the kind; state, timers and figure start afresh, and the copy finds its own
// container in Awake.
std::unique_ptr<platform::Component> NPCGold::Clone() const {
    auto copy = std::make_unique<NPCGold>();
    copy->MinerType = MinerType;
    return copy;
}

void NPCGold::Awake() {
    if (!BonesContainer) BonesContainer = transform()->Find("BonesContainer");
}

void NPCGold::Start() { Init(); }

void NPCGold::Init() {
    // Init is public and Start calls it too; the flag keeps a second call from creating another
    // figure.
    if (m_initDone) return;
    m_initDone = true;
    if (BonesContainer) {
        m_Armature = ExtensionsStatic::CreateArmature(FIGURE, BonesContainer->gameObject(), FIGURE_SCALE, false, true, "Player", 0);
        if (platform::ArmatureComponent* figure = m_Armature.get()) figure->animation().Play("Idle", 0);
    }
    // Not redundant: a kind set before the figure existed was only stored, and this call applies
    // it to the figure's look.
    SetMinerType(MinerType);
    ShowFigure(false);
    // Rolled once per miner, so miners of the same upgrade level can walk at different speeds.
    RandomSpeed = static_cast<float>(platform::Random::Range(-20, 20));
}

void NPCGold::SetMinerType(bagfire::MinerType type) {
    MinerType = type;
    if (platform::ArmatureComponent* figure = m_Armature.get())
        figure->SetSlotDisplayIndex("Body", SKIN_BASE + static_cast<int>(type));
}

// Picks the table entry for the property's level, clamped to the table: with 5 entries, level 7
// reads index 4. Null means no content or an empty table, and the callers then use their defaults.
std::shared_ptr<MinerConfig> NPCGold::Config(int prop) const {
    auto content = GameData::Instance();
    if (!content || content->MinerConfigs.empty()) return nullptr;
    const int level = content->GetMinerLevel(static_cast<MinerProp>(prop), 0);
    const int i = std::clamp(level, 0, static_cast<int>(content->MinerConfigs.size()) - 1);
    return content->MinerConfigs[static_cast<size_t>(i)];
}

float NPCGold::GetMoveSpeed() const {
    auto c = Config(static_cast<int>(MinerProp::Speed));
    const float speed = (c ? c->MoveSpeed : MinerConfig{}.MoveSpeed) + RandomSpeed;
    // A slow upgrade level with a low random part would stall the miner for good.
    return std::max(speed, MIN_SPEED);
}

float NPCGold::GetCollectTime() const {
    auto c = Config(static_cast<int>(MinerProp::Time));
    return c ? c->CollectTime : MinerConfig{}.CollectTime;
}

// The value is the entry's AddNum, which Arrived pays to the run as the yield of one trip.
float NPCGold::GetCost() const {
    auto c = Config(static_cast<int>(MinerProp::Cost));
    return c ? c->AddNum : MinerConfig{}.AddNum;
}

bool NPCGold::IgnoreEnemy() const {
    auto c = Config(static_cast<int>(MinerProp::Ignore));
    return c ? c->IgnoreEnemy : false;
}

TowerMiner* NPCGold::Tower() const {
    if (MinerType == bagfire::MinerType::Wood) return TowerWood::Instance();
    return TowerGold::Instance();
}

void NPCGold::ShowFigure(bool shown) {
    // Switches off only the figure's object; the miner itself stays active, so Update keeps
    // counting while it is hidden.
    if (BonesContainer) BonesContainer->gameObject()->SetActive(shown);
}

bool NPCGold::FigureShown() const { return BonesContainer && BonesContainer->gameObject()->activeSelf(); }

void NPCGold::SwitchForward(bool right) {
    platform::Transform* figure = BonesContainer.get();
    if (!figure) return;
    // A turn about the vertical axis: the 2D figure is mirrored.
    const platform::Vector3 s = figure->localScale();
    // The sign is dropped first, so repeated calls in one direction don't flip the figure back.
    const float x = std::abs(s.x);
    figure->SetLocalScale({right ? x : -x, s.y, s.z});
}

bool NPCGold::Move() {
    const platform::Vector3 at = transform()->position();
    const platform::Vector3 to = targetPosition;
    const platform::Vector2 d{to.x - at.x, to.y - at.y};
    const float distance = d.magnitude();
    // Closer than one unit counts as arrived. This also keeps the divisions below away from a zero
    // distance.
    if (distance < 1) {
        transform()->SetPosition(to);
        return true;
    }
    SwitchForward(d.x > 0);
    // The step is capped at the distance left, so the miner can't overshoot: at speed 200 and 0.02
    // seconds the step is 4, but with 3 left it moves 3. Arrival is then reported by the next
    // call.
    const float step = std::min(GetMoveSpeed() * platform::Time::deltaTime(), distance);
    transform()->SetPosition({at.x + d.x / distance * step, at.y + d.y / distance * step, at.z});
    return false;
}

void NPCGold::UpdateProgressBar() {
    // Passes the time spent, not the time left: with 2 of 5 seconds remaining the bar shows 3 of
    // 5.
    if (TowerMiner* tower = Tower()) tower->SetProgressBar(CollectMaxTime - CollectTime, CollectMaxTime);
}

void NPCGold::Update() {
    UIMatchInfor* clock = UIMatchInfor::Instance();
    // Without the clock everything stands still, a running collection included.
    if (!clock) return;
    TowerHome* home = TowerHome::Instance();
    if (clock->GameWaitTime > 0 || IgnoreEnemy()) {
        if (State == AtHome) {
            TowerMiner* tower = Tower();
            if (tower) {
                State = ToTower;
                // Taken once at departure. Without a tower the miner stays at home and tries again
                // on the next frame.
                targetPosition = tower->transform()->position();
                ShowFigure(true);
                if (platform::ArmatureComponent* figure = m_Armature.get()) figure->animation().Play("Walk", 0);
            }
        } else if (State == ToTower && Move()) {
            ShowFigure(false);
            State = Collecting;
            CollectTime = CollectMaxTime = GetCollectTime();
            UpdateProgressBar();
        }
    } else if (State == ToTower) {
        // Only a miner still walking out is turned back; the other states pass on to the code
        // below, which runs in waves and rests alike.
        State = ToHome;
        ShowFigure(true);
        targetPosition = home ? home->transform()->position() : platform::Vector3{};
    }
    // A collection begun above already loses this frame's time here.
    if (CollectTime > 0) {
        CollectTime -= platform::Time::deltaTime();
        UpdateProgressBar();
        if (CollectTime <= 0) {
            m_carrying = true;
            State = ToHome;
            ShowFigure(true);
            targetPosition = home ? home->transform()->position() : platform::Vector3{};
            if (TowerMiner* tower = Tower()) tower->SetShowState(false);
        }
    }
    // Comes last so that a miner sent home above takes its first step in the same frame.
    if (State == ToHome && Move()) Arrived();
}

void NPCGold::Arrived() {
    State = AtHome;
    ShowFigure(false);
    if (!m_carrying) return;
    // Cleared before paying, so one collection is paid once.
    m_carrying = false;
    const float amount = GetCost();
    MainService* service = MainService::Instance();
    TowerHome* home = TowerHome::Instance();
    // The tip appears over the home, or where the miner stands if there is none.
    const platform::Vector3 at = home ? home->transform()->position() : transform()->position();
    RunData* run = RunData::ins();
    const bool wood = MinerType == bagfire::MinerType::Wood;
    if (TipManager* tips = TipManager::Instance()) {
        const std::string sprite = service ? (wood ? service->WoodSprite : service->GameGoldSprite) : std::string();
        tips->ShowTipPromote(amount, {at.x, at.y}, sprite);
    }
    if (!run) return;
    if (wood) run->AddWood(amount);
    else run->AddGameGold(amount);
}

} // namespace bagfire
