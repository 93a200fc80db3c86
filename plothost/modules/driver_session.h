// A driver module loaded by the host, with the class factory it exports.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "plotcfg/class_factory.h"
#include "windows.h"

// A module that cannot serve: the text says why, in words for the user.
class ModuleError : public std::runtime_error {
public:
    ModuleError(std::filesystem::path module, const std::string& reason)
        : std::runtime_error(reason), m_module(std::move(module)) {}
    const std::filesystem::path& module() const { return m_module; }

private:
    std::filesystem::path m_module;
};

class DriverSession {
public:
    // Loads the module in the user language given (empty: the one it is
    // installed for, English when it is installed for several). Throws
    // ModuleError when the module is of the other host or of none, its path
    // is too long for the driver, it is not installed for the language, it
    // does not load, or it exports no class factory.
    DriverSession(const std::filesystem::path& module, const std::string& language);
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // The plotter definition made by the driver's factory, with its
    // capabilities and configuration loaded from the model description and,
    // when a file is named, the configuration stored in it.
    VT_Smart_Pointer<VT_Plotter_Definition> load_definition(const std::string& configuration_file);

    // Empty when the model description the driver reads can be read and
    // names a model; otherwise "PATH: reason".
    std::string model_description_problem() const;

    const std::filesystem::path& module_path() const { return m_path; }
    const std::string& language() const { return m_language; }
    HMODULE module() const { return m_module; }
    VT_Std_Plotter_Class_Factory& factory() const { return *m_factory; }

private:
    std::filesystem::path m_path;
    int m_generation;
    std::string m_language;
    HMODULE m_module = nullptr;
    VT_Std_Plotter_Class_Factory* m_factory = nullptr;
};
