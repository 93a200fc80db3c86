// Paths between the file system (bytes, UTF-8 by convention) and the wide
// text of the Windows subset, converted as UTF-8 whatever the locale: the
// wide conversions of std::filesystem follow the C locale, which plothost
// leaves at "C" (so that numbers print the same everywhere), and fail on a
// path with "é" in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "vexel/string.h"

inline std::wstring wide_path(const std::filesystem::path& path) { return VT_widen(path.string()); }

inline std::filesystem::path path_of_wide(std::wstring_view path) { return std::filesystem::path(VT_narrow(path)); }
