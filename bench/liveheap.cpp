// The C library's allocator wrapped so that every block is counted when it is
// handed out and when it comes back. Unlike the allocator's own statistics,
// the count is blind to blocks kept in its per-thread caches and to
// fragmentation, so a flat count means the program holds no more memory,
// whatever the allocator does with its pages.
//
// glibc lets a program replace malloc and friends, and calls the replacement
// from inside the library too; these forward to its own implementation.
#include "liveheap.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

extern "C" {
void *__libc_malloc(size_t size);
void __libc_free(void *block);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void *__libc_valloc(size_t size);
void *__libc_pvalloc(size_t size);
}

namespace {

// Qt may allocate on its worker threads.
std::atomic<long long> liveBytes{0};
std::atomic<long long> liveBlocks{0};

void *counted(void *block) {
    if (block) {
        liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(block)),
                            std::memory_order_relaxed);
        liveBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

void uncount(void *block) {
    if (block) {
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)),
                            std::memory_order_relaxed);
        liveBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
}

bool validAlignment(size_t alignment) {
    return alignment >= sizeof(void *) && (alignment & (alignment - 1)) == 0;
}

} // namespace

namespace liveheap {
long long bytes() {
    return liveBytes.load(std::memory_order_relaxed);
}
long long blocks() {
    return liveBlocks.load(std::memory_order_relaxed);
}
} // namespace liveheap

extern "C" {

void *malloc(size_t size) {
    return counted(__libc_malloc(size));
}

void free(void *block) {
    uncount(block);
    __libc_free(block);
}

void *calloc(size_t count, size_t size) {
    return counted(__libc_calloc(count, size));
}

void *realloc(void *block, size_t size) {
    if (!block)
        return malloc(size);
    if (size == 0) {
        free(block);
        return nullptr;
    }
    const long long before = static_cast<long long>(malloc_usable_size(block));
    void *moved = __libc_realloc(block, size);
    // On failure the old block stays as it was.
    if (moved)
        liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(moved)) - before,
                            std::memory_order_relaxed);
    return moved;
}

void *memalign(size_t alignment, size_t size) {
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size) {
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **result, size_t alignment, size_t size) {
    if (!validAlignment(alignment))
        return EINVAL;
    void *block = counted(__libc_memalign(alignment, size));
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}

void *valloc(size_t size) {
    return counted(__libc_valloc(size));
}

void *pvalloc(size_t size) {
    return counted(__libc_pvalloc(size));
}
}
