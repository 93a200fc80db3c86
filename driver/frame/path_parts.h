// The module builds paths from the paths it is given (its own file, the host
// executable): the folder of a path followed by further parts.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "vexel/string.h"

// A path split into its folder (drive and directory, ending with the
// separator) and its file name without extension.
struct PathParts {
    VT_String folder;
    VT_String name;
};

// Room for a part as large as the whole path.
inline constexpr std::size_t kWholePathRoom = 0;

// Splits `path` with the platform's splitter, each part in a buffer of
// `room` characters (terminator included). A part that does not fit leaves
// both parts empty, as the splitter does.
PathParts split_path(const VT_String& path, std::size_t room = kWholePathRoom);

// The texts joined in order.
VT_String join_path(std::initializer_list<const wchar_t*> parts);
