// A driver installation of its own for one test: copies of built driver
// files placed as the test needs them, beside the installation's host
// libraries.
#pragma once

#include <filesystem>
#include <string>

#include "installation.h"
#include "temp_folder.h"

class ModuleLayout {
public:
    ModuleLayout();
    ModuleLayout(const ModuleLayout&) = delete;
    ModuleLayout& operator=(const ModuleLayout&) = delete;

    // Copies a module file into drivers/<name>/<name>.vdi; answers its path.
    std::filesystem::path add_module_file(const std::filesystem::path& file, const std::string& name);
    // Copies the installed deliverable's module.
    std::filesystem::path add_module(const std::string& name);
    // Copies the installed resource library of deliverable `from` (default:
    // `name`) into drivers/<name>/<folder> (folder empty: beside the module)
    // as <name>Res.dll; answers its path.
    std::filesystem::path add_resource_library(const std::string& name, const std::string& folder,
                                               const std::string& from = {});
    // The same for the installed model description, as <name>.DRC.
    std::filesystem::path add_model_description(const std::string& name, const std::string& folder,
                                                const std::string& from = {});
    // Writes a file of the given contents into drivers/<name>/<folder>.
    std::filesystem::path write_file(const std::string& name, const std::string& folder, const std::string& file,
                                     const std::string& contents);

private:
    std::filesystem::path folder(const std::string& name, const std::string& sub) const;
    TempFolder m_root;
};
