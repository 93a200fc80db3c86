#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "wide_text.h"
#include "win32_export.h"
#include "windows.h"

std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode) {
    if (!path || !mode) return nullptr;
    return std::fopen(win32::to_utf8(path).c_str(), win32::to_utf8(mode).c_str());
}

namespace {

// The open(2) flags of a C library mode ("r", "w+b", "a", ...); -1 when the
// mode is not one.
int open_flags(const std::string& mode) {
    if (mode.empty()) return -1;
    const bool update = mode.find('+') != std::string::npos;
    switch (mode[0]) {
    case 'r': return update ? O_RDWR : O_RDONLY;
    case 'w': return (update ? O_RDWR : O_WRONLY) | O_CREAT;
    case 'a': return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
    default: return -1;
    }
}

}  // namespace

// A handle that denies others holds an exclusive flock(2) on its open file
// description: the kernel lets it go when the handle is closed or the
// process ends. "w" empties the file only after the lock is held, so that
// a refused open leaves the holder's data alone.
std::FILE* _wfsopen(LPCWSTR path, LPCWSTR mode, int shareFlag) {
    if (!path || !mode) return nullptr;
    if (shareFlag == _SH_DENYNO) return _wfopen(path, mode);
    const std::string narrow_mode = win32::to_utf8(mode);
    const int flags = open_flags(narrow_mode);
    if (shareFlag != _SH_DENYRW || flags < 0) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = ::open(win32::to_utf8(path).c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || (narrow_mode[0] == 'w' && ::ftruncate(fd, 0) != 0)) {
        const int error = errno == EWOULDBLOCK ? EBUSY : errno;
        ::close(fd);
        errno = error;
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, narrow_mode.c_str());
    if (!file) ::close(fd);
    return file;
}

void Sleep(DWORD milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
