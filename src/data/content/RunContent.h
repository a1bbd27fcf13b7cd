/*
 * Plain tuning records that start with usable defaults and show their fields to a visitor by name.
 * ProgressData and ProbabilityData wrap nested records, so a visitor must cope with objects and
 * vectors as well as plain numbers. HomeConfig and MinerConfig pair each tuning value with a
 * price.
 */
#pragma once
// The global enemy scaling, level probabilities and the home-base tuning rows.

#include <vector>

namespace bagfire {

struct EnemyScaling {
    float Health = 1;
    float Damage = 1;
    float Speed = 1;

    // The text keys are separate from the member names: renaming a member is harmless to stored
    // data as long as its key stays the same.
    template <class V>
    void Fields(V& v) {
        v("Health", Health);
        v("Damage", Damage);
        v("Speed", Speed);
    }
};

class ProgressData {
public:
    static constexpr const char* TypeName = "ProgressData";
    // The type is qualified because the member takes the same name; inside this class the plain
    // name then means the member.
    bagfire::EnemyScaling EnemyScaling;

    template <class V>
    void Fields(V& v) {
        v("EnemyScaling", EnemyScaling);
    }
};

struct LevelProbability {
    int Level = 0;
    std::vector<float> Probability;

    template <class V>
    void Fields(V& v) {
        v("Level", Level);
        v("Probability", Probability);
    }
};

class ProbabilityData {
public:
    // GetLevelProbability indexes this list by position, not by the Level inside an entry. A
    // negative index turns into a huge size_t, so at() throws std::out_of_range just as it does
    // past the end.
    std::vector<LevelProbability> LevelProbabilities;

    template <class V>
    void Fields(V& v) {
        v("LevelProbabilities", LevelProbabilities);
    }
    /// Entry i; an index outside the list is the caller's error (asserted in debug).
    const LevelProbability& GetLevelProbability(int i) const { return LevelProbabilities.at(static_cast<size_t>(i)); }
};

enum class MinerProp { Time = 0, Wood = 1, Miner = 2, Speed = 3, Cost = 4, Ignore = 5 };
// The values run in the order of the value and price pairs in HomeConfig, from HP at 0 to
// WaitEnemy at 5.
enum class HomeProp { HP = 0, AddHP = 1, Prop = 2, GoldRate = 3, Skip = 4, Wait = 5 };

// A field the visitor leaves alone keeps the default given here, so a partial row still yields a
// complete config.
class HomeConfig {
public:
    int HP = 20;
    int HPPrice = 5;
    float AddHP = 0.1f;
    int AddHPPrice = 10;
    int PropNum = 2;
    int PropPrice = 25;
    float GoldRate = 0.3f;
    int GoldRatePrice = 50;
    int SkipWave = 0;
    int SkipWavePrice = 150;
    float WaitEnemy = 10;
    int WaitEnemyPrice = 50;

    template <class V>
    void Fields(V& v) {
        v("HP", HP);
        v("HPPrice", HPPrice);
        v("AddHP", AddHP);
        v("AddHPPrice", AddHPPrice);
        v("PropNum", PropNum);
        v("PropPrice", PropPrice);
        v("GoldRate", GoldRate);
        v("GoldRatePrice", GoldRatePrice);
        v("SkipWave", SkipWave);
        v("SkipWavePrice", SkipWavePrice);
        v("WaitEnemy", WaitEnemy);
        v("WaitEnemyPrice", WaitEnemyPrice);
    }
};

// Laid out like HomeConfig, except that IgnoreEnemy is a switch, not an amount.
class MinerConfig {
public:
    float CollectTime = 7.5f;
    int CollectPrice = 3;
    int WoodNum = 0;
    int WoodPrice = 10;
    int MinerNum = 1;
    int MinerPrice = 10;
    float MoveSpeed = 200;
    int MoveSpeedPrice = 10;
    float AddNum = 1;
    int AddNumPrice = 20;
    bool IgnoreEnemy = false;
    int IgnorePrice = 5000;

    template <class V>
    void Fields(V& v) {
        v("CollectTime", CollectTime);
        v("CollectPrice", CollectPrice);
        v("WoodNum", WoodNum);
        v("WoodPrice", WoodPrice);
        v("MinerNum", MinerNum);
        v("MinerPrice", MinerPrice);
        v("MoveSpeed", MoveSpeed);
        v("MoveSpeedPrice", MoveSpeedPrice);
        v("AddNum", AddNum);
        v("AddNumPrice", AddNumPrice);
        v("IgnoreEnemy", IgnoreEnemy);
        v("IgnorePrice", IgnorePrice);
    }
};

} // namespace bagfire
