#include "drawing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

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

}  // namespace

std::vector<char> read_drawing_file(const std::filesystem::path& file) {
    const auto fail = [&](const std::string& reason) { return ReadError(file, 0, reason); };
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        throw fail(std::string("cannot open the drawing: ") + std::strerror(errno));
    struct stat status {};
    if (::fstat(fd.get(), &status) != 0)
        throw fail(std::string("cannot read the drawing: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw fail("not a drawing file: " + kind_of(status.st_mode));
    if (static_cast<std::uintmax_t>(status.st_size) > max_file_bytes)
        throw fail(too_large());

    // Read to the end, however the file changes meanwhile, but never past the limit.
    std::vector<char> bytes(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > max_file_bytes)
                throw fail(too_large());
            bytes.resize(bytes.size() + 4096);
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw fail(std::string("cannot read the drawing: ") + std::strerror(errno));
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > max_file_bytes)
        throw fail(too_large());
    bytes.resize(filled);
    return bytes;
}

}  // namespace svg::detail
