#include "drawing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "svg_drawing.h"

namespace svg::detail {

namespace {

// Closes the descriptor on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    return "not a regular file";
}

std::string too_large() { return "larger than " + std::to_string(max_file_bytes >> 20) + " MiB"; }

// Opens `file` for reading, which must be a regular file; answers it with
// its size. Non-blocking, so that opening a FIFO does not wait for a writer.
Descriptor open_regular(const std::filesystem::path& file, off_t& size) {
    Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw ReadError(file, 0, std::string("cannot open the drawing: ") + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw ReadError(file, 0, std::string("cannot read the drawing: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw ReadError(file, 0, "not a drawing file: " + kind_of(status.st_mode));
    size = status.st_size;
    return fd;
}

// Reads from the descriptor into bytes[filled ..] until they are full or the
// file ends; answers how many bytes are filled.
std::size_t read_into(const std::filesystem::path& file, const Descriptor& fd, std::vector<char>& bytes,
                      std::size_t filled) {
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw ReadError(file, 0, std::string("cannot read the drawing: ") + std::strerror(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    return filled;
}

}  // namespace

std::vector<char> read_drawing_file(const std::filesystem::path& file) {
    off_t size = 0;
    const Descriptor fd = open_regular(file, size);
    if (static_cast<std::uintmax_t>(size) > max_file_bytes)
        throw ReadError(file, 0, too_large());

    // Read to the end, however the file changes meanwhile, but never past the limit.
    std::vector<char> bytes(static_cast<std::size_t>(size));
    std::size_t filled = 0;
    for (;;) {
        filled = read_into(file, fd, bytes, filled);
        if (filled > max_file_bytes)
            throw ReadError(file, 0, too_large());
        if (filled < bytes.size())
            break;
        bytes.resize(bytes.size() + 4096);
    }
    bytes.resize(filled);
    return bytes;
}

std::vector<char> read_drawing_head(const std::filesystem::path& file, std::size_t count) {
    off_t size = 0;
    const Descriptor fd = open_regular(file, size);
    std::vector<char> bytes(count);
    bytes.resize(read_into(file, fd, bytes, 0));
    return bytes;
}

}  // namespace svg::detail
