// Making and destroying a player's weapons, and the lookups over them.
#include <algorithm>

#include "combat/player/PlayerController.h"
#include "combat/player/PlayerHooks.h"
#include "combat/weapons/WeaponBase.h"
#include "combat/weapons/WeaponService.h"
#include "data/content/WeaponCard.h"
#include "data/content/WeaponStats.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"
#include "run/backpack/BagGrid.h"
#include "run/effects/Effect.h"
#include "run/effects/LevelUpEffect.h"
#include "run/effects/ProjectileEffect.h"

namespace bagfire {

// Creates weapons from backpack pieces, keeps them in CurrentWeapons and answers questions about
// them. GenerateAllWeapons feeds the pieces through MakeWeapon one frame at a time, then places
// the finished set; DestroyAllWeapons and DestroyWeaponsNow empty it again, slowly or at once.
// Entries are references that can outlive their weapon, so the lookups test them before use. The
// item rules that fire without a weapon, such as the timed volley, are started here too and borrow
// only the ranged stat and projectile services.
WeaponBase* PlayerController::MakeWeapon(const std::shared_ptr<WeaponCard>& card, UIDragItem* piece) {
    if (!card) return nullptr;
    const std::string& templateName = card->IsRangedWeapon() ? RangedWeapon : MeleeWeapon;
    platform::GameObject* go = platform::Templates::Instantiate(templateName, WeaponContainer.get());
    WeaponBase* weapon = go ? go->GetComponent<WeaponBase>() : nullptr;
    if (!weapon) {
        platform::Log::ErrorF("PlayerController: the weapon template \"{}\" makes no weapon; {} is left out",
                              templateName, card->ItemName);
        if (go) platform::Object::Destroy(go);
        return nullptr;
    }
    // The piece and its temporary effects are attached before WeaponEnable, so they are already in
    // place when the weapon sets itself up. A weapon made without a piece simply has neither.
    weapon->DragItem = piece;
    if (piece) weapon->tempEffectData = TempEffectData(piece->tempEffects);
    weapon->WeaponEnable(this, card);
    // Listed only after enabling, so the lookups do not meet a half-prepared weapon.
    CurrentWeapons.emplace_back(weapon);
    return weapon;
}

// Spreads creation over frames, one piece per frame, so weapons appear in CurrentWeapons gradually
// and a caller must await the task to have the full set.
platform::Task PlayerController::GenerateAllWeapons() {
    co_await platform::WaitForEndOfFrame();
    RunData* run = Run();
    // The list as it is now: the backpack may change while the weapons are made.
    const std::vector<UIDragItem*> pieces = run ? run->DragWeapons : std::vector<UIDragItem*>{};
    for (UIDragItem* piece : pieces) {
        // Weapon effects are added to the temporary stats only if a weapon was really made, and
        // only for keys those stats already contain.
        if (piece && piece->WeaponCard)
            if (MakeWeapon(piece->WeaponCard, piece))
                if (RunData* local = RunData::ins())
                    for (const auto& e : piece->WeaponCard->WeaponEffects)
                        if (e && local->mTempStats->Stats().Contains(e->Key))
                            local->mTempStats->AddStat(e->Key, e->value, false);
        co_await platform::WaitForEndOfFrame();
    }
    // Placement takes the whole list, so it waits until the last weapon exists.
    WeaponService::SetWeaponsPos(CurrentWeapons);
    PlayerHooks::Get().RefreshWeaponIcons(*this);
}

platform::Task PlayerController::DestroyAllWeapons() {
    while (!CurrentWeapons.empty()) {
        co_await platform::WaitForEndOfFrame();
        // The list may have been emptied during the wait, for example by DestroyWeaponsNow, and
        // back() on an empty vector is undefined.
        if (CurrentWeapons.empty()) break;
        if (WeaponBase* w = CurrentWeapons.back().get()) platform::Object::Destroy(w->gameObject());
        CurrentWeapons.pop_back();
    }
}

// Does the work of DestroyAllWeapons without waiting, for callers that need the list empty on
// return.
void PlayerController::DestroyWeaponsNow() {
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) platform::Object::Destroy(w->gameObject());
    CurrentWeapons.clear();
}

void PlayerController::ResetWeaponCD() {
    for (const auto& ref : CurrentWeapons) {
        WeaponBase* w = ref.get();
        if (!w || !w->CurrentStats) continue;
        // Only ever shortens a wait: 40 left with a cooldown of 25 becomes 25, while 10 left stays
        // 10.
        w->CurrentCooldown = std::min(w->CurrentCooldown, static_cast<float>(w->CurrentStats->CoolDown()));
        // The maximum follows the remaining time, so the current wait counts as starting from
        // here.
        w->MaxCooldown = w->CurrentCooldown;
    }
}

