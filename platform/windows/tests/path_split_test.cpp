/*
 * Tests _wsplitpath_s and _wmakepath_s on slash-separated paths that carry no drive: how a path
 * splits into folder, name and extension, how too-small buffers and bad arguments are reported,
 * and that joining the split parts rebuilds the path. The split helper pre-fills its buffers so a
 * part the call never wrote stays visible.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cwchar>
#include <string>

#include "windows.h"

namespace {

// The error code and the four parts as they stood after the call.
struct SplitPath {
    errno_t result;
    std::wstring drive, dir, fname, ext;
};

// Splits with buffers of the usual sizes, pre-filled so that a part left
// unwritten shows.
SplitPath split(LPCWSTR path, std::size_t fname_size = _MAX_FNAME, std::size_t ext_size = _MAX_EXT) {
    // Drive and folder always get their full sizes; name and extension sizes may be passed smaller
    // than their arrays to reach the range check.
    wchar_t drive[_MAX_DRIVE] = L"?";
    wchar_t dir[_MAX_DIR] = L"?";
    wchar_t fname[_MAX_FNAME] = L"?";
    wchar_t ext[_MAX_EXT] = L"?";
    const errno_t result = _wsplitpath_s(path, drive, _MAX_DRIVE, dir, _MAX_DIR, fname, fname_size, ext, ext_size);
    return {result, drive, dir, fname, ext};
}

TEST(SplitPathTest, SplitsFolderNameAndExtension) {
    const struct {
        std::wstring path, dir, fname, ext;
    } cases[] = {
        {L"/opt/varno/drivers/Varno_en.vdi", L"/opt/varno/drivers/", L"Varno_en", L".vdi"},
        {L"Varno_en.vdi", L"", L"Varno_en", L".vdi"},
        {L"/opt/varno/README", L"/opt/varno/", L"README", L""},
        {L"/opt/v1.2/README", L"/opt/v1.2/", L"README", L""},
        {L"/tmp/archive.tar.gz", L"/tmp/", L"archive.tar", L".gz"},
        {L"/tmp/name.", L"/tmp/", L"name", L"."},
        {L"/home/u/.profile", L"/home/u/", L"", L".profile"},
        {L"/opt/varno/", L"/opt/varno/", L"", L""},
        {L"/", L"/", L"", L""},
        {L"", L"", L"", L""},
        {L"drv\\QX_PENG56.DLL", L"", L"drv\\QX_PENG56", L".DLL"},
        {L"/Stampa/Cian\u00f2.dll", L"/Stampa/", L"Cian\u00f2", L".dll"},
    };
    // The drive is always empty here; the extension starts at the last dot of the final part, so
    // dots in folders are ignored, a leading dot makes the whole name an extension, and a
    // backslash stays in the name.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path '" << c.path << "'");
        const SplitPath parts = split(c.path.c_str());
        EXPECT_EQ(parts.result, 0);
        EXPECT_EQ(parts.drive, L"");
        EXPECT_EQ(parts.dir, c.dir);
        EXPECT_EQ(parts.fname, c.fname);
        EXPECT_EQ(parts.ext, c.ext);
    }
}

TEST(SplitPathTest, PartsNotAskedForMayBeNull) {
    wchar_t dir[_MAX_DIR];
    EXPECT_EQ(_wsplitpath_s(L"/a/b.c", nullptr, 0, dir, _MAX_DIR, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(std::wstring(dir), L"/a/");
    // Only the part that is asked for must fit.
    wchar_t ext[3];
    // The 400-character name is never checked since no name buffer is given, and the 3-slot
    // extension buffer holds ".c" and its terminator exactly.
    EXPECT_EQ(_wsplitpath_s((L"/" + std::wstring(400, L'x') + L".c").c_str(), nullptr, 0, nullptr, 0, nullptr, 0,
                            ext, 3),
              0);
    EXPECT_EQ(std::wstring(ext), L".c");
}

TEST(SplitPathTest, APartTooLongForItsBufferEmptiesEveryPart) {
    // Each path puts more characters into one part than its buffer holds once the terminator is
    // counted.
    const std::wstring long_folder = L"/" + std::wstring(_MAX_DIR, L'd') + L"/name.ext";
    const std::wstring long_name = L"/folder/" + std::wstring(_MAX_FNAME, L'n') + L".ext";
    const std::wstring long_extension = L"/folder/name." + std::wstring(_MAX_EXT, L'e');
    const struct {
        std::wstring path;
        std::size_t fname_size, ext_size;
    } cases[] = {
        {long_folder, _MAX_FNAME, _MAX_EXT},
        {long_name, _MAX_FNAME, _MAX_EXT},
        {long_extension, _MAX_FNAME, _MAX_EXT},
        {L"/folder/name.ext", 4, _MAX_EXT},  // "name" needs 5 with its terminator
        {L"/folder/name.ext", _MAX_FNAME, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "path of " << c.path.size() << " characters");
        const SplitPath parts = split(c.path.c_str(), c.fname_size, c.ext_size);
        EXPECT_EQ(parts.result, ERANGE);
        // On ERANGE every part is expected empty, not just the one that overflowed.
        EXPECT_EQ(parts.dir + parts.fname + parts.ext, L"");
    }
    // The largest parts that fit.
    const std::wstring largest = L"/" + std::wstring(_MAX_DIR - 3, L'd') + L"/" + std::wstring(_MAX_FNAME - 1, L'n');
    EXPECT_EQ(split(largest.c_str()).result, 0);
}

TEST(SplitPathTest, InvalidArgumentsAreRefused) {
    wchar_t dir[_MAX_DIR] = L"?";
    // A null path is refused, and the folder buffer is still emptied.
    EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, _MAX_DIR, nullptr, 0, nullptr, 0), EINVAL);
    EXPECT_EQ(std::wstring(dir), L"");
    wcscpy(dir, L"?");
    // A null drive buffer given a non-zero size is refused the same way.
    EXPECT_EQ(_wsplitpath_s(L"/a/b", nullptr, 5, dir, _MAX_DIR, nullptr, 0, nullptr, 0), EINVAL);
    EXPECT_EQ(std::wstring(dir), L"");
    wchar_t fname[8] = L"?";
    // A zero size for a non-null buffer is also refused.
    EXPECT_EQ(_wsplitpath_s(L"/a/b", nullptr, 0, nullptr, 0, fname, 0, nullptr, 0), EINVAL);
    EXPECT_EQ(std::wstring(fname), L"?");  // a buffer of size 0 is never written
}

TEST(MakePathTest, JoinsPartsWithTheirSeparators) {
    const struct {
        LPCWSTR dir, fname, ext;
        std::wstring path;
    } cases[] = {
        {L"/opt/drv/", L"Varno_enRes", L"dll", L"/opt/drv/Varno_enRes.dll"},
        {L"/opt/drv", L"Varno_enRes", L".dll", L"/opt/drv/Varno_enRes.dll"},
        {L"/opt/drv/en/", L"Varno", L"", L"/opt/drv/en/Varno"},
        {nullptr, L"Varno", L"dll", L"Varno.dll"},
        {L"", L"Varno", nullptr, L"Varno"},
    };
    // A missing slash after the folder and a missing dot before the extension are added, and null
    // or empty parts are left out.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "expecting '" << c.path << "'");
        wchar_t path[_MAX_PATH] = L"?";
        EXPECT_EQ(_wmakepath_s(path, _MAX_PATH, nullptr, c.dir, c.fname, c.ext), 0);
        EXPECT_EQ(std::wstring(path), c.path);
    }
}

TEST(MakePathTest, SplitAndMakeAreInverse) {
    const std::wstring path = L"/opt/varno/drivers/Varno_qm305164_en13_32_11.vdi";
    const SplitPath parts = split(path.c_str());
    wchar_t joined[_MAX_PATH];
    EXPECT_EQ(_wmakepath_s(joined, _MAX_PATH, parts.drive.c_str(), parts.dir.c_str(), parts.fname.c_str(),
                           parts.ext.c_str()),
              0);
    EXPECT_EQ(std::wstring(joined), path);
}

TEST(MakePathTest, TooLongOrNoBufferIsAnError) {
    wchar_t path[8] = L"?";
    EXPECT_EQ(_wmakepath_s(path, 8, nullptr, L"/ab/", L"cd", L"e"), ERANGE);  // "/ab/cd.e" needs 9
    EXPECT_EQ(std::wstring(path), L"");
    EXPECT_EQ(_wmakepath_s(path, 8, nullptr, L"/a/", L"cd", L"e"), 0);
    EXPECT_EQ(std::wstring(path), L"/a/cd.e");
    // A null buffer is refused as invalid rather than as too short.
    EXPECT_EQ(_wmakepath_s(nullptr, 8, nullptr, L"/a/", L"cd", L"e"), EINVAL);
}

}  // namespace
