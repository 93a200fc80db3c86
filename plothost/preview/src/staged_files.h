// Output files written under temporary names beside their final ones and
// renamed only on commit; files not committed are removed.
#pragma once

#include <cstdio>
#include <filesystem>
#include <vector>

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
    // Renames every file to its final name.
    void commit();

private:
    struct Staged {
        std::filesystem::path temporary;
        std::filesystem::path final_path;
        std::FILE* file;
    };

    std::vector<Staged> files_;
    bool committed_ = false;
};

}  // namespace plothost::preview
