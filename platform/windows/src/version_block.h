#pragma once

// The version block: a module's version resource copied into one
// self-contained piece of memory. It holds offsets, never addresses, so it
// answers queries wherever the caller keeps it.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "win32_resources.h"
#include "windows.h"

namespace win32 {

// The block of a version resource.
std::vector<std::byte> make_version_block(const VERSION_RESOURCE& resource);

// Whether `block` starts a block made by make_version_block (and sits at an
// address aligned for its values).
bool is_version_block(const void* block);

struct VersionValue {
    const void* data;
    UINT length;  // bytes for the translation list, characters for a text
};

// The value a sub-block path names (see VerQueryValueW), or nothing.
// `block` must pass is_version_block.
std::optional<VersionValue> find_version_value(const void* block, std::wstring_view sub_block);

}  // namespace win32
