#pragma once
// The home of the home-base mode: a tower in the arena with health that returns in steps
// once a second, the run's weapons mounted on it (a ranged or a melee weapon per card,
// each under the container named with the card's number), and a trigger that stops the
// monsters reaching it. At no health it offers one revive by a rewarded video; a second
// fall, or a run that used the kill-all skill more than twice, ends the run.
//
// Parts found by name: "LifeBar" (a life bar), "WeaponContainer" whose children are the
// containers, and a trigger collider on the object.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Task.h"
#include "platform/physics/Collider2D.h"

namespace bagfire {

class HomeConfig;
class IPlayerLifeBar;
class WeaponBase;

class TowerHome : public platform::Component, public platform::ITriggerListener2D {
public:
    float MaxHP = 100;
    IPlayerLifeBar* LifeBar = nullptr;
    std::string MeleeWeapon;
    std::string RangedWeapon;
    std::vector<platform::Ref<platform::Transform>> WeaponContainer;
    float HP = 0;
    std::vector<platform::Ref<WeaponBase>> CurrentWeapons;
    float AddHPTime = 0;
    bool mInit = false;

    /// The scene's home, found on first use; null when none.
    static TowerHome* Instance();

    void Reload();
    float GetMaxHP() const;
    float GetAddHP() const;
    int GetSkipWave() const;
    platform::Task GenerateAllWeapons();
    /// The container named with that card number; none when no container has that name.
    platform::Transform* GetWeaponContainer(int cardNumber) const;
    /// The first mounted weapon of that card; none.
    WeaponBase* GetWeaponBase(int cardNumber) const;
    void UpdateStats();
    void CleanUp();
    void UpdateHealthUI(float current, float maximum);
    /// Damage to the home; nothing once the home is down (one game over, one offer).
    void ReduceHp(float damage);
    platform::Task UseSkill();
    platform::Task GameOver();

    /// The home is down and its offer or its game over is under way.
    bool IsDown() const { return m_down; }
    /// The ad offer's answers (the offer's buttons call these).
    void AcceptRevive();
    void RefuseRevive();

    void OnTriggerEnter2D(platform::Collider2D* other) override;
    void OnTriggerExit2D(platform::Collider2D* other) override;

    template <class V>
    void Fields(V& v) {
        v("MaxHP", MaxHP);
        v("MeleeWeapon", MeleeWeapon);
        v("RangedWeapon", RangedWeapon);
    }
    std::unique_ptr<platform::Component> Clone() const override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    /// The home-upgrade entry of a level of `prop` (account and run levels added); none
    /// without content.
    std::shared_ptr<HomeConfig> Config(int prop) const;

    bool m_down = false;
    bool m_offerOpen = false;
    bool m_adAsked = false;
};

} // namespace bagfire
