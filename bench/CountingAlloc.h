#pragma once
// Counts every heap block a benchmark program takes: operator new (through
// tests/engine/support/CountingNew.h, whose operator new takes its blocks from malloc) and the C
// allocator's malloc, calloc, realloc and aligned forms, called by the C and C++ libraries,
// SQLite and our own stores alike. Glibc only: the replacements hand on to its __libc_ entry
// points. Include in exactly one source file of a program.
#include <atomic>
#include <cerrno>
#include <cstddef>

#include "tests/engine/support/CountingNew.h"

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace counting_alloc {
inline std::atomic<long> blocks{0};
inline thread_local long threadBlocks = 0;
// Blocks taken so far, by either route (an operator new counts once, as its malloc).
inline long taken() {
    return blocks.load(std::memory_order_relaxed);
}
// Those the calling thread took: a frame's own, without the HTTP client's transfers, which
// run on threads of their own.
inline long takenHere() {
    return threadBlocks;
}
inline void count() {
    blocks.fetch_add(1, std::memory_order_relaxed);
    ++threadBlocks;
}
}  // namespace counting_alloc

extern "C" void* malloc(size_t size) {
    counting_alloc::count();
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    counting_alloc::count();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size) {
    counting_alloc::count();
    return __libc_realloc(block, size);
}
extern "C" void* memalign(size_t alignment, size_t size) {
    counting_alloc::count();
    return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(size_t alignment, size_t size) {
    counting_alloc::count();
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, size_t alignment, size_t size) {
    counting_alloc::count();
    void* block = __libc_memalign(alignment, size);
    if (!block) return ENOMEM;
    *out = block;
    return 0;
}
