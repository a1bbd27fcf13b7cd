/*
 * Keeps the home's health, mounts and drives the run's weapons, and decides what happens when the
 * home falls. Start lists the containers and calls Reload, which fills the health and starts a
 * task that mounts the weapons over several frames. ReduceHp leads either straight to GameOver or
 * to a revive offer, answered by AcceptRevive or RefuseRevive. Three flags keep these paths apart:
 * m_down blocks damage and healing, m_offerOpen lets one answer count, and m_adAsked holds back a
 * second video request.
 */
#include "director/home/TowerHome.h"

#include <algorithm>
#include <cmath>

#include "combat/monsters/MonsterController.h"
#include "combat/player/PlayerController.h"
#include "combat/player/PlayerDisplays.h"
#include "combat/player/PlayerLifeBar.h"
#include "combat/units/Unit.h"
#include "combat/weapons/WeaponBase.h"
#include "data/content/GameData.h"
#include "data/content/RunContent.h"
#include "data/content/WeaponCard.h"
#include "director/battle/DirectorHooks.h"
#include "director/battle/GameManager.h"
#include "director/service/MainService.h"
#include "framework/ui/UIManagers.h"
#include "framework/ui/UIMenuAdTips.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "run/RunData.h"

namespace bagfire {

namespace {
constexpr int REWARDED_AD_STYLE = 3;
/// The meta weapon whose fourth upgrade sets the home's explosion size.
constexpr int EXPLOSION_WEAPON = 20026;

MonsterController* MonsterOf(platform::Collider2D* other) {
    // The collider may sit on a child of the monster, so the search goes up through the parents.
    // Other colliders give null and are ignored.
    return other && other->gameObject() ? other->gameObject()->GetComponentInParent<MonsterController>(true) : nullptr;
}
} // namespace

// Copies the settings only; health, weapons and flags belong to each instance, which finds its own
// parts in Awake and Start.
std::unique_ptr<platform::Component> TowerHome::Clone() const {
    auto copy = std::make_unique<TowerHome>();
    copy->MaxHP = MaxHP;
    copy->MeleeWeapon = MeleeWeapon;
    copy->RangedWeapon = RangedWeapon;
    return copy;
}

TowerHome* TowerHome::Instance() {
    static platform::Ref<TowerHome> found;
    // Searched again on each call for as long as nothing is held, so a home created later is still
    // found.
    if (!found) found = platform::Object::FindObjectOfType<TowerHome>(true);
    return found.get();
}

void TowerHome::Awake() {
    if (platform::Transform* bar = transform()->Find("LifeBar")) LifeBar = bar->GetComponent<PlayerLifeBar>();
}

void TowerHome::Start() {
    // The containers are the children of "WeaponContainer" as the scene holds them now.
    if (WeaponContainer.empty())
        if (platform::Transform* holder = transform()->Find("WeaponContainer"))
            for (platform::Transform* child : holder->children()) WeaponContainer.emplace_back(child);
    // Comes after the containers are listed, since the weapon task started by Reload looks them
    // up.
    Reload();
}

std::shared_ptr<HomeConfig> TowerHome::Config(int prop) const {
    auto content = GameData::Instance();
    if (!content || content->HomeConfigs.empty()) return nullptr;
    const int level = content->GetHomeLevel(static_cast<HomeProp>(prop), 0);
    // Levels outside the table use its nearest end: with 10 entries, level 12 reads index 9.
    const int i = std::clamp(level, 0, static_cast<int>(content->HomeConfigs.size()) - 1);
    return content->HomeConfigs[static_cast<size_t>(i)];
}

float TowerHome::GetMaxHP() const {
    auto c = Config(static_cast<int>(HomeProp::HP));
    // Without content the present MaxHP stands, which is the template's value until Reload
    // overwrites it.
    return c ? static_cast<float>(c->HP) : MaxHP;
}

float TowerHome::GetAddHP() const {
    auto c = Config(static_cast<int>(HomeProp::AddHP));
    return c ? c->AddHP : 0.0f;
}

int TowerHome::GetSkipWave() const {
    auto c = Config(static_cast<int>(HomeProp::Skip));
    return c ? c->SkipWave : 0;
}

void TowerHome::Reload() {
    HP = MaxHP = GetMaxHP();
    m_down = false;
    if (LifeBar) {
        LifeBar->SetShowState(true);
        LifeBar->UpdateValue(HP, MaxHP);
    }
    StartTask(GenerateAllWeapons());
}

platform::Task TowerHome::GenerateAllWeapons() {
    RunData* run = RunData::ins();
    // A copy, because the loop below spans frames and the run's own list may change meanwhile; the
    // shared pointers keep the cards alive.
    const std::vector<std::shared_ptr<WeaponCard>> cards = run ? run->Weapons : std::vector<std::shared_ptr<WeaponCard>>{};
    auto* owner = dynamic_cast<PlayerController*>(Unit::LocalPlayer());
    for (const auto& card : cards) {
        // At most one weapon is made per frame, which spreads the cost: five cards take five
        // frames, and an empty entry uses up its frame too.
        co_await platform::NextFrame();
        if (!card) continue;
        // Every attack type other than SHOOT gets the melee template.
        const std::string& name = card->AttackType == AttackType::SHOOT ? RangedWeapon : MeleeWeapon;
        if (!platform::Templates::Has(name)) {
            platform::Log::ErrorF("TowerHome: there is no weapon template \"{}\"", name);
            continue;
        }
        platform::GameObject* go = platform::Templates::Instantiate(name, GetWeaponContainer(card->CardNumber));
        WeaponBase* weapon = go ? go->GetComponent<WeaponBase>() : nullptr;
        if (!weapon) continue;
        // Given its owner and card before it joins the list that Update and FixedUpdate run
        // through.
        weapon->WeaponEnable(owner, card);
        CurrentWeapons.emplace_back(weapon);
    }
    // Says that the task has gone through the cards, not that each got a weapon: failed ones were
    // skipped.
    mInit = true;
}

platform::Transform* TowerHome::GetWeaponContainer(int cardNumber) const {
    const std::string name = std::to_string(cardNumber);
    // The name must match the number's text exactly: card 7 finds "7" but not "07".
    for (const auto& c : WeaponContainer)
        if (c && c->gameObject()->name() == name) return c.get();
    return nullptr;
}

WeaponBase* TowerHome::GetWeaponBase(int cardNumber) const {
    for (const auto& w : CurrentWeapons)
        if (WeaponBase* weapon = w.get(); weapon && weapon->WeaponStats && weapon->WeaponStats->CardNumber == cardNumber)
            return weapon;
    return nullptr;
}

void TowerHome::Update() {
    const float dt = platform::Time::deltaTime();
    if (LifeBar) LifeBar->FlashTime(dt);
    // Counts down from the last entry: three weapons are visited as 2, 1, 0, and an empty list
    // ends at once although the index is unsigned. Removing the current entry during its update
    // would not skip another.
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) w->OnUpdate();
    AddHPTime += dt;
    if (AddHPTime >= 1) {
        // The remainder is dropped, so one long frame heals once. The timer also runs at full
        // health, so the first step after a hit may come in under a second.
        AddHPTime = 0;
        if (HP < MaxHP && !m_down) {
            // Capped at the maximum: 98 of 100 with a step of 5 becomes 100.
            HP = std::min(HP + GetAddHP(), MaxHP);
            UpdateHealthUI(HP, MaxHP);
        }
    }
}

