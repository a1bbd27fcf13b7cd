// Cost of one account save: the whole document is serialised, written to the preference
// store and durably committed on every logical change (a purchase, a reward, an upgrade),
// so it must stay well inside a frame. Target: a median of at most 0.5 ms with 100 pieces.
// The account is a real one: a new player's save as the save manager makes it, with its
// pieces made through the save manager from the shipped equipment cards.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "data/content/ContentDatabase.h"
#include "data/content/EquipCard.h"
#include "data/content/GameData.h"
#include "data/save/SaveManager.h"
#include "platform/core/Log.h"
#include "platform/store/PlayerPrefs.h"
#include "run/effects/EffectKinds.h"

using namespace bagfire;

namespace {

/// A temporary profile folder with a new player's account holding `pieces` pieces.
class Account {
public:
    explicit Account(int pieces) {
        platform::Log::SetConsoleEnabled(false);
        static const bool kinds = [] {
            RegisterEffectKinds();
            return true;
        }();
        (void)kinds;
        std::random_device rd;
        m_dir = std::filesystem::temp_directory_path() / ("bagfire-bench-save-" + std::to_string(rd()));
        platform::PlayerPrefs::OpenDataDir(m_dir.string());
        manager.Awake();  // a new account: the save manager's own start values
        auto content = GameData::Instance();
        if (!content || content->AllEquips.empty()) return;
        for (int i = 0; i < pieces; ++i) {
            const auto& card = content->AllEquips[static_cast<size_t>(i) % content->AllEquips.size()];
            if (EquipData* piece = card ? manager.CreateEquip(*card) : nullptr) piece->Level = i % 10;
        }
        manager.ClearTempEquipDatas();  // the drops of a run do not outlive it
        manager.Save();
        platform::PlayerPrefs::Save();
    }
    ~Account() {
        platform::PlayerPrefs::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    SaveManager manager;

private:
    std::filesystem::path m_dir;
};

void BM_SerializeAccount(benchmark::State& state) {
    Account account(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::Serialize(account.manager.state));
    state.counters["pieces"] = static_cast<double>(account.manager.state.EquipDatas.size());
}
BENCHMARK(BM_SerializeAccount)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_LoadAccount(benchmark::State& state) {
    Account account(static_cast<int>(state.range(0)));
    const std::string text = SaveManager::Serialize(account.manager.state);
    for (auto _ : state) benchmark::DoNotOptimize(SaveManager::DeserializePlayerSave(text));
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LoadAccount)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

/// One save as the game makes it: the document written and the store committed to disk.
/// Each save is timed on its own: the median is the figure (a disk commit now and then
/// waits on the device, which a mean would smear over every save).
void BM_SaveAccountDurably(benchmark::State& state) {
    Account account(static_cast<int>(state.range(0)));
    std::vector<double> micros;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        account.manager.state.GoldsNumber += 1;
        benchmark::DoNotOptimize(account.manager.Save());
        benchmark::DoNotOptimize(platform::PlayerPrefs::Save());
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        micros.push_back(seconds * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
    state.counters["pieces"] = static_cast<double>(account.manager.state.EquipDatas.size());
}
BENCHMARK(BM_SaveAccountDurably)->Arg(100)->Arg(200)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
