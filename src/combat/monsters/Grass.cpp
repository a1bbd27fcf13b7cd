/*
 * Keeps the list of grass and tells hiding enemies whether they are sheltered. Init lists a grass
 * and switches its zone on; the zone's enter and exit events then record monsters and set or clear
 * the hiders' flag, which their healing and damage reduction read. Exits consult the whole list,
 * because zones can overlap. Death switches the zone off while its record of monsters is still
 * intact, then takes the grass off the list.
 */
#include "combat/monsters/Grass.h"

#include <algorithm>
#include <cmath>

#include "combat/monsters/MonsterHooks.h"
#include "combat/monsters/PooledEnemies.h"
#include "combat/units/TriggerRelay.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/core/Random.h"
#include "platform/core/Reset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

namespace {
constexpr int GRASS_LOOKS = 3;
constexpr float RESTORE_INTERVAL = 1.0f;

// A listed grass may be dead or inactive, so both the point check and the count filter through
// this.
bool IsLive(const Grass* g) { return g && !g->IsDead && g->gameObject()->activeInHierarchy(); }
} // namespace

MonsterController* MonsterOfZoneCollider(platform::Collider2D* other) {
    if (!other) return nullptr;
    auto* monster = other->GetComponentInParent<MonsterController>(true);
    if (!monster || monster->BodyCollider() != other) return nullptr;
    return monster;
}

// ---- The list of all grass.

std::vector<platform::Ref<Grass>>& Grass::m_AllGrass() {
    static auto* all = [] {
        auto* list = new std::vector<platform::Ref<Grass>>();
        list->reserve(64);
        platform::RegisterReset("Grass list", [list] { list->clear(); });
        return list;
    }();
    return *all;
}

void Grass::ClearAll() { m_AllGrass().clear(); }

void Grass::Leave(Grass* grass) {
    auto& all = m_AllGrass();
    // Entries whose object no longer exists are swept out at the same time.
    std::erase_if(all, [grass](const platform::Ref<Grass>& r) { return !r || r.get() == grass; });
}

bool Grass::CheckGrassInRadiusAround(platform::Vector2 position) {
    for (const auto& ref : m_AllGrass()) {
        const Grass* g = ref.get();
        if (!IsLive(g)) continue;
        if (TriggerRelay* relay = g->Relay(); relay && relay->ContainsPoint(position)) return true;
    }
    return false;
}

int Grass::GetGrassNum() {
    int n = 0;
    for (const auto& ref : m_AllGrass()) n += IsLive(ref.get()) ? 1 : 0;
    return n;
}

// ---- Grass.

void Grass::Awake() {
    MonsterController::Awake();
    m_Relay = GetComponentInChildren<TriggerRelay>(true);
    if (TriggerRelay* relay = m_Relay.get()) {
        // Bound here and not in Init, which runs again on reuse and would add the listeners a
        // second time.
        relay->AddTriggerEnterListener(TriggerRelay::Listener::Bind<&Grass::OnZoneEntered>(this));
        relay->AddTriggerExitListener(TriggerRelay::Listener::Bind<&Grass::OnZoneExited>(this));
    }
}

void Grass::Init() {
    MonsterController::Init();
    gameObject()->SetActive(true);
    // Death switched the zone off, so a reused grass has to switch it on again.
    if (TriggerRelay* relay = m_Relay.get()) relay->SetColliderState(true);
    if (platform::ArmatureComponent* figure = ArmatureComponent())
        figure->SetSlotDisplayIndex("Body", platform::Random::Range(0, GRASS_LOOKS));
    auto& all = m_AllGrass();
    // A second entry for the same grass would make GetGrassNum count it twice.
    if (std::none_of(all.begin(), all.end(), [this](const platform::Ref<Grass>& r) { return r.get() == this; }))
        all.emplace_back(this);
}

void Grass::OnZoneEntered(platform::Collider2D* other) {
    MonsterController* monster = MonsterOfZoneCollider(other);
    if (!monster || monster->IsDead) return;
    // Every living monster is recorded, but only those that hide in grass carry a flag to set.
    m_EnemiesInZone.emplace_back(monster);
    if (auto* hider = dynamic_cast<InGrassEnemy*>(monster)) hider->SetInGrass(true);
}

void Grass::OnZoneExited(platform::Collider2D* other) {
    MonsterController* monster = MonsterOfZoneCollider(other);
    if (!monster) return;
    auto it = std::find_if(m_EnemiesInZone.begin(), m_EnemiesInZone.end(),
                           [monster](const platform::Ref<MonsterController>& r) { return r.get() == monster; });
    if (it == m_EnemiesInZone.end()) return;
    // With two overlapping bushes, leaving one keeps the shelter as long as the monster's position
    // is still within the other's zone.
    if (auto* hider = dynamic_cast<InGrassEnemy*>(monster))
        if (!CheckGrassInRadiusAround(hider->Position2D())) hider->SetInGrass(false);
    m_EnemiesInZone.erase(it);
}

void Grass::Die(Unit* Killer, platform::Vector2 knockback_vector, bool isClearUp) {
    if (IsDead) return;
    // The base death comes first so that this grass no longer counts as live when the exits below
    // ask whether any grass still covers the monster.
    MonsterController::Die(Killer, knockback_vector, isClearUp);
    // Switching the zone off reports the monsters in it as leaving.
    if (TriggerRelay* relay = m_Relay.get()) relay->SetColliderState(false);
    // Must follow the switch-off: the exit handler ignores monsters it cannot find in this list,
    // and they would stay marked as sheltered.
    m_EnemiesInZone.clear();
    const bool pooled = UseBulletPool;
    gameObject()->SetActive(false);
    // Only grass the pool handed out goes back to it; grass the spawner made is taken
    // back by the spawner's own on-dead action.
    if (pooled) PooledEnemies::Return(*this);
    Leave(this);
}

// ---- InGrassEnemy.

void InGrassEnemy::Init() {
    MonsterController::Init();
    m_InGrass = false;
    RestoreHPTime = 0;
}

void InGrassEnemy::OnUpdate() {
    MonsterController::OnUpdate();
    // Leaving the grass pauses the timer without resetting it, so 0.6 s from one visit counts
    // toward the first heal of the next.
    if (IsDead || !RestoreHP || !m_InGrass) return;
    RestoreHPTime += platform::Time::deltaTime();
    if (RestoreHPTime < RESTORE_INTERVAL) return;
    // Time beyond the interval is dropped, so a long frame gives a single heal.
    RestoreHPTime = 0;
    const float share = RestoreHPPercent * static_cast<float>(MaxStats.health) * 0.01f;
    // At 5 percent, 130 maximum health gives 6.5, cut to 6; 10 gives 0.5, cut to 0 and raised to
    // 1.
    const int amount = std::max(static_cast<int>(std::trunc(share)), 1);
    const int healed = Heal(amount, false);
    MonsterHooks::Get().ShowHealthTip(healed, Position2D());
}

int InGrassEnemy::GetDamageValue(int damagevalue, HitBox* hit, bool armor_applied, bool is_crit) {
    if (ReduceDamage && m_InGrass) {
        // At 30 percent, a hit of 25 loses 7 (7.5 truncated) and becomes 18. A hit of 1 loses
        // nothing. The base calculation then starts from the reduced value.
        const float cut = ReduceDamagePercent * static_cast<float>(damagevalue) * 0.01f;
        damagevalue = std::max(damagevalue - static_cast<int>(std::trunc(cut)), 1);
    }
    return MonsterController::GetDamageValue(damagevalue, hit, armor_applied, is_crit);
}

} // namespace bagfire
