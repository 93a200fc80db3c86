/*
 * Checks the allocation hooks. A refused VT_Object allocation makes new yield null and runs no
 * constructor. fail_allocation refuses exactly one attempt, counted from the call, and
 * fail_allocations_from refuses every attempt from the chosen one on until zero is given. Live
 * counts are compared with a reading taken in the test, so blocks left by other tests do not
 * matter.
 */
#include <gtest/gtest.h>

#include "vexel/object.h"
#include "vexel/test_hooks.h"

namespace {

int constructions = 0;

// The counter shows whether a constructor ran.
struct Counted : VT_Object {
    Counted() { ++constructions; }
};

TEST(HostAllocator, FailedAllocationYieldsNullAndConstructsNothing) {
    constructions = 0;
    vexel_test::fail_allocation(1);
    Counted* object = new Counted;
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(constructions, 0);

    const std::size_t live = vexel_test::live_allocations();
    object = new Counted;  // the hook fails one allocation only
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(constructions, 1);
    EXPECT_EQ(vexel_test::live_allocations(), live + 1);
    delete object;
    EXPECT_EQ(vexel_test::live_allocations(), live);
}

TEST(HostAllocator, NthAllocationFails) {
    vexel_test::fail_allocation(3);
    void* a = VT_allocate(8);
    void* b = VT_allocate(8);
    // This is the third attempt after arming, so only it is refused.
    void* c = VT_allocate(8);
    void* d = VT_allocate(8);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(c, nullptr);
    EXPECT_NE(d, nullptr);
    for (void* p : {a, b, d}) VT_free(p);
}

TEST(HostAllocator, AllocationsFromNthOnFailUntilDisarmed) {
    vexel_test::fail_allocations_from(2);
    void* a = VT_allocate(4);
    EXPECT_NE(a, nullptr);
    EXPECT_EQ(VT_allocate(4), nullptr);
    EXPECT_EQ(VT_allocate(4), nullptr);
    // Zero disarms the run of failures.
    vexel_test::fail_allocations_from(0);
    void* b = VT_allocate(4);
    EXPECT_NE(b, nullptr);
    VT_free(a);
    VT_free(b);
}

}  // namespace
