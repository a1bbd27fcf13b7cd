#pragma once
// Counts every heap allocation (by plain new) of the benchmark program that includes it, to see what a
// warm frame asks for. Include it in exactly one file of a program (each bench/*.cpp is a
// program of its own): it replaces the global allocation functions.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long long> g_allocations{0};
[[gnu::noinline]] inline void* Take(std::size_t n) { return std::malloc(n ? n : 1); }
[[gnu::noinline]] inline void Give(void* p) { std::free(p); }
/// Allocations made so far.
inline long long Allocations() { return g_allocations.load(); }
} // namespace bench

void* operator new(std::size_t n) {
    ++bench::g_allocations;
    if (void* p = bench::Take(n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { bench::Give(p); }
void operator delete(void* p, std::size_t) noexcept { bench::Give(p); }
