// A durable write of a 100 kB text to the preference store: one SetString and the
// Save that commits it to disk. Target: under 1 ms median. Figures are printed,
// never asserted.
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

using namespace bagfire::platform;
namespace fs = std::filesystem;

namespace {

struct TempStore {
    std::string dir;
    std::unique_ptr<PreferenceStore> store;
    TempStore() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string that it
        // can change; dir then copies the finished path.
        std::string pattern = (fs::temp_directory_path() / "bagfire-bench-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        store = PreferenceStore::Open(dir + "/bench.db");
    }
    ~TempStore() {
        // Members are destroyed only after this body ends, so the store is released by hand before
        // its folder is deleted. The error_code overload reports a failed removal without throwing
        // a filesystem error out of the destructor.
        store.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Sorts the caller's samples in place and picks by index: with 200 samples the median is entry 100
// and the p99 entry 198. With no samples it adds no counters.
void ReportMedian(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void BM_DurableWrite100kB(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    TempStore temp;
    std::string text(100 * 1024, 'a');
    std::vector<double> micros;
    int round = 0;
    for (auto _ : state) {
        // The flip turns 'a' into a backquote and, 1000 rounds later, back again, so each text
        // differs from the one before. It happens before the clock starts.
        text[static_cast<size_t>(round++ % 1000)] ^= 1;  // a different value every time
        auto start = std::chrono::steady_clock::now();
        temp.store->SetString("save", text);
        bool ok = temp.store->Save();
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ok);
        double us = std::chrono::duration<double, std::micro>(end - start).count();
        micros.push_back(us);
        // Manual time is given in seconds, so 1500 microseconds are passed as 0.0015.
        state.SetIterationTime(us / 1e6);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    ReportMedian(state, micros);
}
BENCHMARK(BM_DurableWrite100kB)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_SmallIntWriteAndSave(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    TempStore temp;
    int value = 0;
    for (auto _ : state) {
        // Counting up gives each Save a changed value to commit.
        temp.store->SetInt("counter", ++value);
        benchmark::DoNotOptimize(temp.store->Save());
    }
}
BENCHMARK(BM_SmallIntWriteAndSave)->Unit(benchmark::kMicrosecond);

void BM_ReadInt(benchmark::State& state) {
    TempStore temp;
    // Set and saved once before the loop, so only GetInt is timed.
    temp.store->SetInt("counter", 5);
    temp.store->Save();
    for (auto _ : state) benchmark::DoNotOptimize(temp.store->GetInt("counter"));
}
BENCHMARK(BM_ReadInt);

} // namespace

BENCHMARK_MAIN();
