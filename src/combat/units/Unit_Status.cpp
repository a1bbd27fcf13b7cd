// Status records: burning, bleeding, poisoning, deceleration and slowing. A record
// waits on the pending list until the unit's next frame update, ticks while it is
// active (every 0.5 s, every 3 s for deceleration and slowing) and is dropped at the
// end of the update in which its duration ran out. A tick never changes the active
// list itself, because a tick may kill the unit while the list is being walked.
#include <algorithm>

#include "combat/units/IHitWeapon.h"
#include "combat/units/Unit.h"
#include "framework/helpers/ExtensionsStatic.h"
#include "platform/engine/Component.h"
#include "run/RunData.h"
#include "run/effects/LevelUpEffect.h"

namespace bagfire {

namespace {

constexpr float DAMAGE_TICK = 0.5f;
constexpr float SLOW_TICK = 3.0f;

IHitWeapon* WeaponOf(const BurningData& record) { return dynamic_cast<IHitWeapon*>(record.From.get()); }

/// Whether the weapon a record came from is held by a player with that level-up effect.
bool OwnerHasEffect(const BurningData& record, std::string_view key) {
    IHitWeapon* weapon = WeaponOf(record);
    Unit* owner = weapon ? weapon->HitWeaponOwner() : nullptr;
    return owner && owner->FindWeaponLevelUpEffect(key);
}

} // namespace

BurningData* Unit::FindStatus(BurningType type, bool includePending) {
    for (auto& r : burningDatas)
        if (r.BurningType == type) return &r;
    if (includePending)
        for (auto& r : needAddBurningDatas)
            if (r.BurningType == type) return &r;
    return nullptr;
}

BurningData* Unit::GetBurningData(BurningType type) { return FindStatus(type, false); }

void Unit::ApplyBurning(const BurningData& burning_data) {
    if (IgnoreDebuff) return;
    const BurningType kind = burning_data.BurningType;
    // A record still waiting for the next update counts as held too: two hits in one
    // frame would otherwise make two records of one kind, each ticking the held one's damage.
    BurningData* held = FindStatus(kind, true);
    auto addCopy = [&](float rate) -> BurningData& {
        BurningData& copy = needAddBurningDatas.emplace_back(burning_data.Clone());
        copy.m_BurningTimer = rate;
        copy.m_BurningTimerRate = rate;
        return copy;
    };
    switch (kind) {
        case BurningType::Burning:
        case BurningType::Poisoning: {
            if (held) {
                held->Duration = std::max(held->Duration, burning_data.Duration);
                const char* stacking =
                    kind == BurningType::Burning ? "effect_burn_stacks_enable" : "effect_poison_stacks";
                if (OwnerHasEffect(*held, stacking)) held->Stack += burning_data.Stack;
            } else {
                addCopy(DAMAGE_TICK);
            }
            break;
        }
        case BurningType::Bleeding:
            if (held) {
                held->Duration = std::max(held->Duration, burning_data.Duration);
                held->Stack += burning_data.Stack;
            } else {
                addCopy(DAMAGE_TICK);
            }
            break;
        case BurningType::Deceleration:
        case BurningType::Slowing: {
            BurningData* record = held;
            if (record) record->Duration = std::max(record->Duration, burning_data.Duration);
            else record = &addCopy(SLOW_TICK);
            record->m_BurningTimer = SLOW_TICK;
            record->m_BurningTimerRate = SLOW_TICK;
            if (kind == BurningType::Deceleration) {
                IsDeceleration = true;
            } else {
                IsSlowing = true;
                slowPct = burning_data.Damage * 0.01f;
            }
            break;
        }
        default: break;
    }
}

bool Unit::CheckDebuffState(BuffState Type) const {
    BurningType kind;
    switch (Type) {
        case BuffState::Burning: kind = BurningType::Burning; break;
        case BuffState::Bleeding: kind = BurningType::Bleeding; break;
        case BuffState::Deceleration: kind = BurningType::Deceleration; break;
        case BuffState::Poisoning: kind = BurningType::Poisoning; break;
        case BuffState::Slowing: kind = BurningType::Slowing; break;
        default: return false;
    }
    for (const auto& r : burningDatas)
        if (r.BurningType == kind) return true;
    return false;
}

void Unit::TickStatusRecords(float dt) {
    if (!needAddBurningDatas.empty()) {
        for (auto& r : needAddBurningDatas) burningDatas.push_back(std::move(r));
        needAddBurningDatas.clear();
    }
    // Walked by index over the records present now: a tick may apply new records
    // (they wait on the pending list) but never drops one.
    for (size_t i = 0, n = burningDatas.size(); i < n; ++i) BurningTimer(dt, burningDatas[i]);
    if (!needRemoveBurningDatas.empty()) {
        std::sort(needRemoveBurningDatas.begin(), needRemoveBurningDatas.end());
        needRemoveBurningDatas.erase(std::unique(needRemoveBurningDatas.begin(), needRemoveBurningDatas.end()),
                                     needRemoveBurningDatas.end());
        for (size_t k = needRemoveBurningDatas.size(); k-- > 0;) {
            const size_t at = needRemoveBurningDatas[k];
            if (at < burningDatas.size()) burningDatas.erase(burningDatas.begin() + static_cast<std::ptrdiff_t>(at));
        }
        needRemoveBurningDatas.clear();
    }
}

void Unit::BurningTimer(float dt, BurningData& record) {
    if (record.m_BurningTimer <= 0) return;
    record.m_BurningTimer -= dt;
    if (record.m_BurningTimer > 0) return;
    record.m_BurningTimer = record.m_BurningTimerRate;
    OnBurningTimerTimeout(record);
}

void Unit::OnBurningTimerTimeout(BurningData& record) {
    // The position first: the damage below may reach code that looks at the records.
    const BurningData* first = burningDatas.data();
    const size_t at = static_cast<size_t>(&record - first);
    const bool active = &record >= first && at < burningDatas.size();

    float x = 0;
    bool damages = true;
    switch (record.BurningType) {
        case BurningType::Burning: {
            const BurningData* held = GetBurningData(BurningType::Burning);
            const int stack = held ? held->Stack : record.Stack;
            x = static_cast<float>(stack * MaxStats.health) * 0.02f;
            if (IHitWeapon* weapon = WeaponOf(record))
                if (LevelUpEffect* e = weapon->FindPieceLevelUpEffect("effect_increased_burn_damage"))
                    x = x + x * static_cast<float>(e->value) * 0.01f;
            break;
        }
        case BurningType::Bleeding: {
            const BurningData* held = GetBurningData(BurningType::Bleeding);
            x = static_cast<float>((held ? held->Stack : record.Stack) * 10);
            break;
        }
        case BurningType::Poisoning: {
            const BurningData* held = GetBurningData(BurningType::Poisoning);
            x = static_cast<float>((held ? held->Stack : record.Stack) * 5);
            break;
        }
        case BurningType::Deceleration:
            IsDeceleration = false;
            damages = false;
            break;
        case BurningType::Slowing:
            IsSlowing = false;
            damages = false;
            break;
    }
    if (damages) TakeDamage(ExtensionsStatic::FloatToInt(x), nullptr, false, false, nullptr, 0.1f, false, true);
    // The damage step may have set the unit up anew (its lists emptied): look again.
    if (!active || at >= burningDatas.size() || &burningDatas[at] != &record) return;
    record.Duration -= 1;
    if (record.Duration <= 0) needRemoveBurningDatas.push_back(at);
}

} // namespace bagfire
