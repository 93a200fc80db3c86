/*
 * Reads, writes and copies files through _wfopen handles that close themselves when they go out of
 * scope.
 */
#include "properties/file_access.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "windows.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File open(const std::wstring& path, const wchar_t* mode) { return File(_wfopen(path.c_str(), mode)); }

}  // namespace

std::optional<std::string> read_file_start(const std::wstring& path, std::size_t count) {
    const File file = open(path, L"rb");
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[4096];
    // Reads in chunks of at most 4096 bytes until `count` bytes are held. A short read means end
    // of file or an error, and stops the loop.
    while (bytes.size() < count) {
        const std::size_t wanted = std::min(sizeof buffer, count - bytes.size());
        const std::size_t read = std::fread(buffer, 1, wanted, file.get());
        bytes.append(buffer, read);
        if (read < wanted) break;
    }
    // ferror tells a failed read apart from an ordinary end of file; the bytes read before a
    // failure are discarded.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

bool write_file(const std::wstring& path, const std::string& bytes) {
    File file = open(path, L"w+b");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    // Closing flushes: only then is it known that everything reached the file.
    return std::fclose(file.release()) == 0 && written;
}

bool copy_file(const std::wstring& from, const std::wstring& to) {
    // Uses the default count, the largest size_t, so the whole source is read.
    const std::optional<std::string> bytes = read_file_start(from);
    return bytes && write_file(to, *bytes);
}
