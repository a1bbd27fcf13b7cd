// Writing and reading an account-sized save document: a 900-entry integer array,
// a dozen smaller ones and a hundred nested records, as every save of the account
// does in full. Figures are printed, never asserted.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Log.h"
#include "platform/serial/Xml.h"

using namespace bagfire::platform;

namespace {

// Fields passes every member by reference together with its name, so one list can serve a visitor
// that writes the values and one that fills them in.
struct Piece {
    static constexpr const char* TypeName = "Piece";
    int Id = 0;
    std::string Name = "piece";
    float Power = 1.25f;
    std::vector<int> Levels = std::vector<int>(4, 0);
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Name", Name);
        v("Power", Power);
        v("Levels", Levels);
    }
};

struct AccountLike {
    static constexpr const char* TypeName = "AccountLike";
    std::vector<Piece> Pieces = std::vector<Piece>(100);
    std::vector<int> FundState = std::vector<int>(900, 0);
    // Twelve rows of twelve, so 144 integers, each with the value 3.
    std::vector<std::vector<int>> Small = std::vector<std::vector<int>>(12, std::vector<int>(12, 3));
    int Level = 1;
    bool ShowFrameRate = true;
    template <class V> void Fields(V& v) {
        v("Pieces", Pieces);
        v("FundState", FundState);
        v("Small", Small);
        v("Level", Level);
        v("ShowFrameRate", ShowFrameRate);
    }
};

// The record is built once, ahead of the loop, so the timing covers ToXml and the release of its
// string. The counter shows the size of the last document.
void BM_WriteAccountXml(benchmark::State& state) {
    AccountLike record;
    size_t bytes = 0;
    for (auto _ : state) {
        std::string text = ToXml(record);
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["document_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteAccountXml)->Unit(benchmark::kMicrosecond);

void BM_ReadAccountXml(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    std::string text = ToXml(AccountLike{});
    for (auto _ : state) {
        // A new record for each pass means no read starts from values left by the last one.
        // Building its 100 pieces and 900 integers therefore counts in the measured time.
        AccountLike record;
        benchmark::DoNotOptimize(FromXml(text, record));
    }
}
BENCHMARK(BM_ReadAccountXml)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
