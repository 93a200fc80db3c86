// Whole-file reading and replacing for property-model files.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "vexel/generation.h"

// The most a property-model file may hold.
inline constexpr std::size_t PM_max_file_size = 32 * 1024 * 1024;

// The file's bytes; nullopt with what is wrong in `error` when it cannot be
// read, is not a regular file (a device or a pipe, which could hold endless
// data or wait for a writer forever), or holds more than PM_max_file_size.
std::optional<std::string> PM_read_file(const std::string& path, std::wstring& error);

// Writes `content` to a temporary file beside `path` and renames it over
// `path` once it is complete and flushed to disk. Answers false when any
// step fails; the temporary file is then removed and an old file at `path`
// is left as it was.
bool PM_replace_file(const std::string& path, std::string_view content);