// Sums over weapons, so two weapons with the same effect count twice. The result is 0 if none has
// the key.
int PlayerController::GetWeaponSkillEffect(std::string_view key) const {
    int sum = 0;
    for (const auto& ref : CurrentWeapons)
        if (WeaponBase* w = ref.get(); w && w->WeaponStats)
            for (const auto& e : w->WeaponStats->WeaponEffects)
                if (e && e->Key == key) sum += e->value;
    return sum;
}

// Returns the first match in CurrentWeapons order. An effect with the right key but the wrong kind
// does not end the search; the next weapon is tried.
LevelUpEffect* PlayerController::FindWeaponLevelUpEffectOfKind(std::string_view key,
                                                               bool (*isKind)(LevelUpEffect*)) const {
    RunData* local = RunData::ins();
    if (!local) return nullptr;
    for (const auto& ref : CurrentWeapons) {
        WeaponBase* w = ref.get();
        if (!w || !w->DragItem) continue;
        LevelUpEffect* e = local->GetLevelUpEffect<LevelUpEffect>(w->DragItem, key);
        if (e && isKind(e)) return e;
    }
    return nullptr;
}

void PlayerController::StartItemRules(RunData& run) {
    if (EffectList* explode = run.GetEffects().GetList("explode_on_hit"); explode && !explode->empty())
        InitExplodingStats();
    if (EffectList* eyes = run.GetEffects().GetList("alien_eyes"); eyes && !eyes->empty()) {
        m_AlienEyesTimer = true;
        // Stopping the earlier task first keeps a repeated call from leaving two volley loops
        // running side by side.
        StopTask(m_AlienEyesTask);
        m_AlienEyesTask = StartTask(AlienEyesVolley());
    }
}

// Waits first, then fires, until cleanup begins. The run and its list are fetched again each
// round, so entries gained or lost between volleys count.
platform::Task PlayerController::AlienEyesVolley() {
    constexpr float TWO_PI = 6.2831853f;
    while (!m_CleaningUp) {
        co_await platform::WaitForSeconds(static_cast<float>(AlienEyesEffect::ALIEN_EYES_CD));
        // Cleanup can begin during the wait, so the flag is checked again before anything is
        // spawned.
        if (m_CleaningUp) break;
        RunData* run = Run();
        EffectList* list = run ? run->GetEffects().GetList("alien_eyes") : nullptr;
        if (!list) continue;
        // Every entry counts `value` times; the first entry's stats serve the volley.
        const ProjectileEffect* first = nullptr;
        int n = 0;
        for (const EffectPtr& e : *list)
            if (auto* eye = dynamic_cast<const ProjectileEffect*>(e.get())) {
                if (!first) first = eye;
                // Negative values count as 0, matching the spawn loop below, which runs zero times
                // for them.
                n += std::max(eye->value, 0);
            }
        // Also guards the division by n below. The loop returns to the wait, so an empty list does
        // not spin.
        if (!first || n == 0) continue;
        const auto stats = WeaponService::InitRangedStats(*run, first->WeaponStats.get(), -1, -1, -1, nullptr,
                                                          nullptr, false, nullptr);
        PlayRandom(AlienSounds, 0, 0.1f);
        int i = 0;
        for (const EffectPtr& e : *list) {
            auto* eye = dynamic_cast<const ProjectileEffect*>(e.get());
            if (!eye) continue;
            // The index i runs on across entries, spreading the shots evenly over the circle:
            // values 3 and 1 give four shots at 0, 90, 180 and 270 degrees.
            for (int k = 0; k < eye->value; ++k, ++i)
                WeaponService::ManageSpecialSpawnProjectile(this, *this, *stats, eye->AutoTargetEnemy,
                                                            TWO_PI / static_cast<float>(n) * static_cast<float>(i));
        }
    }
}

// Counts list slots, including those whose weapon is gone, so HitWeaponAt can return null even for
// an index below this count.
int PlayerController::HitWeaponCount() const { return static_cast<int>(CurrentWeapons.size()); }

IHitWeapon* PlayerController::HitWeaponAt(int index) const {
    if (index < 0 || index >= static_cast<int>(CurrentWeapons.size())) return nullptr;
    return CurrentWeapons[static_cast<size_t>(index)].get();
}

} // namespace bagfire
