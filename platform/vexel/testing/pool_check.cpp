// Linked into every test program that uses host objects: after each test the
// reference pool must be empty and nothing may have been released twice.
#include <gtest/gtest.h>

#include "plotcfg/reference_pool.h"

namespace {

class PoolCheck : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
        auto& pool = SPMP();
        if (pool.live_objects() != 0)
            ADD_FAILURE() << test.test_suite_name() << "." << test.name()
                          << " left host objects in the reference pool:\n"
                          << pool.live_object_report();
        if (pool.foreign_releases() != 0) {
            ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " released "
                          << pool.foreign_releases() << " object(s) the pool did not hold";
            pool.reset_foreign_releases();
        }
    }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PoolCheck);
    return true;
}();

}  // namespace
