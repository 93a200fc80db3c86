// Capabilities and configurations keep their own copies of their parts,
// made with the host allocator; a copy that cannot be made is a host error.
#pragma once

#include "plotcfg/error.h"
#include "plotcfg/smart_pointer.h"

// Throws VT_Error 100 naming the operation whose copy failed.
[[noreturn]] VEXEL_API void VT_throw_copy_failure(const wchar_t* operation);

// Answers `made`, a host object just made; throws as a failed copy, naming
// the operation, when the host allocator refused it.
template <class T>
T* VT_made(T* made, const wchar_t* operation) {
    if (!made) VT_throw_copy_failure(operation);
    return made;
}

// Keeps a copy of the given part in the slot; throws when no copy can be made.
template <class T>
void VT_keep_copy(VT_Smart_Pointer<T>& slot, const T* part, const wchar_t* operation) {
    if (!part) {
        slot.reset();
        return;
    }
    T* copy = part->clone();
    if (!copy) VT_throw_copy_failure(operation);
    slot = copy;
}
