#pragma once
// Counts every heap allocation (by plain new) of the benchmark program that includes it, to see what a
// warm frame asks for. Include it in exactly one file of a program (each bench/*.cpp is a
// program of its own): it replaces the global allocation functions.
//
// While tracing is on (TraceAllocations(true)), each allocation's call stack is also
// counted, in a fixed table so that the tracing itself allocates nothing; PrintAllocationSites
// then names the busiest stacks (through addr2line), to find what a frame still allocates.

#include <dlfcn.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace bench {
inline std::atomic<long long> g_allocations{0};

/// One call stack that allocated while tracing, and how often.
struct AllocationSite {
    uint64_t key = 0;
    long long count = 0;
    long long bytes = 0;
    int depth = 0;
    void* frames[20] = {};
};
constexpr int SITE_SLOTS = 4096;
inline AllocationSite g_sites[SITE_SLOTS];
inline bool g_tracing = false;
inline thread_local bool t_inTrace = false;

inline void NoteSite(std::size_t n) {
    if (!g_tracing || t_inTrace) return;
    t_inTrace = true;
    void* frames[24];
    const int depth = backtrace(frames, 24);
    // Frames 0-1 are this function and operator new.
    const int first = std::min(depth, 2);
    uint64_t key = 1469598103934665603ull;
    for (int i = first; i < depth; ++i) {
        key ^= reinterpret_cast<uintptr_t>(frames[i]);
        key *= 1099511628211ull;
    }
    for (int probe = 0; probe < SITE_SLOTS; ++probe) {
        AllocationSite& s = g_sites[(key + static_cast<uint64_t>(probe)) % SITE_SLOTS];
        if (s.count == 0) {
            s.key = key;
            s.depth = std::min(depth - first, 20);
            for (int i = 0; i < s.depth; ++i) s.frames[i] = frames[first + i];
        }
        if (s.key == key) {
            ++s.count;
            s.bytes += static_cast<long long>(n);
            break;
        }
    }
    t_inTrace = false;
}

[[gnu::noinline]] inline void* Take(std::size_t n) {
    NoteSite(n);
    return std::malloc(n ? n : 1);
}
[[gnu::noinline]] inline void Give(void* p) { std::free(p); }
/// Allocations made so far.
inline long long Allocations() { return g_allocations.load(); }

/// Starts or stops counting the call stacks of allocations (single-threaded use).
inline void TraceAllocations(bool on) {
    if (on) {
        void* warm[4];
        backtrace(warm, 4);  // the first call loads the unwinder, which allocates
    }
    g_tracing = on;
}

/// Prints the `top` call stacks that allocated most often while tracing (per `frames`
/// frames), each frame named by addr2line, and clears the table.
inline void PrintAllocationSites(int top, int frames) {
    g_tracing = false;
    static AllocationSite* order[SITE_SLOTS];
    int n = 0;
    for (AllocationSite& s : g_sites)
        if (s.count > 0) order[n++] = &s;
    std::sort(order, order + n, [](const AllocationSite* a, const AllocationSite* b) { return a->count > b->count; });
    n = std::min(n, top);
    // Addresses as offsets in the program (it is position independent), all sites in one
    // addr2line call; frames in the C and C++ libraries are left out.
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&PrintAllocationSites), &self);
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) std::strcpy(exe, "/proc/self/exe");
    char list[] = "/tmp/bench_alloc_sites_XXXXXX";
    const int fd = mkstemp(list);
    FILE* addresses = fd >= 0 ? fdopen(fd, "w") : nullptr;
    int perSite[SITE_SLOTS] = {};
    for (int i = 0; i < n && addresses; ++i)
        for (int f = 0; f < order[i]->depth; ++f) {
            Dl_info info{};
            if (!dladdr(order[i]->frames[f], &info) || info.dli_fbase != self.dli_fbase) continue;
            std::fprintf(addresses, "0x%zx\n",
                         static_cast<size_t>(static_cast<char*>(order[i]->frames[f]) - static_cast<char*>(info.dli_fbase) - 1));
            ++perSite[i];
        }
    if (addresses) std::fclose(addresses);
    const std::string cmd = std::string("addr2line -C -f -i -p -e '") + exe + "' < " + list;
    std::fflush(stdout);
    FILE* names = popen(cmd.c_str(), "r");
    // Whole lines, however long (template names run to thousands of characters).
    char* line = nullptr;
    size_t capacity = 0;
    bool pending = false;  // a line read ahead: the first of the next address
    std::printf("allocation sites (the %d busiest):\n", n);
    for (int i = 0; i < n; ++i) {
        std::printf("  %.2f per frame, %lld bytes each:\n", static_cast<double>(order[i]->count) / std::max(1, frames),
                    order[i]->bytes / std::max(1LL, order[i]->count));
        for (int a = 0; a < perSite[i] && names;) {
            if (!pending && getline(&line, &capacity, names) < 0) break;
            pending = false;
            std::printf("    %s", line);
            // Inlined callers of this address follow on lines of their own.
            while (getline(&line, &capacity, names) >= 0) {
                if (std::strstr(line, " (inlined by) ") != line) {
                    pending = true;
                    break;
                }
                std::printf("    %s", line);
            }
            ++a;
        }
    }
    if (names) pclose(names);
    std::free(line);
    std::remove(list);
    for (AllocationSite& s : g_sites) s = AllocationSite{};
}
} // namespace bench

void* operator new(std::size_t n) {
    ++bench::g_allocations;
    if (void* p = bench::Take(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { bench::Give(p); }
void operator delete(void* p, std::size_t) noexcept { bench::Give(p); }
