#include "staged_files.h"

#include <fcntl.h>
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
    for (const Staged& staged : files_) {
        if (staged.file != nullptr) std::fclose(staged.file);
        if (!committed_) std::remove(staged.temporary.c_str());
    }
}

std::FILE* StagedFiles::open(const std::filesystem::path& final_path) {
    for (unsigned attempt = 0; attempt < kAttempts; ++attempt) {
        std::filesystem::path temporary = final_path;
        temporary += ".part-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) throw PreviewError("cannot create " + temporary.string() + ": " + reason());
        std::FILE* file = fdopen(fd, "wb");
        if (file == nullptr) {
            ::close(fd);
            std::remove(temporary.c_str());
            throw PreviewError("cannot write " + temporary.string() + ": " + reason());
        }
        files_.push_back({temporary, final_path, file});
        return file;
    }
    throw PreviewError("cannot find a free temporary name beside " + final_path.string());
}

void StagedFiles::close_last() {
    Staged& staged = files_.back();
    const bool failed = std::ferror(staged.file) != 0;
    const bool closed = std::fclose(staged.file) == 0;
    staged.file = nullptr;
    if (failed || !closed)
        throw PreviewError("cannot write " + staged.final_path.string() + ": " + reason());
}

void StagedFiles::commit() {
    for (size_t i = 0; i < files_.size(); ++i) {
        if (std::rename(files_[i].temporary.c_str(), files_[i].final_path.c_str()) == 0) continue;
        const std::string failure = "cannot rename " + files_[i].temporary.string() + " to " +
                                    files_[i].final_path.string() + ": " + reason();
        for (size_t done = 0; done < i; ++done) std::remove(files_[done].final_path.c_str());
        throw PreviewError(failure);
    }
    committed_ = true;
}

}  // namespace plothost::preview
