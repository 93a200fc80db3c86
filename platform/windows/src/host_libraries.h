#pragma once

// The host libraries a module needs, taken from the host's installation
// wherever the module lies: a Windows host finds a DLL's dependencies in its
// own application folder, so a module copied anywhere still loads. Here the
// host's libraries are in the lib/ folder of the installation of the running
// program (bin/<program> beside lib/).

#include <string>
#include <vector>

namespace win32 {

// The names of the shared libraries an ELF file needs (DT_NEEDED), in
// order; none when the file cannot be read as a shared library of this
// platform.
std::vector<std::string> needed_libraries(const std::string& path);

// Opens, while it lives, each library the module needs that lies in the
// host's lib/ folder, so that loading the module finds them there. A module
// that has loaded holds its own references; the destructor drops these.
class HostLibraries {
public:
    explicit HostLibraries(const std::string& module_path);
    ~HostLibraries();
    HostLibraries(const HostLibraries&) = delete;
    HostLibraries& operator=(const HostLibraries&) = delete;

private:
    std::vector<void*> m_opened;
};

}  // namespace win32
