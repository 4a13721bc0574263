#pragma once
// Replaces the global operator new and delete with ones that count allocations, so a program
// can check that a stretch of work allocates nothing. Replacement functions may not be inline:
// include this header in exactly one source file of a program.
#include <atomic>
#include <cstdlib>
#include <new>

namespace counting_new {
inline std::atomic<long> allocations{0};
// Those of the calling thread only (a test with server or worker threads beside it).
inline thread_local long threadAllocations = 0;
}  // namespace counting_new

// Out of line: gcc would otherwise pair an inlined free with operator new and warn.
[[gnu::noinline]] void releaseBlock(void* p) noexcept {
    std::free(p);
}

void* operator new(std::size_t n) {
    counting_new::allocations.fetch_add(1, std::memory_order_relaxed);
    ++counting_new::threadAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    releaseBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
    releaseBlock(p);
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return operator new(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    releaseBlock(p);
}
// Over-aligned types (a cache-line-aligned entry or bullet) come through these, with or
// without nothrow.
void* operator new(std::size_t n, std::align_val_t align) {
    counting_new::allocations.fetch_add(1, std::memory_order_relaxed);
    ++counting_new::threadAllocations;
    const auto a = static_cast<std::size_t>(align);
    const std::size_t size = ((n ? n : 1) + a - 1) / a * a;  // aligned_alloc takes a multiple
    if (void* p = std::aligned_alloc(a, size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t align) {
    return operator new(n, align);
}
void operator delete(void* p, std::align_val_t) noexcept {
    releaseBlock(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    releaseBlock(p);
}
void* operator new(std::size_t n, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return operator new(n, align);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, std::align_val_t align, const std::nothrow_t&) noexcept {
    try {
        return operator new(n, align);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    releaseBlock(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    releaseBlock(p);
}
