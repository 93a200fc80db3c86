// The bytes of a drawing file, read whole or only its first bytes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace svg::detail {

// Reads `file`, which must be a regular file (or a link to one) of at most
// max_file_bytes. A FIFO, a device or a folder is refused at once, without
// waiting for a writer. Throws ReadError.
std::vector<char> read_drawing_file(const std::filesystem::path& file);

// The first `count` bytes of `file` (fewer when it is shorter), which must
// be a regular file of any size; refused as read_drawing_file refuses.
std::vector<char> read_drawing_head(const std::filesystem::path& file, std::size_t count);

}  // namespace svg::detail
