/*
 * Keeps one scratch folder per process under the system temporary directory, named after the
 * process id. It is emptied and created on the first call of scratch_folder and removed by the
 * static's destructor when the process ends normally. write_scratch_file puts files there,
 * creating subfolders, replacing any earlier file of the same name, and throws std::runtime_error
 * when the write fails.
 */
#include "scratch_folder.h"

#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fuzz {

namespace {

class ScratchFolder {
public:
    ScratchFolder()
        : m_path(std::filesystem::temp_directory_path() / ("varno-fuzz-" + std::to_string(::getpid()))) {
        // Clears whatever an earlier process with the same id left behind.
        std::filesystem::remove_all(m_path);
        std::filesystem::create_directories(m_path);
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal at exit from throwing.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

const std::filesystem::path& scratch_folder() {
    static const ScratchFolder folder;
    return folder.path();
}

std::filesystem::path write_scratch_file(const std::filesystem::path& name, const std::uint8_t* data,
                                         std::size_t size) {
    const std::filesystem::path file = scratch_folder() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closes before the check, so a failure while flushing also counts.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
    return file;
}

}  // namespace fuzz
