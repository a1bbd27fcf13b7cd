#include "DirectorFixture.h"

#include <cmath>

#include "combat/map/MapServices.h"
#include "combat/monsters/MonsterComponents.h"
#include "combat/player/PlayerHooks.h"
#include "combat/player/PlayerServices.h"
#include "combat/projectiles/ProjectileServices.h"
#include "combat/units/UnitComponents.h"
#include "data/content/CharacterCard.h"
#include "data/content/PlayerManager.h"
#include "data/content/ServerGameConfig.h"
#include "data/content/WeaponCard.h"
#include "data/save/DataHooks.h"
#include "director/battle/DirectorServices.h"
#include "framework/core/UpdateManager.h"
#include "framework/events/EventHelper.h"
#include "framework/ui/UIServices.h"
#include "platform/core/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/fx/Effects.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/ViewAssets.h"
#include "run/ItemService.h"
#include "run/effects/EffectKinds.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "screens/run/backpack/UIBackPack.h"
#include "screens/run/backpack/UIBag.h"
#include "screens/run/backpack/UIBagItemView.h"
#include "screens/run/backpack/UIDragItemView.h"
#include "wiring/BattleWiring.h"

namespace bagfire::test {

using platform::Vector2;

// ---- Stand-in bodies.

void TestMonster::Init() {
    Unit::Init();
    // The spawner lists the unit before its Init: its list tells the kind, as the monster
    // and boss classes know theirs.
    if (EntitySpawnerManager* spawner = EntitySpawnerManager::Instance()) {
        if (spawner->Bosses().Contains(this)) kind = EntityType::BOSS;
        else if (spawner->Neutrals().Contains(this)) kind = EntityType::NEUTRAL;
        else kind = EntityType::ENEMY;
    }
    // Counts the set-ups of this body, so a test can tell a second Init from the first.
    ++inits;
    InitCurrentStats();
}

// A second Die on a dead monster returns before the listeners, so one death is reported once. The
// base class goes first, and the listeners then see its work done.
void TestMonster::Die(Unit* killer, Vector2 knockback, bool isClearUp) {
    if (IsDead) return;
    Unit::Die(killer, knockback, isClearUp);
    RunDeathListeners(killer);
}

void TestPlayer::Init() {
    Unit::Init();
    int maxHp = MaxStats.health;
    // The run's stat is a fraction cut toward zero: 15.9 gives 15. Without a run the value set by
    // the base class stays.
    if (RunData* run = RunData::ins()) maxHp = static_cast<int>(std::trunc(run->GetAllStat("stat_max_hp")));
    // At least 1, so a stat of 0 or below does not bring the player in with no health.
    MaxStats.health = std::max(1, maxHp);
    CurrentStats.Copy(MaxStats, false);
}

// Kills on a beat kept in seconds. At 4 kills per second the beat is 0.25 s, so with frames of
// 0.02 s the first kill falls on frame 13, and the remaining 0.01 s counts toward the next. A rate
// of 0 or less returns before the division.
void TestPlayer::OnUpdate() {
    Unit::OnUpdate();
    if (killsPerSecond <= 0 || IsDead) return;
    m_killClock += platform::Time::deltaTime();
    const float beat = 1.0f / killsPerSecond;
    EntitySpawnerManager* spawner = EntitySpawnerManager::Instance();
    // A loop, because a fast rate can owe several kills in one frame: at 100 per second a frame of
    // 0.02 s holds about two beats. A beat that finds no target is spent, so kills do not pile up
    // over an empty field; without a spawner the clock keeps its time.
    while (m_killClock >= beat && spawner) {
        m_killClock -= beat;
        // The list is asked for again on each beat, since the kill before may have changed it.
        for (Unit* u : spawner->GetllAllEnemies()) {
            if (!u || u->IsDead || (!killBosses && u->GetEntityType() == EntityType::BOSS)) continue;
            u->TakeDamage(1000000, nullptr, false, false, nullptr, 1, true, false);
            ++kills;
            // One kill per beat; the walk ends at the first unit that qualifies.
            break;
        }
    }
}

void TestPlayer::Die(Unit* killer, Vector2 knockback, bool isClearUp) {
    if (IsDead) return;
    Unit::Die(killer, knockback, isClearUp);
    // As the local player does: the revive offer when one is possible, else the death.
    SaveManager* save = SaveManager::Instance();
    // A revive item counts while tries of that kind are left; a remaining ad try is enough by
    // itself.
    const bool goods = RunData::RefreshTimes[0] > 0 && save && save->GetGoodsNum(GoodsType::Revive) > 0;
    bool possible = goods || RunData::AdRefreshTimes[0] > 0;
    // On difficulty level 0 the last wave offers no revive. Waves count from 0, so with 20 waves
    // this holds from GameWave 19.
    if (RunData::Difficulty && RunData::Difficulty->DifficultyLevel == 0 && RunData::GameWave >= RunData::NumberofWaves - 1)
        possible = false;
    // The offer may be answered after the body is gone. The reference then gives null and finish
    // does nothing, where a plain pointer would dangle.
    platform::Ref<TestPlayer> self(this);
    auto finish = [self, killer] {
        if (TestPlayer* p = self.get()) p->RunDeathListeners(killer);
    };
    // The death listeners wait for the offer: they run when finish is called, not when the health
    // runs out.
    if (possible) EventHelper::DispatchPlayerWillDie(finish);
    else finish();
}

void TestPlayer::Kill() { TakeDamage(100000000, nullptr, false, false, nullptr, 1, true, false); }

// ---- The fixture.

namespace {
/// A stand-in monster drawn as a red disc (for the battle's picture).
void BuildMonster(platform::GameObject& root) {
    auto* look = root.AddComponent<platform::ShapeRenderer2D>();
    look->kind = platform::ShapeKind2D::Circle;
    look->size = {40, 40};
    look->color = {0.85f, 0.2f, 0.2f, 1};
    root.AddComponent<TestMonster>();
}
} // namespace

void DirectorFixture::SetUp() {
    RegisterEffectKinds();
    DataHooks::Install();
    platform::EngineOptions o;
    o.headless = true;
    o.headlessFrameSeconds = FRAME;
    platform::Engine::Init(o);
    // The physics step is as long as a frame, so both advance by the same 0.02 s.
    platform::Time::SetFixedDeltaTime(FRAME);
    platform::Physics2D::RegisterComponentTypes();
    platform::Graphics::RegisterComponentTypes();
    platform::ui::ViewAssets::RegisterComponentTypes();
    UnitComponents::RegisterTypes();
    if (ShippedBodies()) {
        // As the start-up wiring does: the combat pieces' hooks before any content is read,
        // then their component names and templates.
        ProjectileServices::Install();
        MapServices::Install();
        PlayerServices::Install();
        platform::Effects::RegisterComponentTypes();
        platform::AudioSource::RegisterComponentTypes();
        ProjectileServices::RegisterTypes();
        MapServices::RegisterTypes();
        PlayerServices::RegisterTemplates();
        MonsterComponents::RegisterTypes();
    }
    DirectorServices::RegisterTypes();
    DirectorServices::Install();
    // The same seed before each test makes its random rolls repeatable; a derived fixture picks
    // others by overriding Seed.
    platform::Random::InitState(Seed());
    platform::Screen::SetResolution(640, 1136);

    platform::SceneManager::RegisterScene("Menu", 2, [](platform::Scene) {});
    platform::SceneManager::LoadScene("Menu");
    platform::GameObject* services = platform::GameObject::Create("Services");
    // The services have to outlive the scene they are made in, because LoadBattle replaces it.
    platform::Object::DontDestroyOnLoad(services);
    services->AddComponent<UpdateManager>();
    services->AddComponent<UIManagers>();
    save = std::make_unique<SaveManager>();
    // A fatal failure in SetUp also keeps GoogleTest from running the test body.
    ASSERT_TRUE(save->Awake());
    content = GameData::Instance();
    ASSERT_NE(content, nullptr);
    // Comes after the content is there, because the template paths to register are read from it.
    if (!ShippedBodies()) RegisterBodies();

    UIServices& ui = UIServices::Get();
    ui.ReportEvent = [this](const std::string& name, const std::string&) { events.push_back(name); };
    // The ad is over before the call returns: shown runs first, then success or failure as
    // adSucceeds says. The request counts as accepted in both cases, and its style is kept for the
    // test to check.
    ui.ShowAD = [this](int style, std::function<void()> success, std::function<void()> failure,
                       std::function<void()> shown) {
        ads.push_back(style);
        if (shown) shown();
        if (adSucceeds && success) success();
        else if (!adSucceeds && failure) failure();
        return true;
    };
    // A fixed answer whatever the arguments, so nothing built from it differs between runs.
    ui.GetRondomCharacters = [](int, int) { return std::string("1700000000abcde"); };
    NewRun(0);
    Frames(1);
}

void DirectorFixture::TearDown() {
    // The static run pointer would carry over into the next test, so it is cleared before the save
    // goes.
    RunData::SetIns(nullptr);
    save.reset();
}

void DirectorFixture::RegisterBodies() {
    // Every unit template the content names gets a stand-in monster.
    std::set<std::string> paths{"units/TestMonster", "units/TestTree"};
    auto add = [&paths](const std::shared_ptr<MonsterSettings>& m) {
        if (m && m->Settings && !m->Settings->TemplatePath.empty()) paths.insert(m->Settings->TemplatePath);
    };
    for (const auto& m : content->AllMonsters) add(m);
    for (const auto& m : content->EndlessEnemy) add(m);
    for (const auto& m : ItemService::ins().Elites()) add(m);
    for (const std::string& path : paths) platform::Templates::Register(path, BuildMonster);
    // The content may leave the player's template unnamed; the body is then registered under the
    // default path.
    const std::string player = content->LocalPlayerTemplate.empty() ? "units/Player" : content->LocalPlayerTemplate;
    platform::Templates::Register(player, [](platform::GameObject& root) { root.AddComponent<TestPlayer>(); });
}

// Can be called again within a test to start over. The run is reset before anything is added to
// it, and the level is used as an index into the difficulties without a check, so it has to be in
// range.
void DirectorFixture::NewRun(int level) {
    ServerGameConfig::ins().EnterMode(ServerGameConfig::GameMode::Single, false, false);
    auto me = PlayerManager::ins().InitMyPlayer();
    ASSERT_TRUE(me && me->RunData);
    RunData::SetIns(nullptr);
    RunData& run = *me->RunData;
    run.Reset(false);
    run.ApplyWeaponSelectionBack();
    auto character = content->AllCharacter.front();
    run.AddCharacter(character);
    me->Card = character;
    auto difficulty = content->AllDifficulty[static_cast<size_t>(level)];
    run.SetDifficulty(difficulty);
    // Takes the first unlocked weapon of level 1 and stops there; if the content has none, the run
    // starts without a weapon.
    for (const auto& w : content->AllWeapon)
        if (w && w->Level() == 1 && !w->IsLock()) {
            run.AddWeapon(w, true);
            break;
        }
    run.AddStartingItem();
    run.InitElitesSpawn(10, 0.4f);
    // The wave numbers are static and would otherwise keep the values of an earlier run.
    RunData::GameWave = 0;
    RunData::NumberofWaves = difficulty->MaxWave;
}

SpawnZone* DirectorFixture::MakeArena(std::vector<Vector2> points) {
    if (points.empty()) points = {{-1000, -700}, {1000, -700}, {1000, 700}, {-1000, 700}};
    platform::GameObject* go = platform::GameObject::Create("Arena");
    auto* outline = go->AddComponent<platform::PolygonCollider2D>();
    // A trigger reports overlaps without pushing, so the outline does not hold bodies back like a
    // wall.
    outline->SetIsTrigger(true);
    outline->SetPoints(points);
    SpawnZone* zone = go->AddComponent<SpawnZone>();
    zone->ArenaOutline = outline;
    zone->TakeOutline();
    Frames(1);
    return zone;
}

EntitySpawnerManager* DirectorFixture::MakeSpawner() {
    auto* spawner = platform::GameObject::Create("Spawner")->AddComponent<EntitySpawnerManager>();
    spawner->EntityBirthTemplate = DirectorServices::BIRTH_TEMPLATE;
    // Set before the frame below, so the spawner's first frame already runs in a match being
    // played. The state is static and stays until something changes it.
    GameManager::SetMatchState(MatchState::Playing);
    Frames(1);
    return spawner;
}

std::shared_ptr<UnitStats> DirectorFixture::Stats(const std::string& path, int health, int coins) {
    // A path that already has a template keeps it, so a test can register a body of its own first.
    if (!platform::Templates::Has(path)) platform::Templates::Register(path, BuildMonster);
    auto s = std::make_shared<UnitStats>();
    s->TemplatePath = path;
    s->Health = health;
    // No growth per wave, so the health stays the number the test gave.
    s->HealthIncreaseEachWave = 0;
    s->CoinsDropped = coins;
    return s;
}

WaveGroupData DirectorFixture::Group(std::shared_ptr<UnitStats> stats, int minNumber, int maxNumber, EntityType type) {
    auto monster = std::make_shared<MonsterSettings>();
    monster->Settings = std::move(stats);
    auto entry = std::make_shared<WaveUnitData>();
    entry->UnitType = type;
    entry->min_number = minNumber;
    entry->max_number = maxNumber;
    entry->UnitData = monster;
    WaveGroupData g;
    g.wave_units_data.push_back(entry);
    g.repeating = 0;
    return g;
}

// The wiring goes in first, as it supplies the builder of the scene loaded next. A failed ASSERT
// leaves this function but not the test, so callers check the player or the controller before
// using them.
void DirectorFixture::LoadBattle() {
    BattleWiring::Install();
    platform::SceneManager::LoadScene("GameLevel");
    ASSERT_TRUE(StepUntil([this] { return BackpackShown(); }, 10)) << "the backpack did not open for the first wave";
}

Unit* DirectorFixture::PlayerUnit() const {
    GameManager* gm = Controller();
    return gm ? gm->LocalPlayer.get() : nullptr;
}

TestPlayer* DirectorFixture::Player() const {
    GameManager* gm = Controller();
    // Null with the shipped bodies, whose player is another class; PlayerUnit serves both.
    return gm ? dynamic_cast<TestPlayer*>(gm->LocalPlayer.get()) : nullptr;
}

bool DirectorFixture::BackpackShown() const {
    UIBackPack* backpack = UIBackPack::Instance();
    return backpack && backpack->IsShown();
}

void DirectorFixture::SteerTowardEnemies(float reach) {
    PlayerHooks::Get().MoveJoystickInput = [this, reach]() -> std::optional<Vector2> {
        Unit* me = PlayerUnit();
        EntitySpawnerManager* spawner = Spawner();
        // No value means there is no steering to give, while the zero vector further down is an
        // answer: stand still.
        if (!me || !spawner) return std::nullopt;
        const platform::Vector3 at = me->transform()->position();
        float best = 1e30f;
        Vector2 toward;
        for (Unit* u : spawner->GetllAllEnemies()) {
            if (!u || u->IsDead) continue;
            const platform::Vector3 p = u->transform()->position();
            const Vector2 d{p.x - at.x, p.y - at.y};
            if (d.sqrMagnitude() < best) {
                best = d.sqrMagnitude();
                toward = d;
            }
        }
        // A best still near its start value means no living enemy was found. The distances are
        // squared, so reach is squared too: with a reach of 200, an enemy at 150 gives 22500
        // against 40000 and the player stands, even if others are farther off. Beyond reach the
        // whole offset is returned, not a unit vector.
        if (best > 1e29f || best < reach * reach) return Vector2{};
        return toward;
    };
}

void DirectorFixture::PressStart() {
    UIBackPack* backpack = UIBackPack::Instance();
    ASSERT_NE(backpack, nullptr);
    // Calls the button's handler directly, without a pointer press, so the button's place on the
    // screen does not matter.
    backpack->OnClickStartGame();
}

int DirectorFixture::PlaceRowWeapons(int max) {
    UIBackPack* backpack = UIBackPack::Instance();
    if (!backpack || !backpack->Bag) return 0;
    auto centre = [](const platform::Component* c) {
        // Layout may be pending after a drag or a drop; forcing it makes the position current
        // within the same frame.
        platform::ui::Canvas::ForceUpdateCanvases();
        const platform::Vector3 p = platform::ui::RectTransform::Of(c)->position();
        return Vector2{p.x, p.y};
    };
    int placed = 0;
    for (UIDragItemView* piece : backpack->RowPieces()) {
        if (placed >= max) break;
        // Offers that are no weapons, have no cells or find no room are passed over and do not
        // count toward max.
        if (!piece->WeaponCard() || piece->Items().empty()) continue;
        const std::vector<UIBagItemView*> spot = backpack->Bag->FindFreeSpot(piece);
        if (spot.empty()) continue;
        const Vector2 press = centre(piece->Items().front());
        platform::ui::EventSystem::PointerDown(press);
        // Two small moves turn the press into a drag before anything is measured, since the piece
        // may shift under the pointer as it is lifted.
        platform::ui::EventSystem::PointerMove(press + Vector2{12, 0});
        platform::ui::EventSystem::PointerMove(press + Vector2{14, 0});
        // The pointer's offset from the piece's first cell once lifted. With the pointer at (114,
        // 50) and the cell at (114, 90) it is (0, -40); for a spot at (300, 500) the pointer must
        // end at (300, 460) to put the cell there.
        const Vector2 grip = press + Vector2{14, 0} - centre(piece->Items().front());
        const Vector2 end = centre(spot.front()) + grip;
        // Six even moves, the last exactly on the end point, so the grid sees the piece travel and
        // not jump.
        for (int i = 1; i <= 6; ++i) platform::ui::EventSystem::PointerMove(press + (end - press) * (static_cast<float>(i) / 6));
        platform::ui::EventSystem::PointerUp(end);
        // Gives the drop 0.4 s to settle before the next offer is measured.
        Frames(20);
        ++placed;
    }
    return placed;
}

void DirectorFixture::Frames(int n) { platform::Engine::StepFrames(n); }

// The condition is tested before the first step, so one that already holds costs no frame. It is
// also tested once more after the step that passes the limit, so a condition met on that last
// frame still returns true.
bool DirectorFixture::StepUntil(const std::function<bool()>& done, double limitSeconds) {
    const double end = platform::Time::realtimeSinceStartupAsDouble() + limitSeconds;
    while (!done()) {
        if (platform::Time::realtimeSinceStartupAsDouble() > end) return false;
        platform::Engine::Step();
    }
    return true;
}

void DirectorFixture::Seconds(double seconds) { platform::Engine::StepSeconds(seconds); }

} // namespace bagfire::test
