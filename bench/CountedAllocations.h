#pragma once

// Counts every heap allocation of the process, so a benchmark can say whether
// a steady state allocates at all. Include it in one source file of a
// benchmark binary: it replaces the global allocation functions.

#include <cstddef>
#include <cstdlib>
#include <new>

namespace counted_allocations {

inline std::size_t allocations = 0;

inline void* allocate(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

}  // namespace counted_allocations

void* operator new(std::size_t size) { return counted_allocations::allocate(size); }
void* operator new[](std::size_t size) { return counted_allocations::allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
