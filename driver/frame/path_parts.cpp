/*
 * Splits a path with the platform's splitter into its folder and file name, and joins texts by
 * plain concatenation.
 */
#include "frame/path_parts.h"

#include <vector>

#include "windows.h"

PathParts split_path(const VT_String& path, std::size_t room) {
    // kWholePathRoom stands for the path's length plus the terminator. A 40-character path gets
    // 41-character buffers, so no part can overflow.
    if (room == kWholePathRoom) room = path.length() + 1;
    wchar_t drive[_MAX_DRIVE] = L"";
    std::vector<wchar_t> folder(room, L'\0'), name(room, L'\0');
    _wsplitpath_s(path.c_str(), drive, _MAX_DRIVE, folder.data(), room, name.data(), room, nullptr, 0);
    return {join_path({drive, folder.data()}), VT_String(name.data())};
}

VT_String join_path(std::initializer_list<const wchar_t*> parts) {
    VT_String path;
    for (const wchar_t* part : parts) path.concatenate(part);
    return path;
}
