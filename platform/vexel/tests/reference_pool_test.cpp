/*
 * Tests the reference pool reached through SPMP(), which keeps a count for each object that
 * VT_Smart_Pointer copies, moves and assignments share. The tests check that the last release
 * destroys the object and that release reports whether the pool still holds it. They also check
 * that releases of objects no longer held are counted, and that live objects can be listed by type
 * name. The destroyed counter is shared by all tests through Shared's destructor, so each test
 * that reads it sets it to zero first.
 */
#include <gtest/gtest.h>

#include "plotcfg/smart_pointer.h"

namespace {

// Counts Shared destructions across every test in the file; it is never reset automatically.
int destroyed = 0;

struct Shared : VT_Object {
    ~Shared() override { ++destroyed; }
};

TEST(ReferencePool, LastReleaseDeletesTheObject) {
    destroyed = 0;
    {
        VT_Smart_Pointer<Shared> a(new Shared);
        VT_Smart_Pointer<Shared> b = a;
        EXPECT_EQ(SPMP().references(a.get()), 2u);
        a.reset();
        EXPECT_EQ(destroyed, 0);
        EXPECT_EQ(SPMP().references(b.get()), 1u);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(SPMP().live_objects(), 0u);
}

TEST(ReferencePool, ReleaseAnswersWhetherThePoolStillHoldsTheObject) {
    auto* object = new Shared;
    SPMP().add_reference(object);
    SPMP().add_reference(object);
    // With two references, the first release leaves one and returns true; the second brings the
    // count to zero, returns false and leaves no live object.
    EXPECT_TRUE(SPMP().release(object));
    EXPECT_FALSE(SPMP().release(object));
    EXPECT_EQ(SPMP().live_objects(), 0u);

    // A further release is reported and must not make the caller delete again.
    EXPECT_TRUE(SPMP().release(object));
    EXPECT_EQ(SPMP().foreign_releases(), 1u);
    // The foreign-release counter outlives this test, so it is cleared before the object is
    // deleted by hand.
    SPMP().reset_foreign_releases();
    delete object;
}

TEST(ReferencePool, ReportNamesLiveObjects) {
    VT_Smart_Pointer<Shared> a(new Shared);
    EXPECT_EQ(SPMP().live_objects(), 1u);
    EXPECT_NE(SPMP().live_object_report().find("Shared"), std::string::npos);
}

TEST(ReferencePool, AssignmentAndMoveKeepCountsRight) {
    destroyed = 0;
    VT_Smart_Pointer<Shared> a(new Shared), b(new Shared);
    // a held the only reference to its object, so this assignment drops that count to zero and
    // destroys it, while b's object gains a second reference.
    a = b;  // releases the first object
    EXPECT_EQ(destroyed, 1);
    VT_Smart_Pointer<Shared> c(std::move(b));
    // Moving leaves b empty, so c's object still has two references (a and c), not three.
    EXPECT_FALSE(b);
    EXPECT_EQ(SPMP().references(c.get()), 2u);
    // A pointer to the base type shares the same count, raising it to three.
    VT_Smart_Pointer<VT_Object> base = c;
    EXPECT_EQ(SPMP().references(c.get()), 3u);
}

}  // namespace
