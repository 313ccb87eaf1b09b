#pragma once

// Bytes held in live heap blocks right now, counted as the process allocates
// and frees. Linking liveheap.cpp puts the counting wrappers in front of the C
// library's allocator for the whole process.
namespace liveheap {
long long bytes();
long long blocks();
} // namespace liveheap
