/*
 * Counts every allocation attempt and every block still live, and VT_Object's new and delete go
 * through the same two routines. Test hooks can refuse one numbered attempt once, or every attempt
 * from a number on; both numbers are set relative to the attempts counted so far, and zero disarms
 * them.
 */
#include "vexel/object.h"

#include <atomic>
#include <cstdlib>

#include "vexel/test_hooks.h"

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> fail_at{0};       // allocation number that fails once
std::atomic<std::size_t> fail_from{0};     // first allocation number of a failing run

bool allocation_refused() {
    const std::size_t n = ++allocations;
    const std::size_t once = fail_at.load();
    // The one-shot number is cleared after use, so only that single attempt fails.
    if (once != 0 && n == once) {
        fail_at = 0;
        return true;
    }
    const std::size_t from = fail_from.load();
    return from != 0 && n >= from;
}
}  // namespace

void* VT_allocate(std::size_t size) noexcept {
    if (allocation_refused()) return nullptr;
    // A zero-size request asks for one byte so that success still yields a pointer that VT_free
    // can release.
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory) ++live;
    return memory;
}

void VT_free(void* memory) noexcept {
    if (memory) --live;
    std::free(memory);
}

VT_Object::~VT_Object() = default;

// Being noexcept, a null result makes the new-expression yield null without running any
// constructor.
void* VT_Object::operator new(std::size_t size) noexcept { return VT_allocate(size); }

void VT_Object::operator delete(void* memory) noexcept { VT_free(memory); }

namespace vexel_test {
// Example: with 10 attempts counted, fail_allocation(3) refuses the 13th, the third from now.
void fail_allocation(int nth) { fail_at = nth > 0 ? allocations.load() + static_cast<std::size_t>(nth) : 0; }
void fail_allocations_from(int nth) {
    fail_from = nth > 0 ? allocations.load() + static_cast<std::size_t>(nth) : 0;
}
std::size_t allocation_count() { return allocations.load(); }
std::size_t live_allocations() { return live.load(); }
}  // namespace vexel_test
