// The bytes of a drawing file, read whole.
#pragma once

#include <filesystem>
#include <vector>

namespace svg::detail {

// Reads `file`, which must be a regular file (or a link to one) of at most
// max_file_bytes. A FIFO, a device or a folder is refused at once, without
// waiting for a writer. Throws ReadError.
std::vector<char> read_drawing_file(const std::filesystem::path& file);

}  // namespace svg::detail
