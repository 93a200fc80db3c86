// What the installation tells about a driver module before it is loaded.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The languages of the deliverables: the values of --language.
inline const std::vector<std::string> kModuleLanguages = {"en", "it", "sp"};

// The resource libraries the module tries for a language, in its order: in
// the language folder beside it, then beside it (host interface 11); beside
// it only (10).
std::vector<std::filesystem::path> resource_library_candidates(const std::filesystem::path& module,
                                                               const std::string& language, int generation);

// The languages a module is installed for, sorted: for host interface 11
// the language folders beside it that hold its resource library; for 10 the
// language that the resource library beside it declares.
std::vector<std::string> installed_languages(const std::filesystem::path& module, int generation);

// The language a module is loaded in when none is asked for: English when
// it is installed for it, else the first it is installed for; empty when none.
std::string default_language(const std::vector<std::string>& installed);

// The installation's default module of this host's generation: the English one.
std::filesystem::path default_module();

// The language a resource library's version resource declares ("en", "it",
// "sp"); empty when it declares none we know.
std::string resource_library_language(const std::filesystem::path& library);
