// A driver module loaded by the host, with the class factory it exports.
#pragma once

#include <filesystem>
#include <string>

#include "plotcfg/class_factory.h"
#include "windows.h"

class DriverSession {
public:
    // Loads the module with the user language given (empty: the language the
    // module is installed for). Throws std::runtime_error when it does not load.
    DriverSession(const std::filesystem::path& module, const std::string& language);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // The plotter definition made by the driver's factory, with its
    // capabilities and configuration loaded from the model description and,
    // when a file is named, the configuration stored in it.
    VT_Smart_Pointer<VT_Plotter_Definition> load_definition(const std::string& configuration_file);

    const std::filesystem::path& module_path() const { return m_path; }
    VT_Std_Plotter_Class_Factory& factory() const { return *m_factory; }

private:
    std::filesystem::path m_path;
    HMODULE m_module = nullptr;
    VT_Std_Plotter_Class_Factory* m_factory = nullptr;
};
