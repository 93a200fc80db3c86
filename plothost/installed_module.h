// What the installation tells about a driver module before it is loaded.
#pragma once

#include <filesystem>
#include <string>

// The language a module is installed for: the folder beside it that holds
// its resource library; empty for modules without language folders.
std::string installed_language(const std::filesystem::path& module);

// The installation's default module of this host's generation: the English one.
std::filesystem::path default_module();

// The language a resource library's version resource declares ("en", "it",
// "sp"); empty when it declares none we know.
std::string resource_library_language(const std::filesystem::path& library);
