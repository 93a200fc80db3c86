// The library's side of the test hooks: each call answers whether the hook
// fires for the operation being made, and counts the operation.
#pragma once

namespace Pixmo::detail {

bool imageCreationFails();
bool newImageIsInvalid();
bool writeContextFails();
bool tileAllocationFails();

}  // namespace Pixmo::detail
