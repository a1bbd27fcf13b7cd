// The shipped bosses, one of every boss kind, each with its phases.
#include "combat/monsters/BossKinds.h"
#include "combat/monsters/BossSkillAttackBehaviors.h"
#include "combat/monsters/ChargingAttackBehavior.h"
#include "combat/monsters/FrostWyrmsBoss.h"
#include "combat/monsters/MonsterTemplateParts.h"
#include "combat/monsters/MonsterTemplates.h"
#include "combat/monsters/SpawningAttackBehavior.h"
#include "combat/monsters/WildBoarBoss.h"
#include "combat/monsters/WildBoarBossAttackBehavior.h"
#include "combat/projectiles/enemy/Pivot.h"

namespace bagfire::monster_templates {

using platform::GameObject;

namespace {

constexpr const char* PHASE_SOUND = "audio/explosion";

/// Every boss is announced when it appears and plays its sound at each phase.
template <class K>
K* FinishBoss(const MonsterBuilder& b, const char* figure) {
    // Finish comes first because it returns the controller these settings belong to. The boss is
    // handed back so that each template can link its own extra attacks and looks.
    K* boss = b.Finish<K>(figure);
    boss->AppearType = 1;
    boss->BossAppearType = 1;
    boss->ChangeStateSound.Path = PHASE_SOUND;
    return boss;
}

void FrostWyrm(GameObject& root) {
    MonsterBuilder b(root, 58);
    Follow(b, 220, 280);
    auto* wyrm = Attack<FrostWyrmsBossAttackBehavior>(b, 150, 420);
    wyrm->SkillCoolDown = 720;
    // The fan and the nova go under the main attack's own object instead of beside it. The wyrm
    // attack reaches them through its two references.
    GameObject* holder = wyrm->gameObject();
    wyrm->CharginShootProjectilesBehavior = Shooter(b, ICE, 420, 5, 0.5f, true, 150, 420, "IceFan", holder);
    ShootingAttackBehavior* nova = Shooter(b, ICE, 360, 16, 0, false, 150, 420, "IceNova", holder);
    nova->Pattern.RandomDirection = true;
    wyrm->CharginShootProjectilesBehavior2 = nova;
    wyrm->IceShieldParticle = b.Look("IceShield", {0.6f, 0.85f, 1, 1});
    // Below half health it closes in.
    Phase(b, 0, 0.5f, 90, Follow(b, 150, 200, "Steering2"));
    FinishBoss<FrostWyrmsBoss>(b, "FrostWyrm")->FirstReward = true;
}

void Invoker(GameObject& root) {
    MonsterBuilder b(root, 45);
    Circle(b, 320);
    auto* call = Attack<SpawningAttackBehavior>(b, 300, 900);
    call->EnemyToSpawnName.Name = SLIME;
    call->nbToSpawn = 3;
    call->Placement.spawnInRadiusAroundUnit = 300;
    auto* bats = Attack<SpawningAttackBehavior>(b, 300, 900, "CallBats");
    bats->EnemyToSpawnName.Name = BAT;
    bats->nbToSpawn = 2;
    bats->Placement.spawnInRadiusAroundUnit = 300;
    // A null movement keeps the circling, so only the attack changes, from slimes to bats. With
    // 1000 health this phase begins at 750 or after 60 seconds, and the next at 400 or after 120.
    Phase(b, 0, 0.75f, 60, nullptr, bats);
    // Its second phase runs at the player (two and a half times as fast) and strikes.
    Phase(b, 1, 0.4f, 120, Follow(b, 150, 200, "Steering2"), Attack<AttackBehavior>(b, 60, 250, "Strike"));
    FinishBoss<InvokeBoss>(b, "Invoker");
}

void JadeQueen(GameObject& root) {
    MonsterBuilder b(root, 45);
    Follow(b, 220, 280);
    auto* queen = Attack<JadeMagicQueenBossAttackBehavior>(b, 150, 450);
    queen->SkillCoolDown = 600;
    GameObject* holder = queen->gameObject();
    // The list is filled in the order strike, fan, grass, rain, as entries 0 to 3. All four sit
    // under the queen's attack object and share its cooldown of 150 and range of 450.
    queen->CurAttackBehaviors.emplace_back(Attack<AttackBehavior>(b, 150, 450, "Strike", holder));
    queen->CurAttackBehaviors.emplace_back(Shooter(b, JADE, 380, 3, 0.35f, true, 150, 450, "JadeFan", holder));
    auto* sow = Attack<CreateGrassAttackBehavior>(b, 150, 450, "Sow", holder);
    sow->EnemyToSpawnName.Name = GRASS;
    sow->nbToSpawn = 16;
    // The 16 bushes are placed at random positions, so no radius around the unit is set as in the
    // other spawning attacks.
    sow->Placement.spawnAtRandomPos = true;
    queen->CurAttackBehaviors.emplace_back(sow);
    ShootingAttackBehavior* rain = Shooter(b, JADE, 150, 12, 0, false, 150, 450, "JadeRain", holder);
    // The shots start around the player, spread over 400, and at least one starts on the target
    // itself.
    rain->Pattern.SpawnProjectilesOnTarget = true;
    rain->Pattern.ProjectileSpawnSpread = 400;
    rain->Pattern.AtleastOneProjectileOnTarget = true;
    queen->CurAttackBehaviors.emplace_back(rain);
    // Without behaviours the phase only marks the change: steering and attack stay as they are.
    Phase(b, 0, 0.5f, 90);
    FinishBoss<JadeMagicQueenBoss>(b, "JadeQueen");
}

void Monk(GameObject& root) {
    MonsterBuilder b(root, 45);
    Follow(b, 140, 200);
    Attack<AttackBehavior>(b, 70, 220);
    // Half, one and a half and half speed.
    Phase(b, 0, 0.85f, 30);
    // Health thresholds fall (0.85, 0.55, 0.25) while the times rise (30, 60, 90), so both
    // conditions lead through the phases in the same order. Phase takes no speed, so the speeds
    // are not set in this table.
    Phase(b, 1, 0.55f, 60);
    Phase(b, 2, 0.25f, 90);
    FinishBoss<MonkBoss>(b, "Monk");
}

void MortarTitan(GameObject& root) {
    MonsterBuilder b(root, 55);
    KeepAway(b, 420, 60);
    ShootingAttackBehavior* shells = Shooter(b, SHELL, 90, 3, 0, false, 180, 800);
    shells->Pattern.SpawnProjectilesOnTarget = true;
    shells->Pattern.ProjectileSpawnSpread = 240;
    shells->Pattern.AtleastOneProjectileOnTarget = true;
    // Set for this attack alone; the last volley and the barrage keep the default of false.
    shells->DeleteProjectileOnDeath = true;
    // This attack belongs to no phase. The titan gets it through the reference set after
    // FinishBoss.
    ShootingAttackBehavior* last = Shooter(b, SHELL, 300, 14, 0, false, 180, 800, "LastVolley");
    last->Pattern.RandomDirection = true;
    ShootingAttackBehavior* barrage = Shooter(b, SHELL, 120, 6, 0, true, 180, 800, "Barrage");
    barrage->Pattern.SpawnProjectilesOnTarget = true;
    // Unlike the opening shells, the barrage lands only on the border of its area around the
    // player.
    barrage->Pattern.ProjectileSpawnOnlyOnBorders = true;
    barrage->Pattern.ProjectileSpawnSpread = 300;
    Phase(b, 0, 0.5f, 90, nullptr, barrage);
    FinishBoss<MortarTitanBoss>(b, "MortarTitan")->CharginShootProjectilesBehavior = last;
}

void PredatorTemplate(GameObject& root) {
    MonsterBuilder b(root, 58);
    Follow(b, 200, 260);
    auto* charge = Attack<ChargingAttackBehavior>(b, 220, 450);
    charge->ChargeSpeed = 550;
    // Four blades stand 90 degrees apart. At 1.5 radians a second a full turn takes about 4.2
    // seconds (6.28 / 1.5).
    GameObject* ring = BladeRing(b, 4, 1.5f, 120, 150);
    Phase(b, 0, 0.6f, 60);
    FinishBoss<Predator>(b, "Predator")->PivotRotate = ring->GetComponent<Pivot>();
}

void Rhino(GameObject& root) {
    MonsterBuilder b(root, 58);
    Follow(b, 220, 280);
    auto* charge = Attack<ChargingAttackBehavior>(b, 240, 480);
    charge->ChargeSpeed = 650;
    charge->ChargeDuration = 1.2f;
    ShootingAttackBehavior* horns = Shooter(b, DARK, 500, 1, 0, false, 15, 480, "Horns");
    // Horns and flames fire along the rhino's movement, not toward the player, so they follow the
    // line of a charge.
    horns->ShootInUnitDirection = true;
    ShootingAttackBehavior* flames = Shooter(b, FIRE, 500, 3, 0.6f, true, 15, 480, "Flames");
    flames->ShootInUnitDirection = true;
    Phase(b, 0, 0.5f, 90);
    auto* rhino = FinishBoss<RhinoBoss>(b, "Rhino");
    rhino->CharginShootProjectilesBehavior = horns;
    rhino->CharginShootProjectilesBehavior_2 = flames;
}

void WildBoar(GameObject& root) {
    MonsterBuilder b(root, 55);
    Follow(b, 150, 220);
    auto* charge = Attack<WildBoarBossAttackBehavior>(b, 180, 250);
    charge->ChargeSpeed = 600;
    charge->ChargeDuration = 1.2f;
    GameObject* looks[] = {b.Look("ShieldLook", {1, 0.9f, 0.4f, 1}), b.Look("ChargeLook", {1, 0.4f, 0.2f, 1}),
                           b.Look("DizzyLook", {0.85f, 0.85f, 1, 1})};
    Phase(b, 0, 0.5f, 90);
    auto* boar = FinishBoss<WildBoarBoss>(b, "WildBoar");
    // The order of the looks array fixes the slots: 0 shield, 1 charge, 2 dizzy. The bound of 3
    // has to match the array's length.
    for (size_t i = 0; i < 3; ++i) boar->Particles[i] = looks[i];
}

} // namespace

std::vector<Entry> Bosses() {
    return {
        {"units/FrostWyrmsBoss", FrostWyrm},   {"units/InvokeBoss", Invoker},    {"units/JadeMagicQueenBoss", JadeQueen},
        {"units/MonkBoss", Monk},              {"units/MortarTitanBoss", MortarTitan},
        {"units/Predator", PredatorTemplate},  {"units/RhinoBoss", Rhino},       {"units/WildBoarBoss", WildBoar},
    };
}

} // namespace bagfire::monster_templates
