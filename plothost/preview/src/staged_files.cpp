/*
 * Stages output files under reserved temporary names beside their final paths and swaps them in on
 * commit. reserve_beside claims each name exclusively and registers it in m_cleanup;
 * unregister_and_remove undoes both. Each file is opened, then closed with close_last, before
 * commit. Commit moves any existing file aside before renaming its page in, and undoes everything
 * in reverse if one step fails. Without a commit, the destructor closes leftover streams and
 * removes every temporary.
 */
#include "staged_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "preview_error.h"

namespace plothost::preview {

namespace {

// Temporary names tried beside a final name.
constexpr unsigned kAttempts = 100;

std::string reason() { return std::strerror(errno); }

}  // namespace

StagedFiles::~StagedFiles() {
    // As in commit, signals wait until the scope ends, so closing and removal are not interrupted
    // halfway.
    const SignalsHeld held;
    for (const Staged& staged : m_files) {
        if (staged.file != nullptr) std::fclose(staged.file);
        // After a commit the temporaries have been renamed away, so nothing is removed.
        if (!m_committed) unregister_and_remove(staged.temporary);
    }
}

std::filesystem::path StagedFiles::reserve_beside(const std::filesystem::path& near, const char* kind) {
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        std::filesystem::path name = near;
        // For out.png, kind "part" and process 1234, the first name tried is out.png.part-1234-0.
        name += std::string(".") + kind + "-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes creation fail on any existing name; EEXIST moves on to the next number, and
        // any other error throws.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw PreviewError("cannot create the file (" + reason() + ")", near);
        ::close(fd);
        m_cleanup.add(name);
        return name;
    }
    throw PreviewError("cannot find a free temporary name beside the file", near);
}

void StagedFiles::unregister_and_remove(const std::filesystem::path& file) {
    ::unlink(file.c_str());
    m_cleanup.remove(file);
}

std::FILE* StagedFiles::open(const std::filesystem::path& final_path) {
    const SignalsHeld held;
    // The reserved file is created empty, then reopened by fopen for writing.
    const std::filesystem::path temporary = reserve_beside(final_path, "part");
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        // Taken before removal, which may change errno.
        const std::string failure = reason();
        unregister_and_remove(temporary);
        throw PreviewError("cannot write the file (" + failure + ")", final_path);
    }
    m_files.push_back({temporary, final_path, file});
    return file;
}

void StagedFiles::close_last() {
    Staged& staged = m_files.back();
    // Checked before fclose, because the stream cannot be queried afterwards; file is cleared so
    // that the destructor does not close it again, even when this throws.
    const bool failed = std::ferror(staged.file) != 0;
    const bool closed = std::fclose(staged.file) == 0;
    staged.file = nullptr;
    if (failed || !closed) throw PreviewError("cannot write the file (" + reason() + ")", staged.final_path);
}

std::optional<std::filesystem::path> StagedFiles::set_aside(const std::filesystem::path& final_path) {
    struct stat status;
    // lstat, so a symbolic link at the final path is itself moved aside, not its target.
    if (::lstat(final_path.c_str(), &status) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw PreviewError("cannot replace the file (" + reason() + ")", final_path);
    }
    if (S_ISDIR(status.st_mode)) throw PreviewError("cannot replace the file: a folder has its name", final_path);
    const std::filesystem::path kept = reserve_beside(final_path, "orig");
    if (std::rename(final_path.c_str(), kept.c_str()) != 0) {
        const std::string failure = reason();
        unregister_and_remove(kept);
        throw PreviewError("cannot replace the file (" + failure + ")", final_path);
    }
    // The user's file: never removed, whatever happens next.
    m_cleanup.remove(kept);
    return kept;
}

void StagedFiles::commit() {
    // Renames are not interrupted halfway: the signals wait for the end.
    const SignalsHeld held;
    // kept[i] belongs to m_files[i]; an entry exists for each file whose set_aside returned.
    std::vector<std::optional<std::filesystem::path>> kept;
    size_t placed = 0;
    try {
        for (; placed < m_files.size(); ++placed) {
            const Staged& staged = m_files[placed];
            kept.push_back(set_aside(staged.final_path));
            if (std::rename(staged.temporary.c_str(), staged.final_path.c_str()) != 0)
                throw PreviewError("cannot put the file in place (" + reason() + ")", staged.final_path);
        }
    } catch (const PreviewError&) {
        // Undone in reverse. With three files and the third rename failing, placed is 2: file 2
        // only gets its original back, and files 1 and 0 also return to their temporaries.
        for (size_t i = kept.size(); i-- > 0;) {
            const Staged& staged = m_files[i];
            // A placed page goes back to its temporary name, removed with the others.
            if (i < placed) std::rename(staged.final_path.c_str(), staged.temporary.c_str());
            if (kept[i]) std::rename(kept[i]->c_str(), staged.final_path.c_str());
        }
        throw;
    }
    // On success, the temporaries no longer exist under their names and are only unregistered; the
    // user's old files are deleted.
    for (size_t i = 0; i < m_files.size(); ++i) {
        m_cleanup.remove(m_files[i].temporary);
        if (kept[i]) ::unlink(kept[i]->c_str());
    }
    m_committed = true;
}

}  // namespace plothost::preview
