#include "module_layout.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path installation() {
    const char* dist = std::getenv("VARNO_DIST");
    if (!dist) throw std::runtime_error("VARNO_DIST is not set");
    return dist;
}

namespace {
// The built resource library of a deliverable, wherever the build put it.
fs::path built_resource_library(const std::string& name) {
    for (const auto& entry : fs::recursive_directory_iterator(installation() / "drivers" / name))
        if (entry.path().filename() == name + "Res.dll") return entry.path();
    throw std::runtime_error("no resource library built for " + name);
}
}  // namespace

ModuleLayout::ModuleLayout() {
    static int counter = 0;
    m_root = fs::temp_directory_path() /
             ("varno_layout_" + std::to_string(getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(m_root / "drivers");
    fs::create_directory_symlink(installation() / "lib", m_root / "lib");
}

ModuleLayout::~ModuleLayout() {
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

fs::path ModuleLayout::add_module(const std::string& name) {
    const fs::path folder = m_root / "drivers" / name;
    fs::create_directories(folder);
    const fs::path target = folder / (name + ".vdi");
    fs::copy_file(installation() / "drivers" / name / (name + ".vdi"), target);
    return target;
}

fs::path ModuleLayout::add_resource_library(const std::string& name, const std::string& folder) {
    const fs::path target_folder = folder.empty() ? m_root / "drivers" / name : m_root / "drivers" / name / folder;
    fs::create_directories(target_folder);
    const fs::path target = target_folder / (name + "Res.dll");
    fs::copy_file(built_resource_library(name), target);
    return target;
}
