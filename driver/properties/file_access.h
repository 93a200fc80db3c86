// Reading, writing and copying the definitions file, through the platform's
// file calls. Failures answer false or nothing; callers decide what a user
// hears of them.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>

// The first `count` bytes of a file (all of a shorter one); nothing when the
// file cannot be opened for reading or a read fails.
std::optional<std::string> read_file_start(const std::wstring& path,
                                           std::size_t count = std::numeric_limits<std::size_t>::max());

// Creates or truncates a file and writes the bytes; whether all were written.
bool write_file(const std::wstring& path, const std::string& bytes);

// Copies a file over another. The source is read whole before the target is
// opened, so a source that cannot be read leaves the target as it was, and
// two names of one file do not empty it.
bool copy_file(const std::wstring& from, const std::wstring& to);
