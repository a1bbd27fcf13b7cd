// Every monster and boss of the shipped content, made from its shipped template the
// way the spawner makes it: each is sent against a player standing still, makes its
// attack, is killed, goes back to its pool and comes out of it again for a second life.
// Bullet-like enemies and grass live in the projectile pool: they are fired and sown
// from it and go back to it.
#include "MonsterFixture.h"

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>

#include "combat/monsters/BulletEnemy.h"
#include "combat/monsters/MonsterTemplates.h"
#include "combat/monsters/PooledEnemies.h"
#include "data/content/UnitStats.h"
#include "platform/anim/ArmatureComponent.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Pictures.h"

namespace bagfire::test {
namespace {

using platform::Vector2;

/// The spawner's part: a pool of unit objects per template, taken back by an on-dead
/// action registered once when an object is made.
class ScenePools : public platform::Component {
public:
    // Each template path has a first-in, first-out queue, and monsters whose stats name the same
    // path share it. The tests keep one monster alive at a time, so the object that just died is
    // the next one handed out.
    std::map<std::string, std::deque<MonsterController*>> idle;
    int made = 0, returned = 0;

    // Reuses the longest idle monster of this template, or makes one if none waits. Returns null
    // if the template cannot be instantiated or carries no MonsterController, and then nothing is
    // counted or registered.
    MonsterController* Take(const std::shared_ptr<UnitStats>& stats) {
        auto& queue = idle[stats->TemplatePath];
        MonsterController* m = nullptr;
        if (!queue.empty()) {
            m = queue.front();
            queue.pop_front();
        } else {
            platform::GameObject* go = platform::Templates::Instantiate(stats->TemplatePath);
            m = go ? go->GetComponent<MonsterController>() : nullptr;
            if (!m) return nullptr;
            // Registered only here, because AllLives keeps the action through later calls to Init.
            // Adding it on every Take would queue the same monster twice on its next death, and
            // two callers could then hold one object.
            m->AddDeadAction(CombatCallback<Unit*>::Bind<&ScenePools::OnDied>(this), ListenerScope::AllLives);
            ++made;
        }
        // The stats go in before Init, which starts the life from them. A reused monster gets them
        // too, since monsters sharing a template can have different stats.
        m->Stats = stats;
        m->Init();
        return m;
    }
    // The downcast holds because Take registers this action on MonsterControllers alone. The queue
    // is found through the stats held at death, so they must still name the template the object
    // was made from.
    void OnDied(Unit* u) {
        auto* m = static_cast<MonsterController*>(u);
        idle[m->Stats->TemplatePath].push_back(m);
        ++returned;
    }
};

class ShippedMonstersTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        // This has to follow MonsterFixture::SetUp, which points the same hook at its own empty
        // GameData. Set any earlier, it would be overwritten and the attacks that look up a
        // monster by name would not see the shipped ones.
        RunHooks::Get().Content = [] { return GameData::Instance(); };
        UsePools();
        pools = platform::GameObject::Create("spawner")->AddComponent<ScenePools>();
        // Counts the rewards and closes the popup at once, so whatever waits for the closing goes
        // on without a user.
        MonsterHooks::Get().ShowRewardPopup = [this](const std::vector<GoodsItem>&, std::function<void()> closed) {
            ++rewards;
            if (closed) closed();
        };
        Frames(1);
    }
    void TearDown() override {
        RunHooks::Get().Content = {};
        MonsterFixture::TearDown();
    }

    /// Places a unit and lets the spawner drive it.
    void Place(MonsterController* m, Vector2 at) {
        m->transform()->SetPosition({at.x, at.y, 0});
        // The body has a position of its own, so it is moved together with the transform. A unit
        // without a body needs only the transform.
        if (auto* rb = m->Rigidbody()) rb->SetPosition(at);
        // A monster in its second life is still in the driver's list; adding it again would drive
        // it twice a frame.
        if (!Driven(m)) driver->units.emplace_back(m);
    }
    /// Frames until the monster's figure has played the "Shoot" frame event of an attack
    /// (the moment the attack lands), at most `seconds`; whether it did.
    bool AttackWithin(MonsterController* m, float seconds) {
        platform::ArmatureComponent* figure = m->ArmatureComponent();
        if (!figure) return false;
        int shots = 0;
        // The listener writes to the local counter by reference, so it must not be called after
        // this method returns. The subscription is therefore held in a local as well.
        platform::Subscription heard = figure->AddDBEventListener(
            platform::ArmatureEventType::FRAME_EVENT,
            [&shots](const std::string&, const platform::ArmatureEvent& e) { shots += e.name == "Shoot" ? 1 : 0; });
        // The counter is tested before each frame, so waiting stops at the first "Shoot", and one
        // heard in the very last frame still counts.
        for (int i = 0; i < static_cast<int>(seconds / FRAME) && shots == 0; ++i) Frames(1);
        return shots > 0;
    }

