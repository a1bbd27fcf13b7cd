#pragma once
// A difficulty: its waves, enemy scaling and map.

#include <memory>
#include <string>
#include <vector>

#include "data/content/CardBase.h"
#include "platform/core/Math.h"

namespace bagfire {

class WaveData;

class DifficultyCard : public CardBase {
public:
    struct MapInfor {
        std::string IconName;
        std::string MapAssetName;
        std::string AnimName;
        std::vector<std::string> BGMPaths;
        platform::Color MapColor;

        template <class V>
        void Fields(V& v) {
            v("IconName", IconName);
            v("MapAssetName", MapAssetName);
            v("AnimName", AnimName);
            v("BGMPaths", BGMPaths);
            v("MapColor", MapColor);
        }
    };

    int DifficultyLevel = 0;
    std::vector<int> LevelTime;
    int MaxEnemies = 100;
    int MaxWave = 20;
    int EnemyHPIncrease = 1;
    int EnemyHPEachWaveIncrease = 1;
    int BossHPIncrease = 1;
    int BossHPEachWaveIncrease = 1;
    float DropChance = 0;
    std::vector<float> DropEquipChances;
    std::vector<float> EliteDropChance;
    std::vector<float> EliteDropEquipChances;
    MapInfor DifficultyMapInfor;
    std::string WaveDataIds;
    std::vector<std::shared_ptr<WaveData>> AllWaveData;
    float AddExp = 0;
    /// Run-time cap on enemies alive at once; the wave clock rewrites it in endless waves.
    int CurMaxEnemies = 100;

    template <class V>
    void Fields(V& v) {
        CardBase::Fields(v);
        v("DifficultyLevel", DifficultyLevel);
        v("LevelTime", LevelTime);
        v("MaxEnemies", MaxEnemies);
        v("MaxWave", MaxWave);
        v("EnemyHPIncrease", EnemyHPIncrease);
        v("EnemyHPEachWaveIncrease", EnemyHPEachWaveIncrease);
        v("BossHPIncrease", BossHPIncrease);
        v("BossHPEachWaveIncrease", BossHPEachWaveIncrease);
        v("DropChance", DropChance);
        v("DropEquipChances", DropEquipChances);
        v("EliteDropChance", EliteDropChance);
        v("EliteDropEquipChances", EliteDropEquipChances);
        v("DifficultyMapInfor", DifficultyMapInfor);
        v("WaveDataIds", WaveDataIds);
        v("AllWaveData", AllWaveData);
        v("AddExp", AddExp);
        v("CurMaxEnemies", CurMaxEnemies);
    }

    const char* KindName() const override { return "DifficultyCard"; }
    int Level() const override { return DifficultyLevel; }
    bool IsLock() const override;
    /// False for the first difficulty; otherwise whether the best wave of the
    /// previous difficulty reached that difficulty's MaxWave.
    bool CheckPreLevelPass() const;
    /// Duration of a zero-based wave in seconds (20 past the end of LevelTime).
    int GetLevelTime(int wave) const;

    /// Puts the run-time cap back to its authored value (a new run starts).
    void ResetRunValues() { CurMaxEnemies = m_authoredCurMaxEnemies; }
    /// Remembers the authored cap (the loader calls it once).
    void KeepAuthoredValues() { m_authoredCurMaxEnemies = CurMaxEnemies; }

private:
    int m_authoredCurMaxEnemies = 100;
};

} // namespace bagfire