void TowerHome::FixedUpdate() {
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) w->OnFixedUpdate();
}

void TowerHome::OnTriggerEnter2D(platform::Collider2D* other) {
    if (MonsterController* monster = MonsterOf(other)) monster->CanMove = false;
}

void TowerHome::OnTriggerExit2D(platform::Collider2D* other) {
    if (MonsterController* monster = MonsterOf(other)) monster->CanMove = true;
}

void TowerHome::UpdateHealthUI(float current, float maximum) {
    if (LifeBar) LifeBar->UpdateValue(current, maximum);
}

void TowerHome::CleanUp() {
    for (const auto& w : CurrentWeapons)
        if (WeaponBase* weapon = w.get()) weapon->CleanUp();
}

void TowerHome::UpdateStats() {
    auto content = GameData::Instance();
    RunData* run = RunData::ins();
    auto card = content ? content->GetWeaponCard(EXPLOSION_WEAPON) : nullptr;
    if (!card || !run) {
        // Content without that weapon keeps the run's explosion size as it is.
        platform::Log::WarningF("TowerHome: the content has no weapon {}; the explosion size is left alone",
                                EXPLOSION_WEAPON);
    } else {
        const std::array<int, 4> levels = content->GetWeaponLevels(EXPLOSION_WEAPON, 0);
        // Without a fourth value the upgrade counts as 0, and the effect is still updated with
        // that.
        const float upgrade = card->UpgradeValues.size() > 3 ? card->UpgradeValues[3] : 0.0f;
        if (card->UpgradeValues.size() <= 3)
            platform::Log::WarningF("TowerHome: weapon {} has no fourth upgrade value", EXPLOSION_WEAPON);
        // The product loses its fraction: 0.5 a level at level 3 is 1.5 and is passed as 1.
        run->UpdateEffectValue("explosion_size", static_cast<int>(upgrade * static_cast<float>(levels[3])));
    }
    auto* owner = dynamic_cast<PlayerController*>(Unit::LocalPlayer());
    // Done after the explosion size is updated, so the weapons set up their stats with the new
    // value in place.
    for (size_t i = CurrentWeapons.size(); i-- > 0;)
        if (WeaponBase* w = CurrentWeapons[i].get()) w->InitWeaponStats(owner, false);
}

