// Change counters of an image's pixel storage, which write contexts and row
// readers compare with the counts they saw when they cached a tile or rows.
#pragma once

#include <cstdint>

namespace Pixmo::detail {

struct StorageEpochs {
    // Changes whenever tile memory is freed, moved or compressed: cached
    // tile pointers are stale.
    uint64_t layout = 0;
    // Changes whenever a pixel may have been written: cached rows are stale.
    uint64_t content = 0;
};

}  // namespace Pixmo::detail
