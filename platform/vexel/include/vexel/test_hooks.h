// Test hooks of the host libraries. Never used by drivers.
#pragma once

#include <cstddef>

#include "vexel/generation.h"

VEXEL_NAMESPACE_BEGIN
namespace vexel_test {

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
VEXEL_NAMESPACE_END
