// Cost of one account save: the whole document is serialised and committed on every
// logical change (a purchase, a reward, an upgrade), so it must stay well inside a frame.
#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"

using namespace bagfire;

namespace {
void FillAccount(PlayerSave& s, int pieces) {
    for (int i = 0; i < pieces; ++i) {
        EquipData piece;
        piece.Id = i + 1;
        piece.CardNumber = 20000 + i;
        piece.Level = i % 10;
        piece.ExtraEffects = {{"stat_luck", 25}, {"stat_lifesteal", 6}};
        s.EquipDatas.push_back(std::make_shared<EquipData>(piece));
    }
    for (int i = 0; i < 40; ++i) s.GoodsDatas.emplace_back(i);
}

void BM_SerializeAccount(benchmark::State& state) {
    PlayerSave s;
    FillAccount(s, static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::Serialize(s));
}
BENCHMARK(BM_SerializeAccount)->Arg(10)->Arg(100);

void BM_LoadAccount(benchmark::State& state) {
    PlayerSave s;
    FillAccount(s, static_cast<int>(state.range(0)));
    const std::string text = SaveManager::Serialize(s);
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::DeserializePlayerSave(text));
}
BENCHMARK(BM_LoadAccount)->Arg(10)->Arg(100);

void BM_SaveAccountToDisk(benchmark::State& state) {
    platform::Log::SetConsoleEnabled(false);
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("bagfire-bench-save-" + std::to_string(rd()));
    platform::PlayerPrefs::OpenDataDir(dir.string());
    SaveManager sm;
    sm.Awake();
    FillAccount(sm.state, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sm.state.GoldsNumber += 1;
        benchmark::DoNotOptimize(sm.Save());
    }
    platform::PlayerPrefs::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SaveAccountToDisk)->Arg(100)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
