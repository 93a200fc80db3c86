// A fresh folder of a test's own under the system's temporary folder,
// removed with everything in it when the object goes: at the end of the
// test, and equally when an assertion fails or an exception leaves it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

class TempFolder {
public:
    // The folder's name starts with `prefix`; a random suffix keeps test
    // programs that run side by side apart.
    explicit TempFolder(std::string_view prefix = "varno_test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    // Writes a file of the given bytes into the folder; answers its path.
    std::filesystem::path write(std::string_view name, std::string_view contents) const;
    // Copies `file` into the sub-folder `folder` (made when missing; empty:
    // the folder itself) under its own name; answers the copy's path.
    std::filesystem::path copy(const std::filesystem::path& file, const std::filesystem::path& folder = {}) const;

private:
    std::filesystem::path m_path;
};

// The names of what a folder holds, sorted: what a test compares to see
// that a failed run left a folder as it was.
std::vector<std::string> names_in(const std::filesystem::path& folder);