    ScenePools* pools = nullptr;
    int rewards = 0;
};

// Tells the kinds that live in the projectile pool from those ScenePools takes back. A null
// pointer gives false, as dynamic_cast passes null through.
bool IsPooledKind(const MonsterController* m) {
    return dynamic_cast<const BulletEnemy*>(m) || dynamic_cast<const Grass*>(m);
}

TEST_F(ShippedMonstersTest, EveryMonsterOfTheContentHasAShippedTemplateOfItsKind) {
    std::shared_ptr<GameData> data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    const std::vector<std::string> names = MonsterTemplates::MonsterTemplateNames();
    int monsters = 0, bosses = 0;
    for (const auto& settings : data->AllMonsters) {
        ASSERT_TRUE(settings && settings->Settings);
        const std::string& path = settings->Settings->TemplatePath;
        if (path == "units/Neutral_Tree") continue;  // a neutral tree, not a monster
        EXPECT_NE(std::find(names.begin(), names.end(), path), names.end()) << settings->Name << ": " << path;
        platform::GameObject* go = platform::Templates::Instantiate(path);
        ASSERT_NE(go, nullptr) << path;
        auto* m = go->GetComponent<MonsterController>();
        ASSERT_NE(m, nullptr) << path;
        EXPECT_NE(m->ArmatureAnimation(), nullptr) << path << " has a figure";
        // The conditional yields the counter itself, so the increment lands on the chosen one.
        // Whatever is not a boss counts as a monster, bullet-like enemies and grass included.
        ++(m->GetEntityType() == EntityType::BOSS ? bosses : monsters);
        platform::Object::Destroy(go);
    }
    // The boss count is exact while the monster count is a minimum, so a new monster in the
    // content passes but a new boss needs this number changed.
    EXPECT_EQ(bosses, 8) << "one of every boss kind";
    EXPECT_GE(monsters, 22);
    // Every shot the monsters fire has its template.
    for (const std::string& shot : MonsterTemplates::EnemyProjectileNames())
        EXPECT_TRUE(platform::Templates::Has(shot)) << shot;
}

TEST_F(ShippedMonstersTest, EveryShippedMonsterIsDrawnWithItsOwnPicture) {
    // Every monster and boss in rows across a view of 2489 × 1400 world units, standing still.
    platform::Camera* camera = MakeCamera();
    // The orthographic size is half the view's height: 700 gives 1400 units, and 1400 × 1280 / 720
    // gives the width of about 2489.
    camera->SetOrthographicSize(700);
    // The player stands at the origin, between the second row's columns at x −165 and 140, where
    // its figure could be mistaken for a neighbour's.
    player->gameObject()->SetActive(false);
    struct Shown {
        MonsterController* monster;
        std::string name;
    };
    std::vector<Shown> shown;
    for (const auto& settings : GameData::Instance()->AllMonsters) {
        const std::shared_ptr<UnitStats>& stats = settings->Settings;
        if (stats->TemplatePath == "units/Neutral_Tree") continue;
        platform::GameObject* go = platform::Templates::Instantiate(stats->TemplatePath);
        ASSERT_NE(go, nullptr) << stats->TemplatePath;
        auto* m = go->GetComponent<MonsterController>();
        m->Stats = stats;
        // The monster is set up but not handed to the driver, so it keeps its place in the grid.
        m->Init();
        const int i = static_cast<int>(shown.size());
        // Eight to a row: index 9 is column 1 of row 1, at (−775, 50). The fourth row lies at y
        // −610 and a fifth would lie at −940, below the view's edge at −700, so the grid has room
        // for 32 monsters.
        const Vector2 at(-1080.0f + 305.0f * static_cast<float>(i % 8), 380.0f - 330.0f * static_cast<float>(i / 8));
        m->transform()->SetPosition({at.x, at.y, 0});
        if (auto* rb = m->Rigidbody()) rb->SetPosition(at);
        platform::ArmatureComponent* figure = m->ArmatureComponent();
        ASSERT_NE(figure, nullptr) << settings->Name;
        EXPECT_FALSE(figure->pictureName().empty()) << settings->Name << " is drawn as shapes";
        EXPECT_TRUE(platform::Pictures::Exists(figure->pictureName())) << settings->Name << ": " << figure->pictureName();
        shown.push_back({m, settings->Name});
    }
    Frames(3);
    auto image = platform::Graphics::Capture(1280, 720);
    ASSERT_NE(image, nullptr);
    if (const char* dir = std::getenv("BAGFIRE_SCREENSHOT_DIR")) {
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(platform::Graphics::SaveScreenshot(std::string(dir) + "/monsters.png", 1280, 720));
    }
    // The corner pixel serves as the background colour, so no figure may reach it.
    const platform::Color32 background = image->GetPixel(2, 2);
    for (const Shown& s : shown) {
        // Just above its foot: its own body, never the background nor the missing-picture check.
        const platform::Vector3 vp = camera->WorldToViewportPoint(s.monster->transform()->position());
        const int x = static_cast<int>(vp.x * 1280.0f);
        // Viewport y grows upwards and image rows grow downwards, hence the 1 − y. For the first
        // monster, at (−1080, 380), vp.y is 1080 / 1400 = 0.771, which puts its foot in row 164.
        const int foot = static_cast<int>((1.0f - vp.y) * 720.0f);
        int body = 0, magenta = 0;
        for (int y = foot - 14; y < foot - 2; ++y)
            for (int dx = -3; dx <= 3; ++dx) {
                const platform::Color32 c = image->GetPixel(x + dx, y);
                body += (c.r != background.r || c.g != background.g || c.b != background.b) ? 1 : 0;
                magenta += (c.r > 200 && c.g < 60 && c.b > 200) ? 1 : 0;
            }
        // The sample is 12 rows of 7 pixels, 84 in all, so about half must differ from the
        // background. A single magenta pixel is enough to fail the next check.
        EXPECT_GT(body, 40) << s.name << " shows its figure";
        EXPECT_EQ(magenta, 0) << s.name << " has a picture of its own";
    }
}

