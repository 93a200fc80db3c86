// Output files written under temporary names beside their final ones and
// put in place only on commit. Nothing of the user's is lost on failure: a
// file that a commit cannot put in place undoes the ones put in place
// before it and gives the user's earlier files back. Temporary files are
// removed when the run fails or is interrupted (SIGINT, SIGTERM, SIGHUP).
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "interrupt_cleanup.h"

namespace plothost::preview {

class StagedFiles {
public:
    StagedFiles() = default;
    ~StagedFiles();
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;

    // Opens a new temporary file that becomes final_path on commit.
    std::FILE* open(const std::filesystem::path& final_path);
    // Closes the file opened last; throws PreviewError when its data could
    // not be written.
    void close_last();
    // Puts every file in place; throws PreviewError, with every final name
    // as it was before, when one of them cannot be.
    void commit();

private:
    struct Staged {
        std::filesystem::path temporary;
        std::filesystem::path final_path;
        std::FILE* file;
    };

    // A new empty file beside `near`, registered for removal on interrupt.
    std::filesystem::path reserve_beside(const std::filesystem::path& near, const char* kind);
    // Moves the user's file at `final_path` to a reserved name; none when
    // there is no file.
    std::optional<std::filesystem::path> set_aside(const std::filesystem::path& final_path);
    void unregister_and_remove(const std::filesystem::path& file);

    InterruptCleanup m_cleanup;
    std::vector<Staged> m_files;
    bool m_committed = false;
};

}  // namespace plothost::preview
