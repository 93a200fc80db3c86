// The test hooks of a whole host program, armed from its environment, so
// that tests can inject faults into a program they start (vexel/test_hooks.h
// names the variables). Read once when the library is loaded; the report is
// written when the program ends.
#include <cstdlib>
#include <fstream>
#include <string>

#include "plotcfg/reference_pool.h"
#include "vexel/test_hooks.h"

namespace {

class Test_Environment {
public:
    Test_Environment() {
        // The pool is made first, so that it is still there when the report
        // is written (statics end in the reverse order of their making).
        SPMP();
        if (const char* nth = std::getenv("VEXEL_TEST_FAIL_ALLOCATION"))
            vexel_test::fail_allocation(std::atoi(nth));
        if (const char* report = std::getenv("VEXEL_TEST_REPORT")) m_report = report;
    }
    ~Test_Environment() {
        if (m_report.empty()) return;
        std::ofstream out(m_report, std::ios::trunc);
        out << "allocations " << vexel_test::allocation_count() << "\n"
            << "live_allocations " << vexel_test::live_allocations() << "\n"
            << "pool_objects " << SPMP().live_objects() << "\n"
            << "foreign_releases " << SPMP().foreign_releases() << "\n";
    }
    Test_Environment(const Test_Environment&) = delete;
    Test_Environment& operator=(const Test_Environment&) = delete;

private:
    std::string m_report;
};

const Test_Environment test_environment;

}  // namespace
