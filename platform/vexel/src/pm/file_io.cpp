/*
 * Reads whole regular files, at most PM_max_file_size bytes, and replaces files by writing a
 * temporary file beside them and renaming it over the old one.
 */
#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vexel/string.h"

namespace {

std::wstring cannot_read(int error) { return L"cannot be read (" + VT_widen(std::strerror(error)) + L")"; }

// Keeps writing after short writes and retries when interrupted. A write that returns 0 counts as
// a failure, so the loop cannot spin forever.
bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::wstring too_large() {
    return L"holds more than " + std::to_wstring(PM_max_file_size) + L" bytes, the most a property-model file may hold";
}

// At most PM_max_file_size bytes of a regular file, which may still grow
// while it is read.
std::optional<std::string> read_bounded(int fd, std::wstring& error) {
    std::string content;
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = cannot_read(errno);
            return std::nullopt;
        }
        if (n == 0) return content;
        // The size is checked before appending, so content never grows past the limit, even if the
        // file grew after it was checked with fstat. For example, when exactly the limit has been
        // read and one more byte arrives, the read fails.
        if (content.size() + static_cast<std::size_t>(n) > PM_max_file_size) {
            error = too_large();
            return std::nullopt;
        }
        content.append(block, static_cast<std::size_t>(n));
    }
}

}  // namespace

std::optional<std::string> PM_read_file(const std::string& path, std::wstring& error) {
    // Opened without waiting, so that a pipe without a writer is refused, not waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = cannot_read(errno);
        return std::nullopt;
    }
    // The checks use the descriptor that was opened, so they apply to the same file that is then
    // read.
    struct stat status;
    std::optional<std::string> content;
    if (::fstat(fd, &status) != 0)
        error = cannot_read(errno);
    else if (S_ISDIR(status.st_mode))
        error = cannot_read(EISDIR);
    else if (!S_ISREG(status.st_mode))
        error = L"is not a regular file";
    else if (static_cast<std::size_t>(status.st_size) > PM_max_file_size)
        error = too_large();
    else
        content = read_bounded(fd, error);
    ::close(fd);
    return content;
}

bool PM_replace_file(const std::string& path, std::string_view content) {
    if (path.empty()) return false;
    // The process id keeps two processes from writing to the same temporary file; for example,
    // "a.pm" written by process 42 goes to "a.pm.42.tmp".
    const std::string temporary = path + "." + std::to_string(::getpid()) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // fsync runs before the rename, so the new name points to content that is already on disk.
    bool written = write_all(fd, content) && ::fsync(fd) == 0;
    // A failure to close also counts, because delayed write errors can show up only at close.
    written = ::close(fd) == 0 && written;
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
    ::unlink(temporary.c_str());
    return false;
}
