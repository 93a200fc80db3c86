// Splitting paths into their parts and joining them again. There are no
// drives here: the drive part is always empty, and a separator is '/'.

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>

#include "windows.h"

namespace {

// A caller's buffer for one part: null with size 0 when the part is not wanted.
struct Output {
    wchar_t* buffer;
    std::size_t size;

    // A part is either not wanted (null and 0) or has a buffer of nonzero size. A null buffer with
    // a size, or a buffer with size 0, is invalid.
    bool valid() const { return (buffer == nullptr) == (size == 0); }
    // Strict less-than leaves room for the terminator, so a 3-character part needs a size of at
    // least 4. An unwanted part always fits.
    bool holds(std::wstring_view part) const { return buffer == nullptr || part.size() < size; }
    void clear() const {
        if (buffer != nullptr && size > 0) buffer[0] = L'\0';
    }
    void put(std::wstring_view part) const {
        if (buffer == nullptr) return;
        std::copy(part.begin(), part.end(), buffer);
        buffer[part.size()] = L'\0';
    }
};

// On any error every wanted buffer is emptied, so none keeps text from before the call.
errno_t fail(const std::array<Output, 4>& outputs, errno_t error) {
    for (const Output& output : outputs) output.clear();
    return error;
}

}  // namespace

errno_t _wsplitpath_s(LPCWSTR path, wchar_t* drive, std::size_t driveSize, wchar_t* dir, std::size_t dirSize,
                      wchar_t* fname, std::size_t fnameSize, wchar_t* ext, std::size_t extSize) {
    const std::array<Output, 4> outputs{{{drive, driveSize}, {dir, dirSize}, {fname, fnameSize}, {ext, extSize}}};
    if (path == nullptr || !std::ranges::all_of(outputs, &Output::valid)) return fail(outputs, EINVAL);

    const std::wstring_view whole(path);
    const std::size_t slash = whole.rfind(L'/');
    // The folder keeps its trailing '/'. For "/a/b.txt" the folder is "/a/", the stem "b" and the
    // extension ".txt" with its dot. "a.b.c" splits at the last dot into "a.b" and ".c", and a
    // name without a dot has an empty extension.
    const std::wstring_view folder = slash == std::wstring_view::npos ? std::wstring_view() : whole.substr(0, slash + 1);
    const std::wstring_view name = whole.substr(folder.size());
    const std::size_t dot = name.rfind(L'.');
    const std::wstring_view stem = name.substr(0, dot);
    const std::wstring_view extension = dot == std::wstring_view::npos ? std::wstring_view() : name.substr(dot);

    // Every size is checked before anything is written, so an ERANGE leaves no part filled.
    const std::array<std::wstring_view, 4> parts{std::wstring_view(), folder, stem, extension};
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (!outputs[i].holds(parts[i])) return fail(outputs, ERANGE);
    for (std::size_t i = 0; i < parts.size(); ++i) outputs[i].put(parts[i]);
    return 0;
}

errno_t _wmakepath_s(wchar_t* path, std::size_t size, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname, LPCWSTR ext) {
    if (path == nullptr || size == 0) return EINVAL;
    std::wstring joined = drive == nullptr ? L"" : drive;
    if (dir != nullptr && *dir != L'\0') {
        joined += dir;
        // A '/' is added only when dir lacks one, so "a" and "a/" both give "a/".
        if (joined.back() != L'/') joined += L'/';
    }
    if (fname != nullptr) joined += fname;
    if (ext != nullptr && *ext != L'\0') {
        // The dot in ext is optional: "txt" and ".txt" both give ".txt".
        if (*ext != L'.') joined += L'.';
        joined += ext;
    }
    const Output output{path, size};
    if (!output.holds(joined)) {
        output.clear();
        return ERANGE;
    }
    output.put(joined);
    return 0;
}
