// Where the pages go: the PNG file names of a run, checked before any page
// is decoded, so that a run that cannot write them fails at once and
// replaces nothing.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace plothost::preview {

// OUT.png as given, or the default: the printer data's name with the
// extension ".png". Throws PreviewError when the printer data is not a
// regular file (standard input, a device, a pipe): it gives no name to
// derive one from.
std::filesystem::path page_output(const std::filesystem::path& input,
                                  const std::optional<std::filesystem::path>& output);

// The PNG file of each page: OUT.png for one page, OUT-1.png, OUT-2.png ...
// for several.
std::vector<std::filesystem::path> page_file_names(const std::filesystem::path& output, size_t pages);

// Throws PreviewError naming the first page file that cannot be written:
// its folder is missing, a folder or a file that is not a regular file has
// its name, or it is the printer data itself.
void check_page_files(const std::vector<std::filesystem::path>& names, const std::filesystem::path& input);

}  // namespace plothost::preview