void TowerHome::ReduceHp(float damage) {
    if (m_down) return;  // one fall, one offer or game over
    HP -= damage;
    // HP itself may go below zero; only the bar is held at zero.
    UpdateHealthUI(std::max(HP, 0.0f), MaxHP);
    if (HP > 0) return;
    m_down = true;
    RunData* run = RunData::ins();
    // No offer without a run, after an earlier revive, or once the skill was used more than twice:
    // a count of 2 still gets the offer, 3 does not.
    if (!run || run->GameFailUseSkillTimes != 0 || run->UseSkillTimes > 2) {
        StartTask(GameOver());
        return;
    }
    UIManagers* menus = UIManagers::Instance();
    if (!menus) {
        platform::Log::Warning("TowerHome: no menus for the revive offer; the run ends");
        StartTask(GameOver());
        return;
    }
    // The game stays paused while the offer is open. Both ways out, RefuseRevive and UseSkill,
    // must lift the pause.
    if (GameManager* gm = GameManager::Instance()) gm->GamePause(true);
    m_offerOpen = true;
    m_adAsked = false;
    // The callbacks hold a Ref instead of a bare pointer, as the home may be gone when the answer
    // comes.
    platform::Ref<TowerHome> self(this);
    menus->ShowAdToast(AdType::UseSkill, {}, [self] { if (self) self->AcceptRevive(); },
                       [self] { if (self) self->RefuseRevive(); });
}

void TowerHome::AcceptRevive() {
    // Further presses are ignored while a video is being asked for.
    if (!m_offerOpen || m_adAsked) return;
    m_adAsked = true;
    platform::Ref<TowerHome> self(this);
    const bool started = UIServices::Get().ShowAD(
        REWARDED_AD_STYLE,
        [self] {
            // A reward that arrives after the offer was refused is dropped, so a run can't be both
            // ended and revived.
            if (!self || !self->m_offerOpen) return;
            // Cleared before the menu is closed: should closing call the refusal, RefuseRevive
            // returns at once.
            self->m_offerOpen = false;
            self->StartTask(self->UseSkill());
            if (UIManagers* menus = UIManagers::Instance())
                if (auto* tips = menus->GetMenu<UIMenuAdTips>(MenuType::MenuAdTips)) tips->SetCloseUI();
        },
        [self] {
            if (self) self->m_adAsked = false;  // a failed video may be asked for again
        },
        {});
    // When no video could be started the player may press again.
    if (!started) m_adAsked = false;
}

void TowerHome::RefuseRevive() {
    if (!m_offerOpen) return;
    m_offerOpen = false;
    if (GameManager* gm = GameManager::Instance()) gm->GamePause(false);
    StartTask(GameOver());
}

platform::Task TowerHome::UseSkill() {
    // Until the next frame m_down is still set, so hits in between do nothing.
    co_await platform::NextFrame();
    HP = MaxHP;
    m_down = false;
    UpdateHealthUI(HP, MaxHP);
    // This count is what makes ReduceHp end the run at the next fall.
    if (RunData* run = RunData::ins()) ++run->GameFailUseSkillTimes;
    GameManager* gm = GameManager::Instance();
    if (!gm) co_return;
    // The pause from the offer is lifted before the skill is asked for.
    gm->GamePause(false);
    gm->UseSkill(false);
    // The kill-all skill acts on the frame after it is asked for.
    co_await platform::NextFrame();
    co_await platform::NextFrame();
    DirectorHooks::Get().ShowSkillBtn();
}

platform::Task TowerHome::GameOver() {
    // Waits a frame, so the run ends outside the damage call or button callback that led here.
    co_await platform::NextFrame();
    // The fall of the home ends the run by the same route as a player's death, with no player or
    // killer to pass.
    if (MainService* service = MainService::Instance()) service->OnPlayerDied(nullptr, nullptr);
    else platform::Log::Error("TowerHome: no run service; the home's fall ends nothing");
}

} // namespace bagfire
