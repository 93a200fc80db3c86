/*
 * Creates a uniquely named folder with mkdtemp and removes it with its whole tree on destruction.
 * In between, files can be written or copied into it, and names_in lists what a folder holds in
 * sorted order.
 */
#include "temp_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

TempFolder::TempFolder(std::string_view prefix) {
    // mkdtemp replaces the six X characters in place, so pattern becomes the path of the folder it
    // created, such as <temp>/varno_test.k3Zq9a.
    std::string pattern = (fs::temp_directory_path() / prefix).string() + ".XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw fs::filesystem_error("cannot make a temporary folder", pattern,
                                   std::error_code(errno, std::generic_category()));
    m_path = pattern;
}

namespace {

// Gives the owner back every permission on a folder and the folders inside,
// which a test may have taken away (an unreadable sub-folder).
void restore_permissions(const fs::path& folder) {
    std::error_code ignored;
    // Permissions are added before the listing, because a folder without read and execute
    // permission cannot be iterated.
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored))
        if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) restore_permissions(entry->path());
}

}  // namespace

TempFolder::~TempFolder() {
    // An error code instead of an exception keeps the destructor from throwing. A first failure
    // usually means a sub-folder is locked, so owner permissions are restored and removal is tried
    // again.
    std::error_code failed;
    fs::remove_all(m_path, failed);
    if (!failed) return;
    restore_permissions(m_path);
    fs::remove_all(m_path, failed);
}

fs::path TempFolder::write(std::string_view name, std::string_view contents) const {
    const fs::path file = m_path / name;
    std::ofstream(file, std::ios::binary).write(contents.data(), static_cast<std::streamsize>(contents.size()));
    return file;
}

fs::path TempFolder::copy(const fs::path& file, const fs::path& folder) const {
    const fs::path target = m_path / folder;
    fs::create_directories(target);
    fs::copy_file(file, target / file.filename());
    return target / file.filename();
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    // directory_iterator gives no defined order, so sorting makes two listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}
