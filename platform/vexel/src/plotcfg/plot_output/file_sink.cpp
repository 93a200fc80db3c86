/*
 * Writes printer data to the file system through stdio. In port mode the path is opened directly
 * and written in place. Otherwise the data goes to a new hidden file beside the target, and finish
 * renames it over the target only when the document succeeds. discard runs on failure and from the
 * destructor; it closes the file and removes only the file beside the target, never the target
 * itself.
 */
#include "file_sink.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plot_output {

namespace {

constexpr int attempts_at_a_free_name = 100;

std::string reason() { return std::strerror(errno); }

}  // namespace

File_Sink::~File_Sink() { discard(); }

bool File_Sink::open(const std::filesystem::path& path, Mode mode) {
    m_target = path;
    // For a port m_written equals m_target, which keeps discard from ever unlinking it.
    if (mode == Mode::port) {
        m_written = path;
        m_file.reset(std::fopen(path.c_str(), "wb"));
        if (!m_file) return fail("the port " + path.string() + " cannot be opened: " + reason());
        return true;
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return fail("the output file " + path.string() + " is a folder");
    return open_beside(path);
}

// Creates a new file in the target's folder, named after the target and
// hidden, with the target's permissions when the target exists.
bool File_Sink::open_beside(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    struct stat existing {};
    const bool replaces = ::stat(target.c_str(), &existing) == 0;
    for (int attempt = 0; attempt < attempts_at_a_free_name; ++attempt) {
        // Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict
        // inside "literal" + std::string.
        std::string name = ".";
        name += target.filename().string();
        name += '.';
        name += std::to_string(::getpid());
        name += '-';
        name += std::to_string(attempt);
        name += ".part";
        // For target out.pwg, process 4242 and attempt 0, the new file is ".out.pwg.4242-0.part".
        // The process id keeps plots made by different processes from picking the same name.
        m_written = folder / name;
        // O_EXCL makes creation fail on an existing name instead of reusing that file. Only EEXIST
        // moves on to the next attempt; any other error ends the search.
        const int fd = ::open(m_written.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        // The mask keeps the target's permission bits, so the replacement has the same permissions
        // after the rename.
        if (replaces) ::fchmod(fd, existing.st_mode & 07777);
        m_file.reset(::fdopen(fd, "wb"));
        if (m_file) return true;
        ::close(fd);
        ::unlink(m_written.c_str());
        break;
    }
    // If errno is still EEXIST here, all 100 names were taken.
    const std::string why = errno == EEXIST ? "no free name for a new file beside it" : reason();
    m_written.clear();
    return fail("the output file " + target.string() + " cannot be written: " + why);
}

bool File_Sink::write(std::span<const unsigned char> bytes) {
    if (!m_file) return fail("the output " + m_target.string() + " is not open");
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file.get()) != bytes.size())
        return fail("writing to " + m_target.string() + " failed: " + reason());
    return true;
}

bool File_Sink::flush() {
    if (m_file && std::fflush(m_file.get()) != 0) return fail("writing to " + m_target.string() + " failed: " + reason());
    return true;
}

bool File_Sink::finish(bool success) {
    if (!m_file) return fail("the output " + m_target.string() + " is not open");
    // A failed plot removes the file beside the target and answers false without recording a new
    // message, so an existing target stays as it was.
    if (!success) {
        discard();
        return false;
    }
    const bool named = m_written != m_target;
    // fsync runs only for the file beside the target, so its data is on disk before the rename
    // replaces the target.
    bool written = std::fflush(m_file.get()) == 0 && (!named || ::fsync(::fileno(m_file.get())) == 0);
    // release hands the FILE to fclose, so the Closer does not close it a second time.
    written = std::fclose(m_file.release()) == 0 && written;
    if (!written) {
        const std::string why = reason();
        discard();
        return fail("writing to " + m_target.string() + " failed: " + why);
    }
    if (named && std::rename(m_written.c_str(), m_target.c_str()) != 0) {
        const std::string why = reason();
        discard();
        return fail("the output file " + m_target.string() + " cannot be replaced: " + why);
    }
    // Clearing m_written stops the destructor's discard from unlinking the file's old name.
    m_written.clear();
    return true;
}

// Closes the destination; a new file beside a named file is removed.
void File_Sink::discard() {
    m_file.reset();
    if (!m_written.empty() && m_written != m_target) ::unlink(m_written.c_str());
    m_written.clear();
}

}  // namespace plot_output
