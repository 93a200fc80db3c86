// A private folder for the files a fuzz target hands to readers that take a
// path, removed with everything in it when the process ends normally.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// The folder of this process, created on first use.
const std::filesystem::path& scratch_folder();

// Writes the bytes to `name` in the scratch folder (creating the folders on
// the way) and answers the file's path.
std::filesystem::path write_scratch_file(const std::filesystem::path& name, const std::uint8_t* data,
                                         std::size_t size);

}  // namespace fuzz
