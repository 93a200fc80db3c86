// A driver installation of its own for one test: copies of the built
// deliverable files placed as the test needs them, beside the installation's
// host libraries.
#pragma once

#include <filesystem>
#include <string>

class ModuleLayout {
public:
    ModuleLayout();
    ~ModuleLayout();
    ModuleLayout(const ModuleLayout&) = delete;
    ModuleLayout& operator=(const ModuleLayout&) = delete;

    // Copies the deliverable's module into drivers/<name>/; answers its path.
    std::filesystem::path add_module(const std::string& name);
    // Copies the deliverable's resource library into drivers/<name>/<folder>
    // (folder empty: beside the module); answers its path.
    std::filesystem::path add_resource_library(const std::string& name, const std::string& folder);

private:
    std::filesystem::path m_root;
};

// The built installation (build/dist).
std::filesystem::path installation();
