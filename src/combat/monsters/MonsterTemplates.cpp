// The shipped fodder and elite monsters.
#include "combat/monsters/MonsterTemplates.h"

#include "combat/monsters/Boss.h"
#include "combat/monsters/Buffer.h"
#include "combat/monsters/BulletEnemy.h"
#include "combat/monsters/ChargingAttackBehavior.h"
#include "combat/monsters/EnemyKinds.h"
#include "combat/monsters/Grass.h"
#include "combat/monsters/HealerEnemy.h"
#include "combat/monsters/MonsterTemplateParts.h"
#include "combat/monsters/ShootingBulletEnemyAttackBehavior.h"
#include "combat/monsters/SpawnerEnemy.h"
#include "combat/monsters/SpawningAttackBehavior.h"
#include "combat/projectiles/enemy/EnemyProjectileTemplates.h"
#include "combat/projectiles/enemy/Pivot.h"
#include "combat/units/TriggerRelay.h"
#include "platform/engine/Templates.h"

namespace bagfire {

namespace monster_templates {

using platform::GameObject;

void Phase(const MonsterBuilder& b, int index, float hpStart, float timerStart, MovementBehavior* movement,
           AttackBehavior* attack) {
    // Each phase lives on a child of its own, "Phase0", "Phase1" and so on, so the index has to
    // differ between the phases of one boss. Null behaviours are passed on as they are.
    auto* state = b.Child(("Phase" + std::to_string(index)).c_str())->AddComponent<BossState>();
    state->HpStart = hpStart;
    state->TimerStart = timerStart;
    state->SetBehaviors(movement, attack);
}

GameObject* BladeRing(const MonsterBuilder& b, int blades, float speed, int minDistance, int maxDistance) {
    // Not named "Pivot": that child would carry the unit's freezing and shield looks.
    GameObject* ring = b.Child("BladeRing");
    for (int i = 0; i < blades; ++i) {
        GameObject* arm = b.Child(("Arm" + std::to_string(i)).c_str(), ring);
        // Spaces the arms evenly, in degrees: 3 blades stand at 0, 120 and 240, 4 blades at 0, 90,
        // 180 and 270. With no blades the loop, and so the division, is skipped.
        arm->transform()->SetLocalRotation(360.0f / static_cast<float>(blades) * static_cast<float>(i));
        EnemyProjectileTemplates::AddBlade(*arm, minDistance, maxDistance, 120);
    }
    // The arms are children of the ring, so this one component turns them all together. Its speed
    // is in radians, unlike the arm angles above.
    ring->AddComponent<Pivot>()->RotationSpeed = speed;
    return ring;
}

namespace {

// The figures' sizes give the colliders: about 0.4 of their smaller side.
void Slime(GameObject& root) {
    MonsterBuilder b(root, 18);
    // The stopping distance of at most 240 stays below the attack range of 250, so a slime that
    // has stopped can still strike. Keep that margin when changing either number.
    Follow(b, 150, 240);
    Attack<AttackBehavior>(b, 90, 250);
    b.Finish<MonsterController>("Slime");
}

void Bat(GameObject& root) {
    MonsterBuilder b(root, 17);
    Circle(b, 220);
    Shooter(b, FEATHER, 420, 1, 0.05f, false, 150, 450);
    b.Finish<Fly>("Bat");
}

void Charger(GameObject& root) {
    MonsterBuilder b(root, 21);
    Follow(b, 260, 320);
    auto* charge = Attack<ChargingAttackBehavior>(b, 200, 380);
    charge->ChargeDuration = 0.8f;
    charge->ChargeSpeed = 520;
    b.Finish<MonsterController>("Charger");
}

void Spitter(GameObject& root) {
    MonsterBuilder b(root, 16);
    // Even with the whole spread added, 320 + 60 = 380 lies within the shooting range of 480.
    KeepAway(b, 320, 60);
    // The extra 60 ticks delay the first shot: until they have run out,
    // ShootingAttackBehavior::OnFixUpdate returns before the base attack is stepped at all.
    Shooter(b, SPIT, 380, 1, 0.1f, false, 150, 480)->InitialCoolDown = 60;
    b.Finish<MonsterController>("Spitter");
}

// One recipe serves both bullet kinds, which differ only in the controller class K and the figure.
// They get forward steering and no attack.
template <class K>
void Shot(GameObject& root, const char* figure) {
    // A bullet switches its body off below the player: its hurt box is its own.
    MonsterBuilder b(root, 11, true, true);
    b.Steering<MovementForwardBehavior>();
    b.Finish<K>(figure);
}

void Divider(GameObject& root) {
    MonsterBuilder b(root, 16);
    Follow(b, 150, 220);
    Attack<AttackBehavior>(b, 100, 250);
    auto* split = Attack<SpawningAttackBehavior>(b, 180, 250, "Split");
    split->EnemyToSpawnName.Name = SLIME;
    split->nbToSpawn = 2;
    split->Placement.spawnInRadiusAroundUnit = 80;
    // The split is handed over by reference as a second attack beside the plain strike. This has
    // to follow Finish, which returns the controller that holds the reference.
    b.Finish<Division>("Divider")->CurrentAttackBehaviorRef = split;
}

// Grass gets neither steering nor an attack, only a zone, which is added before Finish as in the
// other templates that have one.
void GrassBush(GameObject& root) {
    MonsterBuilder b(root, 14, false);
    b.Zone(55);
    b.Finish<Grass>("Grass");
}

void Healer(GameObject& root) {
    MonsterBuilder b(root, 18);
    KeepAway(b, 360, 60);
    Shooter(b, SPIT, 300, 1, 0.1f, false, 180, 450);
    b.Zone(160);
    b.Finish<HealerEnemy>("Healer")->HealSound.Path = "audio/merge";
}

void Lurker(GameObject& root) {
    MonsterBuilder b(root, 14);
    // It walks into the player (its touch hurts) and sows grass to hide in.
    Follow(b, 20, 40);
    auto* sow = Attack<CreateGrassAttackBehavior>(b, 300, 600);
    sow->EnemyToSpawnName.Name = GRASS;
    // The number of bushes per sowing is left at the behaviour's default, as nbToSpawn is not set
    // here.
    sow->Placement.spawnInRadiusAroundUnit = 160;
    b.Finish<InGrassEnemy>("Lurker");
}

void Lamprey(GameObject& root) {
    MonsterBuilder b(root, 17);
    Follow(b, 200, 260);
    auto* charge = Attack<ChargingAttackBehavior>(b, 240, 400);
    charge->ChargeSpeed = 450;
    // A second attack beside the charge, with its own child name "Spit" and a cooldown of 15 ticks
    // against the charge's 240. The controller reaches it through the reference set after Finish.
    ShootingAttackBehavior* spit = Shooter(b, SPIT, 300, 2, 0, false, 15, 400, "Spit");
    spit->Pattern.RandomDirection = true;
    b.Finish<LampreyEnemy>("Lamprey")->CharginShootProjectilesBehavior = spit;
}

void Pursuer(GameObject& root) {
    MonsterBuilder b(root, 19);
    // With a stop of 0 to 10 it runs right up to the player, well inside its short attack range of
    // 60.
    Follow(b, 0, 10);
    Attack<AttackBehavior>(b, 60, 60);
    // The class needs its qualified name, because the function Pursuer being defined here hides
    // it.
    b.Finish<bagfire::Pursuer>("Pursuer")->SpeedBoostSound.Path = "audio/step_02";
}

void Egg(GameObject& root) {
    MonsterBuilder b(root, 14);
    // The egg gets no steering, so its attack range has to cover the distance to the player by
    // itself: 3000, against at most 700 for the other monsters of this table.
    auto* hatch = Attack<SpawningAttackBehavior>(b, 240, 3000);
    hatch->MaxCDRandomization = 60;
    hatch->EnemyToSpawnName.Name = SLASHER;
    b.Finish<SlasherEgg>("SlasherEgg");
}

void Slasher(GameObject& root) {
    MonsterBuilder b(root, 20);
    Follow(b, 200, 240);
    auto* charge = Attack<ChargingAttackBehavior>(b, 150, 300);
    // The charge aims at a random point around the player instead of at the player.
    charge->TargetType = TargetType::RAND_POINT_AROUND_PLAYER;
    charge->ChargeDuration = 0.6f;
    charge->ChargeSpeed = 600;
    b.Finish<MonsterController>("Slasher");
}

void Spawner(GameObject& root) {
    MonsterBuilder b(root, 22);
    KeepAway(b, 400, 80);
    auto* brood = Attack<SpawningAttackBehavior>(b, 360, 700);
    brood->EnemyToSpawnName.Name = SLIME;
    brood->nbToSpawn = 2;
    brood->Placement.spawnInRadiusAroundUnit = 200;
    // The controller has a spawn name of its own, separate from that of the attack above. Both
    // name the slime, so a change of brood has to be made in both places.
    b.Finish<SpawnerEnemy>("Spawner")->EnemyToSpawnName.Name = SLIME;
}

void Tentacle(GameObject& root) {
    MonsterBuilder b(root, 16);
    // It creeps in until it stands within the reach of the player's weapons: a rooted
    // tentacle born at the edge of the arena could never be cleared by a player who
    // holds the centre.
    Follow(b, 300, 380);
    // This row consists of enemies, not projectiles: it names a monster in EnemyToSpawnName where
    // Shooter would set a projectile template. The range of 650 leaves ample room beyond the
    // furthest stop of 380.
    auto* row = Attack<ShootingBulletEnemyAttackBehavior>(b, 180, 650);
    row->EnemyToSpawnName.Name = BULLET;
    row->ProjectileSpeed = 360;
    row->Pattern.NumberProjectiles = 3;
    row->DownMoveSpread = 40;
    b.Finish<TentacleEnemy>("Tentacle");
}

void Rallier(GameObject& root) {
    MonsterBuilder b(root, 18);
    Circle(b, 320);
    Attack<AttackBehavior>(b, 120, 450);
    b.Zone(200);
    b.Finish<Buffer>("Buffer")->BoostSound.Path = "audio/levelup";
}

void Brute(GameObject& root) {
    MonsterBuilder b(root, 35);
    Follow(b, 150, 220);
    Attack<AttackBehavior>(b, 80, 250);
    auto* m = b.Finish<MonsterController>("EliteBrute");
    // The elites get their outline flag on the controller, hence after Finish. Brute, Witch and
    // Golem also set m_Def (10, 5 and 15), while Hound keeps the default of its class.
    m->CanBeOutLine = true;
    m->m_Def = 10;
}

void Witch(GameObject& root) {
    MonsterBuilder b(root, 32);
    KeepAway(b, 380, 40);
    auto* fan = Attack<ShootingBulletEnemyAttackBehavior>(b, 200, 700);
    fan->EnemyToSpawnName.Name = ICE_BULLET;
    // Like the tentacle's row, the fan is made of bullet enemies, here 5 of the ice kind, spread
    // evenly because ConstantSpread is on.
    fan->ProjectileSpeed = 320;
    fan->Pattern.NumberProjectiles = 5;
    fan->Pattern.ProjectileSpread = 0.6f;
    fan->Pattern.ConstantSpread = true;
    auto* m = b.Finish<MonsterController>("EliteWitch");
    m->CanBeOutLine = true;
    m->m_Def = 5;
}

void Hound(GameObject& root) {
    MonsterBuilder b(root, 37);
    Follow(b, 250, 300);
    auto* charge = Attack<CreateGrassChargingAttackBehavior>(b, 240, 420);
    charge->ChargeSpeed = 600;
    charge->CreateCoolDown = 0.15f;
    charge->EnemyToSpawnName.Name = GRASS;
    b.Finish<MonsterController>("EliteHound")->CanBeOutLine = true;
}

void Golem(GameObject& root) {
    MonsterBuilder b(root, 37);
    Follow(b, 200, 260);
    auto* charge = Attack<ChargingFrozenAttackBehavior>(b, 300, 400);
    charge->ChargeSpeed = 400;
    charge->FreezeChance = 0.5f;
    auto* m = b.Finish<MonsterController>("EliteGolem");
    m->CanBeOutLine = true;
    m->m_Def = 15;
}

void CorruptedTreeTemplate(GameObject& root) {
    MonsterBuilder b(root, 20);
    Follow(b, 180, 240);
    Attack<AttackBehavior>(b, 120, 250);
    // BladeRing has already put a Pivot on the object it returns, so the GetComponent below finds
    // it and the tree can be linked to its ring.
    GameObject* ring = BladeRing(b, 3, 2.0f, 90, 110);
    b.Finish<CorruptedTree>("CorruptedTree")->PivotRotate = ring->GetComponent<bagfire::Pivot>();
}

} // namespace

// The keys are what a unit's TemplatePath has to match, and they often differ from the builder's
// name: "units/Buffer" is built by Rallier and "units/Division" by Divider. Renaming a key cuts
// off the units whose stats still give the old one.
std::vector<Entry> FodderAndElites() {
    return {
        {"units/Monster_Slime", Slime},
        {"units/Fly_Bat", Bat},
        {"units/Monster_Charger", Charger},
        {"units/Monster_Spitter", Spitter},
        {"units/BulletEnemy_Shot", [](GameObject& r) { Shot<BulletEnemy>(r, "Bullet"); }},
        {"units/IceBulletEnemy_Shot", [](GameObject& r) { Shot<IceBulletEnemy>(r, "IceBullet"); }},
        {"units/CorruptedTree", CorruptedTreeTemplate},
        {"units/Division", Divider},
        {"units/Grass", GrassBush},
        {"units/HealerEnemy", Healer},
        {"units/InGrassEnemy", Lurker},
        {"units/LampreyEnemy", Lamprey},
        {"units/Pursuer", Pursuer},
        {"units/SlasherEgg", Egg},
        {"units/Monster_Slasher", Slasher},
        {"units/SpawnerEnemy", Spawner},
        {"units/TentacleEnemy", Tentacle},
        {"units/Buffer", Rallier},
        {"units/Elite_Brute", Brute},
        {"units/Elite_Witch", Witch},
        {"units/Elite_Hound", Hound},
        {"units/Elite_Golem", Golem},
    };
}

} // namespace monster_templates

void MonsterTemplates::RegisterDefaults() {
    EnemyProjectileTemplates::Register();
    for (auto family : {monster_templates::FodderAndElites(), monster_templates::Bosses()})
        for (const auto& entry : family)
            if (!platform::Templates::Has(entry.name)) platform::Templates::Register(entry.name, entry.build);
}

std::vector<std::string> MonsterTemplates::EnemyProjectileNames() { return EnemyProjectileTemplates::Names(); }

// Reads the names from the tables, fodder and elites before bosses, and not from the template
// registry. A name is listed even when another template has been registered under it.
std::vector<std::string> MonsterTemplates::MonsterTemplateNames() {
    std::vector<std::string> names;
    for (auto family : {monster_templates::FodderAndElites(), monster_templates::Bosses()})
        for (const auto& entry : family) names.emplace_back(entry.name);
    return names;
}

} // namespace bagfire