TEST_F(ShippedMonstersTest, EachShippedMonsterAttacksAStandingPlayerDiesAndComesBackFromItsPool) {
    std::shared_ptr<GameData> data = GameData::Instance();
    ASSERT_NE(data, nullptr);
    int checked = 0;
    for (const auto& settings : data->AllMonsters) {
        const std::shared_ptr<UnitStats>& stats = settings->Settings;
        if (stats->TemplatePath == "units/Neutral_Tree") continue;
        SCOPED_TRACE(settings->Name);
        platform::GameObject* probe = platform::Templates::Instantiate(stats->TemplatePath);
        ASSERT_NE(probe, nullptr);
        // A throwaway instance tells the kind, because the two kinds are taken from different
        // pools.
        const bool pooled = IsPooledKind(probe->GetComponent<MonsterController>());
        platform::Object::Destroy(probe);
        Frames(1);

        if (pooled) {
            // Fired or sown from the projectile pool, as the attacks do.
            const int live = pool->LiveEnemyCount();
            MonsterController* m = PooledEnemies::Spawn(stats, {0, 250});
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(pool->LiveEnemyCount(), live + 1);
            if (auto* bullet = dynamic_cast<BulletEnemy*>(m)) {
                const int before = PlayerDamage();
                // The bullet starts 250 above the player and flies down at 400, so it arrives
                // after about 0.6 s, well within the 60 frames.
                bullet->InitData(400, {0, -1});
                Frames(60);
                EXPECT_GT(PlayerDamage(), before) << "the bullet hit the player";
                EXPECT_TRUE(bullet->IsDead);
            } else {
                Frames(5);
                m->Die(player, {}, false);
            }
            EXPECT_EQ(pool->LiveEnemyCount(), live) << "back in the projectile pool";
            MonsterController* again = PooledEnemies::Spawn(stats, {0, 250});
            EXPECT_EQ(again, m) << "and out of it again";
            again->Die(nullptr, {}, true);
            ++checked;
            continue;
        }

        // The counter runs on over the whole loop, so each monster is measured against its own
        // starting value.
        const int returnedBefore = pools->returned;
        MonsterController* m = pools->Take(stats);
        ASSERT_NE(m, nullptr);
        Place(m, {250, 0});
        EXPECT_TRUE(AttackWithin(m, 20)) << "its attack landed within 20 s";
        if (!m->IsDead) m->Die(player, {}, false);  // an egg dies as it hatches
        Frames(60);
        EXPECT_EQ(pools->returned, returnedBefore + 1) << "its on-dead action took it back";
        EXPECT_FALSE(m->gameObject()->activeSelf());

        MonsterController* again = pools->Take(stats);
        EXPECT_EQ(again, m) << "the pool hands the same object out again";
        Place(again, {250, 0});
        EXPECT_FALSE(again->IsDead);
        EXPECT_EQ(again->CurrentStats.health, again->MaxStats.health);
        Frames(30);
        // This death has no killer, whereas the first was credited to the player; the single
        // reward expected at the end covers both lives.
        again->Die(nullptr, {}, true);
        Frames(60);
        EXPECT_EQ(pools->returned, returnedBefore + 2);
        ++checked;
    }
    // Without a minimum, a content with few or no monsters would pass with hardly anything
    // checked.
    EXPECT_GE(checked, 30);
    EXPECT_EQ(rewards, 1) << "the frost wyrm's first kill by the player";
    EXPECT_GT(PlayerDamage(), 0);
}

} // namespace
} // namespace bagfire::test
