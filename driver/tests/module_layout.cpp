/*
 * Builds a private driver tree for one test: a root holding a drivers folder, plus a lib entry
 * that links to the installation's lib folder. Every add method goes through folder(), which
 * creates drivers/<name> or drivers/<name>/<sub> on demand. Module, resource library and model
 * description files are copied into that folder, and write_file puts arbitrary contents there.
 */
#include "module_layout.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// A file the build installed for a deliverable, wherever the build put it.
fs::path installed_file(const std::string& deliverable, const std::string& file) {
    // Searches the deliverable's installed tree at any depth and returns the first file with that
    // name. Iteration order is unspecified, so if two files share the name, which one is returned
    // is unspecified too.
    for (const auto& entry : fs::recursive_directory_iterator(installation() / "drivers" / deliverable))
        if (entry.path().filename() == file) return entry.path();
    throw std::runtime_error("no " + file + " installed for " + deliverable);
}
}  // namespace

ModuleLayout::ModuleLayout() : m_root("varno_layout") {
    fs::create_directories(m_root / "drivers");
    // The lib folder is linked rather than copied, so the layout uses the installation's own
    // library files.
    fs::create_directory_symlink(installation() / "lib", m_root / "lib");
}

fs::path ModuleLayout::folder(const std::string& name, const std::string& sub) const {
    // An empty sub puts the file beside the module, in drivers/<name> itself.
    const fs::path path = sub.empty() ? m_root / "drivers" / name : m_root / "drivers" / name / sub;
    fs::create_directories(path);
    return path;
}

fs::path ModuleLayout::add_module_file(const fs::path& file, const std::string& name) {
    const fs::path target = folder(name, "") / (name + ".vdi");
    // copy_file with default options throws if the target already exists, so adding the same
    // module twice under one name fails.
    fs::copy_file(file, target);
    return target;
}

fs::path ModuleLayout::add_module(const std::string& name) {
    return add_module_file(installation() / "drivers" / name / (name + ".vdi"), name);
}

fs::path ModuleLayout::add_resource_library(const std::string& name, const std::string& sub, const std::string& from) {
    // from copies another deliverable's file under this name. For example, name "a" with from "b"
    // copies bRes.dll to drivers/a/aRes.dll.
    const std::string source = from.empty() ? name : from;
    const fs::path target = folder(name, sub) / (name + "Res.dll");
    fs::copy_file(installed_file(source, source + "Res.dll"), target);
    return target;
}

fs::path ModuleLayout::add_model_description(const std::string& name, const std::string& sub, const std::string& from) {
    const std::string source = from.empty() ? name : from;
    const fs::path target = folder(name, sub) / (name + ".DRC");
    fs::copy_file(installed_file(source, source + ".DRC"), target);
    return target;
}

fs::path ModuleLayout::write_file(const std::string& name, const std::string& sub, const std::string& file,
                                  const std::string& contents) {
    const fs::path target = folder(name, sub) / file;
    std::ofstream(target, std::ios::binary) << contents;
    return target;
}
