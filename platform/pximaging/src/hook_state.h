// The library's side of the test hooks: each call answers whether the hook
// fires for the operation being made, and counts the operation.
#pragma once

#include <cstddef>

namespace Pixmo::detail {

bool imageCreationFails();
bool newImageIsInvalid();
bool writeContextFails();
bool tileAllocationFails();
// The plain-tile budget of a new image: `standard` unless a test set one.
std::size_t plainTileBudget(std::size_t standard);

}  // namespace Pixmo::detail
