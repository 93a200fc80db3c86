// Test hooks of the imaging library, for the tests of its users. Never used
// by the driver itself.
#pragma once

#include <cstddef>

namespace Pixmo::test {

// Makes the Nth Image::create call from now answer null (1 = the next one);
// 0 or less disarms.
void failImageCreation(int nth);
// Makes the next image that Image::create makes report itself invalid.
void markNextImageInvalid();
// Makes the Nth Image::makeWriteContext call from now answer null
// (1 = the next one); 0 or less disarms.
void failWriteContext(int nth);
// Makes the Nth tile allocation from now fail as if memory had run out
// (1 = the next one); 0 or less disarms.
void failTileAllocation(int nth);
// Makes images created from now on hold at most `bytes` bytes of plain tiles
// (at least one tile) instead of Image::kPlainTileBudget; 0 restores it.
void setPlainTileBudget(std::size_t bytes);
// Disarms every hook.
void reset();

}  // namespace Pixmo::test
