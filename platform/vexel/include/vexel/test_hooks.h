// Test hooks of the host libraries. Never used by drivers.
#pragma once

#include <cstddef>

#include "vexel/generation.h"

namespace vexel_test {

// A program started by a test arms the same hooks from its environment
// (read when the host libraries are loaded, the abort monitor's when it is
// made):
//   VEXEL_TEST_FAIL_ALLOCATION=N  the Nth host allocation of the process fails
//   VEXEL_TEST_CANCEL_AT_QUERY=N  every abort monitor made counts as
//                                 cancelled from its Nth cancellation query
//                                 on (VT_Abort_Monitor::cancel_at_query)
//   VEXEL_TEST_REPORT=FILE        when the program ends, FILE receives the
//                                 lines "allocations A", "live_allocations L",
//                                 "pool_objects P" and "foreign_releases F"

// Makes the Nth host allocation from now fail (1 = the next one); 0 disarms.
VEXEL_API void fail_allocation(int nth);
// Makes every host allocation from the Nth one on fail; 0 disarms.
VEXEL_API void fail_allocations_from(int nth);
// Number of host allocations made since the process started.
VEXEL_API std::size_t allocation_count();
// Host blocks allocated and not yet freed.
VEXEL_API std::size_t live_allocations();
// Makes the Nth palette install from now report failure without changing
// the palette (1 = the next one); 0 disarms.
VEXEL_API void fail_palette_install(int nth);

}  // namespace vexel_test
